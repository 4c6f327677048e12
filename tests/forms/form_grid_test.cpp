// The columnar layout: a grid of twelve columns wider than the screen
// scrolls sideways as the cursor moves across it.
#include <gtest/gtest.h>

#include "tests/forms/form_editor_fixture.h"

namespace formtest {
namespace {

std::string two(int k) { return (k < 10 ? "0" : "") + std::to_string(k); }

// Twelve text columns K01..K12, nine wide, headed "Колонка01".. (nine wide):
// ten columns a field, so only eight fit between columns 0 and 79. Three
// page rows from row 3, headings at rows 1 and 2.
class Grid : public FormEditorTest {
 protected:
  void make(const std::string& heading9 = "", const std::string& frozen = "") {
    std::string fn = "FN=", ft = "FT=", fl = "FL=", fd = "FD=", fh = "FH=";
    for (int k = 1; k <= 12; ++k) {
      const char* sep = k > 1 ? "," : "";
      fn += sep + ("K" + two(k));
      ft += sep + std::string("C");
      fl += sep + std::string("9");
      fd += sep + std::string("9");
      fh += sep + (k == 9 && !heading9.empty() ? heading9 : "Колонка" + two(k));
    }
    std::vector<std::string> lines = {fn, ft, fl, fd, fh, "BMB=3;1;3;0;79"};
    if (!frozen.empty()) lines.push_back("FG=" + frozen);
    use_form(lines);
    std::vector<fixture::FieldSpec> fields;
    for (int k = 1; k <= 12; ++k) fields.push_back({"K" + two(k), 'C', 9, 0, ""});
    std::vector<std::vector<std::string>> values;
    for (int r = 1; r <= 3; ++r) {
      values.emplace_back();
      for (int k = 1; k <= 12; ++k) values.back().push_back("r" + std::to_string(r) + "c" + two(k));
    }
    use_table("grid", fields, rows(fields, values));
    Dbfgoto(1);
    page_top = 1;
    L_ASIZE(page_recs, 0);
  }
};

TEST_F(Grid, EnterAcrossScrollsUntilTheColumnFits) {
  make();
  ASSERT_EQ(frm_columnar, 1);
  EXPECT_EQ(run("ENTER ENTER ENTER ENTER ENTER ENTER ENTER CTRL+T ENTER ESC"), "ESC");
  // Before the scroll: field 8 is the last column that fits.
  EXPECT_EQ(listtest::snap_text(1, 70, 9), "Колонка08");
  EXPECT_EQ(snapped(3, 70, 9), "r1c08");
  // Field 9 needs the grid moved by two columns: it stands at column 60.
  EXPECT_EQ(cur_fld, 9);
  EXPECT_EQ(pg_first, 3);
  EXPECT_EQ(frm_col, 60);
  EXPECT_EQ(screen(1, 0, 80), "Колонка03 Колонка04 Колонка05 Колонка06 Колонка07 Колонка08 Колонка09 Колонка10");
  EXPECT_EQ(screen(2, 0, 9), "─────────");
  EXPECT_EQ(screen(3, 0, 15), "r1c03     r1c04");
  EXPECT_EQ(screen(5, 60, 9), "r3c09");
  // Tab back past column 3 scrolls back to it.
  test_console::type_keys("TAB TAB TAB TAB TAB TAB TAB ESC");
  frm_edit(form, page_top);
  EXPECT_EQ(cur_fld, 2);
  EXPECT_EQ(pg_first, 2);
  EXPECT_EQ(screen(1, 0, 9), "Колонка02");
}

TEST_F(Grid, AFrozenColumnStays) {
  make("", "x100000000000");
  pg_first = 2;  // as the engine starts a grid with a frozen first column
  cur_fld = 2;
  EXPECT_EQ(run("ENTER ENTER ENTER ENTER ENTER ENTER ENTER ESC"), "ESC");
  EXPECT_EQ(cur_fld, 9);
  EXPECT_EQ(pg_first, 4);
  EXPECT_EQ(screen(1, 0, 20), "Колонка01 Колонка04");
  EXPECT_EQ(screen(4, 0, 20), "r2c01     r2c04");
}

TEST_F(Grid, AHiddenColumnTakesNoPlaceAndTheGridNeverWraps) {
  make();
  frm_set_flag(form, SL_FW, 2, false);
  frm_set_flag(form, SL_FE, 2, false);
  opt_wrap = 1;
  cur_fld = 9;
  EXPECT_EQ(run("CTRL+T ENTER ENTER ENTER ENTER"), "ENTER");
  EXPECT_EQ(snapped(1, 0, 20), "Колонка01 Колонка03");
  EXPECT_EQ(snapped(3, 0, 20), "r1c01     r1c03");
  EXPECT_EQ(snapped(3, 70, 9), "r1c09");  // field 9 fits where field 10 stood
  EXPECT_EQ(cur_fld, 12);  // past the last column the loop is left
  EXPECT_EQ(pg_first, 6);
  EXPECT_EQ(screen(1, 60, 9), "Колонка12");
}

TEST_F(Grid, AChangedRecordIsWrittenBeforeTheScroll) {
  make();
  cur_fld = 8;
  EXPECT_EQ(run("\"X\" ENTER ESC"), "ESC");
  EXPECT_EQ(pg_first, 3);
  EXPECT_EQ(frm_modified, 0);
  EXPECT_EQ(frm_written, 1);
  EXPECT_EQ(stored("grid", 1, 7), "X1c08");
  EXPECT_EQ(screen(3, 50, 9), "X1c08");  // painted again from the table
}

TEST_F(Grid, AChangedNewRecordLeavesWithCrInsteadOfScrolling) {
  make();
  ed_mode = 0;
  cur_fld = 8;
  EXPECT_EQ(run("\"X\" ENTER"), "F6");  // the key of "CR"
  EXPECT_EQ(cur_fld, 8);
  EXPECT_EQ(pg_first, 1);
  EXPECT_EQ(frm_modified, 1);
  EXPECT_EQ(Dbflastrec(), 3);
}

TEST_F(Grid, AHeadingWiderThanTheGridEndsTheScrollWithItsColumnFirst) {
  make("Широкая@80");
  cur_fld = 8;
  EXPECT_EQ(run("ENTER ESC"), "ESC");
  EXPECT_EQ(cur_fld, 9);
  EXPECT_EQ(pg_first, 9);
  EXPECT_EQ(frm_col, 0);
  EXPECT_EQ(screen(1, 0, 80), "Широкая");  // cut at the screen's edge
  EXPECT_EQ(screen(3, 0, 80), "r1c09");
  EXPECT_EQ(screen(4, 0, 80), "r2c09");
}

// Mended: a write refused before a scroll (a mandatory column left empty)
// keeps the grid and the typed values; the loop goes on at the column to mend.
TEST_F(Grid, ARefusedWriteBeforeTheScrollStaysOnTheFieldToMend) {
  make();
  frm_set_flag(form, SL_F0, 2, true);
  Putfld("K02", 0, "");
  Dbfwrite();
  cur_fld = 8;
  EXPECT_EQ(run("\"X\" ENTER CTRL+T \"Y\" ENTER ENTER ENTER ENTER ENTER ENTER ENTER ESC"), "ESC");
  EXPECT_EQ(snapped(23, 0, 80), "Обязателен ввод значения !!!");
  EXPECT_EQ(snapped(1, 0, 9), "Колонка01");  // not scrolled
  EXPECT_EQ(snapped(3, 70, 9), "X1c08");     // the typed value still there
  EXPECT_EQ(cur_fld, 9);
  EXPECT_EQ(pg_first, 3);
  EXPECT_EQ(stored("grid", 1, 1), "Y");
  EXPECT_EQ(stored("grid", 1, 7), "X1c08");
}

// Mended: typed query values survive the scroll (nothing is written in
// query input, and the page paint shows blank rows there).
TEST_F(Grid, QueryValuesSurviveTheScroll) {
  make();
  ed_mode = 2;
  cur_fld = 8;
  EXPECT_EQ(run("\"X\" ENTER ESC"), "ESC");
  EXPECT_EQ(pg_first, 3);
  EXPECT_EQ(shown(8), "X");
  EXPECT_EQ(screen(3, 50, 9), "X");
  EXPECT_EQ(Dbflastrec(), 3);
  EXPECT_EQ(stored("grid", 1, 7), "r1c08");
}

// A start field outside the grid is scrolled into view before it is edited.
TEST_F(Grid, AFieldOutsideTheGridIsBroughtIntoView) {
  make();
  cur_fld = 12;
  EXPECT_EQ(run("ESC"), "ESC");
  EXPECT_EQ(pg_first, 6);
  EXPECT_EQ(frm_col, 60);
  EXPECT_EQ(screen(1, 60, 9), "Колонка12");
}

// Mended: a date column is redrawn where it is edited; a columnar form has
// no screen column of its own for it (its FC is -1).
TEST_F(FormEditorTest, ADateInAGridIsRedrawnInItsColumn) {
  use_form({"FN=Fio,Datp", "FT=C,D", "FL=10,8", "FD=10,8", "FH=Фамилия@3,Дата@4", "BMB=1;1;3;0;79"});
  ASSERT_EQ(frm_columnar, 1);
  cur_fld = 2;
  EXPECT_EQ(run("\"5.3.96\" ENTER"), "ENTER");
  EXPECT_EQ(shown(2), "05.03.96");
  EXPECT_EQ(screen(3, 11, 8), "05.03.96");
  EXPECT_EQ(screen(0, 79, 1), "");
  EXPECT_EQ(screen(1, 0, 80), "Фамилия    Дата");
}

}  // namespace
}  // namespace formtest
