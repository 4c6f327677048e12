// spr_list and sprn_list: the lookup windows of "sprav" and "spravn".
//
// Both are one window (`Lookup`): a box with an optional title and column
// headings, a page of record lines over the records that pass the query
// (zp_match), and the keys they share; sprn_list adds its letter search
// and keypad digits.
#include "forms/lookup_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "forms/list_box.h"
#include "forms/list_cursor.h"
#include "forms/list_frame.h"
#include "forms/query_card.h"
#include "forms/record_page.h"
#include "table/dbf.h"

namespace {

// Runs two record lookup windows on one shared Lookup, which parses the field and heading lists,
// builds the text of a line and handles the query and new-record keys. Each window sizes the box,
// saves the screen, draws, picks a starting record and then loops on keys until one is chosen or
// the user leaves. The table's current record, ed_mode and last_key are shared global state: the
// forms and searches move them, so the code remembers a record before such a call and goes back to
// it when nothing came of it.
constexpr std::string_view kLookupHint =
    " ENTER-выбор ; F8-поиск ; F6-новая запись ; ESC/SHIFT+F10-выход без выбора "_cp;
constexpr std::string_view kNoQueryRecords = "Нет записей по запросу !!!"_cp;

// The 1-based place of the current record in the current order.
std::int32_t position_of_current() {
  // Counts by stepping from the top, so the third visible record gives 3 and the cost grows with
  // the position. The final list_go restores the record and the index cursor.
  const std::int32_t n = Dbfrecno();
  std::int32_t no = 1;
  for (list_top(); !db_eof && Dbfrecno() != n; ++no) list_skip(1);
  list_go(n);
  return no;
}

// Puts ed_mode back when the window ends.
struct KeptEdMode {
  std::uint8_t saved = ed_mode;
  ~KeptEdMode() { ed_mode = saved; }
};

// The page's callbacks hold this object's address, so a Lookup must stay where it was built; a
// copy's page would still call the original.
struct Lookup {
  ListBox box;
  RecordPage page;
  M_ARRAY names;           // the fields shown
  std::string query_list;  // the same joined by "+", for the query
  std::string query_heads; // the headings of those fields
  int number_width = 0;    // running-number column, 0 for none
  bool capped = false;     // values cut as spr_list cuts them
  bool show_hint = false;

  // zero_means_none: headers "0" stand for none (spr_list); sprn_list shows
  // them as given.
  Lookup(int top, int left, int bottom, int right, std::string_view fields, std::string_view headers,
         std::string_view title, bool zero_means_none) {
    M_ARRAY items;
    const int n = M_SPLIT(fields, items, '+');
    for (int i = 1; i <= n; ++i) {
      // "*5+KOD+NAME" gives a number column 5 wide and the fields KOD and NAME. Only the first
      // item can ask for the column.
      if (i == 1 && !items[i].empty() && items[i][0] == '*') {
        number_width = std::max(0, atoin(std::string_view(items[i]).substr(1)));
        continue;
      }
      M_AADD(names, items[i]);
      query_list += (query_list.empty() ? "" : "+") + items[i];
    }
    if (M_ALEN(names) < 0) M_ASIZE(names, 0);
    if (!headers.empty() && !(zero_means_none && headers == "0")) {
      M_ARRAY heads;
      const int k = M_SPLIT(headers, heads, ';');
      for (int i = 1; i <= k; ++i) {
        box.headings.push_back(heads[i]);
        // The heading of the number column is left out, so that the query's headings line up with
        // query_list, which has no such field.
        if (i > (number_width > 0 ? 1 : 0)) query_heads += (query_heads.empty() ? "" : ";") + heads[i];
      }
    }
    box.top = top;
    box.left = left;
    box.bottom = bottom;
    box.right = right;
    box.title = std::string(title);
    box.fit();
    page.line = [this](std::int32_t no) { return line(no); };
    page.match = [this] { return zp_match(query_list) != 0; };
  }

  // The page is placed after shrinking because its rows come from the final bottom.
  void open(long records) {
    box.shrink_to(records);
    box.place(page);
  }

