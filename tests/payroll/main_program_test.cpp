// The main program's code on a fresh working directory made from the kit,
// driven by a key script: pages, the change of period by F3 and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/keyboard.h"
#include "base/running_clock.h"
#include "kit/builder/kit_build.h"
#include "payroll/quv_main.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/timer_tick.h"
#include "table/dbf.h"
#include "tests/payroll/kit_program_fixture.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"
#include "tests/support/ntx_validator.h"

namespace {

// The screen and the current period of grafru at every SHOT of the script.
struct Shot {
  std::string screen;
  std::string grafru;  // Mes and God as stored
  int clock = 0;       // the running clock's place (row * 100 + col), 0 when off
  test_console::KeptScreen cells;  // with the clock as it was drawn
};
std::vector<Shot> g_shots;

std::string periods(const std::string& table) {
  const fixture::Contents c = fixture::read_dbf(table);
  std::string out;
  for (const fixture::Record& r : c.records) out += (out.empty() ? "" : ",") + r.values[0] + "/" + r.values[1];
  return out;
}

void shot() {
  platform::run_timer_tick();  // a tick of the timer: the clock, when running, draws the time
  const test_console::KeptScreen cells = test_console::screen_now();
  const int clock = clockon(-1, 0, ':', "");
  if (clock != 0) clockon(clock / 100, clock % 100, ':', "Ч/Б"_cp);
  g_shots.push_back({test_console::screen_dump(), periods("grafru.dbf"), clock, cells});
}

bool shows(const Shot& s, const std::string& text) { return s.screen.find(text) != std::string::npos; }

// Screen row r of shot i.
std::string row(std::size_t i, int r) {
  const std::string& screen = g_shots.at(i).screen;
  std::size_t at = 0;
  for (int k = 0; k < r; ++k) at = screen.find('\n', at) + 1;
  return screen.substr(at, screen.find('\n', at) - at);
}

class MainProgram : public KitProgramTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_shots.clear();
    start_in_kit(shot);
    // A second, earlier period opened before the kit's November 2026.
    Dbfuse("grafr", nullptr, nullptr, 0);
    Putfld("Mes", 0, "10");
    Dbfwrite();
    Putfld("Mes", 0, "11");
    Dbfappend();
    Dbf_close(nullptr);
  }
};

