// The command "Графики работы на месяц": the schedules of the month of
// processing in a list, added, edited and deleted.
#include <string>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/hint_line.h"
#include "forms/message_box.h"
#include "forms/pick_list.h"
#include "forms/wwdbf.h"
#include "payroll/period.h"
#include "payroll/schedule_table.h"
#include "payroll/schedules.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"

// Shows the month's schedules in a pick list and loops until ES or EX, acting on how each pick
// ended. Result 0 means a key closed the list, and that key then tells deletion from entry; result
// 1 edits the chosen schedule. The table opened at the start stays current through the loop and is
// closed on both ways out.
int avtograf(const dstr& /*args*/) {
  setcolor("б/ч"_cp);
  clrbox(0, 0, 24, 79);
  mes_text = itosr(cur_mes, 2, '0');
  god_text = itosr(cur_god, 4, '0');
  graf_open_month(cur_god, cur_mes);
  graf_lastday = 1;
  if (db_eof) {
    scrsave under = msg_lines("Нет графиков на заданный месяц/год;Вызывайте программиста !"_cp, "Б/С+,Ж/С+"_cp, 0, -1, -1);
    anykey(23);
    rests(under);
    Dbf_close(nullptr);
    return 0;
  }
  bool deleted = false;
  const std::vector<int> exits = {keycode("CR"), keycode("DR")};
  for (;;) {
    setcolor("б/ч+"_cp);
    clrbox(5, 0, 24, 79);
    says(3, 20, "Графики работ на"_cp + std::string(monname(cur_mes)) + " " + std::string(god_text) + " г."_cp, 4096);
    hint_keys(" ES - выход ; CR - ввод нового графика ; DR - удалить ;"_cp, 24);
    const int chosen = picklist(5, 7, 22, 65, "NGRAF+NAIM", "", 0, 1, exits);
    if (chosen == 0 && (iskey("ES") || iskey("EX"))) break;
    if (chosen == 0 && iskey("DR")) {
      if (confirm("-", "", -1, -1) == 2) {
        Dbfdel();
        deleted = true;
        // Steps past the record just deleted; when that runs off the end, the bottom record
        // becomes the place for the next list.
        Ntxskip(1);
        if (db_eof) Ntxbottom();
      }
    } else if (chosen == 0 && iskey("CR")) {
      graf_saved = 0;
      wwdbf("B:grafik;F:mgrngr;NC;NK;NO;NCL;NRSC;NEW;NNEW;"_cp, nullptr);
      setcolor("Б/Ч"_cp);
      clrbox(0, 0, 0, 79);
    } else if (chosen == 1) {
      wwdbf("B:grafik;F:mgredt;NC;NK;ONE;NRSC;WC=К/Ч+"_cp, nullptr);
    }
  }
  // Packing waits until the list is left, so several deletions cost one pass.
  if (deleted) Dbfpack();
  Dbf_close(nullptr);
  return 0;
}
