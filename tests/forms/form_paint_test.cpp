// Painting pages: the rows of a page from its top record, the record trigger
// per row, blank rows past the end, the query's rows, and what is current
// afterwards.
#include <gtest/gtest.h>

#include "tests/forms/form_editor_fixture.h"

namespace formtest {
namespace {

const std::vector<std::string> kNames = {"Абрамов", "Борисов", "Васильев", "Григорьев",
                                         "Дмитриев", "Егоров", "Жуков"};

// A page of five rows from row 2 over seven cards: the name at column 1 and
// the number at column 25; the record trigger is the test hook.
class Paint : public FormEditorTest {
 protected:
  void SetUp() override {
    FormEditorTest::SetUp();
    use_form({"FN=Fio,Tab_n", "FT=C,N", "FL=20,4", "FD=20,4", "FS=2,2", "FC=1,25", "BMB=5;1",
              "BRR=t_seq"});
    const std::vector<fixture::FieldSpec> fields = {{"FIO", 'C', 20, 0, ""}, {"TAB_N", 'N', 4, 0, ""}};
    std::vector<std::vector<std::string>> values;
    for (std::size_t i = 0; i < kNames.size(); ++i) values.push_back({kNames[i], "   " + std::to_string(i + 1)});
    use_table("kart", fields, rows(fields, values));
  }
  std::vector<int> recs() {
    std::vector<int> out;
    for (int i = 1; i <= L_ALEN(page_recs); ++i) out.push_back(page_recs[i]);
    return out;
  }
  std::vector<std::string> names_on_screen() {
    std::vector<std::string> out;
    for (int r = 2; r <= 6; ++r) out.push_back(screen(r, 1, 20));
    return out;
  }
};

TEST_F(Paint, APageOfFiveRowsOverSevenRecords) {
  Dbfgoto(3);
  frm_row = 3;
  EXPECT_EQ(frm_paint(1, form, 0), 0);
  EXPECT_EQ(recs(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(names_on_screen(), (std::vector<std::string>{"Абрамов", "Борисов", "Васильев", "Григорьев", "Дмитриев"}));
  EXPECT_EQ(screen(4, 25, 4), "   3");
  // The record trigger ran once per row, while the row was being painted.
  ASSERT_EQ(program_stub::seq_calls.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(program_stub::seq_calls[static_cast<std::size_t>(i)].recno, i + 1);
    EXPECT_EQ(program_stub::seq_calls[static_cast<std::size_t>(i)].in_paint, 1);
  }
  EXPECT_EQ(in_paint, 0);
  // The record that was current is current again, with its values.
  EXPECT_EQ(Dbfrecno(), 3);
  EXPECT_EQ(shown(1), "Васильев");
  EXPECT_EQ(frm_row, 3);
}

TEST_F(Paint, TheLastPageHasBlankRowsAndTheRowFollowsTheLastRecord) {
  frm_paint(1, form, 0);
  Dbfgoto(6);
  frm_row = 5;
  frm_paint(6, form, 0);
  EXPECT_EQ(recs(), (std::vector<int>{6, 7}));
  EXPECT_EQ(names_on_screen(), (std::vector<std::string>{"Егоров", "Жуков", "", "", ""}));
  EXPECT_EQ(screen(4, 25, 4), "");
  EXPECT_EQ(frm_row, 2);
  EXPECT_EQ(Dbfrecno(), 6);
  EXPECT_EQ(shown(1), "Егоров");
}

TEST_F(Paint, QueryResultsShowOnlyMatchingRecords) {
  ed_mode = 3;
  set_value(1, "ов", SL_QRY);
  Dbfgoto(1);
  frm_paint(1, form, 0);
  EXPECT_EQ(recs(), (std::vector<int>{1, 2, 6, 7}));
  EXPECT_EQ(names_on_screen(), (std::vector<std::string>{"Абрамов", "Борисов", "Егоров", "Жуков", ""}));
}

TEST_F(Paint, NewRecordRowFollowsTheRecordsAboveIt) {
  ed_mode = 0;
  L_ASIZE(page_recs, 0);
  L_AADD(page_recs, 4);
  L_AADD(page_recs, 5);
  for (int asked : {5, 1}) {
    // Mended: row 1 would put the new record over Григорьев.
    frm_row = static_cast<std::int16_t>(asked);
    frm_paint(4, form, 0);
    EXPECT_EQ(names_on_screen(), (std::vector<std::string>{"Григорьев", "Дмитриев", "", "", ""}));
    EXPECT_EQ(frm_row, 3);  // the new record's row
    EXPECT_EQ(shown(1), "");
  }
  // Without records above it the new record is on row 1.
  L_ASIZE(page_recs, 0);
  frm_row = 4;
  frm_paint(0, form, 0);
  EXPECT_EQ(frm_row, 1);
}

TEST_F(Paint, OneRowIsDrawnFromTheValueBuffersOnly) {
  frm_paint(1, form, 0);
  program_stub::reset_seq_hook();
  set_value(1, "Новиков");
  frm_row = 2;
  frm_paint(1, form, 2);
  EXPECT_EQ(screen(3, 1, 20), "Новиков");
  EXPECT_EQ(screen(2, 1, 20), "Абрамов");
  EXPECT_TRUE(program_stub::seq_calls.empty());
}

TEST_F(Paint, AFixedFieldIsDrawnOnlyWithItsRowInItsColour) {
  frm_set_flag(form, SL_FM, 2, true);
  clr_fixed = "Ж/С"_cp;
  frm_paint(1, form, 0);
  EXPECT_EQ(screen(2, 25, 4), "");
  Dbfgoto(3);
  frm_load(form, SL_VAL);
  frm_row = 3;
  frm_paint(1, form, 3);
  EXPECT_EQ(screen(2, 25, 4), "   3");  // at its own row, whatever the page row
  EXPECT_EQ(test_console::screen_attr(2, 25), spec_attribute("Ж/С"_cp));
  EXPECT_EQ(screen(4, 25, 4), "");
}

TEST_F(Paint, ARecordTriggerBelowZeroStopsThePage) {
  program_stub::seq_verdicts = {0, 0, -1};
  frm_paint(1, form, 0);
  EXPECT_EQ(names_on_screen(), (std::vector<std::string>{"Абрамов", "Борисов", "", "", ""}));
  EXPECT_EQ(program_stub::seq_calls.size(), 3u);
}

}  // namespace
}  // namespace formtest
