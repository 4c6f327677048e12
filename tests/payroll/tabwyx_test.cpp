// The timesheet command over the kit's November 2026: the build from the
// cards, schedules and absences, the rebuild argument, a card whose schedule
// the month lacks, and a crash at any file change of a build.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/fexist.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "tests/payroll/timesheet_fixture.h"

namespace {

class TabwyxCommand : public KitMonthTest {
 protected:
  // The command with the argument; the browse is left with Esc.
  static void run_command(const char* args, const char* keys = "ESC") {
    test_console::type_keys(keys);
    EXPECT_EQ(tabwyx(args), 0);
    EXPECT_EQ(platform::scripted_keys_left(), 0) << keys;
  }
  // Sets a field of the record of a personnel number in a table on Tab_n.
  static void set_field(const std::string& table, const std::string& tab_n, const char* field,
                        const std::string& value) {
    Dbfuse(table, (table + "k").c_str(), "Tab_n", 0);
    ASSERT_EQ(Ntxfind(tab_n, 1), 1);
    Putfld(field, 0, value);
    Dbfwrite();
    Dbf_close(nullptr);
  }
  static void set_card(const std::string& tab_n, const char* field, const std::string& value) {
    set_field("1126\\kart1", tab_n, field, value);
  }
  static void set_timesheet(const std::string& tab_n, const char* field, const std::string& value) {
    set_field("1126\\tabwyx", tab_n, field, value);
  }
};

TEST_F(TabwyxCommand, BuildsEveryCardWithItsScheduleAndAbsences) {
  set_card("01044", "Ngraf", "  ");  // no schedule: the first one
  run_command("");
  const fixture::Contents sheet = fixture::read_dbf("1126/tabwyx.dbf");
  EXPECT_EQ(sheet.records.size(), 30u);
  // In Tab_n order.
  EXPECT_EQ(sheet.records.front().values[1], " 1001");
  EXPECT_EQ(sheet.records.back().values[1], " 1044");

  const Row smirnov = timesheet_of("01014");  // schedule 03, vacation 9-22
  EXPECT_EQ(smirnov.field("Klus"), "00014");
  EXPECT_EQ(smirnov.field("Fio"), "Смирнов А.Н.");
  EXPECT_EQ(smirnov.field("Ngraf"), "03");
  EXPECT_EQ(smirnov.field("Nch"), "184.00");
  EXPECT_EQ(smirnov.field("Ndni"), "23");
  for (int d = 9; d <= 22; ++d) EXPECT_EQ(smirnov.days[d], "54.00") << d;
  EXPECT_EQ(smirnov.days[8], "8.00");
  EXPECT_EQ(smirnov.days[4], "-8.00");
  EXPECT_EQ(smirnov.days[31], "");
  EXPECT_EQ(smirnov.field("Fch"), "104.00");
  EXPECT_EQ(smirnov.field("Fdni"), "13");

  const Row pavlov = timesheet_of("01034");  // ill since 27 October
  EXPECT_EQ(pavlov.days[1], "57.00");
  EXPECT_EQ(pavlov.days[3], "57.00");
  EXPECT_EQ(pavlov.days[4], "50.00");

  const Row belova = timesheet_of("01044");
  EXPECT_EQ(belova.field("Ngraf"), "01");
  EXPECT_EQ(belova.field("Nch"), "168.00");
  EXPECT_EQ(belova.days[2], "8.00");
  EXPECT_FALSE(fexist("1126\\tabwyx_.dbf"));
}

TEST_F(TabwyxCommand, TheArgumentOneRebuildsAndNoArgumentOnlyOpens) {
  run_command("");
  set_timesheet("01014", "Fch", "999.00");
  run_command("");
  EXPECT_EQ(timesheet_of("01014").field("Fch"), "999.00");
  run_command(" 0");
  EXPECT_EQ(timesheet_of("01014").field("Fch"), "999.00");
  run_command("1");
  EXPECT_EQ(timesheet_of("01014").field("Fch"), "104.00");
  // An index built on the old timesheet is not taken for the new one.
  set_timesheet("01014", "Fch", "999.00");
  run_command("1");
  EXPECT_EQ(timesheet_of("01014").field("Fch"), "104.00");
}

TEST_F(TabwyxCommand, AMissingScheduleStopsTheBuildAndKeepsTheTimesheet) {
  run_command("");
  set_timesheet("01014", "Fch", "999.00");
  const std::string before = fixture::file_bytes("1126/tabwyx.dbf");
  set_card("01003", "Ngraf", " 7");
  test_console::keep_screens_at_keys();
  test_console::type_keys("SPACE SPACE");
  EXPECT_EQ(tabwyx("1"), 0);
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  const auto& shots = test_console::screens_at_keys();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].text(23, 0, 37), "Нет графика 07 по табельному 1003 !  ");
  EXPECT_NE(shots[1].dump().find("Процедура создания табеля завершилась аварийно"), std::string::npos)
      << shots[1].dump();
  EXPECT_NE(shots[1].dump().find("Исправьте ошибки и повторите!"), std::string::npos);
  EXPECT_EQ(fixture::file_bytes("1126/tabwyx.dbf"), before);
  EXPECT_FALSE(fexist("1126\\tabwyx_.dbf"));
  EXPECT_EQ(timesheet_of("01014").field("Fch"), "999.00");
}