  // The line of the current record: the running number, then each value at
  // its heading's column or one blank after the previous value.
  std::string line(std::int32_t no) const {
    const int width = box.inner_width();
    std::string out(static_cast<std::size_t>(std::max(0, width)), ' ');
    // Drops whatever falls outside the inner width, so a long value can't spill over the frame.
    auto put = [&](int col, std::string_view text) {
      for (std::size_t i = 0; i < text.size() && col + static_cast<int>(i) < width; ++i)
        if (col + static_cast<int>(i) >= 0) out[static_cast<std::size_t>(col) + i] = text[i];
    };
    const std::vector<int> cols = box.heading_columns();
    const int n = M_ALEN(names);
    int cap = width;
    // The limit is what the last field has left after the others, each with one blank: an inner
    // width of 40 and fields of 6 and 30 give 40 - 7 = 33. It applies to each value. Getfld is
    // called here for the db_fwidth it sets.
    if (capped) {
      for (int i = 1; i < n; ++i) {
        Getfld(names[i], 0);
        cap -= db_fwidth + 1;
      }
      cap = std::max(cap, 0);
    }
    int col = 0;
    std::size_t heading = 0;
    if (number_width > 0) {
      put(0, itosr(no, number_width, ' '));
      col = number_width + 1;
      heading = 1;
    }
    for (int i = 1; i <= n; ++i, ++heading) {
      const std::string_view value = Getfld(names[i], 0);
      // Fields beyond the last heading have no column of their own and follow the previous value.
      if (heading < cols.size()) col = cols[heading];
      put(col, capped ? value.substr(0, static_cast<std::size_t>(cap)) : value);
      col += static_cast<int>(value.size()) + 1;
    }
    return out;
  }

  void hint() const {
    if (show_hint) show_list_hint(kLookupHint, "Б/Ч"_cp);
  }

  // F8: the query form; with F8 the list shows only the records that pass.
  void query(ListMessage& message) {
    const std::int32_t remembered = Dbfrecno();
    ed_mode = 2;
    zp_enter(query_list, query_heads);
    // The key that ended the form is tested before anything else can read another one.
    const bool run = iskey("EQ");
    hint();
    if (!run) {
      if (remembered >= 1) list_go(remembered);
      return;
    }
    // Has to be set before the first match, because zp_match lets every record pass in other
    // modes.
    ed_mode = 3;
    page.clear();
    std::int32_t first = list_top();
    std::int32_t no = 1;
    // When the top record fails the query, the page steps on to one that passes; a step of 0 means
    // there is none, which first = 0 passes on to the check below.
    if (first != 0 && !page.match()) {
      const int k = page.step(1);
      no += k;
      first = k == 0 ? 0 : Dbfrecno();
    }
    if (first == 0) {
      // With current at 0 the windows refuse ENTER, although the table itself stands on the
      // remembered record again.
      page.current = page.page_first = 0;
      if (remembered >= 1) list_go(remembered);
      message.show(kNoQueryRecords);
      return;
    }
    page.show_at(first, no, 0, false);
  }

  // F6: the new-record card; the page then shows the record it added.
  void new_record() {
    const std::int32_t remembered = Dbfrecno();
    Dbfblank();
    ed_mode = 0;
    const std::int32_t count = Dbflastrec();
    std::uint8_t changed = 0;
    rec_card(changed);
    // A higher record count is the sign that the card added a record; otherwise the list returns
    // to the remembered one.
    if (Dbflastrec() > count) {
      if (box.grow(Dbflastrec())) box.place(page);
      const std::int32_t added = Dbfrecno();
      // The position is worked out only for a numbered list, as it takes a walk through the table.
      page.show_at(added, number_width > 0 ? position_of_current() : 0, page.rows, false);
    } else if (remembered >= 1) {
      list_go(remembered);
    }
    hint();
  }

  // The keys both windows share; false for a key they do not know.
  bool common_key(ListMessage& message, bool f8_f6) {
    if (page.move_key()) return true;
    if (iskey("EQ") && f8_f6) {
      query(message);
    } else if (iskey("CR") && f8_f6) {
      new_record();
    } else {
      return false;
    }
    return true;
  }
};

}  // namespace

