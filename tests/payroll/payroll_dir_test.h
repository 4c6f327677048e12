// Tests of the calculation modules in a fresh working directory: the period
// globals of a month, and every table and all calculation state released
// after the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
