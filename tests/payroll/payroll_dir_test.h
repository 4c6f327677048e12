// Tests of the calculation modules in a fresh working directory: the period
// globals of a month, and every table and all calculation state released
// after the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "payroll/period.h"
#include "payroll/sheet.h"
#include "table/dbf.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

// The period globals as period_init derives them, with the reference
// directory "sprav\".
inline void put_period(int month, int year) {
  cur_mes = static_cast<std::int16_t>(month);
  cur_god = static_cast<std::int16_t>(year);
  char dir[8];
  std::snprintf(dir, sizeof dir, "%02d%02d\\", month % 100, year % 100);
  mes_dir = dir;
  sprav_dir = "sprav\\";
  sprmes_dir = sprav_dir + mes_dir;
}

// A number right-aligned in a field of the width, as stored.
inline std::string num(const std::string& v, int width) {
  return v.size() >= static_cast<std::size_t>(width) ? v : std::string(width - v.size(), ' ') + v;
}

namespace payroll_test {

using Entries = std::vector<std::string>;

// The entries of a sheet list.
inline Entries entries(const M_ARRAY& a) {
  Entries out;
  for (int i = 1; i <= M_ALEN(a); ++i) out.push_back(a[i]);
  return out;
}

// Fills a sheet list with the entries as given.
inline void set_entries(M_ARRAY& a, const Entries& list) {
  M_AFREE(a);
  M_ASIZE(a, 0);
  for (const std::string& e : list) M_AADD(a, e);
}

// The structure of the results table `list`.
inline const std::vector<fixture::FieldSpec> kListFields = {{"Klus", 'C', 5, 0, ""}, {"Bo", 'N', 3, 0, ""},
                                                            {"Sum", 'N', 12, 2, ""}, {"Sasy", 'N', 7, 2, ""},
                                                            {"Zmes", 'N', 2, 0, ""}, {"Prdop", 'C', 1, 0, ""}};

// One record of `list`: key, kind, sum, quantity, month, recalculation flag.
inline fixture::Record list_rec(const std::string& klus, const std::string& bo, const std::string& sum,
                                const std::string& sasy = "", const std::string& zmes = "",
                                const std::string& prdop = "") {
  return {false, {klus, num(bo, 3), num(sum, 12), num(sasy, 7), num(zmes, 2), prdop}};
}

// A card table "kart1" with the allowance parts SM01-SM12 (parts[mm - 1])
// and Ngraf, opened and made the card of the last load.
inline void open_sm_card(const std::vector<std::string>& parts, const std::string& ngraf = "") {
  std::vector<fixture::FieldSpec> fields;
  fixture::Record card;
  for (int m = 1; m <= 12; ++m) {
    fields.push_back({"SM" + std::string(m < 10 ? "0" : "") + std::to_string(m), 'N', 12, 2, ""});
    const std::string v = m <= static_cast<int>(parts.size()) ? parts[static_cast<std::size_t>(m - 1)] : "";
    card.values.push_back(num(v, 12));
  }
  fields.push_back({"Ngraf", 'N', 2, 0, ""});
  card.values.push_back(num(ngraf, 2));
  fixture::write_dbf("kart1.dbf", fields, {card});
  Dbfuse("kart1", nullptr, nullptr, 0);
  card_area = cur_area;
}

// A DOS text as a report file holds it: UTF-8 converted to CP866, every line
// feed as CR LF.
inline std::string dos_text(const std::string& utf8) {
  std::string out;
  for (char c : cp866::from_utf8(utf8)) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace payroll_test

class PayrollDirTest : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    put_period(11, 2026);
    test_console::reset_console();
  }
  void TearDown() override {
    Dbf_closeall();
    tabfree();
    test_console::reset_console();
    TempDirTest::TearDown();
  }
};