// Runs the build in a child killed right before its k-th file change; true
// when the child finished the build.
bool build_killed_at(int k) {
  const pid_t child = fork();
  if (child == 0) {
    int left = k;
    platform::set_file_change_observer([&left](const char*) {
      if (--left == 0) raise(SIGKILL);
    });
    tabwyx_build();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(TabwyxCommand, AKillAtAnyFileChangeLeavesTheOldOrTheWholeTimesheet) {
  run_command("");
  set_timesheet("01014", "Fch", "999.00");
  Dbf_closeall();
  const std::string old = fixture::file_bytes("1126/tabwyx.dbf");
  bool finished = false;
  int k = 1;
  for (; !finished && k < 5000; ++k) {
    finished = build_killed_at(k);
    const std::string now = fixture::file_bytes("1126/tabwyx.dbf");
    if (now == old) {
      EXPECT_FALSE(finished) << k;
      EXPECT_EQ(timesheet_of("01014").field("Fch"), "999.00") << k;
      continue;
    }
    // The new timesheet: whole, and found through its indexes.
    EXPECT_EQ(fixture::read_dbf("1126/tabwyx.dbf").records.size(), 30u) << k;
    const Row r = timesheet_of("01014");
    EXPECT_TRUE(r.found) << k;
    EXPECT_EQ(r.field("Fch"), "104.00") << k;
    Dbfuse("1126\\tabwyx", "1126\\tabwyxt", "Tab_n", 0);
    EXPECT_EQ(Ntxfind("01044", 1), 1) << k;
    EXPECT_EQ(std::string(Getfld("Fch", 0)), " 84.00") << k;
    Dbf_close(nullptr);
    // The next kill starts from the old timesheet again.
    fixture::put_file("1126/tabwyx.dbf", old);
    std::filesystem::remove("1126/tabwyxt.ntx");
  }
  EXPECT_TRUE(finished);
  EXPECT_GT(k, 10);
}

}  // namespace

namespace {

class OtmwyxCommand : public KitMonthTest {};

TEST_F(OtmwyxCommand, WithoutATimesheetItSaysSoAndOpensNothing) {
  std::filesystem::remove("1126/tabwyx.dbf");
  std::filesystem::remove("1126/boplat.dbf");
  test_console::keep_screens_at_keys();
  test_console::type_keys("SPACE");
  EXPECT_EQ(otmwyx(""), 0);
  ASSERT_EQ(test_console::screens_at_keys().size(), 1u);
  EXPECT_NE(test_console::screens_at_keys()[0].dump().find("Не сформирован табель выходов!"), std::string::npos);
  EXPECT_FALSE(fexist("1126\\boplat.dbf"));
  EXPECT_EQ(cur_area, nullptr);
}

TEST_F(OtmwyxCommand, AMissingAbsenceTableIsMadeFromTheTemplate) {
  std::filesystem::remove("1126/boplat.dbf");
  test_console::type_keys("ESC");
  EXPECT_EQ(otmwyx(""), 0);
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  const fixture::Contents made = fixture::read_dbf("1126/boplat.dbf");
  EXPECT_EQ(made.records.size(), 0u);
  const fixture::Contents templ = fixture::read_dbf("shabl/boplat_s.dbf");
  ASSERT_EQ(made.fields.size(), templ.fields.size());
  for (std::size_t i = 0; i < made.fields.size(); ++i) EXPECT_EQ(made.fields[i].name, templ.fields[i].name);
  // The lists and the card area are given up again.
  EXPECT_EQ(M_ALEN(graf_days), -1);
  EXPECT_TRUE(kart1_area.empty());
  EXPECT_EQ(cur_area, nullptr);
}

}  // namespace