int spr_list(int top, int left, int bottom, int right, std::string_view fields, std::string_view seek, int nohint,
             std::string_view headers, std::string_view title, int keep) {
  const KeptEdMode kept_mode;
  Lookup list(top, left, bottom, right, fields, headers, title, true);
  list.capped = true;
  list.show_hint = nohint == 0;
  // A count of 25 is enough: with the bottom at most on row 22 the box holds no more than 21
  // lines, so larger scopes would look the same. Without a scope the result is -1 and the whole
  // table's count is used.
  const int scoped = list_scope_count(25);
  list.open(scoped >= 0 ? scoped : Dbflastrec());
  // Created after open, so that it saves the area of the final box, and before draw, so that it
  // saves what the box will cover.
  ListScreen screen(list.box);
  screen.keep = keep != 0;
  ListMessage message;
  list.hint();
  list.box.draw();
  RecordPage& page = list.page;
  const bool numbered = list.number_width > 0;

  std::int32_t start = list_start_record();
  std::int32_t start_no = start != 0 && numbered ? position_of_current() : 0;
  int want = 0;
  bool fill = false;
  if (const std::size_t eq = seek.find('='); eq != std::string_view::npos && Dbflastrec() > 0) {
    const std::string name(seek.substr(0, eq));
    std::string value(seek.substr(eq + 1));
    const std::string key_field = list_key_first_field();
    bool found = false, on_first_page = false;
    int pos = 0;
    // The index search is used only when the field leads the index key and no running number is
    // shown, since a search doesn't tell the record's position.
    if (!numbered && !key_field.empty() && stricmpb(key_field, name) == 0) {
      Getfld(name, 0);
      if (db_ftype == 'N') {
        // A numeric value is brought to the field's width before the search, to compare with key
        // text of that width.
        PADR(value, db_fwidth, ' ');
        rjust0(value);
      }
      found = list_find(value);
    } else {
      Getfld(name, 0);
      const bool numeric = db_ftype == 'N';
      // pos counts the records passed over: a match on the third leaves pos 2, which gives the
      // running number 3 and lies on the first page if that has at least 3 rows.
      for (std::int32_t n = list_top(); n != 0 && !db_eof; ++pos) {
        const std::string_view v = Getfld(name, 0);
        if (numeric ? szsravn(v, value) == 0 : strcmpb(v, value) == 0) {
          found = true;
          break;
        }
        list_skip(1);
      }
      on_first_page = found && pos < page.rows;
    }
    if (found) {
      start = Dbfrecno();
      start_no = numbered ? pos + 1 : 0;
      if (on_first_page || Dbflastrec() <= page.rows) {
        want = page.rows;
      } else {
        fill = true;
      }
    } else {
      start = list_top();
      start_no = 1;
    }
  }
  page.show_at(start, start_no, want, fill);

  for (;;) {
    inkey(0);
    message.clear();
    if (iskey("NF")) {
      if (page.current != 0) return 1;
      refuse_key();
    } else if (iskey("ES") || iskey("EX")) {
      return 0;
    } else {
      // Noted before common_key, because the card reads keys of its own and last_key may differ
      // afterwards. If the table is still empty after the card, the window ends with 0.
      const bool card = iskey("CR") && nohint == 0;
      list.common_key(message, nohint == 0);
      if (card && Dbflastrec() == 0) return 0;
    }
  }
}

std::int32_t sprn_list(int top, int left, int bottom, int right, std::string_view fields, std::string_view start,
                       int nohint, std::string_view headers, std::string_view title) {
  const KeptEdMode kept_mode;
  Lookup list(top, left, bottom, right, fields, headers, title, false);
  list.show_hint = nohint == 0;
  list.open(Dbfcount());
  ListScreen screen(list.box);
  ListMessage message;
  list.hint();
  list.box.draw();
  RecordPage& page = list.page;

  const std::int32_t n = atoin(start);
  // Tells whether page-up is allowed. It is false when the list opens without a valid start
  // number, and turns true after a successful letter search or a down or page-down that changed
  // the current record.
  bool paged = true;
  if (n > 0 && n <= Dbflastrec()) {
    list_go(n);
    if (Dbflastrec() > page.rows)
      page.show_at(n, 0, 0, true);
    else
      page.show_at(n, 0, page.rows, false);
  } else {
    page.show_at(list_start_record(), 0, 0, false);
    paged = false;
  }

  for (;;) {
    inkey(0);
    message.clear();
    // The keypad digits with Num Lock on move as the arrows and pages.
    switch (last_key) {
      // Rewriting last_key before the tests below lets a digit pass through them as the movement
      // key itself.
      case '2': last_key = static_cast<std::int16_t>(keycode("MD")); break;
      case '8': last_key = static_cast<std::int16_t>(keycode("MU")); break;
      case '3': last_key = static_cast<std::int16_t>(keycode("NS")); break;
      case '9': last_key = static_cast<std::int16_t>(keycode("PS")); break;
      default: break;
    }
    if (is_cyrillic_letter(last_key)) {
      // Remembered because the search may move the table; on failure the list goes back, unless
      // there was no current record.
      const std::int32_t before = page.current;
      const std::string key(1, upch(static_cast<char>(last_key)));
      if (list_find(key)) {
        paged = true;
        page.show_at(Dbfrecno(), 0, 0, false);
      } else {
        if (before != 0) list_go(before);
        message.show(kNoRecordsMessage);
      }
    } else if (iskey("NF")) {
      if (page.current != 0) return page.current;
      refuse_key();
    } else if (iskey("ES") || iskey("EX")) {
      return 0;
    } else if (iskey("PS") && !paged) {
      refuse_key();
    } else {
      // Compared afterwards, since a move refused at the end of the list leaves current unchanged
      // and must not enable page-up.
      const std::int32_t was = page.current;
      list.common_key(message, true);
      if ((iskey("MD") || iskey("NS")) && page.current != was) paged = true;
    }
  }
}
