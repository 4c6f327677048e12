// The menu line "Расчёт всех работников за месяц" end to end in the main
// program over the kit's November 2026, its timesheet first built from the
// menu: the sick-pay protocol, the month's results emptied and every card's
// sheet computed and stored; the question of a second run; the progress bar;
// the tables checked before the results are emptied.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/screen.h"
#include "payroll/calc_params.h"
#include "payroll/period.h"
#include "payroll/recalc.h"
#include "payroll/ref_reader.h"
#include "payroll/sheet.h"
#include "payroll/tab_calc.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"
#include "platform/dos_files.h"
#include "tests/payroll/kit_program_fixture.h"
#include "tests/payroll/payroll_dir_test.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"
#include "tests/support/fatal_exit.h"

namespace {

namespace fs = std::filesystem;
using fixture::Record;
using kit_screens::g_shots;

// The timesheet rebuilt ("Табель и отсутствия", "Пересоздать табель
// выходов", its browse left), then "Расчёт заработной платы".
const std::string kBuildTimesheet = "DOWN ENTER DOWN ENTER ESC ESC ";
const std::string kToPaket = "DOWN ENTER DOWN ENTER ";
const std::string kQuit = " SHIFT+F10";

using kit_screens::value;

// The stored sheet of every employee, in table order: "kind,sum,quantity,month,recalc"
// with the trailing empty fields cut.
std::map<std::string, std::vector<std::string>> sheets() {
  const fixture::Contents c = fixture::read_dbf("1126/list.dbf");
  std::map<std::string, std::vector<std::string>> out;
  for (const Record& r : c.records) {
    std::string e = value(c, r, "Bo") + "," + value(c, r, "Sum") + "," + value(c, r, "Sasy") + "," +
                    value(c, r, "Zmes") + "," + value(c, r, "Prdop");
    while (!e.empty() && e.back() == ',') e.pop_back();
    out[value(c, r, "Klus")].push_back(e);
  }
  return out;
}

// Unik_n of every card, and each card's SM11.
std::map<std::string, std::string> card_sm11() {
  const fixture::Contents c = fixture::read_dbf("1126/kart1.dbf");
  std::map<std::string, std::string> out;
  for (const Record& r : c.records) out[value(c, r, "Unik_n")] = value(c, r, "SM11");
  return out;
}

// Every record of a table as stored, in table order, a deleted one marked.
std::vector<std::string> records(const std::string& table) {
  std::vector<std::string> out;
  for (const Record& r : fixture::read_dbf(table).records) {
    std::string line = r.deleted ? "*" : " ";
    for (const std::string& v : r.values) line += v + "|";
    out.push_back(line);
  }
  return out;
}

// Every file of the month directory, byte for byte.
std::map<std::string, std::string> month_files() {
  std::map<std::string, std::string> out;
  for (const auto& f : fs::directory_iterator("1126"))
    if (f.is_regular_file()) out[f.path().filename().string()] = fixture::file_bytes(f.path().string());
  return out;
}

// The sheet of Новиков В.П. (1021, key 00021), worked out from the kit: the
// assembly shop's order 02-1 pays him kind 102 29032.38 for 168 hours, 228
// 2112.00 for 8 hours and 280 2112.00 for 40 hours (its pay rows in the
// month's work-order pay); two bonuses of the month's additional payments,
// kind 130, 4500.00 and 2500.00 (the latter in portion 1), merged 7000.00;
// the card's rounding remainder 0.82 (kind 390, quantity 1) and advance
// 16900.00 (800, quantity 1); a monthly savings-bank transfer of 3000.00
// (814). Every base is the accruals, 40256.38: pension 2 % (above the
// 30000.00 threshold) 805.1276, 805.13 (851); unemployment insurance 0.5 %
// 201.2819, 201.28 (852); trade-union dues 1 % 402.56 (853); social
// insurance 1 % 402.56 (854); income tax 13 % of 40256.38 less pension,
// unemployment and social insurance (1408.97), 38847.41 x 0.13 =
// 5050.1633, 5050.16 (850). No benefit code: no allowance part; no medical
// code: no 855. Accruals first, merged, then deductions.
const std::vector<std::string> kNovikov = {
    "102,29032.38,168.00", "130,7000.00", "228,2112.00,8.00", "280,2112.00,40.00", "390,0.82,1.00",
    "800,16900.00,1.00",   "814,3000.00", "850,5050.16",      "851,805.13",        "852,201.28",
    "853,402.56",          "854,402.56"};

using Paket = KitScreensTest;

TEST_F(Paket, TheFirstRunComputesEveryCardsSheetAndWritesTheProtocols) {
  EXPECT_EQ(run(kBuildTimesheet + "DOWN ENTER DOWN SHOT ENTER SHOT ENTER" + kQuit), 0);
  ASSERT_EQ(g_shots.size(), 2u);
  EXPECT_EQ(kit_screens::trimmed(g_shots[0].text(11, 4, 33)), "│Расчёт всех работников за месяц") << g_shots[0].dump();

  // No question: the final box over the full bar, the prompt on row 23.
  const test_console::KeptScreen& done = g_shots[1];
  EXPECT_EQ(done.text(12, 21, 37), "║    Расчет за месяц закончен!      ║") << done.dump();
  // 30 cards: 2 characters a card, 60 in all from column 10 to 69, the box
  // over columns 21 to 57.
  EXPECT_EQ(done.text(14, 6, 15), "│   ███████████");
  EXPECT_EQ(done.text(14, 58, 15), "████████████  │");
  EXPECT_NE(done.row(23).find("Для продолжения работы нажмите любую клавишу..."), std::string::npos);
  EXPECT_EQ(done.attr(12, 26), spec_attribute("Ж/С+"_cp));

  // Exactly the sheets of the cards present, each card's allowance part.
  const auto stored = sheets();
  const auto cards = card_sm11();
  std::set<std::string> keys, card_keys;
  for (const auto& [k, v] : stored) keys.insert(k);
  for (const auto& [k, v] : cards) card_keys.insert(k);
  EXPECT_EQ(keys, card_keys);
  EXPECT_EQ(stored.at("00021"), kNovikov);
  for (const auto& [k, sm] : cards) EXPECT_EQ(sm, k == "00032" ? "2500.00" : "") << k;

  const std::string prn = fixture::file_bytes("1126/rasboln.prn");
  const std::string setup = "\x1b(27001\x1b(s0b12.00H\x1b&l1O\x1b&l6d4099T\r\n";
  EXPECT_EQ(prn.find(setup), 0u);
  EXPECT_EQ(prn.find(setup, 1), std::string::npos);
  const std::string heading = "Протокол расчета больничных за"_cp;
  EXPECT_NE(prn.find(heading), std::string::npos);
  EXPECT_EQ(prn.find(heading, prn.find(heading) + 1), std::string::npos);
  EXPECT_EQ(prn.substr(prn.size() - 5), "\x1b&l0O");
  for (const char* leave : {" 1023 ", " 1034 ", " 1035 "}) EXPECT_NE(prn.find(leave), std::string::npos) << leave;
  EXPECT_EQ(fixture::file_bytes("1126/rassred.prn"), "\r\n\f");
  EXPECT_EQ(fixture::file_bytes("1126/rasotp.prn"), "\r\n\f");
}

// From a fresh start of the program: "Расчёт заработной платы", its second line.
const std::string kFreshToPaket = "DOWN DOWN ENTER DOWN ENTER ";

TEST_F(Paket, ASecondRunDeclinedOrEscapedLeavesEveryFile) {
  ASSERT_EQ(run(kBuildTimesheet + kToPaket + "ENTER" + kQuit), 0);
  const auto before = month_files();
  ASSERT_FALSE(sheets().empty());

  for (const char* answer : {"ENTER", "ESC"}) {
    g_shots.clear();
    EXPECT_EQ(run(kFreshToPaket + "SHOT " + answer + kQuit), 0);
    ASSERT_EQ(g_shots.size(), 1u);
    const std::string screen = g_shots[0].dump();
    for (const char* line : {"Расчет за месяц уже был произведен", "При повторе все предыдущие данные будут утеряны",
                             "Повторить расчет ?", "  Нет  ", "  Да  "})
      EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
    EXPECT_EQ(month_files(), before) << answer;
  }
}

// Белов Н.И. (00001) gets kind 205 of 3000.00 typed in the sheet screen and
// stored, and the results hold an employee without a card; the run
// answered "Да" empties the month and computes everything anew, so the
// month's results are again those of the first run.
TEST_F(Paket, ARerunAnsweredYesLosesAnEntryTypedInTheSheetScreen) {
  ASSERT_EQ(run(kBuildTimesheet + kToPaket + "ENTER" + kQuit), 0);
  const std::vector<std::string> first_list = records("1126/list.dbf");
  const std::string first_cards = fixture::file_bytes("1126/kart1.dbf");
  const auto first = sheets();
  ASSERT_EQ(std::count(first.at("00001").begin(), first.at("00001").end(), "205,3000.00"), 0);

  ASSERT_EQ(run("DOWN DOWN ENTER ENTER \"205\" ENTER ENTER \"3000\" F2 PGDOWN SHIFT+F10" + kQuit), 0);
  const auto typed = sheets();
  ASSERT_EQ(std::count(typed.at("00001").begin(), typed.at("00001").end(), "205,3000.00"), 1);
  // The results of an employee whose card is gone disappear with the rerun.
  {
    fixture::Contents c = fixture::read_dbf("1126/list.dbf");
    c.records.push_back(payroll_test::list_rec("09999", "101", "1000.00"));
    fixture::write_dbf("1126/list.dbf", c.fields, c.records);
  }

  EXPECT_EQ(run(kFreshToPaket + "RIGHT ENTER ENTER" + kQuit), 0);
  EXPECT_EQ(sheets(), first);
  EXPECT_EQ(records("1126/list.dbf"), first_list);
  EXPECT_EQ(fixture::file_bytes("1126/kart1.dbf"), first_cards);
}

// The number of "█" on row 14 of a kept screen.
int bar_shown(const test_console::KeptScreen& screen) {
  const std::string row = screen.row(14);
  int n = 0;
  for (std::size_t at = row.find("█"); at != std::string::npos; at = row.find("█", at + 1)) ++n;
  return n;
}

class PaketBar : public Paket {
 protected:
  // The kit's cards made into count copies of the first card, each with its
  // own number.
  void cards(std::size_t count) {
    const fixture::Contents c = fixture::read_dbf("1126/kart1.dbf");
    std::vector<Record> out;
    for (std::size_t i = 0; i < count; ++i) {
      Record r = c.records.at(0);
      for (std::size_t f = 0; f < c.fields.size(); ++f)
        if (c.fields[f].name == "Unik_n") {
          const std::string n = std::to_string(i + 1);
          r.values[f] = std::string(r.values[f].size() - n.size(), ' ') + n;
        }
      out.push_back(r);
    }
    fixture::write_dbf("1126/kart1.dbf", c.fields, out);
  }
};

// Without a timesheet every card stops at the box of its missing timesheet
// record, after the bar is drawn for it: the screen kept there shows the bar
// of card n, int(n / 2) characters from column 10, less the columns 18 to 60
// under the box.
TEST_F(PaketBar, HundredAndTwentyCardsGrowTheBarByHalfACharacterEach) {
  cards(120);
  std::string keys = kFreshToPaket;
  for (int i = 0; i < 120; ++i) keys += "SHOT ENTER ";
  EXPECT_EQ(run(keys + "SHOT ENTER" + kQuit), 0);
  ASSERT_EQ(g_shots.size(), 121u);
  for (int n = 1; n <= 120; ++n) {
    const int bar = n / 2;
    EXPECT_EQ(bar_shown(g_shots[static_cast<std::size_t>(n - 1)]), std::min(bar, 8) + std::max(0, bar - 51))
        << "card " << n;
  }
  EXPECT_EQ(g_shots[0].text(12, 23, 31), "Не сформирован табель выходов !") << g_shots[0].dump();
  const test_console::KeptScreen& done = g_shots[120];
  EXPECT_EQ(done.text(14, 6, 15), "│   ███████████") << done.dump();
  EXPECT_EQ(done.text(14, 58, 15), "████████████  │");
  EXPECT_EQ(sheets().size(), 120u);
}

TEST_F(PaketBar, NoCardsDrawNoBar) {
  cards(0);
  EXPECT_EQ(run(kFreshToPaket + "SHOT ENTER" + kQuit), 0);
  ASSERT_EQ(g_shots.size(), 1u);
  const test_console::KeptScreen& done = g_shots[0];
  EXPECT_EQ(done.text(12, 21, 37), "║    Расчет за месяц закончен!      ║") << done.dump();
  EXPECT_EQ(done.text(13, 6, 15), "┌──────────────");
  EXPECT_EQ(done.text(14, 6, 15), "│              ");
  EXPECT_EQ(done.text(14, 58, 15), "              │");
  EXPECT_TRUE(sheets().empty());
}

// Without the timesheet every card shows the box of the missing timesheet
// record and is calculated all the same.
TEST_F(Paket, ACardWithoutATimesheetRecordIsCalculatedAllTheSame) {
  std::string keys = kFreshToPaket + "SHOT ";
  for (int i = 0; i < 30; ++i) keys += "ENTER ";
  EXPECT_EQ(run(keys + "ENTER" + kQuit), 0);
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(g_shots[0].text(12, 23, 31), "Не сформирован табель выходов !") << g_shots[0].dump();
  EXPECT_EQ(sheets().size(), card_sm11().size());
  EXPECT_EQ(sheets().at("00021"), kNovikov);
}

// Esc read at the message of a month without reference tables, as the
// sick-pay tables are loaded, ends the run after the sick-pay protocol:
// the month's results and the cards stay as they were.
TEST_F(Paket, EscAsTheLastKeyBeforeTheCalculationEndsAfterTheProtocol) {
  ASSERT_EQ(run(kBuildTimesheet + kQuit), 0);
  fs::remove("sprav/0125/s_iud.dbf");
  const std::string list = fixture::file_bytes("1126/list.dbf");
  const std::string cards = fixture::file_bytes("1126/kart1.dbf");
  EXPECT_EQ(run(kFreshToPaket + "SHOT ESC" + kQuit), 0);
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_NE(g_shots[0].dump().find("Нет данных за 01.25"), std::string::npos) << g_shots[0].dump();
  EXPECT_EQ(fixture::file_bytes("1126/list.dbf"), list);
  EXPECT_EQ(fixture::file_bytes("1126/kart1.dbf"), cards);
  const std::string prn = fixture::file_bytes("1126/rasboln.prn");
  EXPECT_NE(prn.find("Протокол расчета больничных за"_cp), std::string::npos);
  EXPECT_EQ(prn.substr(prn.size() - 5), "\x1b&l0O");
  EXPECT_FALSE(fs::exists("1126/rassred.prn"));
}

// The run keeps the month tables and the earlier months' results open from
// one employee to the next; the month computed again card by card with
// every table opened and closed for each employee, the calculation's own
// way, gives the same files byte for byte (the demo has corrections of
// October, two alimony orders and three sick leaves).
//
// The results table is filled without its index and the index built at the
// end; the second card is given the first card's unique number, so that
// one employee comes twice, his second card reading and rewriting what the
// first stored, and every sheet is read back through the index after.
TEST_F(Paket, TablesKeptOpenAcrossEmployeesGiveWhatOpeningThemPerEmployeeGives) {
  ASSERT_EQ(run(kBuildTimesheet + kQuit), 0);
  {
    fixture::Contents c = fixture::read_dbf("1126/kart1.dbf");
    for (std::size_t f = 0; f < c.fields.size(); ++f)
      if (c.fields[f].name == "Unik_n") c.records.at(1).values[f] = c.records.at(0).values[f];
    fixture::write_dbf("1126/kart1.dbf", c.fields, c.records);
  }
  ASSERT_EQ(run(kFreshToPaket + "ENTER" + kQuit), 0);
  std::map<std::string, std::string> kept;
  for (const char* f : {"1126/list.dbf", "1126/kart1.dbf", "1126/alim.dbf"}) kept[f] = fixture::file_bytes(f);

  cur_mes = 11;
  cur_god = 2026;
  mes_dir = "1126\\";
  sprav_dir = "sprav\\";
  sprmes_dir = "sprav\\1126\\";
  // The index the run built finds every record of every employee.
  std::map<std::string, int> by_table, by_index;
  {
    const fixture::Contents c = fixture::read_dbf("1126/list.dbf");
    for (const Record& r : c.records) ++by_table[value(c, r, "Klus")];
  }
  sheet_list_open();
  for (const auto& [klus, n] : by_table) {
    for (Ntxseek(klus.c_str(), nullptr); !db_eof; Ntxskip(1)) ++by_index[klus];
    Ntxscope("");
  }
  EXPECT_EQ(by_index, by_table);

  calc_init();
  Dbfzap();
  const std::string timesheet = sheet_tabwyx_name();
  Dbfuse(timesheet, timesheet.c_str(), "Klus", 0);
  Dbfuse("1126\\kart1", nullptr, nullptr, 0);
  T_obl* const cards = cur_area;
  for (; !db_eof; Ntxskip(1)) {
    tab_load(1);
    tab_calc(1);
    put_money("SM11", SMmm);
    Dbfwrite();
    tab_save();
    Dbfselect_area(cards);
  }
  Dbf_closeall();
  tabfree();
  for (const auto& [f, bytes] : kept) EXPECT_EQ(fixture::file_bytes(f), bytes) << f;
  EXPECT_EQ(sheets().count("00002"), 0u);
}

// A sick-pay protocol that cannot be created is said on the message row
// until a key is pressed, and nothing is calculated.
TEST_F(Paket, ASickPayProtocolThatCannotBeCreatedEndsTheRunBeforeTheCalculation) {
  fixture::write_dbf("1126/list.dbf", payroll_test::kListFields, {payroll_test::list_rec("00021", "130", "4500.00")});
  const std::string list = fixture::file_bytes("1126/list.dbf");
  fs::create_directories("1126/rasboln.prn");  // a directory stands where the protocol would be
  EXPECT_EQ(run(kFreshToPaket + "RIGHT ENTER SHOT ENTER" + kQuit), 0);
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(g_shots[0].text(23, 0, 47), "Не создаётся файл 1126\\rasboln.prn: Общий сбой ") << g_shots[0].dump();
  EXPECT_EQ(fixture::file_bytes("1126/list.dbf"), list);
  EXPECT_FALSE(fs::exists("1126/rassred.prn"));
}

// A month table the calculation reads that is missing ends the program
// before the month's results are emptied.
TEST_F(Paket, AMissingMonthTableEndsTheProgramBeforeTheResultsAreEmptied) {
  fixture::write_dbf("1126/list.dbf", payroll_test::kListFields, {payroll_test::list_rec("00021", "130", "4500.00")});
  const std::string list = fixture::file_bytes("1126/list.dbf");
  fs::remove("1126/itnac.dbf");
  EXPECT_FILE_FATAL(run(kFreshToPaket + "RIGHT ENTER"), "Dbfuse - Ошибка открытия файла 1126\\itnac.dbf", 2,
                    "1126/itnac.dbf");
  EXPECT_EQ(fixture::file_bytes("1126/list.dbf"), list);
}

}  // namespace