TEST_F(MainProgram, WalksTheMenuChangesThePeriodAndEnds) {
  const int rc = run(
      "SHOT "                      // 0: the top page of the latest period
      "ENTER SHOT "                // 1: the submenu of line 1
      "DOWN DOWN ENTER SHOT ESC "  // 2: its third command, the recalculation note
      "ESC SHOT "                  // 3: back on the top page
      "F3 UP ENTER ENTER SHOT "    // 4: October, an opened period
      "F3 DOWN ENTER ENTER SHOT "  // 5: November again
      "F3 DOWN ENTER ENTER SHOT ESC SHOT "  // 6, 7: December asks for a new month; Esc declines
      "F3 UP UP ENTER ENTER SHOT SPACE SHOT "  // 8, 9: September was never opened
      "SHIFT+F10");
  EXPECT_EQ(rc, 0);
  ASSERT_EQ(g_shots.size(), 10u);

  EXPECT_TRUE(shows(g_shots[0], "*********** Расчёт заработной платы")) << g_shots[0].screen;
  EXPECT_TRUE(shows(g_shots[0], "┌─ Обработка информации за ──┐"));
  // At the start the year follows " месяц " at once; after F3 it stands
  // one column further, where its entry was.
  EXPECT_TRUE(shows(g_shots[0], "│   Ноябрь месяц 2026 года   │")) << g_shots[0].screen;
  EXPECT_TRUE(shows(g_shots[0], "└──── Изменить дату - F3 ────┘"));
  EXPECT_TRUE(shows(g_shots[0], "│ Понедельник        │"));
  EXPECT_TRUE(shows(g_shots[0], "│ 21 Декабря 2026г.  │"));
  EXPECT_TRUE(shows(g_shots[0], "│Кадры и графики работы"));
  EXPECT_EQ(g_shots[0].clock, 1955);
  EXPECT_EQ(g_shots[0].grafru, "11/2026");

  EXPECT_TRUE(shows(g_shots[1], "1.1   Кадры и графики работы")) << g_shots[1].screen;
  EXPECT_TRUE(shows(g_shots[1], "│Личные карточки работников"));
  EXPECT_TRUE(shows(g_shots[2], "Справочник перерасчётов")) << g_shots[2].screen;
  EXPECT_TRUE(shows(g_shots[2], "Перерасчёт премий за октябрь по приказу N 214")) << g_shots[2].screen;
  EXPECT_FALSE(shows(g_shots[3], "1.1   Кадры")) << g_shots[3].screen;

  EXPECT_TRUE(shows(g_shots[4], "│   Октябрь месяц  2026 года │")) << g_shots[4].screen;
  EXPECT_EQ(g_shots[4].grafru, "10/2026");
  EXPECT_TRUE(shows(g_shots[5], "│   Ноябрь месяц  2026 года  │")) << g_shots[5].screen;
  EXPECT_EQ(g_shots[5].grafru, "11/2026");

  EXPECT_TRUE(shows(g_shots[6], "Вы действительно хотите перейти на новый месяц ?")) << g_shots[6].screen;
  EXPECT_TRUE(shows(g_shots[7], "│   Ноябрь месяц  2026 года  │")) << g_shots[7].screen;
  EXPECT_EQ(g_shots[7].grafru, "11/2026");
  EXPECT_TRUE(shows(g_shots[8], "Нет данных по этому месяцу !!!")) << g_shots[8].screen;
  EXPECT_TRUE(shows(g_shots[9], "│   Ноябрь месяц  2026 года  │")) << g_shots[9].screen;
  EXPECT_EQ(g_shots[9].grafru, "11/2026");

  // Only opened periods in grafr; the next start takes the latest.
  EXPECT_EQ(periods("grafr.dbf"), "10/2026,11/2026");
  EXPECT_EQ(periods("grafru.dbf"), "  /2026");
  EXPECT_FALSE(std::filesystem::exists("tmp_dos.bat"));
}

// The main screen's help texts, the date frame and the clock, each at its
// place and in its colour.
TEST_F(MainProgram, MainScreenShowsHelpDateAndClockInPlace) {
  EXPECT_EQ(run("SHOT SHIFT+F10"), 0);
  ASSERT_EQ(g_shots.size(), 1u);
  const test_console::KeptScreen& seen = g_shots[0].cells;
  struct Text {
    int row, col;
    const char* text;
    unsigned char attr;
  } texts[] = {
      {11, 55, "Нажимайте клавиши", 0x71},
      {12, 53, "\"вверх\"  или   \"вниз\"", 0x71},
      {13, 52, "для выбора нужной строки", 0x71},
      {14, 54, "Выполнить -> \"ENTER\"", 0x71},
      {15, 54, "Возврат   -> \"ESC\"", 0x71},
      {16, 53, "┌────", 0x71},
      {16, 58, "  Сегодня : ", 0x71},
      {16, 74, "┐", 0x71},
      {17, 53, "│ Понедельник", 0x71},
      {18, 55, "21 Декабря 2026г.", 0x71},
      {20, 53, "└", 0x71},
      {20, 74, "┘", 0x71},
      {19, 55, "09:00:00", 0x70},  // the running clock in Ч/Б
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(t.text);
    const std::string text = t.text;
    int len = 0;
    for (unsigned char c : text) len += (c & 0xC0) != 0x80;
    EXPECT_EQ(seen.text(t.row, t.col, len), text) << seen.dump();
    EXPECT_EQ(seen.attr(t.row, t.col), t.attr);
  }
  EXPECT_EQ(g_shots[0].clock, 1955);
}

