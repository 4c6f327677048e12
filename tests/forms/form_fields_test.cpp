// The field operations of a form: look-up, value buffers, loading them from
// the current record by the engine's state, and drawing them.
#include "forms/form_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/form_engine_state.h"
#include "forms/form_reader.h"
#include "table/dbf.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

std::string cp(const std::string& utf8) { return cp866::from_utf8(utf8); }

// Puts the engine state back to the values every run starts with.
void engine_defaults() {
  ed_mode = 1;
  frm_modified = 0;
  in_paint = 0;
  pg_rows = 1;
  pg_step = 1;
  frm_row = 1;
  opt_one = 0;
  opt_clear = 1;
  tbl_name.clear();
  clr_cur.clear();
  clr_rows.clear();
}

class FormFields : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    test_console::reset_console();
    engine_defaults();
    fixture::write_dbf(dir_ + "/t.dbf",
                       {{"Fio", 'C', 10, 0, ""}, {"Zex", 'C', 2, 0, ""}, {"Dat", 'C', 6, 0, ""}, {"Dlong", 'C', 8, 0, ""}, {"Per", 'C', 4, 0, ""}},
                       {{false, {cp("Иванов    "), "12", "960305", "19960305", "0396"}},
                        {false, {cp("Петров    "), "07", "970101", "19970101", "1297"}}});
    fixture::write_dbf(dir_ + "/e.dbf", {{"Fio", 'C', 10, 0, ""}, {"Zex", 'C', 2, 0, ""}, {"Dat", 'C', 6, 0, ""}}, {});
    const std::string text = cp(
        "FN Fio,Zex,Dat,Memo\r\nFT C,C,D,C\r\nFD 10,2,8,4\r\nFL 10,2,8,4\r\n"
        "FB x1110\r\nFK x0100\r\n");
    M_ARRAY l1, l2;
    ASSERT_EQ(opf_parse(text, form, l1, l2), opf_result::ok);
  }
  void TearDown() override {
    frm_free(form);
    Dbf_closeall();
    engine_defaults();
    TempDirTest::TearDown();
  }
  // The value buffers trimmed and joined with "|"; each must hold its width.
  std::string values() const {
    std::string out;
    for (int i = 1; i <= frm_nfields(form); ++i) {
      std::string v = frm_item(form, SL_VAL, i);
      EXPECT_EQ(static_cast<int>(v.size()), frm_num(form, SL_FD, i)) << i;
      out += (i > 1 ? "|" : "") + cp866::to_utf8(rtrim(v));
    }
    return out;
  }
  frm_rec* form = nullptr;
};

TEST_F(FormFields, LoadFollowsModeChangePaintingAndFlags) {
  struct Case {
    const char* what;
    int mode;
    int modified;
    int painting;
    int rows;
    bool noclear;
    bool one;
    const char* table;  // the run's table: "t" two records, "e" none, "" no table
    const char* expected;
  } cases[] = {
      {"view", 1, 0, 0, 1, false, false, "t", "Иванов|12|05/03/96|"},
      {"changed stays", 1, 1, 0, 1, false, false, "t", "o|o|o|o"},
      {"changed, painting a page", 1, 1, 1, 5, false, false, "t", "Иванов|12|05/03/96|o"},
      {"changed, painting one row", 1, 1, 1, 1, false, false, "t", "o|o|o|o"},
      {"new record: FK keeps", 0, 0, 0, 1, false, false, "t", "|12||"},
      {"new record, NOCLEAR", 0, 0, 0, 1, true, false, "t", "o|12|o|o"},
      {"new record, changed", 0, 1, 0, 1, false, false, "t", "o|o|o|o"},
      {"query", 2, 0, 0, 1, false, false, "t", "q|q|q|"},
      {"query, painting", 2, 0, 1, 5, false, false, "t", "|||"},
      {"query, empty table", 2, 0, 0, 1, false, false, "e", "q|q|q|"},
      {"view, empty table", 1, 0, 0, 1, false, false, "e", "|||"},
      {"no table", 1, 0, 0, 1, false, false, "", "|||"},
      {"no table, ONE", 1, 0, 0, 1, false, true, "", "Иванов|12|05/03/96|"},
  };
  Dbfuse("e", nullptr, nullptr, 0);
  Dbfuse("t", nullptr, nullptr, 0);
  for (const Case& c : cases) {
    Dbfselect(std::string(c.table).empty() ? "t" : c.table);
    for (int i = 1; i <= 4; ++i) {
      *frm_item_ref(form, SL_VAL, i) = "o" + std::string(static_cast<std::size_t>(frm_num(form, SL_FD, i) - 1), ' ');
      *frm_item_ref(form, SL_QRY, i) = "q";  // shorter than its width
    }
    ed_mode = static_cast<std::uint8_t>(c.mode);
    frm_modified = static_cast<std::uint8_t>(c.modified);
    in_paint = static_cast<std::uint8_t>(c.painting);
    pg_rows = static_cast<std::int16_t>(c.rows);
    opt_clear = c.noclear ? 0 : 1;
    opt_one = c.one ? 1 : 0;
    tbl_name = c.table;
    frm_load(form, SL_VAL);
    EXPECT_EQ(values(), c.expected) << c.what;
  }
}

