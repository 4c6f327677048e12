// What the tests of the table lists share: a small card table, a fresh
// console and directory per test, and a look at the screen from inside a
// running list (the Ctrl+T hot key takes a snapshot while the list waits).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/lookup_list.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "table/dbf.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"
#include "tests/support/program_stub/program_calls.h"

namespace listtest {

// Fio C 20 "Фамилия", Tab_n N 4 "Таб.@2номер", Zex C 2 without a note.
inline std::vector<fixture::FieldSpec> card_fields() {
  return {{"FIO", 'C', 20, 0, cp866::from_utf8("Фамилия")},
          {"TAB_N", 'N', 4, 0, cp866::from_utf8("Таб.@2номер")},
          {"ZEX", 'C', 2, 0, ""}};
}

// Records with these names (UTF-8), Tab_n 1, 2, ... and Zex "01".
inline std::vector<fixture::Record> cards(const std::vector<std::string>& names) {
  std::vector<fixture::Record> out;
  int tab = 0;
  for (const std::string& name : names) {
    std::string t = std::to_string(++tab);
    t.insert(0, 4 - t.size(), ' ');
    out.push_back({false, {cp866::from_utf8(name), t, "01"}});
  }
  return out;
}

inline const std::vector<std::string>& six_names() {
  static const std::vector<std::string> names = {"Абрамов", "Иванов", "Иванова", "Петров", "Сидоров", "Яковлев"};
  return names;
}

// The trimmed value of a field of the current record, in UTF-8.
inline std::string value(const char* name) {
  std::string v = Getfld(name, 0);
  while (!v.empty() && v.back() == ' ') v.pop_back();
  while (!v.empty() && v.front() == ' ') v.erase(0, 1);
  return cp866::to_utf8(v);
}

// The cells of the screen as the last Ctrl+T found them.
inline std::string& snapshot() {
  static std::string s;
  return s;
}
inline void take_snapshot() {
  vidinit();
  snapshot().assign(reinterpret_cast<const char*>(vidmem), 4000);
}
// A piece of a row of the snapshot in UTF-8, and the attribute of a cell.
inline std::string snap_text(int row, int col, int len) {
  std::string out;
  for (int c = col; c < col + len && c < 80; ++c)
    out += cp866::glyph_utf8(static_cast<unsigned char>(snapshot()[static_cast<std::size_t>(row * 160 + c * 2)]));
  return out;
}
inline unsigned char snap_attr(int row, int col) {
  return static_cast<unsigned char>(snapshot()[static_cast<std::size_t>(row * 160 + col * 2 + 1)]);
}

inline int beeps() { return static_cast<int>(platform::recorded_tones().size()); }

class ListTest : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    test_console::reset_console();
    program_stub::reset_program_calls();
    set_hot_key_handler(kHotKeyPersonnel, &take_snapshot);
    snapshot().clear();
    M_AFREE(zp_values);
    ed_mode = 0;
  }
  void TearDown() override {
    set_hot_key_handler(kHotKeyPersonnel, nullptr);
    TempDirTest::TearDown();
    test_console::reset_console();
  }

  void open_cards(const std::vector<std::string>& names) {
    fixture::write_dbf("kart.dbf", card_fields(), cards(names));
    Dbfuse("kart", nullptr, nullptr, 0);
  }
  void keys(const char* script) { test_console::type_keys(script); }
  void all_keys_used() { EXPECT_EQ(platform::scripted_keys_left(), 0); }
};

}  // namespace listtest
