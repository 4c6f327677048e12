// The month's list of group work orders run through the work-order
// program's menu on a working directory made from the kit, driven by key
// scripts: rows inserted and typed, heading marks, orders created, copied
// and refused, rows deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "kit/builder/kit_build.h"
#include "orders/orders_main.h"
#include "orders/schedules.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "table/dbf.h"
#include "tests/orders/orders_menu_fixture.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kList = "1126/fsprav.dbf";

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

class OrderList : public OrdersMenuTest {
 protected:
  // The list opened from the menu's first line, the keys, then Esc to the
  // menu and Shift+F10 out of the program.
  void run_list(const std::string& keys) {
    char name[] = "orders";
    char* argv[] = {name, nullptr};
    const std::string script = "ENTER " + keys + " ESC SHIFT+F10";
    test_console::type_keys(script);
    EXPECT_EQ(orders_menu(1, argv), 0);
    EXPECT_EQ(platform::scripted_keys_left(), 0) << script;
  }
  // Field values of every record of the list, by field name.
  std::vector<std::string> column(const std::string& field) {
    const fixture::Contents c = fixture::read_dbf(kList);
    std::size_t f = 0;
    while (f < c.fields.size() && c.fields[f].name != field) ++f;
    std::vector<std::string> out;
    for (const fixture::Record& r : c.records)
      if (!r.deleted && f < c.fields.size()) out.push_back(trimmed(r.values[f]));
    return out;
  }
};

// The kit's list: four headings, each over one order row.
const std::vector<std::string> kKitNames = {"",
                                            "Бригада токарей"_cp,
                                            "",
                                            "Бригада слесарей-сборщиков"_cp,
                                            "",
                                            "Ремонтная бригада"_cp,
                                            "",
                                            "ИТР и служащие"_cp};

TEST_F(OrderList, F4InsertsABlankRowThatIsTyped) {
  // Row 2 "Бригада токарей": a new row before it, then one after the new one.
  run_list("DOWN F4 \"Литейный участок\" ENTER 7 ENTER 2 ENTER 1 ENTER 5 DOWN UP SHIFT+F4 \"Склад\" DOWN");
  std::vector<std::string> names = kKitNames;
  names.insert(names.begin() + 1, "Литейный участок"_cp);
  names.insert(names.begin() + 2, "Склад"_cp);
  EXPECT_EQ(column("Nameu"), names);
  const std::vector<std::string> uch = column("Uch"), brig = column("Brig"), tnar = column("Tnar"),
                                 graf = column("NGraf");
  EXPECT_EQ(uch[1] + brig[1] + tnar[1] + graf[1], "7215");
  EXPECT_EQ(column("Kodp")[0], "1");  // the heading above stays one
}

TEST_F(OrderList, HeadingRowsShowTheirTextAndOrderRowsTheirSixFields) {
  run_list("DOWN");
  const test_console::KeptScreen& s = test_console::screens_at_keys()[1];  // the list, on its first row
  EXPECT_EQ(trimmed(s.row(5)), "Механический цех");
  EXPECT_EQ(trimmed(s.row(6)), "Бригада токарей                  01   1   1    3");
  EXPECT_EQ(trimmed(s.row(8)), "Бригада слесарей-сборщиков       02   1   2    2      150000.00");
  EXPECT_EQ(s.attr(5, 45), 0x0E);  // a heading: yellow, on the current row too
  EXPECT_EQ(s.attr(7, 1), 0x0E);
  EXPECT_EQ(s.attr(6, 1), 0x07);  // an order row that is not current: white
  EXPECT_EQ(s.attr(6, 43), 0x07);
  const test_console::KeptScreen& down = test_console::screens_at_keys()[2];  // on the order row
  EXPECT_EQ(down.attr(6, 43), 0x74);  // red on white, the field being entered black on white
  EXPECT_EQ(down.attr(6, 1), 0x70);
  EXPECT_EQ(down.attr(5, 1), 0x0E);
}

