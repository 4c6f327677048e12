// What the form editor's tests share: a form made from description lines,
// tables in a fresh directory, the engine state of a fresh run, and a look
// at the screen from inside a key wait (Ctrl+T takes a snapshot).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/form_editor.h"
#include "forms/form_fields.h"
#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "platform/keyboard.h"
#include "table/dbf.h"
#include "tests/forms/list_test_util.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"
#include "tests/support/program_stub/program_calls.h"
#include "tests/support/program_stub/seq_hook.h"

namespace formtest {

// The text of a piece of a row of the screen, trailing blanks dropped.
inline std::string screen(int row, int col, int len) {
  std::string s = test_console::screen_text(row, col, len);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A piece of the last Ctrl+T snapshot, trailing blanks dropped.
inline std::string snapped(int row, int col, int len) {
  std::string s = listtest::snap_text(row, col, len);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Records of C fields from UTF-8 values, each padded to its field's width.
inline std::vector<fixture::Record> rows(const std::vector<fixture::FieldSpec>& fields,
                                         const std::vector<std::vector<std::string>>& values) {
  std::vector<fixture::Record> out;
  for (const auto& r : values) {
    fixture::Record rec;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      std::string v = i < r.size() ? cp866::from_utf8(r[i]) : std::string();
      v.resize(static_cast<std::size_t>(fields[i].length), ' ');
      rec.values.push_back(v);
    }
    out.push_back(rec);
  }
  return out;
}

class FormEditorTest : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    test_console::reset_console();
    program_stub::reset_program_calls();
    program_stub::reset_seq_hook();
    set_hot_key_handler(kHotKeyPersonnel, &listtest::take_snapshot);
    listtest::snapshot().clear();
    frm_push();
    ed_mode = 1;
    ed_editable = 1;
    ed_arrowexit = 0;
    opt_kesc = 0;
    clr_label = clr_frame = clr_rows = "Б/Ч"_cp;
    clr_cur = clr_fixed = "Ч/Б,К/Б"_cp;
    blank_screen();
  }
  static void blank_screen() {
    setcolor("Б/Ч"_cp);
    clrbox(0, 0, 24, 79);
  }
  void TearDown() override {
    Dbf_closeall();
    frm_free(form);
    frm_pop();
    set_hot_key_handler(kHotKeyPersonnel, nullptr);
    TempDirTest::TearDown();
    test_console::reset_console();
  }

  // The form of these description lines (UTF-8); columnar without FC.
  void use_form(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += cp866::from_utf8(l) + "\r\n";
    frm_free(form);
    M_ARRAY list1, list2;
    ASSERT_EQ(opf_parse(text, form, list1, list2), opf_result::ok);
    frm_columnar = frm_num(form, SL_FC, 1) < 0 ? 1 : 0;
  }
  // Opens a table made of the fields and records as the run's table.
  void use_table(const char* name, const std::vector<fixture::FieldSpec>& fields,
                 const std::vector<fixture::Record>& records, const char* ntx = nullptr,
                 const char* vi = nullptr) {
    fixture::write_dbf(std::string(name) + ".dbf", fields, records);
    Dbfuse(name, ntx, vi, 0);
    tbl_name = name;
  }

  // The value buffer of field i, and the same trimmed in UTF-8.
  std::string& value(int i) { return *frm_item_ref(form, SL_VAL, i); }
  std::string shown(int i) {
    std::string v = value(i);
    return cp866::to_utf8(alltrim(v));
  }
  // Sets the value buffer (or query value) of field i, padded to its width.
  void set_value(int i, const std::string& utf8, int slot = SL_VAL) {
    std::string v = cp866::from_utf8(utf8);
    v.resize(static_cast<std::size_t>(frm_num(form, SL_FD, i)), ' ');
    *frm_item_ref(form, slot, i) = v;
  }

  // Runs the field loop over the keys; the name of the key that left it.
  std::string run(const char* keys) {
    test_console::type_keys(keys);
    frm_edit(form, page_top);
    EXPECT_EQ(platform::scripted_keys_left(), 0) << keys;
    return keyname_i(keyidx(last_key));
  }

  // A field of a record as the file holds it, trailing blanks dropped.
  static std::string stored(const char* table, int recno, int field) {
    fixture::Contents c = fixture::read_dbf(std::string(table) + ".dbf", true);
    std::string v = c.records.at(static_cast<std::size_t>(recno - 1)).values.at(static_cast<std::size_t>(field));
    while (!v.empty() && v.back() == ' ') v.pop_back();
    return cp866::to_utf8(v);
  }

  frm_rec* form = nullptr;
};

}  // namespace formtest
