// A working directory made from the kit with the period globals of its
// November 2026, for the tests of the timesheet, the absences and their
// hooks; the lists and the card area are freed after each test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>

#include "base/cp866.h"
#include "base/dstr.h"
#include "kit/builder/kit_build.h"
#include "payroll/cards.h"
#include "payroll/period.h"
#include "payroll/timesheet.h"
#include "table/dbf.h"
#include "table/ntx_seek.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

class KitMonthTest : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
    test_console::reset_console();
    cur_mes = 11;
    cur_god = 2026;
    mes_text = "11";
    god_text = "2026";
    mes_dir = "1126\\";
    sprav_dir = "sprav\\";
    shabl_dir = "shabl\\";
    sprmes_dir = "sprav\\1126\\";
    form_mes = "11";
    form_god = "2026";
  }
  void TearDown() override {
    Dbf_closeall();
    graf_lists_free();
    M_AFREES(snej_sh, snej_kod);
    kart1_area.clear();
    test_console::reset_console();
    TempDirTest::TearDown();
  }

  // Field values of the record of a table found by a key of its index
  // (opened on expr in a file of its own); the table is closed again.
  struct Row {
    bool found = false;
    std::string days[32];  // the 31 day fields from the first one, trimmed
    std::string field(const std::string& name) const {
      auto it = values.find(name);
      return it == values.end() ? "?" : it->second;
    }
    std::map<std::string, std::string> values;
  };
  static Row row_of(const std::string& table, const char* expr, const std::string& key, const char* first_day,
                    std::initializer_list<const char*> fields) {
    Row r;
    const std::string index = table + "k";
    Dbfuse(table, index.c_str(), expr, 0);
    r.found = Ntxfind(key, 1) == 1;
    if (r.found) {
      const int first = Fldnum(first_day);
      for (int d = 1; d <= 31; ++d) {
        std::string v = Getfld("", first + d - 1);
        r.days[d] = alltrim(v);
      }
      for (const char* f : fields) {
        std::string v = Getfld(f, 0);
        r.values[f] = cp866::to_utf8(alltrim(v));
      }
    }
    Dbf_close(nullptr);
    return r;
  }
  static Row timesheet_of(const std::string& tab_n) {
    return row_of("1126\\tabwyx", "Tab_n", tab_n, "S01", {"Klus", "Fio", "Ngraf", "Nch", "Ndni", "Fch", "Fdni"});
  }
  static Row order_row(const std::string& file, const std::string& tn) {
    return row_of("1126\\" + file, "Tn", tn, "C1", {"C102F", "C280", "C282", "C228"});
  }
  // 31 empty day codes, then code on the days from first to last.
  static M_ARRAY codes(int first = 1, int last = 0, const std::string& code = "") {
    M_ARRAY c = M_ANEW(31, 2);
    for (int d = first; d <= last; ++d) c[d] = code;
    return c;
  }
};
