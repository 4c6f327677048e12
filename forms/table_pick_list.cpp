// picklist_fio and picklist: the pick lists over the records of the current
// table.
#include <algorithm>
#include <string>

#include "base/arrays.h"
#include "base/cp866.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "forms/list_box.h"
#include "forms/list_cursor.h"
#include "forms/list_frame.h"
#include "forms/pick_list.h"
#include "forms/query_card.h"
#include "forms/record_page.h"
#include "table/dbf.h"

namespace {

constexpr std::string_view kPicklistHint = " ENTER - выбор ; F6 - новая запись ; ESC/SHIFT+F10 - выход без выбора "_cp;

// The values of the fields, each followed by a blank.
std::string pick_line(const M_ARRAY& fields) {
  std::string line;
  for (int i = 1; i <= M_ALEN(fields); ++i) {
    line += Getfld(fields[i], 0);
    line += ' ';
  }
  return line;
}

// The size test keeps every value[i] in range: three typed letters against a two-character value
// fail at once. An empty text matches any value.
bool starts_with_folded(std::string_view value, std::string_view text) {
  if (value.size() < text.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (upch(value[i]) != upch(text[i])) return false;
  return true;
}

// The common start of both lists: the box shrunk to the table, drawn, and
// the page of lines inside it.
struct TableList {
  // The line function set in the constructor keeps a pointer to this object, so a TableList must
  // stay where it was built and not be copied or moved.
  ListBox box;
  M_ARRAY fields;
  RecordPage page;

  TableList(int top, int left, int bottom, int right, std::string_view field_list) {
    box.top = top;
    box.left = left;
    box.bottom = bottom;
    box.right = right;
    box.fit();
    // The box must have its final size before place() hands it to the page.
    box.shrink_to(Dbflastrec());
    M_SPLIT(field_list, fields, '+');
    box.place(page);
    // The record number is ignored: the line is built from whatever record the table stands on
    // when the page asks for it.
    page.line = [this](std::int32_t) { return pick_line(fields); };
  }
};

}  // namespace

// Returns 1 when a record is picked, 0 when the list is left. An empty list (page.current 0) can't
// be picked from.
int picklist_fio(int top, int left, int bottom, int right, std::string_view fields) {
  TableList list(top, left, bottom, right, fields);
  ListScreen screen(list.box);
  ListMessage message;
  list.box.draw();
  list.page.show_at(list_start_record(), 0, 0, false);

  std::string search;        // the letters typed so far
  bool paged = false;        // PgUp works once Down or PgDn has been used
  bool redraw_next = false;  // the next search shows its record on the first row
  for (;;) {
    inkey(0);
    message.clear();
    RecordPage& page = list.page;
    if (is_cyrillic_letter(last_key)) {
      search += static_cast<char>(last_key);
      const std::int32_t before = page.current;
      int start_row = page.row;
      std::int32_t start = page.current;
      // The first letter searches from the top of the list. Later ones go on from the current
      // record, because the records before it already failed the shorter text and can't match the
      // longer.
      if (search.size() == 1) {
        start = list_top();
        // -1 means the row of the start record is not known, which forces a full redraw below.
        start_row = start == page.page_first ? 0 : -1;
      } else if (start != 0) {
        list_go(start);
      }
      // Forward from the start record to the first whose Fio begins with
      // the letters.
      int passed = 0;
      bool found = false;
      if (start != 0) {
        for (;;) {
          if (starts_with_folded(Getfld("Fio", 0), search)) {
            found = true;
            break;
          }
          list_skip(1);
          if (db_eof) break;
          ++passed;
        }
      }
      if (found) {
        const std::int32_t at = Dbfrecno();
        // If the match is still on the page, only the current row moves: start row 2 and 3 records
        // passed give row 5, which needs at least 6 rows.
        if (!redraw_next && start_row >= 0 && start_row + passed < page.rows) {
          page.current = at;
          page.row = start_row + passed;
          page.draw();
        } else {
          page.show_at(at, 0, 0, false);
        }
        redraw_next = false;
      } else {
        // The failed search ran the table to its end, so it goes back to the record shown before.
        if (before != 0) list_go(before);
        message.show(kNoRecordsMessage);
        search.clear();
        redraw_next = true;
      }
      continue;
    }
    // Any key but a letter ends the search; ES still has to know whether there was one.
    const bool had_search = !search.empty();
    search.clear();
    if (iskey("NF")) {
      if (page.current != 0) return 1;
      refuse_key();
    } else if (iskey("ES")) {
      // With letters typed, the first ES only drops them and the second leaves. After a failed
      // search the text is already empty, so one ES is enough.
      if (!had_search) return 0;
    } else if (iskey("MD")) {
      paged = true;
      if (!page.down()) refuse_key();
    } else if (iskey("MU")) {
      if (!page.up()) refuse_key();
    } else if (iskey("NS")) {
      paged = true;
      if (!page.page_down()) refuse_key();
    } else if (iskey("PS")) {
      if (!paged || !page.page_up()) refuse_key();
    }
  }
}

int picklist(int top, int left, int bottom, int right, std::string_view fields, std::string_view seek, int offset,
             int nohint, const std::vector<int>& exit_keys) {
  // The offset moves only the top edge; the bottom stays.
  TableList list(top + offset, left, bottom, right, fields);
  ListScreen screen(list.box);
  if (nohint == 0) show_list_hint(kPicklistHint, "Б/Ч"_cp);
  list.box.draw();
  RecordPage& page = list.page;

  std::int32_t start = list_start_record();
  bool sought = false;
  // Split at the first '=', so the value may itself hold one. Without a match the start record
  // stays as it was.
  if (const std::size_t eq = seek.find('='); eq != std::string_view::npos && Dbflastrec() > 0) {
    const std::string name(seek.substr(0, eq));
    const std::string_view value = seek.substr(eq + 1);
    for (std::int32_t n = list_top(); !db_eof && n != 0; n = Dbfrecno()) {
      if (strcmpb(Getfld(name, 0), value) == 0) {
        start = Dbfrecno();
        sought = true;
        break;
      }
      list_skip(1);
    }
  }
  page.show_at(start, 0, 0, sought);

  for (;;) {
    inkey(0);
    // Tested first, so a caller's exit key wins over its usual meaning here.
    if (is_exit_key(exit_keys)) return 0;
    if (iskey("NF")) {
      if (page.current != 0) return 1;
      refuse_key();
    } else if (iskey("ES") || iskey("EX")) {
      return 0;
    } else if (page.move_key()) {
      // a line or page move, made or refused
    } else if (iskey("CR") && nohint == 0) {
      // Taken before the card opens: afterwards the list returns to this record, or to the top if
      // it was empty.
      const std::int32_t last = list_bottom();
      const std::int32_t count = Dbflastrec();
      Dbfblank();
      ed_mode = 0;
      std::uint8_t changed = 0;
      rec_card(changed);
      // The record count decides, not the card's flag: 5 before and 6 after means one was added,
      // and the box may grow.
      const bool added = Dbflastrec() > count;
      std::int32_t shown = last;
      if (shown != 0)
        list_go(shown);
      else
        shown = list_top();
      if (added && list.box.grow(Dbflastrec())) list.box.place(page);
      page.show_at(shown, 0, 0, false);
      show_list_hint(kPicklistHint, "Б/Ч"_cp);
    }
  }
}