TEST_F(FormFields, GetShowsStoredDatesAndPeriods) {
  Dbfuse("t", nullptr, nullptr, 0);
  std::string buf;
  EXPECT_EQ(fld_get('D', "Dat", buf), "05/03/96");
  EXPECT_EQ(fld_get('g', "dlong", buf), "05/03/1996");
  EXPECT_EQ(fld_get('T', "Per", buf), "03.96");
  EXPECT_EQ(fld_get('N', "Zex", buf), "12");
  EXPECT_EQ(fld_get('C', "Per", buf), "0396");
}

TEST_F(FormFields, NamesAndValueBuffers) {
  EXPECT_EQ(fld_num(form, "FIO"), 1);
  EXPECT_EQ(fld_num(form, "memo  "), 4);
  EXPECT_EQ(fld_num(form, "Fi"), -1);
  EXPECT_EQ(fld_num(nullptr, "Fio"), -1);

  fld_val(form, "Zex") = "34";
  EXPECT_EQ(frm_item(form, SL_VAL, 2), "34");

  std::vector<std::string> seen;
  set_hot_key_handler(kHotKeyPersonnel, [] {});
  test_console::type_keys("CTRL+T SPACE CTRL+T SPACE");
  std::string& none = fld_val(form, "Nosuch");
  EXPECT_EQ(test_console::screen_text(23, 0, 15), "Нет поля Nosuch");
  EXPECT_EQ(none, std::string(80, ' '));
  EXPECT_EQ(last_key, ' ');  // it waited for the key
  none = "spoilt";
  EXPECT_EQ(fld_val(form, "Other"), std::string(80, ' '));  // blank again
  set_hot_key_handler(kHotKeyPersonnel, nullptr);
}

TEST_F(FormFields, ShowAndShowfldDrawShownFieldsInTheirRowsAndColours) {
  frm_free(form);
  M_ARRAY l1, l2;
  ASSERT_EQ(opf_parse("FN a,b,c\r\nFD 4,3,2\r\nFL 4,3,2\r\nFS 3,10,4\r\nFC 5,0,30\r\nFW x110\r\nFM x010\r\n"
                      "BMB 2;2\r\n",
                      form, l1, l2),
            opf_result::ok);
  for (int r = 0; r < 25; ++r) says(r, 0, std::string(80, 'x'), 80);
  *frm_item_ref(form, SL_VAL, 1) = "AAAA";
  clr_rows = "Ж/С"_cp;
  clr_cur = "Б/К+"_cp;
  frm_show(form);
  EXPECT_EQ(frm_item(form, SL_VAL, 1), "    ");
  EXPECT_EQ(test_console::screen_text(3, 4, 6), "x    x");
  EXPECT_EQ(test_console::screen_text(5, 4, 6), "x    x");  // second page row, pg_step 2
  EXPECT_EQ(test_console::screen_text(7, 4, 6), "xxxxxx");  // only two page rows
  EXPECT_EQ(test_console::screen_text(10, 0, 4), "   x");    // fixed: once
  EXPECT_EQ(test_console::screen_text(12, 0, 4), "xxxx");
  EXPECT_EQ(test_console::screen_text(4, 30, 2), "xx");      // not shown
  EXPECT_EQ(test_console::screen_attr(3, 5), 0x16);          // Ж/С: yellow (6) on blue (1)

  *frm_item_ref(form, SL_VAL, 1) = "abcd";
  *frm_item_ref(form, SL_VAL, 2) = "xyz";
  frm_row = 2;
  EXPECT_EQ(showfld(form, {"A", "nosuch", "b"}), 2);
  EXPECT_EQ(test_console::screen_text(5, 5, 4), "abcd");
  EXPECT_EQ(test_console::screen_attr(5, 5), 0x4F);  // Б/К+: bright white on red
  EXPECT_EQ(test_console::screen_text(10, 0, 3), "xyz");
  EXPECT_EQ(showfld(form, {"b", "nosuch"}), -1);
  EXPECT_EQ(showfld(form, {}), 0);
}

}  // namespace
