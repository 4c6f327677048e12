// The signatories of a signature list chosen from the list of signatories.
#include <algorithm>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/builtin_common.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/hint_line.h"
#include "forms/pick_list.h"
#include "orders/common/period.h"
#include "orders/portions.h"
#include "table/dbf.h"

namespace {

// Lets the user choose who signs a list. The form's Spisok field holds record numbers of s_fio
// joined by commas; they are parsed into a vector, changed by picks from the lower box while the
// upper box shows the result, and joined again into the field on leaving. Drawing and picking both
// work on the current area, so s_fio must stay current throughout the loop.
constexpr int kChosenTop = 3, kChosenBottom = 10, kListTop = 12, kListBottom = 22;
constexpr int kLeft = 10, kRight = 72;

// Empty items are dropped, so the trailing comma edit_signatories writes adds no number: "3,7,"
// gives 3 and 7.
std::vector<int> parse_numbers(std::string spisok) {
  std::vector<int> numbers;
  alltrim(spisok);
  M_ARRAY items;
  const int n = M_SPLIT(spisok, items, ',');
  for (int i = 1; i <= n; ++i)
    if (trimlen(items[i]) > 0) numbers.push_back(atoin(items[i]));
  return numbers;
}

// The chosen signatories in a single frame, post then name, one a row.
void draw_chosen(const std::vector<int>& numbers) {
  clrbox(kChosenTop, kLeft, kChosenBottom, kRight);
  boxframe(kChosenTop, kLeft, kChosenBottom, kRight, 1);
  int row = kChosenTop + 1;
  for (const int rec : numbers) {
    // Rows 4 to 9 lie inside the frame, so at most six signatories show; later ones stay in the
    // vector undrawn.
    if (row >= kChosenBottom) break;
    // A number outside the table is only skipped on screen; it is still written back to Spisok.
    if (rec < 1 || rec > Dbflastrec()) continue;
    Dbfgoto(rec);
    says(row++, kLeft + 1, std::string(Getfld("Name", 0)) + " " + std::string(Getfld("Fio", 0)),
         kRight - kLeft - 1);
  }
}

}  // namespace

void edit_signatories(frm_rec* form) {
  scrsave screen = saves(0, 0, 24, 79);
  const std::string kept_colour = setcolor("Б/Ч+"_cp);
  clrbox(0, 0, 24, 79);
  dstr title = fld_val(form, "Namef");
  says(1, 20, "**** " + alltrim(title) + " ****", 4096);

  std::vector<int> numbers = parse_numbers(fld_val(form, "Spisok"));
  T_obl* const lists = cur_area;
  Dbfuse(ref_prefix + "s_fio", nullptr, nullptr, 0);
  hint_keys(" NF-выбор ; DR-убрать всех ; ES-выход ;"_cp, 24);
  const int f9 = keycode("DR");
  for (;;) {
    draw_chosen(numbers);
    Dbfgoto(1);  // the list shows every signatory from the first
    const int picked = picklist(kListTop, kLeft, kListBottom, kRight, "Name+Fio", "", 0, 1, {f9});
    if (picked == 1) {
      const int rec = Dbfrecno();
      // A pick toggles: with 3,7 chosen, picking record 7 leaves 3, while picking 5 gives 3,7,5.
      // The order of picking is thus the order stored.
      const auto at = std::find(numbers.begin(), numbers.end(), rec);
      if (at == numbers.end()) numbers.push_back(rec);
      else numbers.erase(at);
    } else if (last_key == f9) {
      numbers.clear();
    } else {
      break;
    }
  }
  Dbf_close(nullptr);
  Dbfselect_area(lists);
  setcolor(kept_colour);
  rests(screen);

  std::string spisok;
  for (const int rec : numbers) spisok += std::to_string(rec) + ",";
  builtin_set_value(form, fld_num(form, "Spisok"), spisok);
  frm_modified = 1;
  frm_save(form);
  frm_repaint = 1;
}