TEST_F(MainProgram, TheDateShownFollowsTheDayAfterMidnight) {
  // Monday 23:59:59 until the first look at the screen, then the next day
  // has begun, and the tick count moves on with every look.
  platform::set_local_time_source([] {
    platform::LocalTime t;
    t.year = 2026, t.month = 12, t.day = 21, t.hour = 23, t.minute = 59, t.second = 59;
    if (!g_shots.empty()) t.day = 22, t.hour = 0, t.minute = 0, t.second = 1;
    return t;
  });
  platform::set_tick_source([] { return 1000 + 20 * static_cast<long>(g_shots.size()); });
  // Midnight passes on the top page; the submenu leaves the date in view;
  // back on the top page the screen kept from the start is mended.
  const int rc = run("SHOT SHOT ENTER SHOT ESC SHOT SHIFT+F10");
  platform::set_tick_source({});
  EXPECT_EQ(rc, 0);
  ASSERT_EQ(g_shots.size(), 4u);
  const struct {
    const char* day;
    const char* date;
    const char* time;
  } seen[] = {
      {"│ Понедельник        │", "│ 21 Декабря 2026г.  │", "23:59:59"},
      {"│ Вторник            │", "│ 22 Декабря 2026г.  │", "00:00:01"},
      {"│ Вторник            │", "│ 22 Декабря 2026г.  │", "00:00:01"},
      {"│ Вторник            │", "│ 22 Декабря 2026г.  │", "00:00:01"},
  };
  for (std::size_t k = 0; k < g_shots.size(); ++k) {
    const test_console::KeptScreen& cells = g_shots[k].cells;
    EXPECT_EQ(cells.text(17, 53, 22), seen[k].day) << cells.dump();
    EXPECT_EQ(cells.text(18, 53, 22), seen[k].date) << cells.dump();
    EXPECT_EQ(cells.attr(17, 55), 0x71);
    EXPECT_EQ(cells.text(19, 55, 8), seen[k].time);
  }
  EXPECT_TRUE(shows(g_shots[2], "│Личные карточки работников")) << g_shots[2].screen;
}

// A full disk while "tmp_dos.bat" is written: the message with a key wait,
// no copy, and the menu goes on where it was.
TEST_F(MainProgram, SavingTheMonthStopsWhenTheBatchFileCannotBeWritten) {
  // From the key that chooses the line on, the disk is full for the first
  // write into a file made after it: the batch file's.
  static int failed;
  static bool made;
  static int keys;
  failed = -1;
  made = false;
  keys = 0;
  platform::set_scripted_key_observer([] {
    if (++keys == 10) failed = 0;
  });
  platform::set_file_change_fault([](const char* what) {
    if (failed < 0) return 0;
    if (std::string(what) == "create") made = true;
    if (std::string(what) != "write" || !made || failed++ > 0) return 0;
    return platform::kDosGeneralFailure;
  });
  const int rc = run("DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER ENTER SHOT SPACE SHOT SHIFT+F10");
  platform::set_file_change_fault(nullptr);
  platform::set_scripted_key_observer(nullptr);
  EXPECT_EQ(rc, 0);
  EXPECT_GE(failed, 1);
  ASSERT_EQ(g_shots.size(), 2u);
  EXPECT_TRUE(shows(g_shots[0], "tmp_dos - Ошибка записи tmp_dos.bat")) << g_shots[0].screen;
  EXPECT_TRUE(shows(g_shots[0], "Общий сбой")) << g_shots[0].screen;
  EXPECT_TRUE(shows(g_shots[1], "│Сохранить данные месяца")) << g_shots[1].screen;
  EXPECT_TRUE(shows(g_shots[1], "Обработка информации за")) << g_shots[1].screen;
  EXPECT_EQ(g_shots[1].clock, 1955);
  EXPECT_FALSE(std::filesystem::exists("tmp_dos.bat"));
}