TEST_F(OrderList, ShiftF4OnThePagesLastRowScrollsByOneRow) {
  // Seventeen rows fill the page.
  Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
  for (int i = 9; i <= 17; ++i) {
    Dbfblank();
    Putfld("Nameu", 0, "Ряд "_cp + std::to_string(i));
    Dbfappend();
  }
  Dbf_closeall();
  std::string down;
  for (int i = 1; i < 17; ++i) down += "DOWN ";
  run_list(down + "SHIFT+F4 \"Новая\" F8");
  const auto& shots = test_console::screens_at_keys();
  const test_console::KeptScreen& s = shots[shots.size() - 3];  // before F8
  EXPECT_EQ(trimmed(s.row(21)), "Новая") << s.dump();
  EXPECT_EQ(trimmed(s.row(20)), "Ряд 17") << s.dump();
  EXPECT_EQ(trimmed(s.row(5)), "Бригада токарей                  01   1   1    3") << s.dump();
  const std::vector<std::string> names = column("Nameu");
  ASSERT_EQ(names.size(), 18u);
  EXPECT_EQ(names[17], "Новая"_cp);
}

TEST_F(OrderList, AnEmptyListTakesItsFirstRowsAndAHeadingByF2) {
  Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
  Dbfzap();
  Dbf_closeall();
  run_list("F2 \"Литейный цех\" DOWN \"Бригада литейщиков\" ENTER 5 ENTER 1 ENTER 1 ENTER 2 DOWN UP UP F4 \"Склад\" DOWN");
  EXPECT_EQ(column("Nameu"), (std::vector<std::string>{"Склад"_cp, "", "Бригада литейщиков"_cp}));
  EXPECT_EQ(column("Nzag"), (std::vector<std::string>{"", "Литейный цех"_cp, ""}));
  EXPECT_EQ(column("Kodp"), (std::vector<std::string>{"", "1", ""}));
}

TEST_F(OrderList, F2TogglesTheHeadingMark) {
  struct Case {
    std::string keys;
    std::string kodp;  // of the row "Бригада токарей"
  };
  for (const Case& c : {Case{"DOWN F2", "1"}, Case{"DOWN F2 F2", ""}}) {
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", "."), 0);
    run_list(c.keys);
    EXPECT_EQ(column("Kodp")[1], c.kodp) << c.keys;
    EXPECT_EQ(column("Nameu"), kKitNames) << c.keys;  // nothing else changed
  }
}

TEST_F(OrderList, F5CreatesTheOrderFromTheTemplateAndOpensIt) {
  run_list("DOWN F4 \"Бригада фрезеровщиков\" ENTER 1 ENTER 3 ENTER 1 ENTER 3 DOWN UP F5 ESC");
  ASSERT_TRUE(fs::exists("1126/gn013.dbf"));
  const fixture::Contents order = fixture::read_dbf("1126/gn013.dbf");
  const fixture::Contents templ = fixture::read_dbf("gnar_s.dbf");
  ASSERT_EQ(order.fields.size(), templ.fields.size());
  for (std::size_t i = 0; i < order.fields.size(); ++i) {
    EXPECT_EQ(order.fields[i].name, templ.fields[i].name);
    EXPECT_EQ(order.fields[i].length, templ.fields[i].length);
  }
  ASSERT_EQ(order.records.size(), 1u);
  for (const std::string& v : order.records[0].values) EXPECT_EQ(trimmed(v), "");
  // Before the Esc that leaves it, the order's form.
  const auto& shots = test_console::screens_at_keys();
  ASSERT_GE(shots.size(), 3u);
  const test_console::KeptScreen& order_screen = shots[shots.size() - 3];
  EXPECT_NE(order_screen.row(2).find("Групповой наряд"), std::string::npos) << order_screen.dump();
  EXPECT_NE(order_screen.row(4).find("Таб.N"), std::string::npos) << order_screen.dump();
}

// What the order being open has loaded, seen by SHOT.
struct Loaded {
  int schedules = -1;
  std::string first, third_evening, koeff, evening, night;
};
Loaded g_loaded;
void note_loaded() {
  g_loaded.schedules = M_ALEN(graf_days);
  if (g_loaded.schedules >= 3) {
    g_loaded.first = graf_days[1];
    g_loaded.third_evening = graf_evening[3];
  }
  g_loaded.koeff = tot_koeff;
  g_loaded.evening = proc_evening;
  g_loaded.night = proc_night;
}

