// sprav and spravn: a lookup list over a reference table, opened from a form
// field, whose chosen record fills fields of the form.
//
// The reference table is opened in a work area of its own, which is closed
// again whatever happens in the list; the area that was current before (the
// form's own, also when it holds the same table) is made current again by
// itself, not by its name, so the form goes on in its own record.
#include <string>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "forms/builtin_common.h"
#include "forms/builtins.h"
#include "forms/form_dirs.h"
#include "forms/form_fields.h"
#include "forms/form_record.h"
#include "forms/form_engine_state.h"
#include "forms/list_cursor.h"
#include "forms/lookup_list.h"
#include "table/dbf.h"
#include "table/ntx_scope.h"

dstr spr_sep = "*";

namespace {

constexpr std::string_view kSpravWords = "sprav: Слишком мало параметров !"_cp;
constexpr std::string_view kSpravnWords = "spravn: Слишком мало параметров !"_cp;

// A lookup acts on the key of "CS" (F3), or before a blank field of a new
// record (its FF trigger in mode 0).
bool lookup_wanted(const frm_rec* form) {
  if (iskey("CS")) return true;
  return in_ff != 0 && ed_mode == 0 && szempty(frm_item(form, SL_VAL, builtin_current_field()));
}

// The list box of words 3 to 6.
struct Box {
  int top, left, bottom, right;
};

// The start both lookups share: nothing (false, status 0) outside the gate,
// the refusal (false, status -1) with fewer than 7 words; else the box.
bool lookup_start(const frm_rec* form, const M_ARRAY& words, std::string_view few, int& verdict, int& status,
                  Box& box) {
  verdict = status = 0;
  if (!lookup_wanted(form)) return false;
  if (M_ALEN(words) < 7) {
    status = builtin_refuse(few, verdict);
    return false;
  }
  box = {atoin(words[3]), atoin(words[4]), atoin(words[5]), atoin(words[6])};
  return true;
}

// The table word: table, and after the separator an index and a key.
struct TableWord {
  std::string table, index, key;
};

TableWord split_table_word(std::string_view word) {
  M_ARRAY parts;
  const int n = M_SPLIT(word, parts, spr_sep.empty() ? '*' : spr_sep[0]);
  TableWord t;
  if (n >= 1) t.table = parts[1];
  if (n >= 2) t.index = parts[2];
  if (n >= 3) t.key = parts[3];
  return t;
}

// The reference area: opened on construction, closed on destruction, and
// the area current before made current again.
class RefArea {
 public:
  explicit RefArea(const TableWord& t) : before_(cur_area) {
    Dbfuse(t.table, t.index.empty() ? nullptr : t.index.c_str(), t.index.empty() ? nullptr : t.key.c_str(), 0);
    mine_ = cur_area;
  }
  ~RefArea() {
    if (Dbfselect_area(mine_) == mine_) Dbf_close(nullptr);
    Dbfselect_area(before_);
  }
  RefArea(const RefArea&) = delete;
  RefArea& operator=(const RefArea&) = delete;

 private:
  T_obl* before_;
  T_obl* mine_ = nullptr;
};

// For each assignment "field=ref" of the list whose form field exists: the
// field := the reference field's live value (cut to the field), drawn when
// the field is shown.
void assign_fields(frm_rec* form, std::string_view assigns, const std::string& colour, field_draw how) {
  M_ARRAY items;
  const int n = M_SPLIT(assigns, items, ';');
  for (int k = 1; k <= n; ++k) {
    const std::size_t eq = items[k].find('=');
    if (eq == std::string::npos) continue;
    const int i = fld_num(form, std::string_view(items[k]).substr(0, eq));
    if (i < 1) continue;
    builtin_set_value(form, i, Getfld(std::string_view(items[k]).substr(eq + 1), 0));
    if (frm_flag(form, SL_FW, i)) builtin_draw_field(form, i, colour, how);
  }
}

}  // namespace

int sprav(frm_rec* form, M_ARRAY& words, int& verdict) {
  int status = 0;
  Box box;
  if (!lookup_start(form, words, kSpravWords, verdict, status, box)) return status;
  const int n = M_ALEN(words);

  // "@table" lives in the month's reference directory, others in the
  // engine's reference directory when it has one; the index goes with it.
  TableWord t = split_table_word(words[2]);
  std::string dir;
  if (!t.table.empty() && t.table[0] == '@') {
    t.table.erase(0, 1);
    dir = at_dir;
  } else {
    dir = ref_dir;
  }
  if (!dir.empty()) {
    t.table = dir + t.table;
    if (!t.index.empty()) t.index = dir + t.index;
  }

  // The list starts on the record whose reference field holds the form
  // field's value, when there is one.
  std::string seek;
  if (const std::string& start = builtin_word(words, 8); !start.empty() && start != "0") {
    const std::size_t eq = start.find('=');
    const int i = eq == std::string::npos ? -1 : fld_num(form, std::string_view(start).substr(eq + 1));
    if (i >= 1 && !szempty(frm_item(form, SL_VAL, i))) {
      std::string value = frm_item(form, SL_VAL, i);
      seek = start.substr(0, eq) + "=" + rtrim(value);
    }
  }

  {
    const RefArea area(t);
    bool moved = false;
    if (const std::string& key = builtin_word(words, 13); !key.empty() && key[0] != '-') {
      Ntxseek(key.c_str(), nullptr);
      moved = true;
    }
    if (const std::string& filter = builtin_word(words, 12); !filter.empty() && filter[0] != '0') {
      Dbffilter(filter.c_str());
      list_top();
      moved = true;
    }
    if (moved && db_eof) seek.clear();

    const std::string& title = builtin_word(words, 11);
    const int chosen = spr_list(box.top, box.left, box.bottom, box.right, words[7], seek, 0, builtin_word(words, 10),
                                title == "0" ? std::string_view() : std::string_view(title), n >= 14 ? 1 : 0);
    if (chosen == 1 && n >= 9) {
      assign_fields(form, words[9], clr_cur, field_draw::rows);
      frm_modified = 1;
    }
  }
  verdict = ed_mode == 0 ? 1 : -1;
  last_key = 0;
  return 0;
}

int spravn(frm_rec* form, M_ARRAY& words, int& verdict) {
  int status = 0;
  Box box;
  if (!lookup_start(form, words, kSpravnWords, verdict, status, box)) return status;
  const int n = M_ALEN(words);
  const TableWord t = split_table_word(words[2]);
  const std::string& result_word = builtin_word(words, 8);
  const int result = result_word.empty() || result_word == "0" ? -1 : fld_num(form, result_word);
  const std::string start = result >= 1 ? frm_item(form, SL_VAL, result) : std::string();

  {
    const RefArea area(t);
    if (n >= 12) {
      Dbffilter(words[12].c_str());
      list_top();
    }
    const std::int32_t chosen = sprn_list(box.top, box.left, box.bottom, box.right, words[7], start, 0,
                                          builtin_word(words, 10), builtin_word(words, 11));
    if (chosen > 0) {
      if (result >= 1) {
        // Right-aligned in the shown places, never cut: a cut number would
        // name another record.
        dstr number;
        builtin_set_value(form, result, STRLONG(static_cast<std::uint32_t>(chosen), number,
                                                frm_num(form, SL_FL, result), ' '));
        if (frm_flag(form, SL_FW, result)) builtin_draw_field(form, result, clr_rows, field_draw::whole);
      }
      if (n >= 9) assign_fields(form, words[9], clr_rows, field_draw::whole);
      frm_modified = 1;
    }
  }
  verdict = -1;
  last_key = 0;
  return 0;
}
