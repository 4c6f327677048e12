// The preparation of a browse/edit run: everything between the option
// string and the first field loop.
//
// Nothing is opened before the table file is known to exist and the form
// description has been read, so a failure leaves no area behind. The
// table's widths win over the form's: a bound field of another width takes
// the table's width and decimals, and its value buffer and query value are
// made blank in that width, so that no buffer is ever wider or narrower than
// the data it holds.
#include <string>

#include "base/cp866.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "base/fexist.h"
#include "forms/form_editor.h"
#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "forms/message_box.h"
#include "forms/trigger.h"
#include "forms/wwdbf.h"
#include "forms/wwdbf_options.h"
#include "forms/wwdbf_run.h"
#include "table/dbf.h"

namespace {

// Token i (1-based) of a ";"-list, "" when there is none.
const std::string& token(const M_ARRAY& tokens, int i) {
  static const std::string none;
  return i >= 1 && i <= M_ALEN(tokens) ? tokens[i] : none;
}

}  // namespace

void frm_draw_texts(const M_ARRAY& lines, int shift) {
  for (int k = 1; k <= M_ALEN(lines); ++k) {
    M_ARRAY t;
    M_SPLIT(lines[k], t, ';');
    const std::string& first = token(t, 1);
    if (first.size() < 2) continue;
    switch (first[1]) {
      case 'F': {
        const std::string& style = token(t, 6);
        const std::string& fill = token(t, 7);
        setcolor(clr_frame);
        boxfill(atoin(token(t, 2)) + shift, atoin(token(t, 3)), atoin(token(t, 4)) + shift, atoin(token(t, 5)),
                style.empty() ? 1 : atoin(style), fill.empty() ? ' ' : fill[0]);
        break;
      }
      case 'Z': {
        dstr* colours[] = {&clr_label, &clr_cur, &clr_rows, &clr_frame};
        for (int i = 0; i < 4; ++i)
          if (!token(t, i + 2).empty()) *colours[i] = token(t, i + 2);
        break;
      }
      case 'S':
        setcolor(clr_label);
        says(atoin(token(t, 2)) + shift, atoin(token(t, 3)), token(t, 4), 4096);
        break;
      case 'H': {
        if (atoin(token(t, 2)) == 24) {
          dstr text;
          for (int i = 4; i <= M_ALEN(t); ++i) STRADDS(text, i > 4 ? ";" : "", t[i]);
          const int mode = atoin(token(t, 3));
          if (mode >= 0 && mode <= 3 && M_ALEN(mode_hints) >= mode + 1) mode_hints[mode + 1] = text;
        } else {
          M_AADD(h_lines, lines[k]);
        }
        hint_std = 0;
        break;
      }
      default:
        break;
    }
  }
}

namespace {

// The bound fields that the table lacks are unbound; a field of another
// width than the table's takes the table's, after a message and a key.
void check_widths(frm_rec* form) {
  for (int i = 1; i <= frm_nfields(form); ++i) {
    if (!frm_flag(form, SL_FB, i)) continue;
    dstr name = frm_item(form, SL_FN, i);
    if (Fldnum(name) == 0) {
      frm_set_flag(form, SL_FB, i, false);
      continue;
    }
    const char type = upch(frm_item(form, SL_FT, i).empty() ? 'C' : frm_item(form, SL_FT, i)[0]);
    if (type == 'D' || type == 'G' || type == 'T' || frm_num(form, SL_FD, i) == db_fwidth) continue;
    frm_set_num(form, SL_FD, i, db_fwidth);
    frm_set_num(form, SL_FP, i, db_fdec);
    for (int s : {SL_VAL, SL_QRY})
      if (std::string* v = frm_item_ref(form, s, i)) *v = std::string(static_cast<std::size_t>(db_fwidth), ' ');
    wwdbf_message_wait("Несоответствие длин по полю "_cp + name);
  }
}

}  // namespace

void wwdbf_message_wait(std::string_view text) {
  msg_line(text, 0, "Б/Ч+"_cp, 0, 0);
  inkey(0);
  msg_line("", 0, "", 0, 0);
}

int frm_prep(frm_rec*& form, M_ARRAY& list1, M_ARRAY& list2, dstr& table, const dstr& form_name,
             const std::array<int, 4>& window, bool noclear, std::string_view clear_colour) {
  if (!form_name.empty()) {
    int verdict = 0;
    form_event(nullptr, "prefrm", form_name, verdict);
    if (verdict != 0) return -1;
  }
  const bool opens = !opt_open && !opt_one && !table.empty();
  if (opens) {
    // Every index name gets the same directory as the table.
    const dstr& dir = opt_sprav ? ref_dir : base_dir;
    if (!dir.empty()) {
      table = dir + table;
      if (!ntx_list.empty()) ntx_list = prefix_each_name(ntx_list, dir);
    }
    const dstr file = table + ".dbf";
    if (!fexist(file)) {
      wwdbf_message_wait("wwdbf: Нет файла "_cp + file + " !!!");
      return -1;
    }
  }
  ed_mode = 1;
  if (opf_read(form_dir + form_name, form, list1, list2) != 0) return -1;
  if (opt_noread) return 0;

  frm_columnar = frm_num(form, SL_FC, 1) < 0;
  setcur(25, 0);
  last_key = 0;
  int verdict = 0;
  trg_event(form, frm_list(form, SL_BKR), verdict, "INDEX");

  if (opens) {
    const unsigned char progress = db_showprog;
    db_showprog = opt_si;
    Dbfuse(table, ntx_list.empty() ? nullptr : ntx_list.c_str(), vi_list.empty() ? nullptr : vi_list.c_str(), 0);
    db_showprog = progress;
    if (Dbfeof()) ed_mode = 0;
  } else if (table.empty() && !opt_one) {
    ed_mode = 0;
  }
  if (!opt_nbfld && (opens || opt_open || opt_one) && cur_area) check_widths(form);

  scr_saved = saves(0, 0, 24, 79);
  if (!noclear) {
    setcolor(clear_colour);
    clrbox(window[0], window[1], window[2], window[3]);
  }
  verdict = 0;
  trg_event(form, frm_list(form, SL_BKR), verdict, "HELP");

  clr_label = "Б/Ч"_cp;
  clr_frame = "Б/Ч"_cp;
  clr_cur = "Ч/Б,К/Б"_cp;
  clr_rows = "Б/Ч"_cp;
  frm_draw_texts(list1, 0);
  for (int i = 0; i < pg_rows; ++i) frm_draw_texts(list2, i * pg_step);
  if (clr_fixed.empty()) clr_fixed = clr_cur;

  verdict = 0;
  trg_event(form, frm_list(form, SL_BKR), verdict, "START");
  win_saved = saves(window[0], window[1], window[2], window[3]);
  return 0;
}
