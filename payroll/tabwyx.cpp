// The menu command of the month's timesheet: the build from the cards, the
// schedules and the absences, and the browse of the timesheet.
//
// The build never leaves a partial timesheet in place: it fills the
// temporary table "tabwyx_.dbf" beside the timesheet, and only when every
// card is built are the timesheet's index files deleted and the temporary
// renamed over "tabwyx.dbf" in one step. A crash before the rename leaves the
// old timesheet (a leftover temporary is truncated by the next build); after
// the index files are deleted, the next open rebuilds them.
#include <string>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/fexist.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/message_box.h"
#include "forms/wwdbf.h"
#include "payroll/period.h"
#include "payroll/schedule_table.h"
#include "payroll/timesheet.h"
#include "platform/dos_files.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"
#include "table/ntx_seek.h"

namespace {

std::string timesheet_path() { return std::string(mes_dir) + "tabwyx.dbf"; }
std::string temporary_path() { return std::string(mes_dir) + "tabwyx_.dbf"; }

// The index files of the timesheet that the programs keep beside it.
const char* const kTimesheetIndexes[] = {"tabwyx.ntx", "tabwyxt.ntx"};

// Appends the timesheet record of the current card to the table `sheet`;
// false (with the message shown and a key waited for) when the month has no
// schedule of the card's number.
bool build_card(T_obl* cards, T_obl* schedules, T_obl* absences, T_obl* sheet) {
  Dbfselect_area(cards);
  int g = atoin(Getfld("Ngraf", 0));
  if (g == 0) g = 1;
  const std::string gt = itosr(g, 2, '0');
  const std::string unik = Getfld("Unik_n", 0);
  const std::string klus = itosr(atoin(unik), static_cast<int>(unik.size()), '0');
  std::string tab_n = Getfld("Tab_n", 0);
  const std::string fio = Getfld("Fio", 0);

  Dbfselect_area(schedules);
  if (Ntxfind(graf_key(cur_god, cur_mes, gt), 1) != 1) {
    alltrim(tab_n);
    msg_line("Нет графика "_cp + gt + " по табельному "_cp + tab_n + " !", 1, "Б/Ч+"_cp, 0, 0);
    inkey(0);
    return false;
  }
  const std::string dni = Getfld("Dni", 0);
  const std::string sasy = Getfld("Sasy", 0);
  const int s1 = Fldnum("S1");
  std::string days[32];
  for (int d = 1; d <= 31; ++d) days[d] = Getfld("", s1 + d - 1);

  // The employee's absences in index order: a later one wins a shared day.
  Dbfselect_area(absences);
  Ntxseek(klus.c_str(), nullptr);
  for (; !Dbfeof(); Ntxskip(1)) {
    const day_span span = absence_days(Getfld("Datn", 0), Getfld("Datk", 0));
    const std::string kod = Getfld("Kod", 0);
    for (int d = span.first; d <= span.last; ++d) days[d] = kod;
  }

  Dbfselect_area(sheet);
  Dbfblank();
  Putfld("Klus", 0, klus);
  Putfld("Tab_n", 0, tab_n);
  Putfld("Fio", 0, fio);
  timesheet_put_schedule(gt, sasy, dni, days);
  Dbfappend();
  tabsum(nullptr);
  return true;
}

// Puts the built temporary in place of the timesheet: the index files go
// first, so that a crash between the two steps leaves a table whose indexes
// are rebuilt, never one with the old table's indexes.
void put_in_place() {
  for (const char* name : kTimesheetIndexes) {
    const std::string ntx = std::string(mes_dir) + name;
    if (fexist(ntx)) platform::delete_file(ntx);
  }
  std::string from, to;
  platform::resolve_dos_path(temporary_path(), false, from);
  platform::resolve_dos_path(timesheet_path(), true, to);
  if (platform::replace_file(from, to) != 0) platform::delete_host_file(from);
}

}  // namespace

void timesheet_put_schedule(std::string_view ngraf, std::string_view sasy, std::string_view dni,
                            const std::string (&days)[32]) {
  Putfld("Nch", 0, sasy);
  Putfld("Fch", 0, sasy);
  Putfld("Ndni", 0, dni);
  Putfld("Fdni", 0, dni);
  Putfld("Ngraf", 0, ngraf);
  const int s01 = Fldnum("S01");
  for (int d = 1; d <= 31; ++d) {
    std::string t = days[d];
    Getfld("", s01 + d - 1);
    szfmt(t, db_fwidth, db_fdec, ".");
    Putfld("", s01 + d - 1, t);
  }
}

void snej_lists_load() {
  T_obl* const current = cur_area;
  M_AFREES(snej_sh, snej_kod);
  M_ASIZE(snej_sh, 0);
  M_ASIZE(snej_kod, 0);
  const std::string codes = std::string(sprav_dir) + "s_snej";
  Dbfuse(codes, codes.c_str(), "Kod", 0);
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    M_AADD(snej_sh, Getfld("Sh", 0));
    M_AADD(snej_kod, Getfld("Kod", 0));
  }
  Dbf_close(nullptr);
  Dbfselect_area(current);
}

int tabwyx_build() {
  const std::string temp = temporary_path();
  Dbfuse(std::string(shabl_dir) + "tab_sh", nullptr, nullptr, 0);
  cpstruct(temp);
  Dbf_close(nullptr);

  scrsave box = msg_lines("Минуточку...Создается табель выходов..."_cp, "Б/С+,Ж/С+"_cp, 0, -1, -1);
  const std::string boplat = std::string(mes_dir) + "boplat";
  Dbfuse(boplat, boplat.c_str(), "Klus", 0);
  T_obl* const absences = cur_area;
  const std::string grafik = std::string(sprav_dir) + "grafik";
  Dbfuse(grafik, grafik.c_str(), "God+Mes+Ngraf", 0);
  T_obl* const schedules = cur_area;
  Dbfuse(temp, nullptr, nullptr, 0);
  T_obl* const sheet = cur_area;
  const std::string kart1 = std::string(mes_dir) + "kart1";
  Dbfuse(kart1, kart1.c_str(), "Tab_n", 0);
  T_obl* const cards = cur_area;

  bool built = true;
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    if (!build_card(cards, schedules, absences, sheet)) {
      built = false;
      break;
    }
    Dbfselect_area(cards);
  }
  rests(box);
  Dbf_closeall();
  if (built) {
    put_in_place();
    return 0;
  }
  platform::delete_file(temp);
  scrsave fail = msg_lines("Процедура создания табеля завершилась аварийно;Исправьте ошибки и повторите!"_cp,
                           "Б/С+,Ж/С+"_cp, 0, -1, -1);
  anykey(23);
  rests(fail);
  return -1;
}

int tabwyx(const dstr& args) {
  setcolor("б/ч"_cp);
  clrbox(0, 0, 24, 79);
  const int r = atoin(args);
  const std::string path = timesheet_path();
  form_mes = itosr(cur_mes, 2, '0');
  form_god = itosr(cur_god, 4, '0');

  bool build = r != 0 || !fexist(path);
  if (!build) {
    Dbfuse(path, nullptr, nullptr, 0);
    build = Dbflastrec() == 0;
    Dbf_close(nullptr);
  }
  if (build && tabwyx_build() != 0) return 0;

  Dbf_closeall();
  snej_lists_load();
  wwdbf("B:" + path + ";F:tabwyx;NK;NNEW;", nullptr);
  M_AFREES(snej_sh, snej_kod);
  return 0;
}
