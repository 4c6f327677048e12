// The small members both auxiliary programs link: the month names in the
// locative case, ltrim, the printer-code stripper and the record copies.
#include <gtest/gtest.h>

#include <string>

#include "base/arrays.h"
#include "base/cp866.h"
#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "forms/print_viewer.h"
#include "orders/common/records.h"
#include "orders/common/texts.h"
#include "table/dbf.h"
#include "tests/support/dbf_fixture.h"

namespace {

// Checks the small text and record helpers on fixed inputs: month names, blank stripping, removal
// of printer codes, an empty dialog form and the copying of records between tables and lists. The
// text tests run a table of cases through one function. The record tests work on real tables in a
// temporary directory, where getrec and putrec act on the table opened last.
TEST(MonthNamesInTheLocative, RussianUkrainianAndOutOfRange) {
  struct Case {
    int month;
    bool ua;
    std::string name;
  };
  // A valid name starts with a blank and "Invalid" does not. The closing "e" and the "i" are
  // appended outside _cp, as plain ASCII letters.
  const Case cases[] = {
      {5, false, " ма"_cp + std::string("e")},     {1, false, " январ"_cp + std::string("e")},
      {12, false, " декабр"_cp + std::string("e")}, {0, false, "Invalid"},
      {13, false, "Invalid"},                       {11, true, " Листопад"_cp + std::string("i")},
      {1, true, " С"_cp + std::string("i") + "чн"_cp + "i"}, {2, true, " Лютому"_cp},
      {13, true, "Invalid"},
  };
  for (const Case& c : cases) {
    lang_ua = c.ua ? 1 : 0;
    EXPECT_EQ(mesp(c.month), c.name) << c.month << " ua " << c.ua;
  }
  // The language switch is global, so it is put back for the tests that follow.
  lang_ua = 0;
}

TEST(Ltrim, RemovesOnlyLeadingBlanksInPlace) {
  // Only the space counts as a blank: in the last case the tab ends the stripping and stays.
  const std::pair<std::string, std::string> cases[] = {
      {"   ", ""}, {"", ""}, {"abc ", "abc "}, {"  a b  ", "a b  "}, {" \tx", "\tx"}};
  for (const auto& [in, out] : cases) {
    std::string s = in;
    EXPECT_EQ(&ltrim(s), &s);
    EXPECT_EQ(s, out) << '"' << in << '"';
  }
}

TEST(DotMatrixCodes, AreDroppedAndNeverReadPastTheEnd) {
  const std::string esc = "\x1b";
  // ESC takes the next character with it, and after ESC W also a following "0", "1" or byte 1, but
  // not "2". The literals are split after \x0f and \x12 because B and C are hex digits and would
  // be read into the escape.
  const std::pair<std::string, std::string> cases[] = {
      {"XY" + esc + "EPQ", "XYPQ"},
      {esc + "W1X", "X"},
      {esc + "W2X", "2X"},
      {esc + "W0X", "X"},
      {esc + "W\x01X", "X"},
      {"\x0f\x12\x0f", ""},
      {"AB" + esc, "AB"},             // ESC last: dropped, nothing else
      {"AB" + esc + "W", "AB"},       // ESC and one character at the end
      {"A\x0f" "B\x12" "C", "ABC"},
      {"Итого"_cp, "Итого"_cp},         // Cyrillic bytes stay
  };
  for (const auto& [in, out] : cases) {
    std::string s = in;
    EXPECT_EQ(nopcl(s), out) << cp866::to_utf8(in);
  }
}

TEST(EmptyDialogForm, HasZeroNumbersAndBlankValuesOfTheWidth) {
  frm_rec* form = nullptr;
  cr_onef(form, SL_FN, "A,B");  // a form held before is replaced
  // Three items of width 4: the number slots get three zeros and the value list three strings of
  // four blanks.
  EXPECT_EQ(init_frm(form, 3, 4), 0);
  ASSERT_NE(form, nullptr);
  for (int s : {SL_FD, SL_FP, SL_FS, SL_FC, SL_F2, SL_NUM6}) {
    EXPECT_EQ(I_ALEN(*frm_nums(form, s)), 3) << s;
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(frm_num(form, s, i), 0) << s;
  }
  EXPECT_EQ(M_ALEN(*frm_list(form, SL_VAL)), 3);
  EXPECT_EQ(frm_item(form, SL_VAL, 2), "    ");
  EXPECT_EQ(I_ALEN(*frm_nums(form, SL_FL)), -1);  // every other slot empty
  EXPECT_EQ(M_ALEN(*frm_list(form, SL_FN)), -1);
  frm_free(form);
}

class RecordCopy : public fixture::TempDirTest {
 protected:
  void TearDown() override {
    Dbf_closeall();
    TempDirTest::TearDown();
  }
};

TEST_F(RecordCopy, GetrecGrowsTheListAndPutrecFillsASecondTable) {
  std::vector<fixture::FieldSpec> fields;
  std::vector<std::string> values;
  // Values are padded to the full width of 4, as the table stores them: "v1  ", "v10 ", and
  // right-aligned numbers such as "  13" for field 3.
  for (int i = 1; i <= 12; ++i) {
    fields.push_back({"F" + std::to_string(i), i % 3 == 0 ? 'N' : 'C', 4, 0, ""});
    values.push_back(i % 3 == 0 ? "  " + std::to_string(10 + i) : "v" + std::to_string(i) + (i < 10 ? "  " : " "));
  }
  fixture::write_dbf("a.dbf", fields, {{false, values}});
  fixture::write_dbf("b.dbf", fields, {});

  M_ARRAY list;
  // Three old elements, so that getrec must both overwrite them and grow the list to 12.
  M_AADD(list, "x");
  M_AADD(list, "y");
  M_AADD(list, "z");
  Dbfuse("a", nullptr, nullptr, 0);
  EXPECT_EQ(getrec(list), 12);
  ASSERT_EQ(M_ALEN(list), 12);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(list[i], values[static_cast<std::size_t>(i - 1)]) << i;
  // Copies, not the table's buffers: a later change of the record leaves them.
  Putfld("F1", 0, "zzzz");
  EXPECT_EQ(list[1], "v1  ");

  Dbfuse("b", nullptr, nullptr, 0);
  Dbfblank();
  // putrec fills only the blanked record buffer; Dbfappend then adds it to the table.
  EXPECT_EQ(putrec(list), 12);
  Dbfappend();
  Dbf_closeall();
  const fixture::Contents b = fixture::read_dbf("b.dbf");
  ASSERT_EQ(b.records.size(), 1u);
  EXPECT_EQ(b.records[0].values, values);
}

TEST_F(RecordCopy, PutrecStopsAtTheShorterOfListAndTable) {
  fixture::write_dbf("a.dbf", {{"A", 'C', 3, 0, ""}, {"B", 'C', 3, 0, ""}}, {{false, {"aaa", "bbb"}}});
  Dbfuse("a", nullptr, nullptr, 0);
  M_ARRAY one;
  M_AADD(one, "x");
  EXPECT_EQ(putrec(one), 1);
  EXPECT_EQ(std::string(Getfld("A", 0)), "x");
  EXPECT_EQ(std::string(Getfld("B", 0)), "bbb");
  M_ARRAY four;
  for (const char* v : {"1", "2", "3", "4"}) M_AADD(four, v);
  // The result is the length of the list, 4, though the table has only two fields to fill.
  EXPECT_EQ(putrec(four), 4);
  EXPECT_EQ(std::string(Getfld("B", 0)), "2");
}

}  // namespace
