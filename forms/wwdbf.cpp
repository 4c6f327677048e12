// The browse/edit engine: the start of a run, its main loop and its exit.
//
// The run keeps the area of its table by identity: another area may hold a
// table of the same name (a lookup, or a nested run over the same table),
// so the exit closes exactly the area the run opened and makes the area
// that was current at the start current again.
#include "forms/wwdbf.h"

#include <algorithm>

#include "base/cp866.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/form_dirs.h"
#include "forms/form_editor.h"
#include "forms/form_place.h"
#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "forms/hint_line.h"
#include "forms/message_box.h"
#include "forms/trigger.h"
#include "forms/wwdbf_rpath.h"
#include "forms/wwdbf_run.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"

bool WwdbfRun::has_table() const { return !tbl_name.empty(); }

void wwdbf_message(std::string_view text) { msg_line(text, 0, "Б/Ч+"_cp, 0, 0); }

void stay_in_record(WwdbfRun& run) {
  setcolor(clr_cur);
  frm_paint(page_top, run.form, frm_row);
  run.key_triggers = false;
}

namespace {

// The switches, names and dialog globals of the run from its options.
void apply_options(const WwdbfOptions& o) {
  opt_wrap = !(o.nwr || o.nfex);
  opt_updown = !o.nud;
  opt_autonew = !o.nnew;
  opt_askdel = !o.nof9;
  opt_clear = !o.noclear;
  ed_marker = !o.nocur;
  ed_showins = !o.ns0;
  ed_arrowexit = o.lrout;
  opt_chww = o.chww;
  opt_one = o.one;
  opt_kesc = o.kesc;
  opt_sprav = o.sprav;
  opt_zap = o.zap;
  opt_open = o.no;
  opt_keep = o.ncl;
  opt_nohelp = o.nohelp;
  opt_noread = o.noread;
  opt_nbfld = o.nbfld;
  opt_noins = o.noins;
  opt_nedit = o.nedit;
  opt_si = o.si;
  hint_colors = o.hint_colors;
  clr_fixed = o.fixed_colour;
  msg_row = static_cast<std::int16_t>(o.msg_row);
  frm_name = o.form;
  tbl_name = o.table;
  ntx_list = o.ntx_list;
  vi_list = o.vi_list;
}

// A record number saved before a delete and pack may lie beyond the end:
// it stands for the last record. An empty table has none.
std::int32_t within_table(std::int32_t n) { return std::min(n, Dbflastrec()); }

// The values of a form handed in go to the same fields of the new form, each
// cut or padded to the new data width.
void take_values(frm_rec* from, frm_rec* to) {
  const int n = std::min(frm_nfields(from), frm_nfields(to));
  for (int i = 1; i <= n; ++i) {
    std::string* v = frm_item_ref(to, SL_VAL, i);
    if (!v) continue;
    dstr value = frm_item(from, SL_VAL, i);
    *v = PADR(value, frm_num(to, SL_FD, i), ' ');
  }
}

// The run's first field is the start field, or the first one after the
// frozen leading columns.
void place_start_field(WwdbfRun& run) {
  cur_fld = static_cast<std::int16_t>(run.opt.start_field);
  frm_modified = 0;
  frm_repaint = 1;
  frm_row = static_cast<std::int16_t>(run.opt.start_row);
  pg_first = 1;
  while (cur_fld >= 1 && cur_fld <= frm_nfields(run.form) && frm_flag(run.form, SL_FG, cur_fld)) {
    pg_first = static_cast<std::int16_t>(cur_fld + 1);
    frm_col = static_cast<std::int16_t>(frm_col + field_heading(run.form, cur_fld).size() + 1);
    ++cur_fld;
  }
}

// Start of the run after the preparation. False when the run ends at once
// (view only, and nothing to view).
bool start_run(WwdbfRun& run) {
  const WwdbfOptions& o = run.opt;
  if (run.has_table() && !opt_one && cur_area) {
    if (!o.scope.empty() && cur_area->cur_index) Ntxscope(o.scope.c_str());
    if (!o.filter.empty()) {
      Dbffilter(o.filter.c_str());
      scrsave row = saves(msg_row, 0, msg_row, 79);
      msg_line("Ждите..."_cp, 0, "Б/Ч+*"_cp, 0, 0);
      if (!o.scope.empty() && cur_area->cur_index) Ntxscope(o.scope.c_str());
      else Ntxtop();
      rests(row);
    }
  }
  if (o.start_rec > 0 && run.has_table() && Dbflastrec() > 0) Dbfgoto(within_table(o.start_rec));
  run.start_rec = run.has_table() || opt_one ? Dbfrecno() : 0;
  L_ASIZE(page_recs, 0);
  if (run.has_table() && (o.new_rec || Dbfeof())) {
    ed_mode = 0;
    if (Dbfeof()) {
      if (hint_std) mode_hints[1] = o.nk || o.zap ? " ES - выход "_cp : " CT-запись ; ES - выход ;"_cp;
      run.start_rec = page_top = 0;
      Dbfblank();
      if (o.zap) {
        wwdbf_message_wait("Нет записей для просмотра"_cp);
        return false;
      }
    } else {
      Ntxbottom();
      run.start_rec = Dbfrecno();
      L_AADD(page_recs, run.start_rec);
      frm_col = pg_left;
    }
  }
  page_top = run.start_rec;
  if (o.page_top > 0 && run.has_table() && Dbflastrec() > 0) page_top = within_table(o.page_top);
  if (o.acex || o.nfex) ed_mode = 1;
  int io = 0;
  if (!frm_text(run.form, SL_BBR).empty()) call_trg(run.form, frm_text(run.form, SL_BBR), io);
  place_start_field(run);
  return true;
}

void draw_mode_texts(const WwdbfRun& run) {
  if (!opt_nohelp) hint_keys(mode_hints[ed_mode + 1], 24);
  for (int i = 1; i <= M_ALEN(h_lines); ++i) {
    M_ARRAY t;
    M_SPLIT(h_lines[i], t, ';');
    if (M_ALEN(t) < 3 || atoin(t[3]) != ed_mode) continue;
    const std::string& line = h_lines[i];
    hint_line(line.size() > 8 ? std::string_view(line).substr(8) : std::string_view(), atoin(t[2]), 1);
  }
  if (!run.opt.ns0) {
    const std::string& title = mode_titles[ed_mode + 1];
    const std::string keep = setcolor("");
    setcolor(trimlen(title) == 0 ? "Б/Ч"_cp : "Б/Г+"_cp);
    says(0, 0, title, 4096);
    setcolor(keep);
  }
}

// Runs the entry of the last key in an event list; the verdict, 0 when the
// form has no such list.
int key_event(WwdbfRun& run, int slot) {
  M_ARRAY* events = frm_list(run.form, slot);
  if (!events || M_ALEN(*events) < 0) return 0;
  int verdict = 0;
  trg_event(run.form, events, verdict, trg_key_event(last_key));
  return verdict;
}

bool has_event_list(const WwdbfRun& run, int slot) {
  const M_ARRAY* events = frm_list(run.form, slot);
  return events && M_ALEN(*events) >= 0;
}

// F10 under NO and NCL leaves; a changed record is first dealt with as any
// record that is left, so that typed changes are not dropped without a word.
KeyOutcome leave_with_f10(WwdbfRun& run) {
  if (!frm_modified || ed_mode == 2) return KeyOutcome::end;
  if (!run.opt.nk) {
    const int key = last_key;
    const int answer = confirm("", "", -1, -1);
    last_key = static_cast<std::int16_t>(key);
    if (answer == 2) return KeyOutcome::end;  // the changes are dropped on the user's word
    if (answer != 1) return KeyOutcome::next;  // Esc: back to the record
  }
  if (frm_save(run.form) != 0) {
    stay_in_record(run);
    return KeyOutcome::next;
  }
  return KeyOutcome::end;
}

// The main loop, until the run ends.
void main_loop(WwdbfRun& run) {
  const WwdbfOptions& o = run.opt;
  for (;;) {
    if (ed_mode == 0 && run.back_to_new) {
      if (hint_std) {
        mode_hints[1] = o.nk || o.zap ? dstr() : dstr(" CT-запись ;"_cp);
        STRADD(mode_hints[1], o.one || o.zap ? " ES - выход ;"_cp : " CR-корректировка ; ES - выход ;"_cp);
      }
      run.back_to_new = false;
      run.redisplay = true;
    }
    if (run.redisplay || frm_repaint) {
      draw_mode_texts(run);
      run.redisplay = false;
    }
    if (run.key_triggers && has_event_list(run, SL_BK)) {
      const int verdict = key_event(run, SL_BK);
      if (verdict < 0) {
        run.result = -verdict;
        return;
      }
    }
    key_changed = 0;
    if (cur_fld > frm_nfields(run.form)) cur_fld = 1;
    frm_edit(run.form, page_top);
    msg_line("", 0, "", 0, 0);
    run.key_triggers = true;
    if (o.nedit) return;

    if (has_event_list(run, SL_BKR)) {
      const int verdict = key_event(run, SL_BKR);
      if (verdict < 0) {
        run.result = -verdict;
        return;
      }
      if (verdict > 0) {
        run.start_rec = Dbfrecno();
        if (verdict <= 8) {
          frm_row = 1;
          page_top = Dbfrecno();
          frm_repaint = 1;
        }
        run.redisplay = true;
        continue;
      }
    }

    if (iskey("AC") && (o.acex || (o.no && o.ncl))) {
      if (o.acex) {
        if (frm_save(run.form) == 0) return;
        stay_in_record(run);
        continue;
      }
      if (leave_with_f10(run) == KeyOutcome::end) return;
      continue;
    }
    if (iskey("NF") && o.nfex) {
      if (frm_save(run.form) == 0) return;
      stay_in_record(run);
      continue;
    }

    if (pg_rows > 1) {
      setcolor(clr_rows);
      frm_paint(page_top, run.form, frm_row);
    }
    if (iskey("OF")) {
      if (!o.noins && !opt_one && !opt_zap && pg_rows > 1 && run.has_table() && (ed_mode == 1 || ed_mode == 3)) {
        Dbfblank();
        int verdict = 0;
        const int status = form_event(run.form, "preins", frm_name, verdict);
        if (status == 0 && verdict == 0) Dbfinsert(Dbfrecno());
        else Dbfread();  // the record whose buffer was blanked is shown as it is
        frm_repaint = 1;
      }
      continue;
    }
    if (iskey("RD")) {
      rests(win_saved);
      win_saved = saves(0, 0, 24, 79);
      run.redisplay = true;
      frm_repaint = 1;
      continue;
    }
    if (record_key(run) == KeyOutcome::end) return;
  }
}

// The exit: pack, BF, close, the form handed back or freed, the screen.
void end_run(WwdbfRun& run, frm_rec** io) {
  if (frm_deleted && !run.opt.npack && run.area) {
    scrsave box = msg_box("Минуточку...Упакуемся..."_cp, "Б/С+,Ж/С+"_cp);
    Dbfselect_area(run.area);
    Dbfpack();
    frm_deleted = 0;
    frm_written = 1;
    rests(box);
  }
  if (!run.opt.noread && !run.skip_bf) {
    int io_verdict = 0;
    if (!frm_text(run.form, SL_BF).empty()) call_trg(run.form, frm_text(run.form, SL_BF), io_verdict);
  }
  if (run.has_table() && !opt_one && !opt_keep && !run.opt.noread && run.area) {
    if (Dbfselect_area(run.area)) Dbf_close(nullptr);
    Dbfselect_area(run.outer_area);
  }
  if (io) *io = run.form;
  else frm_free(run.form);
  run.form = nullptr;
  if (!run.opt.nrsc) rests(scr_saved);
}

}  // namespace