TEST_F(MainProgram, EscOnTheMonthListChangesNothing) {
  EXPECT_EQ(run("F3 UP SHOT ESC SHOT SHIFT+F10"), 0);
  ASSERT_EQ(g_shots.size(), 2u);
  EXPECT_TRUE(shows(g_shots[0], "│ Октябрь  │")) << g_shots[0].screen;
  EXPECT_EQ(g_shots[0].clock, 0);  // stopped while the list is up
  EXPECT_EQ(g_shots[1].clock, 1955);
  EXPECT_TRUE(shows(g_shots[1], "│   Ноябрь месяц 2026 года   │")) << g_shots[1].screen;
  EXPECT_EQ(g_shots[1].grafru, "11/2026");
  EXPECT_EQ(periods("grafr.dbf"), "10/2026,11/2026");
}

TEST_F(MainProgram, StartsInTheChosenPeriodAndLeavesWithAltX) {
  Dbfuse("grafru", nullptr, nullptr, 0);
  Putfld("Mes", 0, "10");
  Dbfwrite();
  Dbf_close(nullptr);
  EXPECT_EQ(run("SHOT ALT+X"), 0);
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_TRUE(shows(g_shots[0], "│   Октябрь месяц 2026 года  │")) << g_shots[0].screen;
  EXPECT_EQ(periods("grafru.dbf"), "  /2026");
}

// The reference tables of the page "Справочники" through their forms: a new
// trade, pages, a query, a deletion and the pack at the end.
TEST_F(MainProgram, TradesAddedPagedQueriedAndDeleted) {
  std::vector<std::string> while_changing;
  platform::set_file_change_observer([&](const char*) { while_changing.push_back(test_console::screen_dump()); });
  const int rc = run(
      "DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER "  // Справочники
      "ENTER "                                               // Профессии рабочих
      "F6 \"10001\" ENTER \"Аппаратчик\" F2 SHOT "         // 0: written, the next new record
      "UP SHOT ESC SHOT "                                // 1: the last record; 2: the menu page
      "ENTER PGDOWN SHOT "                                 // 3: the 18th code on top
      "PGDOWN SHOT "                                       // 4: the last block
      "F8 ENTER \"свар\" F8 SHOT "                         // 5: only the matches
      "F6 F9 RIGHT ENTER ESC SHOT "                        // 6: deleted, packed, back on the page
      "SHIFT+F10");
  platform::set_file_change_observer(nullptr);
  EXPECT_EQ(rc, 0);
  ASSERT_EQ(g_shots.size(), 7u);

  EXPECT_TRUE(shows(g_shots[0], "    Ввод новой записи   ")) << g_shots[0].screen;
  EXPECT_TRUE(row(0, 23).starts_with("Записано ! ")) << row(0, 23);
  EXPECT_TRUE(shows(g_shots[0], "║ 19905 Электросварщик ручной сварки")) << g_shots[0].screen;  // the record above
  EXPECT_TRUE(shows(g_shots[0], "║ 10001 Аппаратчик")) << g_shots[0].screen;
  EXPECT_TRUE(shows(g_shots[1], " Просмотр/Корректировка ")) << g_shots[1].screen;
  EXPECT_TRUE(shows(g_shots[2], "│Профессии рабочих")) << g_shots[2].screen;

  // A page of 18 rows moves by 17: the 18th code stands on the first row.
  EXPECT_EQ(row(3, 2), "               ║ Код   Наименование                              ║              ");
  EXPECT_TRUE(row(3, 4).starts_with("               ║ 18897 Стропальщик ")) << g_shots[3].screen;
  EXPECT_TRUE(row(4, 23).starts_with("Это последний блок записей !!! ")) << row(4, 23);
  EXPECT_TRUE(shows(g_shots[5], "   Выполнение запроса   ")) << g_shots[5].screen;
  EXPECT_TRUE(row(5, 4).starts_with("               ║ 19756 Электрогазосварщик ")) << g_shots[5].screen;
  EXPECT_TRUE(row(5, 5).starts_with("               ║ 19905 Электросварщик ручной сварки "));
  EXPECT_FALSE(shows(g_shots[5], "Токарь"));
  EXPECT_TRUE(shows(g_shots[6], "│Профессии рабочих")) << g_shots[6].screen;

  bool pack_box = false;
  for (const std::string& s : while_changing) pack_box = pack_box || s.find("Минуточку...Упакуемся...") != std::string::npos;
  EXPECT_TRUE(pack_box);

  // The table: the new trade in, the deleted one packed away; the index in step.
  const fixture::Contents c = fixture::read_dbf("sprav/spraw39.dbf");
  ASSERT_EQ(c.records.size(), 25u);
  std::vector<std::string> codes;
  for (const fixture::Record& r : c.records) codes.push_back(r.values[0]);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "19756"), 0);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "10001"), 1);
  ntx_check::Expect e;
  e.records = 25;
  e.key_of = [&](std::int32_t n) { return c.records[static_cast<std::size_t>(n - 1)].values[0]; };
  const ntx_check::Report report = ntx_check::validate("sprav/spraw39.ntx", e);
  EXPECT_TRUE(report.ok()) << report.summary();
}

