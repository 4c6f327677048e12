// The form reader harness: no terminal, no key waits, nothing shown but the
// cell array.
#include "tests/support/form_reader_harness.h"

#include <algorithm>

#include "base/arrays.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_reader.h"
#include "forms/trigger.h"
#include "forms/wwdbf.h"
#include "platform/terminal.h"

namespace form_harness {

namespace {

// A negative data width counts as 0, so its buffer must be empty. A fault left by an earlier call
// stops the loop before it compares lengths.
void check_buffers(const frm_rec* form, int s, std::string& fault) {
  const M_ARRAY* a = frm_list(form, s);
  const I_ARRAY* widths = frm_nums(form, SL_FD);
  if (M_ALEN(*a) != I_ALEN(*widths)) fault = "not one buffer per data width";
  for (int i = 1; fault.empty() && i <= M_ALEN(*a); ++i)
    if (static_cast<int>((*a)[i].size()) != std::max(0, static_cast<int>((*widths)[i])))
      fault = "a buffer not of its data width";
}

}  // namespace

// The return value says whether the description was read; a broken rule in one that was read shows
// in fault alone, so a caller has to look at both.
bool run_form_description(std::string_view data, std::string& fault) {
  fault.clear();
  platform::set_terminal_wanted(false);
  opt_noread = 0;
  frm_rec* form = nullptr;
  M_ARRAY list1, list2;
  const bool read = opf_parse(data, form, list1, list2) == opf_result::ok;
  if (read) {
    check_buffers(form, SL_VAL, fault);
    check_buffers(form, SL_QRY, fault);
    if (pg_rows < 1 || pg_rows > 25) fault = "rows per page outside 1-25";
    const int n = frm_nfields(form);
    for (int i = 1; i <= n; ++i) fld_num(form, frm_item(form, SL_FN, i));
    frm_row = pg_rows;
    frm_show(form);
    for (int s = 0; s < SL_COUNT; ++s) {
      switch (frm_slot_kind(s)) {
        case frm_kind::texts:
          if (s == SL_FF || s == SL_FO)
            for (int i = 1; i <= n + 1; ++i) split_trigger(frm_item(form, s, i));
          break;
        case frm_kind::text: split_trigger(frm_text(form, s)); break;
        case frm_kind::list: {
          // An event entry's trigger is its text between the first and second ":".
          const M_ARRAY* events = frm_list(form, s);
          for (int i = 1; i <= M_ALEN(*events); ++i) {
            M_ARRAY parts;
            // Parts count from 1: F4:t splits into F4 and t, and parts[2] is t. An entry without a
            // colon has no second part and is passed over.
            if (M_SPLIT((*events)[i], parts, ':') >= 2) split_trigger(parts[2]);
          }
          break;
        }
        default: break;
      }
    }
    // Runs from 0 to n + 1, one step outside the fields 1 to n at both ends.
    for (int i = 0; i <= n + 1; ++i) showfld(form, {frm_item(form, SL_FN, i)});
    // The screen texts as the browse engine's preparation draws them.
    M_ASIZE(mode_hints, 4);
    // list1 is drawn once, list2 once per page row, each time pg_step further: with a step of 2
    // and 3 rows the offsets are 0, 2 and 4.
    frm_draw_texts(list1, 0);
    for (int i = 0; i < pg_rows; ++i) frm_draw_texts(list2, i * pg_step);
    M_AFREES(mode_hints, h_lines);
  }
  frm_free(form);
  // These are globals, set back so that the next description does not start from this one's page.
  pg_rows = 1;
  frm_row = 1;
  return read;
}

// The first text fills many slots and ends its lines with CR LF; the other two use a bare LF and
// bring in negative numbers and a comment line.
std::vector<std::string> seed_descriptions() {
  return {
      "FN Tab_n,Fio,Dat\r\nFT N,C,D\r\nFL 6,20,8\r\nFD 6,30,8\r\nFP 0,0,0\r\nFS 5,6,7\r\nFC 10,20,40\r\n"
      "FH  N , Name ,Date\r\nFF ,sprav 'x y' 5\xF6=A\xF6@A: gofld Fio,\r\nFO isnull\xF6=\xF6=B,,\r\n"
      "FE x101\r\nF0 x100\r\nFB x111\r\nFW x111\r\nFA x011\r\nFK x000\r\nFM x001\r\nFG x100\r\nFJ x010\r\n"
      "BMB 5;2;3;4;70\r\nBRR prerec Fio\r\nBR  after\r\nBBR start\r\nBKR F3:sprav a;ALL:isnull;HELP:x\r\n"
      "BK  F4:t\r\nBF  end\r\nTF ;F;1;1;10;70;2; @\r\nTS ;S;2;1;Text\r\nTH ;H;24;0;F1 help\r\n",
      "@1000\nFN a,b\nFD 3,3\nF2 1,2\nFC -1,5\n; comment\nBMB 18;1;2;0;79\n",
      "FN x\nFD 2\nFL 5\nFS -3\nFC 90\nBMB 0\nTX\n",
  };
}

}  // namespace form_harness