int wwdbf(const dstr& options, frm_rec** io) {
  frm_push();
  WwdbfRun run;
  run.opt = parse_wwdbf_opts(options, bt_dir);
  run.outer_area = cur_area;
  apply_options(run.opt);
  wwdbf_mode_texts(run.opt, mode_hints, mode_titles);
  const RpathDirs dirs = read_rpath();
  root_dir = dirs.root;
  form_dir = dirs.form;
  base_dir = dirs.base;
  ref_dir = dirs.ref;

  hint_std = 1;
  if (frm_prep(run.form, run.list1, run.list2, tbl_name, frm_name, run.opt.window, run.opt.nc,
               run.opt.clear_colour) != 0) {
    frm_free(run.form);
    frm_pop();
    return -1;
  }
  if (!run.opt.noread && run.has_table()) run.area = cur_area;

  frm_rec* handed = io ? *io : nullptr;
  if (io) *io = nullptr;
  if (!run.opt.noread) {
    if (start_run(run)) {
      if (handed) take_values(handed, run.form);
      if (!run.opt.nrsc) msg_line("", 0, "", 0, 0);
      main_loop(run);
    } else {
      run.skip_bf = true;
    }
  }
  frm_free(handed);
  end_run(run, io);
  const int result = run.result + frm_written;
  frm_pop();
  return result;
}
