// The monthly batch calculation: the sick-pay protocol of the month, then
// every card's sheet collected from the month tables, computed and stored.
#include "payroll/paket.h"

#include <optional>
#include <string>
#include <string_view>

#include "base/cp866.h"
#include "base/dos_error_text.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/message_box.h"
#include "payroll/average_pay.h"
#include "payroll/calc_params.h"
#include "payroll/month_table.h"
#include "payroll/period.h"
#include "payroll/recalc.h"
#include "payroll/ref_reader.h"
#include "payroll/sheet.h"
#include "payroll/sick_pay.h"
#include "payroll/tab_calc.h"
#include "payroll/vacation_pay.h"
#include "platform/dos_files.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"

namespace {

// The month tables the calculation of every employee reads, with the key
// each is opened on.
struct month_table_key {
  const char* name;
  const char* key;
};
constexpr month_table_key kMonthTables[] = {
    {"boplat", "Klus"}, {"rboln", "Klus"}, {"doptab", "Klus"}, {"kredit", "Klus"},  {"kart859", "Klus"},
    {"uslugs", "Klus"}, {"itnac", "Tn"},   {"sberkas", "Klus"}, {"alim", "Klus"},
};

std::string month_path(std::string_view name) { return std::string(mes_dir) + std::string(name); }

// A print file of the month directory created anew; -1, with the reason on
// the message row until a key is pressed, when it cannot be.
int create_print_file(std::string_view name) {
  const std::string path = month_path(name);
  int file = -1;
  if (const int rc = platform::create_file(path, file); rc != 0) {
    msg_line("Не создаётся файл "_cp + path + ": " + dos_error_text(rc), 1, "Б/Ч+"_cp, 0, 0);
    inkey(0);
    msg_line("", 1, "", 0, 0);
    return -1;
  }
  return file;
}

bool month_calculated() {
  open_plain(month_path("list"));
  const bool any = Dbflastrec() > 0;
  Dbf_close(nullptr);
  return any;
}

// The sick-pay protocol of every sick leave of the month, one heading for
// all. False when the protocol file cannot be made.
bool sick_pay_protocols() {
  const int file = create_print_file("rasboln.prn");
  if (file < 0) return false;
  std::int16_t first = 0;
  open_plain(month_path("rboln"));
  for (; !db_eof; Ntxskip(1)) boln_prot(file, first);
  Dbf_close(nullptr);
  platform::write_text(file, "\x1b&l0O");
  platform::close_file(file);
  return true;
}

// Every table the loop reads is opened and closed once, so that a missing
// one ends the program before the month's results are emptied.
void check_month_tables() {
  for (const month_table_key& t : kMonthTables) {
    const std::string path = month_path(t.name);
    Dbfuse(path, path.c_str(), t.key, 0);
    Dbf_close(nullptr);
  }
  const std::string timesheet = sheet_tabwyx_name();
  Dbfuse(timesheet, timesheet.c_str(), "Klus", 0);
  Dbf_close(nullptr);
  open_plain(month_path("kart1"));
  Dbf_close(nullptr);
}

void end_protocol(int file) {
  if (file < 0) return;
  platform::write_text(file, "\n\f");
  platform::close_file(file);
}

std::string sm_field() { return "SM" + itosr(cur_mes, 2, '0'); }

}  // namespace

int paket(const dstr& /*args*/) {
  setcolor("б/ч"_cp);
  clrbox(0, 0, 24, 79);
  if (month_calculated() &&
      confirm("Расчет за месяц уже был произведен;При повторе все предыдущие данные будут утеряны;"
              "Повторить расчет ?;;  Нет  ;  Да  ;"_cp,
              "", -1, -1) != 2)
    return 0;

  sred_init();
  const bool protocols = sick_pay_protocols();
  sred_free();
  if (!protocols) return 0;
  calc_init();
  if (iskey("ES")) {
    tabfree();
    return 0;
  }

  check_month_tables();
  sheet_list_open();
  Dbfzap();
  // Filled without index upkeep per record, the index built once at the end.
  sheet_list_fill_start();
  const std::string timesheet = sheet_tabwyx_name();
  Dbfuse(timesheet, timesheet.c_str(), "Klus", 0);
  T_obl* const timesheet_area = cur_area;
  open_plain(month_path("kart1"));
  T_obl* const cards = cur_area;

  double step = 0;
  scrsave box = progbox("Ждите...Идет расчет..."_cp, step, 13, 6, "б/с+"_cp);
  const int sred_file = create_print_file("rassred.prn"), otp_file = create_print_file("rasotp.prn");
  sred_first = 0;
  otp_first = 0;

  const std::string sm = sm_field();
  // The month tables, and the earlier months' results, that each employee's
  // calculation walks within his key stay open across the employees.
  std::optional<keyed_tables_kept> kept(std::in_place);
  Dbfselect_area(cards);
  for (int n = 1; !db_eof; ++n) {
    const int bar = static_cast<int>(n * step);
    if (bar > 0) {
      setcolor("б/с+"_cp);
      says(14, 10, std::string(static_cast<std::size_t>(bar), "█"_cp[0]), 4096);
    }
    tab_load(1);
    tab_calc(1);
    put_money(sm, SMmm);
    Dbfwrite();
    tab_save();
    Dbfselect_area(cards);
    Ntxskip(1);
  }
  kept.reset();
  sheet_list_fill_end();

  end_protocol(sred_file);
  end_protocol(otp_file);
  for (T_obl* area : {cards, timesheet_area})
    if (Dbfselect_area(area)) Dbf_close(nullptr);
  if (Dbfselect(sheet_list_name())) Dbf_close(nullptr);
  tabfree();

  scrsave done = msg_box("Расчет за месяц закончен!"_cp, "Б/С+,Ж/С+"_cp);
  anykey(23);
  rests(done);
  rests(box);
  return 0;
}