TEST_F(OrderList, AnOpenOrderHasTheMonthsSchedulesAndTheOrdersTotals) {
  test_console::set_shot(note_loaded);
  g_loaded = Loaded{};
  run_list("DOWN F5 SHOT ESC");
  test_console::set_shot(nullptr);
  EXPECT_EQ(g_loaded.schedules, 6);  // 1 to 5 and 11 of November
  // Ngraf to Pgraf, then the days from the 1st (a day off).
  EXPECT_EQ(g_loaded.first.substr(0, 38), "1*1*1*0*8.00*168.00***8.00**50.00*8.00");
  // Schedule 3: evening hours on the 28th to the 30th, none on the 31st.
  EXPECT_EQ(g_loaded.third_evening.substr(g_loaded.third_evening.size() - 20), "****4.00*4.00*4.00**");
  EXPECT_EQ(g_loaded.koeff, "1.0" + std::string(29, ' '));
  EXPECT_EQ(g_loaded.evening, "20.00");
  EXPECT_EQ(g_loaded.night, "40.00");
  EXPECT_EQ(M_ALEN(graf_days), -1);  // freed when the order is left
}

TEST_F(OrderList, AnOrderWhoseScheduleIsMissingSaysSoAndStillOpens) {
  run_list("DOWN F4 \"Бригада маляров\" ENTER 4 ENTER 1 ENTER 1 ENTER 9 DOWN UP F5 ENTER ESC");
  const auto& shots = test_console::screens_at_keys();
  ASSERT_GE(shots.size(), 5u);
  const std::string box = shots[shots.size() - 4].dump();  // before the key that closes the box
  EXPECT_NE(box.find("Не введен месячный график 009 !"), std::string::npos) << box;
  EXPECT_NE(shots[shots.size() - 3].row(2).find("Групповой наряд"), std::string::npos)
      << shots[shots.size() - 3].dump();
  EXPECT_TRUE(fs::exists("1126/gn041.dbf"));
}

TEST_F(OrderList, F5WithoutABrigadeSaysSoAndMakesNothing) {
  run_list("DOWN F4 \"Бригада без номера\" DOWN UP F5 ENTER");
  const auto& shots = test_console::screens_at_keys();
  ASSERT_GE(shots.size(), 4u);
  const std::string box = shots[shots.size() - 3].dump();  // before the key that closes the box
  EXPECT_NE(box.find("Для создания новой группового наряда"), std::string::npos) << box;
  EXPECT_NE(box.find("задайте обязательно бригаду и тип наряда!"), std::string::npos) << box;
  std::vector<std::string> orders;
  for (const auto& e : fs::directory_iterator("1126"))
    if (e.path().filename().string().rfind("gn", 0) == 0) orders.push_back(e.path().filename().string());
  std::sort(orders.begin(), orders.end());
  EXPECT_EQ(orders, (std::vector<std::string>{"gn011.dbf", "gn021.dbf", "gn031.dbf", "gn101.dbf"}));
}

TEST_F(OrderList, F7CopiesTheOrderByteForByte) {
  run_list("DOWN F7 2 ENTER 3 F10");
  ASSERT_TRUE(fs::exists("1126/gn023.dbf"));
  EXPECT_EQ(fixture::file_bytes("1126/gn023.dbf"), fixture::file_bytes("1126/gn011.dbf"));
  EXPECT_EQ(column("Nameu"), kKitNames);  // no row for the copy
}

