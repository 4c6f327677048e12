// Writing a record through its form (mandatory values, the "preins" hook,
// the stored forms of dates, appends, a changed key in a page) and the
// test of a record against the query values.
#include <gtest/gtest.h>

#include "tests/forms/form_editor_fixture.h"

namespace formtest {
namespace {

const std::vector<fixture::FieldSpec> kCardFields = {
    {"FIO", 'C', 20, 0, ""}, {"TAB_N", 'N', 4, 0, ""}, {"OKLAD", 'N', 8, 2, ""},
    {"DATP", 'C', 6, 0, ""}, {"DATR", 'C', 8, 0, ""},  {"MES", 'C', 4, 0, ""}};

class Save : public FormEditorTest {
 protected:
  void SetUp() override {
    FormEditorTest::SetUp();
    use_form({"FN=Fio,Tab_n,Oklad,Datp,Datr,Mes,Note", "FT=C,N,N,D,G,T,C", "FL=20,4,8,8,10,5,5",
              "FD=20,4,8,8,10,5,5", "FP=0,0,2,0,0,0,0", "FS=2,3,4,5,6,7,8", "FC=10,10,10,10,10,10,10",
              "FB=x1111110"});  // Note is not in the table
    frm_name = "KART";
  }
  void cards(const std::vector<std::string>& names, const char* ntx = nullptr, const char* vi = nullptr) {
    std::vector<std::vector<std::string>> values;
    for (std::size_t i = 0; i < names.size(); ++i)
      values.push_back({names[i], "   " + std::to_string(i + 1), "  100.00", "960101", "19960101", "0196"});
    use_table("kart", kCardFields, rows(kCardFields, values), ntx, vi);
  }
};

TEST_F(Save, AMandatoryValueOfZeroIsRefusedWithItsMessage) {
  use_form({"FN=Fio,Tab_n,Oklad", "FT=C,N,N", "FL=20,4,8", "FD=20,4,8", "FP=0,0,2", "FS=2,3,4", "FC=10,10,10",
            "F0=x011"});
  cards({"Абрамов"});
  set_value(1, "Абрамов");
  set_value(2, "   7");
  set_value(3, "    0.00");
  EXPECT_EQ(frm_save(form), -1);
  EXPECT_EQ(cur_fld, 3);
  EXPECT_EQ(screen(23, 0, 80), "Обязателен ввод значения !!!");
  opt_kesc = 1;
  EXPECT_EQ(frm_save(form), 1);
  EXPECT_EQ(stored("kart", 1, 1), "   1");  // nothing written
  EXPECT_EQ(frm_written, 0);
  set_value(3, "   12.00");
  EXPECT_EQ(frm_save(form), 0);
  EXPECT_EQ(stored("kart", 1, 2), "   12.00");
}

TEST_F(Save, ARefusingPreinsHookKeepsTheRecord) {
  cards({"Абрамов"});
  set_value(1, "Борисов");
  program_stub::hook_outcomes["preins"] = {0, true, 1};
  EXPECT_EQ(frm_save(form), 1);
  EXPECT_EQ(program_stub::hook_calls, (std::vector<std::string>{"preins|kart#0"}));
  EXPECT_EQ(stored("kart", 1, 0), "Абрамов");
  EXPECT_EQ(frm_written, 0);
  program_stub::hook_outcomes.clear();
  EXPECT_EQ(frm_save(form), 0);
  EXPECT_EQ(stored("kart", 1, 0), "Борисов");
}

TEST_F(Save, DatesGoBackToTheirStoredDigits) {
  cards({"Абрамов"});
  frm_load(form, SL_VAL);
  EXPECT_EQ(shown(4), "01/01/96");
  EXPECT_EQ(shown(5), "01/01/1996");
  EXPECT_EQ(shown(6), "01.96");
  set_value(4, "05/03/96");
  set_value(5, "05/03/1996");
  set_value(6, "03.96");
  frm_modified = 1;
  EXPECT_EQ(frm_save(form), 0);
  EXPECT_EQ(frm_modified, 0);
  EXPECT_EQ(frm_written, 1);
  EXPECT_EQ(stored("kart", 1, 3), "960305");
  EXPECT_EQ(stored("kart", 1, 4), "19960305");
  EXPECT_EQ(stored("kart", 1, 5), "0396");
}

TEST_F(Save, ANewRecordIsAppendedFromBlankFields) {
  cards({"Абрамов", "Борисов"});
  ed_mode = 0;
  set_value(1, "Васильев");
  set_value(2, "   3");
  set_value(4, "05/03/96");
  EXPECT_EQ(frm_save(form), 0);
  EXPECT_EQ(Dbflastrec(), 3);
  EXPECT_EQ(Dbfrecno(), 3);
  EXPECT_EQ(stored("kart", 3, 0), "Васильев");
  EXPECT_EQ(stored("kart", 3, 1), "   3");
  EXPECT_EQ(stored("kart", 3, 3), "960305");
  EXPECT_EQ(stored("kart", 2, 0), "Борисов");  // the record shown before is untouched
}

TEST_F(Save, AChangedKeyInAPageReadsThePageAgainInKeyOrder) {
  // Records in another order than their names; the index is on the name.
  cards({"Егоров", "Абрамов", "Жуков", "Борисов", "Дмитриев", "Васильев", "Григорьев"}, "kartf", "Fio");
  pg_rows = 5;
  // The page in name order: Абрамов 2, Борисов 4, Васильев 6, Григорьев 7, Дмитриев 5.
  L_ASIZE(page_recs, 0);
  for (int r : {2, 4, 6, 7, 5}) L_AADD(page_recs, r);
  frm_row = 2;
  Dbfgoto(4);
  frm_load(form, SL_VAL);
  // Борисов becomes Яковлев: Васильев moves up into row 2.
  set_value(1, "Яковлев");
  frm_modified = 1;
  key_changed = 1;
  frm_repaint = 0;
  EXPECT_EQ(frm_save(form), 0);
  std::vector<int> recs;
  for (int i = 1; i <= L_ALEN(page_recs); ++i) recs.push_back(page_recs[i]);
  EXPECT_EQ(recs, (std::vector<int>{2, 6, 7, 5, 1}));
  EXPECT_EQ(frm_row, 2);
  EXPECT_EQ(Dbfrecno(), 6);
  EXPECT_EQ(frm_repaint, 1);
  EXPECT_EQ(key_changed, 0);
  EXPECT_EQ(stored("kart", 4, 0), "Яковлев");
}

TEST_F(Save, EditingAKeyFieldInAPageMarksTheKeyChanged) {
  struct Case {
    const char* vi;
    int field;  // edited
    int pages;
    int changed;
  };
  const Case cases[] = {{"Fio", 1, 5, 1},   {"Fio", 2, 5, 0},         {"Tab_n+Fio", 2, 5, 1},
                        {"@3Fio", 1, 5, 1}, {"Fio", 1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.vi) + " field " + std::to_string(c.field));
    Dbf_closeall();
    cards({"Абрамов", "Борисов"}, "kartk", c.vi);
    pg_rows = static_cast<std::int16_t>(c.pages);
    key_changed = 0;
    frm_modified = 0;
    frm_repaint = 1;
    cur_fld = static_cast<std::int16_t>(c.field);
    // Tab from field 1 leaves the loop; ESC would give the old value back.
    test_console::type_keys(c.field == 1 ? "\"7\" TAB" : "\"7\" TAB TAB");
    frm_edit(form, 1);
    EXPECT_EQ(frm_modified, 1);
    EXPECT_EQ(key_changed, c.changed);
  }
}

TEST_F(Save, QueryValuesMatchRecords) {
  use_table("kart", kCardFields,
            rows(kCardFields, {{"Петров Иван", "   1", "   12.50", "960305", "19960305", "0396"}}));
  ed_mode = 3;
  struct Case {
    int field;
    const char* query;
    int match;
  };
  const Case cases[] = {
      {1, "", 1},           {1, "ИВАН", 1},        {1, "петров", 1},     {1, "Сидоров", 0},
      {3, "12.5", 1},       {3, "12.50", 1},       {3, "12.51", 0},      {4, "05/03/96", 1},
      {4, "06/03/96", 0},   {5, "05/03/1996", 1},  {5, "05/03/1997", 0}, {2, "1", 1},
      {2, "0", 1},  // an empty query value in the money sense passes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " " + c.query);
    for (int i = 1; i <= 7; ++i) set_value(i, "", SL_QRY);
    set_value(c.field, c.query, SL_QRY);
    EXPECT_EQ(frm_match(form), c.match);
  }
  // A query field without FA, and modes other than 3, pass everything.
  set_value(1, "Сидоров", SL_QRY);
  ed_mode = 1;
  EXPECT_EQ(frm_match(form), 1);
  ed_mode = 3;
  frm_set_flag(form, SL_FA, 1, false);
  EXPECT_EQ(frm_match(form), 1);
}

}  // namespace
}  // namespace formtest
