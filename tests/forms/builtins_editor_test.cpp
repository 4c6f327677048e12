// The built-ins as the form editor runs them: a lookup before a field and
// field moves after one.
#include <gtest/gtest.h>

#include <filesystem>

#include "forms/builtins.h"
#include "forms/form_engine_state.h"
#include "forms/trigger.h"
#include "tests/forms/form_editor_fixture.h"

namespace formtest {
namespace {

class BuiltinsInTheEditor : public FormEditorTest {};

TEST_F(BuiltinsInTheEditor, ALookupBeforeAFieldLeftWithEscMovesOnAndTheFormCanBeLeft) {
  std::filesystem::create_directory("sprav");
  const std::vector<fixture::FieldSpec> posts = {{"KOD", 'C', 5, 0, ""}, {"TEXT", 'C', 40, 0, ""}};
  fixture::write_dbf("sprav/post.dbf", posts, rows(posts, {{"101", "Директор"}, {"102", "Кассир"}}));
  ref_dir = "sprav\\";
  use_form({"FN Dolj,Fio", "FL 20,20", "FD 40,30", "FS 2,3", "FC 10,10",
            "FF sprav post 5 10 20 70 Kod+Text 0 Dolj=Text,"});
  ed_mode = 0;
  // Esc in the list: the post stays blank, the cursor goes on to the name,
  // where Esc leaves the form.
  EXPECT_EQ(run("ESC ESC"), "ESC");
  EXPECT_EQ(cur_fld, 2);
  EXPECT_EQ(shown(1), "");
  EXPECT_EQ(frm_modified, 0);

  // A choice fills the post and goes on to the name as well.
  cur_fld = 1;
  EXPECT_EQ(run("DOWN ENTER \"Орлова\" ENTER"), "ENTER");
  EXPECT_EQ(shown(1), "Кассир");
  EXPECT_EQ(shown(2), "Орлова");
  EXPECT_EQ(screen(2, 10, 20), "Кассир");
  EXPECT_EQ(frm_modified, 1);
  EXPECT_EQ(cur_area, nullptr);
}

TEST_F(BuiltinsInTheEditor, InAGridALookupDrawsInTheFieldsColumnOfTheCurrentRow) {
  std::filesystem::create_directory("sprav");
  const std::vector<fixture::FieldSpec> posts = {{"KOD", 'C', 5, 0, ""}, {"TEXT", 'C', 40, 0, ""}};
  fixture::write_dbf("sprav/post.dbf", posts, rows(posts, {{"101", "Директор"}, {"102", "Кассир"}}));
  ref_dir = "sprav\\";
  // Columns from column 2: Kod 5 places, Dolj 15 places from column 8.
  use_form({"FN Kod,Dolj", "FL 5,15", "FD 5,30", "FH Код@2,Должность@6", "BMB 5;1;4;2;70"});
  frm_row = 2;  // grid row 5
  last_key = static_cast<std::int16_t>(keycode("CS"));
  test_console::type_keys("DOWN ENTER");
  int verdict = 0;
  ASSERT_EQ(call_trg(form, "sprav post 5 10 20 70 Kod+Text 0 Dolj=Text;Kod=Kod"_cp, verdict), 0);
  EXPECT_EQ(verdict, -1);
  EXPECT_EQ(screen(5, 2, 30), "102   Кассир");
  EXPECT_EQ(test_console::screen_attr(5, 8), spec_attribute(clr_cur));
  // Nothing at the place a form layout's row and column would give.
  EXPECT_EQ(screen(0, 0, 80), "");
  EXPECT_EQ(screen(1, 0, 80), "");
}

TEST_F(BuiltinsInTheEditor, FieldMovesAfterAField) {
  use_form({"FN A,B,C", "FL 5,5,5", "FD 5,5,5", "FS 2,3,4", "FC 10,10,10", "FO nxtfld C,gofld A,"});
  // Enter on A goes on at C, past B; another key leaves as usual.
  EXPECT_EQ(run("ENTER ESC"), "ESC");
  EXPECT_EQ(cur_fld, 3);

  cur_fld = 1;
  EXPECT_EQ(run("ESC"), "ESC");
  EXPECT_EQ(cur_fld, 1);
  // gofld takes whatever key left B and sends the cursor back to A, where
  // the next Esc leaves.
  cur_fld = 2;
  EXPECT_EQ(run("ESC ESC"), "ESC");
  EXPECT_EQ(cur_fld, 1);
}

}  // namespace
}  // namespace formtest