// The signatories of the reports: a new one's post is chosen from the posts
// as the field is entered and the name typed; F3 on a post and Esc change
// nothing.
TEST_F(MainProgram, SignatoriesTakeTheirPostFromThePostList) {
  const int rc = run(
      "DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER "  // Справочники
      "DOWN DOWN DOWN DOWN ENTER "                           // Подписи в ведомостях
      "F6 SHOT "                                           // 0: the post list before the new post
      "DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER "  // Мастер участка
      "SHOT \"Зайцев П.Р.\" F2 "                           // 1: the post in its column, on to the name
      "ESC ESC "                                             // the list again for the next one; leave
      "ENTER F3 SHOT "                                     // 2: the first record's post in the list
      "ESC SHOT ESC "                                      // 3: nothing chosen
      "SHIFT+F10");
  EXPECT_EQ(rc, 0);
  ASSERT_EQ(g_shots.size(), 4u);
  EXPECT_TRUE(shows(g_shots[0], "┌─ Должности ИТР и служащих ─")) << g_shots[0].screen;
  EXPECT_TRUE(shows(g_shots[0], "│23796 Мастер участка ")) << g_shots[0].screen;
  // The new record's row under the last one, the post drawn in its column.
  EXPECT_TRUE(row(1, 6).starts_with(" ║ Кассир                                   Орлова Т.В. ")) << g_shots[1].screen;
  EXPECT_EQ(row(1, 7), " ║ Мастер участка" + std::string(60, ' ') + "║  ");
  EXPECT_TRUE(shows(g_shots[2], "│25080 Начальник цеха ")) << g_shots[2].screen;
  EXPECT_TRUE(row(3, 6).starts_with(" ║ Начальник цеха                           Громов В.С. ")) << g_shots[3].screen;
  EXPECT_TRUE(row(3, 11).starts_with(" ║ Мастер участка                           Зайцев П.Р. ")) << g_shots[3].screen;

  const fixture::Contents c = fixture::read_dbf("sprav/s_fio.dbf");
  ASSERT_EQ(c.records.size(), 6u);
  auto trimmed = [](std::string v) { return cp866::to_utf8(rtrim(v)); };
  EXPECT_EQ(trimmed(c.records[0].values[0]), "Начальник цеха");
  EXPECT_EQ(trimmed(c.records[0].values[1]), "Громов В.С.");
  EXPECT_EQ(trimmed(c.records[5].values[0]), "Мастер участка");
  EXPECT_EQ(trimmed(c.records[5].values[1]), "Зайцев П.Р.");
}

}  // namespace
