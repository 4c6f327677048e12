// F3 in the signature lists: the signatories of one list chosen from the
// signatories of the reports, by their record numbers, on a screen of its own.
#include <algorithm>
#include <string>
#include <vector>

#include "base/arrays.h"
#include "base/cp866.h"
#include "base/dstr.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/form_fields.h"
#include "forms/form_record.h"
#include "forms/hint_line.h"
#include "forms/pick_list.h"
#include "payroll/cards.h"
#include "payroll/key_rows.h"
#include "payroll/period.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"

namespace {

// The inside of the box of the chosen signatories: rows 4 to 9, columns 11
// to 71.
constexpr int kFirstRow = 4, kLastRow = 9, kLeft = 11, kWidth = 61;

// The record numbers of a stored list ("3,5,"), blanks and empty items
// passed over.
std::vector<std::int32_t> list_numbers(std::string text) {
  std::vector<std::int32_t> numbers;
  M_ARRAY items;
  M_SPLIT(alltrim(text), items, ',');
  for (int i = 1; i <= M_ALEN(items); ++i) {
    std::string item = items[i];
    if (trimlen(item) > 0) numbers.push_back(atoin(item));
  }
  return numbers;
}

std::string list_text(const std::vector<std::int32_t>& numbers) {
  std::string text;
  for (std::int32_t n : numbers) text += std::to_string(n) + ",";
  return text;
}

// The chosen signatories in their box, each as its post and name; those
// that the signatories no longer hold are not shown.
void draw_chosen(const std::vector<std::int32_t>& numbers) {
  setcolor("Б/Ч+"_cp);
  boxfill(kFirstRow - 1, kLeft - 1, kLastRow + 1, kLeft + kWidth, 1, ' ');
  setcolor("Б/Ч"_cp);
  int row = kFirstRow;
  for (std::int32_t n : numbers) {
    if (row > kLastRow) break;
    if (n < 1 || n > Dbflastrec()) continue;
    Dbfgo(n);
    Dbfread();
    std::string name = Getfld("Name", 0), fio = Getfld("Fio", 0);
    says(row++, kLeft, alltrim(name) + " " + alltrim(fio), kWidth);
  }
}

}  // namespace

void signature_list_edit(frm_rec* form, int&) {
  T_obl* const own = cur_area;
  const std::string keep = setcolor("");
  scrsave screen = saves(0, 0, 24, 79);
  setcolor("Б/Ч+"_cp);
  clrbox(0, 0, 24, 79);
  std::string title = Getfld("Namef", 0);
  says(1, 20, "**** " + alltrim(title) + " ****", 4096);

  std::vector<std::int32_t> numbers = list_numbers(Getfld("Spisok", 0));
  const int width = Fldnum("Spisok") > 0 ? db_fwidth : 0;
  const std::string path = std::string(sprav_dir) + "s_fio";
  Dbfuse(path, nullptr, nullptr, 0);
  const std::vector<int> exits = {keycode("DR")};
  for (;;) {
    hint_keys(" NF-выбор ; DR-убрать всех ; ES-выход ;"_cp, 24);
    draw_chosen(numbers);
    Ntxtop();
    if (picklist(12, 10, 22, 72, "Name+Fio", "", 0, 1, exits) == 1) {
      const std::int32_t n = Dbfrecno();
      const auto at = std::find(numbers.begin(), numbers.end(), n);
      if (at != numbers.end()) {
        numbers.erase(at);
      } else {
        // A number that the stored list has no room for is refused, so that
        // no number is ever stored cut.
        std::vector<std::int32_t> grown = numbers;
        grown.push_back(n);
        if (static_cast<int>(list_text(grown).size()) <= width) numbers = grown;
        else beep(700, 25);
      }
    } else if (iskey("DR")) {
      numbers.clear();
    } else {
      break;
    }
  }
  Dbf_close(nullptr);
  Dbfselect_area(own);
  rests(screen);
  setcolor(keep);

  const std::string text = list_text(numbers);
  Putfld("Spisok", 0, text);
  Dbfwrite();
  set_if_there(form, "Spisok", text);
  last_key = 0;
}