TEST_F(OrderList, F7RefusesAnExistingOrderAndAnEntryThatIsNoNumber) {
  struct Case {
    std::string entry;    // typed into the dialog before F10
    std::string message;  // on the message row before the next key
  };
  const Case cases[] = {
      {"1 ENTER 1", "Уже есть такой наряд !"},  // onto itself
      {"2 ENTER 1", "Уже есть такой наряд !"},
      {"", "Задайте участок и бригаду !"},
      {"1 ENTER", "Задайте участок и бригаду !"},
      {"\"а\" ENTER 1", "Задайте участок и бригаду !"},
      {"1 ENTER \"x\"", "Задайте участок и бригаду !"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", "."), 0);
    test_console::keep_screens_at_keys();
    const std::string before = fixture::file_bytes("1126/gn021.dbf");
    const auto files_before = std::distance(fs::directory_iterator("1126"), fs::directory_iterator());
    run_list("DOWN F7 " + c.entry + " F10 ESC");
    const auto& shots = test_console::screens_at_keys();
    ASSERT_GE(shots.size(), 4u);
    const test_console::KeptScreen& s = shots[shots.size() - 3];  // the dialog again, before its Esc
    EXPECT_EQ(trimmed(s.row(23)), c.message) << c.entry << "\n" << s.dump();
    EXPECT_NE(s.dump().find("Копировать наряд в"), std::string::npos) << c.entry;
    EXPECT_EQ(fixture::file_bytes("1126/gn021.dbf"), before);
    EXPECT_EQ(std::distance(fs::directory_iterator("1126"), fs::directory_iterator()), files_before) << c.entry;
  }
}

TEST_F(OrderList, F7FromARowWithoutAnOrderFileSaysSoAndMakesNone) {
  // A heading row names no order file.
  run_list("F7 4 ENTER 4 F10");
  const auto& shots = test_console::screens_at_keys();
  ASSERT_GE(shots.size(), 3u);
  const test_console::KeptScreen& s = shots[shots.size() - 2];  // before the Esc: the list again
  EXPECT_EQ(trimmed(s.row(23)), "Ошибка копирования наряда !") << s.dump();
  EXPECT_EQ(s.dump().find("Копировать наряд в"), std::string::npos) << s.dump();
  EXPECT_FALSE(fs::exists("1126/gn044.dbf"));
}

TEST_F(OrderList, F9DeletesTheRowOnYesAndKeepsTheOrderFile) {
  struct Case {
    std::string answer;
    std::vector<std::string> names;
  };
  std::vector<std::string> without = kKitNames;
  without.erase(without.begin() + 1);
  for (const Case& c : {Case{"ENTER", kKitNames}, Case{"RIGHT ENTER", without}}) {
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", "."), 0);
    const std::string order = fixture::file_bytes("1126/gn011.dbf");
    test_console::keep_screens_at_keys();
    run_list("DOWN F9 " + c.answer);
    const auto& shots = test_console::screens_at_keys();
    ASSERT_GE(shots.size(), 4u);
    EXPECT_NE(shots[3].dump().find("Вы хотите удалить наряд ?"), std::string::npos) << shots[3].dump();
    EXPECT_EQ(column("Nameu"), c.names) << c.answer;
    EXPECT_EQ(fixture::file_bytes("1126/gn011.dbf"), order);
    // The order's pay rows lose their number, kind and sum on Да; the other
    // orders' rows stay.
    std::map<std::string, int> paid;
    for (const fixture::Record& r : fixture::read_dbf("1126/itnac.dbf").records) {
      std::string tn = r.values[1], ign = r.values[2];
      alltrim(tn);
      if (!tn.empty()) ++paid[ign];
    }
    EXPECT_EQ(paid["01-1"], c.names == kKitNames ? 32 : 0) << c.answer;
    EXPECT_EQ(paid["02-1"], 18) << c.answer;
  }
}

}  // namespace

namespace {

test_console::KeptScreen g_reference;
void keep_reference() { g_reference = test_console::screen_now(); }

// Ctrl+T over the month list: Иванов's rows of order 01-1 in the reference,
// and the list as it was afterwards.
TEST_F(OrderList, CtrlTShowsThePersonnelReferenceOverTheList) {
  test_console::set_shot(keep_reference);
  run_list("CTRL+T \"1013\" ENTER SHOT ESC");
  test_console::set_shot(nullptr);
  set_hot_key_handler(kHotKeyPersonnel, nullptr);
  EXPECT_EQ(g_reference.text(6, 16, 22), "Справка по таб.N 1013.") << g_reference.dump();
  EXPECT_NE(g_reference.dump().find("Групповые наряды :  011"), std::string::npos) << g_reference.dump();
  EXPECT_EQ(column("Nameu"), kKitNames);
}

}  // namespace
