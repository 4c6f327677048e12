// The report of days marked twice, over a working directory made from the
// kit whose month list is replaced by small orders of the test's own, and
// over the kit's demo month as it is.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "kit/builder/kit_build.h"
#include "orders/common/period.h"
#include "orders/double_marks.h"
#include "orders/schedules.h"
#include "platform/keyboard.h"
#include "table/dbf.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

std::string trimmed(std::string s) {
  alltrim(s);
  return s;
}

std::vector<std::string> file_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : fixture::file_bytes(path)) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return lines;
}

struct Worker {
  int tn;
  std::string fio;
  std::map<int, std::string> days;  // day -> mark
};

// An order file of the month with one worker row each (hours in C102F).
void make_order(int uch, int brig, const std::vector<Worker>& workers) {
  Dbfuse("gnar_s", nullptr, nullptr, 0);
  const std::string path = "1126\\gn" + itosr(uch, 2, '0') + std::to_string(brig);
  cpstruct(path);
  Dbf_close(nullptr);
  Dbfuse(path, nullptr, nullptr, 0);
  for (const Worker& w : workers) {
    Dbfblank();
    Putfld("Tn", 0, itosr(w.tn, 5, ' '));
    Putfld("Fio", 0, w.fio);
    Putfld("Graf", 0, " 1");
    Putfld("C102F", 0, "  8.00");
    for (const auto& [day, mark] : w.days) Putfld("C" + std::to_string(day), 0, std::string(6 - mark.size(), ' ') + mark);
    Dbfappend();
  }
  Dbf_close(nullptr);
}

// The month list: a heading row, then an order row per (section, brigade).
void make_list(const std::vector<std::pair<int, int>>& orders) {
  Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
  Dbfzap();
  Dbfblank();
  Putfld("Kodp", 0, "1");
  Putfld("Nzag", 0, "Цех"_cp);
  Dbfappend();
  for (const auto& [uch, brig] : orders) {
    Dbfblank();
    Putfld("Uch", 0, std::to_string(uch));
    Putfld("Brig", 0, std::to_string(brig));
    Dbfappend();
  }
  Dbf_close(nullptr);
}

class DoubleMarks : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", "."), 0);
    test_console::reset_console();
    cur_mes = 11;
    cur_god = 2026;
    mes_dir = "1126\\";
    ref_prefix = "sprav\\";
    shabl_dir = "shabl\\";
  }
  void TearDown() override {
    Dbf_closeall();
    snej_free();
    test_console::reset_console();
    TempDirTest::TearDown();
  }
  void run() {
    test_console::type_keys("ESC");
    EXPECT_EQ(p_dwot(""), 0);
    EXPECT_EQ(platform::scripted_keys_left(), 0);
  }
  // dbotmi's records as "Tn Nar: day=mark ..." with the days that are not blank.
  static std::vector<std::string> doubles() {
    const fixture::Contents c = fixture::read_dbf("dbotmi.dbf");
    std::vector<std::string> out;
    for (const fixture::Record& r : c.records) {
      std::string line = trimmed(r.values[0]) + " " + trimmed(r.values[4]) + ":";
      for (int d = 1; d <= 31; ++d) {
        const std::string v = trimmed(r.values[static_cast<std::size_t>(4 + d)]);
        if (!v.empty()) line += " " + std::to_string(d) + "=" + v;
      }
      out.push_back(line);
    }
    return out;
  }
};

// A report line: the number and name (or 25 blanks), schedule, order, hours,
// then the 31 day cells with a blank after each.
std::string report_line(const std::string& lead, const std::string& nar, const std::map<int, std::string>& cells) {
  std::string line = lead + " 1 " + nar + "   8.00 ";  // lead: 25 characters
  for (int d = 1; d <= 31; ++d) line += (cells.count(d) ? cells.at(d) : std::string("    ")) + " ";
  return line;
}

TEST_F(DoubleMarks, RowsOfOneEmployeeThatShareDaysWithHours) {
  make_order(5, 1, {{1001, "Одинцов"_cp, {{3, "8.00"}}},
                    {1002, "Двоев"_cp, {{3, "8.00"}, {7, "54.00"}}},
                    {1003, "Троев"_cp, {{3, "8.00"}, {5, "8.00"}}}});
  make_order(5, 2, {{1002, "Двоев"_cp, {{3, "8.00"}, {4, "8.00"}, {7, "54.00"}}}, {1003, "Троев"_cp, {{3, "4.00"}}}});
  make_order(5, 3, {{1003, "Троев"_cp, {{5, "-8.00"}, {6, "8.00"}}}});
  // An order row whose file was never made is passed over.
  make_list({{5, 1}, {5, 2}, {7, 1}, {5, 3}});
  run();
  // 1001 stands in one order only; 1002's vacation day 7 is no double day;
  // 1003's third order shares day 5 with the first and adds its own record.
  EXPECT_EQ(doubles(), (std::vector<std::string>{"1002 051: 3=8.00", "1002 052: 3=8.00", "1003 051: 3=8.00",
                                                 "1003 052: 3=4.00", "1003 053: 5=-8.00"}));
  const std::vector<std::string> lines = file_lines("dwotm.prn");
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], "           Список двойных отметок по групповым нарядам"_cp);
  EXPECT_EQ(lines[1], std::string(25, ' ') + "в  ноябр"_cp + "e 2026 " + "г."_cp);
  EXPECT_EQ(lines[3].substr(0, 39), "Таб.N*    Ф.  И.  О.    *Гра*На-*Часы *"_cp);
  EXPECT_EQ(lines[4], "     *                  *фик*ряд*факт.*"_cp + std::string(155, '-'));
  EXPECT_EQ(lines[5].size(), 194u);
  EXPECT_EQ(lines[5].substr(39, 10), " 01 * 02 *");
  EXPECT_EQ(lines[7], report_line(" 1002 " + std::string("Двоев"_cp) + std::string(14, ' '), "051", {{3, " 8.0"}}));
  EXPECT_EQ(lines[8], report_line(std::string(25, ' '), "052", {{3, " 8.0"}}));
  EXPECT_EQ(lines[12], report_line(std::string(25, ' '), "053", {{5, " 8.0"}}));
  EXPECT_EQ(lines[13], std::string(194, '-'));
}

TEST_F(DoubleMarks, TheDemoShowsItsFitterOnTheThirdAndFourth) {
  run();
  EXPECT_EQ(doubles(), (std::vector<std::string>{"1023 011: 3=8.00 4=-8.00", "1023 021: 3=8.00 4=-8.00"}));
  const std::vector<std::string> lines = file_lines("dwotm.prn");
  ASSERT_GE(lines.size(), 9u);
  std::string first = lines[7];
  EXPECT_EQ(first.substr(0, 39), " 1023 " + std::string("Алексеев Р.В."_cp) + "      02 011  16.00 ");
  EXPECT_EQ(first.substr(39, 20), "           8.0  8.0 ");
}

TEST_F(DoubleMarks, DayCellsInFourPlaces) {
  snej_load();
  const std::pair<std::string, std::string> cases[] = {
      {"      ", "    "}, {"  8.00", " 8.0"}, {" -8.00", " 8.0"}, {" 11.50", "11.5"},
      {" 54.00", " "_cp + std::string("ОТ"_cp) + " "}, {" 50.00", " "_cp + std::string("В "_cp) + " "},
      {" 77.00", " ?? "}};
  for (const auto& [mark, cell] : cases) EXPECT_EQ(dwot_cell(mark), cell) << mark;
}

}  // namespace
