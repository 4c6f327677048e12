// The dialog of the dates of hire and dismissal of the current card.
#include <string>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/message_box.h"
#include "payroll/cards.h"
#include "table/dbf.h"

namespace {

// One date edited at row until Enter takes a valid (or blank) date.
void edit_date(std::string& date, int row) {
  for (;;) {
    const std::uint8_t keep = ins_mode;
    ins_mode = 0;
    setcolor("Ч/Б,Ч/Б"_cp);
    edfld(date, row, 40, 0, 49, 'C', 0);
    ins_mode = keep;
    if (!iskey("NF")) continue;
    dstr typed = date;
    if (datchk2(typed) == kDateValid) {
      typed.resize(date.size(), ' ');
      date = typed;
      msg_line("", 0, "", 0, 0);
      return;
    }
    msg_line(" Неверно задана дата !!!"_cp, 1, "Б/Ч+"_cp, 0, 0);
  }
}

}  // namespace

std::int32_t card_date_number(std::string_view date) {
  std::string d(date);
  alltrim(d);
  if (d.size() < 8) return 0;
  // DD?MM?YY or DD?MM?YYYY: the year's last two digits, the month, the day.
  const std::string yy = d.substr(d.size() - 2, 2);
  return atoin(yy) * 10000 + atoin(d.substr(3, 2)) * 100 + atoin(d.substr(0, 2));
}

void dat_priuv() {
  scrsave under = saves(10, 15, 15, 55);
  const std::string keep = setcolor("Б/С+"_cp);
  boxfill(10, 15, 15, 55, 1, ' ');
  says(12, 21, "Дата приема     : "_cp, 4096);
  says(13, 21, "Дата увольнения : "_cp, 4096);
  std::string pri = Getfld("Dpri", 0);
  std::string uvo = Getfld("Duvo", 0);
  pri.resize(15, ' ');
  uvo.resize(15, ' ');
  setcolor("Ч/Б,Ч/Б"_cp);
  says(12, 40, pri.substr(0, 10), 4096);
  says(13, 40, uvo.substr(0, 10), 4096);
  edit_date(pri, 12);
  edit_date(uvo, 13);
  Putfld("Dpri", 0, pri);
  Putfld("Duvo", 0, uvo);
  Dbfwrite();
  Dpri = card_date_number(pri);
  Duvo = card_date_number(uvo);
  setcolor(keep);
  rests(under);
}
