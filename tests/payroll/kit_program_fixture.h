// The main program run on a fresh working directory made from the kit: a
// fresh console, each SHOT of the key script calling the test's snapshot, the clock fixed at
// 21 December 2026, 9 o'clock, and the program driven by a key script.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/keyboard.h"
#include "kit/builder/kit_build.h"
#include "payroll/quv_main.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

class KitProgramTest : public fixture::TempDirTest {
 protected:
  // Builds the kit into the test's directory and prepares the console, the
  // hot key and the clock.
  void start_in_kit(void (*snapshot)()) {
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
    test_console::reset_console();
    test_console::set_shot(snapshot);
    platform::LocalTime t;
    t.year = 2026;
    t.month = 12;
    t.day = 21;
    t.hour = 9;
    platform::set_local_time_source([t] { return t; });
  }
  void TearDown() override {
    platform::set_local_time_source({});
    set_hot_key_handler(kHotKeyPersonnel, nullptr);
    test_console::reset_console();
    TempDirTest::TearDown();
  }
  // The main program over the keys, started without arguments; its exit code.
  int run(const std::string& keys) {
    std::string name = "quv";
    char* argv[] = {name.data(), nullptr};
    test_console::type_keys(keys);
    const int rc = quv_main(1, argv);
    EXPECT_EQ(platform::scripted_keys_left(), 0) << keys;
    return rc;
  }
};

namespace kit_screens {

// The screens that SHOT kept during a run, in order.
inline std::vector<test_console::KeptScreen> g_shots;
inline void shot() { g_shots.push_back(test_console::screen_now()); }

// The text without its trailing blanks.
inline std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The value of a field of a record read by fixture::read_dbf, trimmed (a
// test failure for a field the table does not have).
inline std::string value(const fixture::Contents& c, const fixture::Record& r, const std::string& field) {
  for (std::size_t i = 0; i < c.fields.size(); ++i)
    if (c.fields[i].name == field) {
      std::string v = r.values[i];
      return alltrim(v);
    }
  ADD_FAILURE() << "no field " << field;
  return "";
}

// A field of record rec (1-based) of a table file, as stored, in UTF-8;
// "?" for a field the table does not have.
inline std::string stored_field(const std::string& table, std::size_t rec, const std::string& field) {
  const fixture::Contents c = fixture::read_dbf(table);
  for (std::size_t i = 0; i < c.fields.size(); ++i)
    if (c.fields[i].name == field) return cp866::to_utf8(c.records.at(rec - 1).values.at(i));
  return "?";
}

}  // namespace kit_screens

// A program test that keeps the screen at every SHOT, starting with none.
class KitScreensTest : public KitProgramTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    kit_screens::g_shots.clear();
    start_in_kit(kit_screens::shot);
  }
};
