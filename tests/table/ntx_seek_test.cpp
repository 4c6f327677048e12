// Seeks, scopes and moves in key and record order.
#include <gtest/gtest.h>

#include "base/cp866.h"
#include "base/field_editor.h"
#include "platform/speaker.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"
#include "table/ntx_seek.h"
#include "tests/support/console_for_tests.h"
#include "ntx_test_util.h"
#include "ntx_walk_util.h"

using namespace fixture;
using namespace ntxtest;

namespace {

// A table of one field and its index on that field.
class NtxSeek : public TempDirTest {
 protected:
  void open(const std::vector<FieldSpec>& fields, const std::vector<Record>& recs, const char* expr = "kod") {
    write_dbf("t.dbf", fields, recs);
    Dbfuse("t", "t", expr, 0);
  }
  // C 5 keys, one record each, in this record order.
  void open_texts(const std::vector<std::string>& keys, const std::vector<int>& deleted = {}) {
    std::vector<Record> recs;
    for (const auto& k : keys) recs.push_back({false, {k}});
    for (int d : deleted) recs[static_cast<std::size_t>(d) - 1].deleted = true;
    open({{"KOD", 'C', 5, 0, ""}}, recs);
  }
  void TearDown() override {
    Dbf_closeall();
    ntx_check::Expect e;
    e.allow_empty_pages = true;
    expect_valid("t.ntx", -1, e);
    TempDirTest::TearDown();
  }
};

TEST_F(NtxSeek, FindComparesOverTheShorterOfTextAndKey) {
  open_texts({"2", "12345", "13", "12", "123"});
  const struct {
    const char* text;
    int found;
    int recno;
  } cases[] = {
      {"12", 1, 4},        // the first key that begins with 12
      {"12345", 1, 2},
      {"1234567", 1, 2},   // longer than the key: compared over the key length
      {"124", 0, 3},       // not found: on the first key above
      {"1", 1, 4},
      {"", 1, 4},
      {"3", 0, 1},         // above every key: on the last
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Ntxfind(c.text, 1), c.found) << c.text;
    EXPECT_EQ(ntx_found, c.found) << c.text;
    EXPECT_EQ(Dbfrecno(), c.recno) << c.text;
  }
  // Position 0 moves the cursor, not the table.
  Dbfgoto(1);
  EXPECT_EQ(Ntxfind("13", 0), 1);
  EXPECT_EQ(Dbfrecno(), 1);
}

TEST_F(NtxSeek, EqualKeysAreFoundInRecordNumberOrderAcrossPages) {
  // 300 records, every third one with key 5, the rest spread around it, so
  // that the equal entries fill several pages and stand in inner pages too.
  std::vector<Record> recs = kod_records(300, [](int i) { return i % 3 == 0 ? 5 : (i % 2 ? 1 : 9); });
  open(kod_fields(), recs);
  EXPECT_EQ(Ntxfind(zero_filled(5), 1), 1);
  EXPECT_EQ(Dbfrecno(), 3);
  // Every equal entry follows in record order.
  for (int n = 6; n <= 300; n += 3) {
    Ntxskip(1);
    ASSERT_EQ(Dbfrecno(), n);
  }
  // The first equal record deleted: on to the next visible one, still equal.
  Dbfgoto(3);
  Dbfdel();
  EXPECT_EQ(Ntxfind(zero_filled(5), 1), 1);
  EXPECT_EQ(Dbfrecno(), 6);
}

TEST_F(NtxSeek, DeletedFirstEqualRecordMovesOnAndSaysWhetherTheKeyStillMatches) {
  open_texts({"12", "12", "13"}, {1, 2});
  EXPECT_EQ(Ntxfind("12", 1), 0);  // both 12 deleted: 13 is reached, whose key does not begin with 12
  EXPECT_EQ(Dbfrecno(), 3);
  EXPECT_EQ(Ntxfind("1", 1), 1);
  EXPECT_EQ(Dbfrecno(), 3);
}

TEST_F(NtxSeek, ScopesAsPrefixesAndRanges) {
  std::vector<Record> recs;
  for (int v : {25, 12, 9, 10, 121, 19, 20, 12, 1})
    recs.push_back({false, {std::to_string(v)}});
  recs[7].deleted = true;  // the second 12
  open({{"TAB_N", 'C', 3, 0, ""}}, recs, "tab_n");
  const struct {
    const char* scope;
    std::vector<int> forward;
  } cases[] = {
      {"Tab_n=12", {2, 5}},            // keys beginning with 12, the deleted one passed over
      {"Tab_n=10=19", {4, 2, 5, 6}},   // 10 through 19, compared over their lengths
      {"Tab_n=11=11", {}},             // nothing in range: db_eof at once
      {"Tab_n=3", {}},
      {"Tab_n=", {9, 4, 2, 5, 6, 7, 1, 3}},
  };
  for (const auto& c : cases) {
    Ntxscope(c.scope);
    EXPECT_EQ(walk(), c.forward) << c.scope;
    std::vector<int> back(c.forward.rbegin(), c.forward.rend());
    EXPECT_EQ(walk_back(), back) << c.scope;
    if (c.forward.empty()) {
      Ntxtop();
      EXPECT_EQ(db_eof, 1) << c.scope;
    }
  }
  Ntxscope("Tab_n=10=19");
  EXPECT_EQ(db_eof, 0);
  EXPECT_EQ(Dbfrecno(), 4);
  EXPECT_EQ(Ntxinscope("15 "), 1);
  EXPECT_EQ(Ntxinscope("2"), 0);
  Ntxscope("");
  EXPECT_FALSE(cur_db->scope_name.has_value());
  EXPECT_EQ(walk().size(), 8u);
}

TEST_F(NtxSeek, InscopeComparesOverTheShorterKey) {
  open_texts({"1"});
  Ntxscope("x=123456789");  // a low key longer than any key
  EXPECT_EQ(Ntxinscope("12345"), 1);
  EXPECT_EQ(Ntxinscope("12346"), 0);
  Ntxscope("x=10=19999999");
  EXPECT_EQ(Ntxinscope("19"), 1);
  EXPECT_EQ(Ntxinscope("2"), 0);
  Ntxscope(nullptr);
  EXPECT_EQ(Ntxinscope("anything"), 1);
}

TEST_F(NtxSeek, SeekZeroFillsTheLowKeyOfANumericKey) {
  std::vector<Record> recs;
  for (const char* v : {" 7", "70", "17", "7 "}) recs.push_back({false, {v}});
  open({{"TN", 'N', 2, 0, ""}}, recs, "tn");
  Ntxseek(" 7", nullptr);
  EXPECT_EQ(*cur_db->scope_low, "07");
  EXPECT_EQ(*cur_db->scope_name, "tn");
  EXPECT_EQ(ntx_found, 1);
  EXPECT_EQ(walk(), (std::vector<int>{1, 4}));
  Ntxseek("", nullptr);
  EXPECT_FALSE(cur_db->scope_name.has_value());
}

TEST_F(NtxSeek, StepsAtTheEndsAndWithoutVisibleRecords) {
  open_texts({"a", "b", "c", "d"}, {4});
  Ntxtop();
  Ntxskip(1);
  Ntxskip(1);
  EXPECT_EQ(Dbfrecno(), 3);
  Ntxskip(1);  // d is deleted: the walk turns back to c
  EXPECT_EQ(db_eof, 1);
  EXPECT_EQ(Dbfrecno(), 3);
  Ntxskip(1);  // nothing more
  EXPECT_EQ(Dbfrecno(), 3);
  Ntxskip(-1);
  EXPECT_EQ(db_eof, 0);
  EXPECT_EQ(Dbfrecno(), 2);
  Ntxtop();
  Ntxskip(-1);
  EXPECT_EQ(db_bof, 1);
  EXPECT_EQ(Dbfrecno(), 1);
  // No visible record in scope: a step sets both flags.
  Ntxscope("k=d");
  EXPECT_EQ(db_eof, 1);
  Dbfgoto(2);
  Ntxskip(1);
  EXPECT_EQ(db_eof, 1);
  EXPECT_EQ(db_bof, 1);
}

TEST_F(NtxSeek, FilterIsAppliedWhileSkipping) {
  open_texts({"a", "b", "c", "d", "e"});
  Dbffilter("KOD!=b&KOD!=d");
  EXPECT_EQ(walk(), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(walk_back(), (std::vector<int>{5, 3, 1}));
  Dbffilter("KOD=q");
  Ntxtop();
  EXPECT_EQ(db_eof, 1);
  EXPECT_EQ(db_bof, 1);
}

TEST_F(NtxSeek, RecordOrderStepsAndTheEmptyTable) {
  open_texts({"c", "b", "a"}, {2});
  Ntxfikt();
  EXPECT_EQ(walk(), (std::vector<int>{1, 3}));
  EXPECT_EQ(Dbfrecno(), 3);  // the last record stays current with db_eof
  EXPECT_EQ(walk_back(), (std::vector<int>{3, 1}));
  EXPECT_EQ(Ntxfind("a", 1), 0);  // no real index: nothing found
  Dbfzap();
  EXPECT_EQ(Ntxselect("t"), 0);
  Putfld("kod", 0, "zz");
  EXPECT_EQ(Ntxtop(), 0);
  EXPECT_EQ(db_eof, 1);
  EXPECT_EQ(db_bof, 1);
  EXPECT_STREQ(Getfld("kod", 0), "     ");
  EXPECT_EQ(Ntxbottom(), 0);
}

TEST_F(NtxSeek, MissingEntryShowsTheBoxOnceAndWorkGoesOn) {
  open_texts({"a", "b", "c"});
  // Record 2 gets another key behind the index's back.
  Dbf_close(nullptr);
  std::string bytes = file_bytes("t.dbf");
  bytes[bytes.find("b    ")] = 'q';
  put_file("t.dbf", bytes);
  Dbfuse("t", nullptr, nullptr, 0);
  Ntxuse("t", "kod");  // a closed index in step with its table stamp: not rebuilt
  test_console::reset_console();
  platform::clear_recorded_tones();
  const std::string before = test_console::screen_dump();
  test_console::type_keys("ENTER");
  test_console::keep_screens_at_keys();
  ed_mode = 3;
  Dbfgoto(2);
  ed_mode = 0;
  EXPECT_EQ(platform::recorded_tones().size(), 1u);
  ASSERT_EQ(test_console::screens_at_keys().size(), 1u);
  // The box as the user reads it while it waits for the key.
  const test_console::KeptScreen& seen = test_console::screens_at_keys()[0];
  const std::vector<std::pair<int, std::string>> box = {
      {8, "          ┌─────────────────────────────────────────────────┐"},
      {9, "          │         Внимание !!!                            │"},
      {10, "          │ Пожалуйста запишите данные этого сообщения      │"},
      {11, "          │  и передайте сопровождающему программисту       │"},
      {12, "          │ -------------------------------------------------"},
      {13, "          │ Файлы:t+t                                       │"},
      {14, "          │ N зап.000002                                    │"},
      {15, "          │ Поиск:q    #                                    │"},
      {16, "          │ Остан:c                                         │"},
      {17, "          │   &rn=000003                                    │"},
      {18, "          │   Кол-во записей базы=000003                    │"},
      {19, "          │   Режим работы=3;                               │"},
      {20, "          │ Что вы делали в этот момент?                    │"},
      {21, "          └─────────────────────────────────────────────────┘"},
      {23, "                 Для продолжения работы нажмите любую клавишу..."},
  };
  for (const auto& [row, text] : box) EXPECT_EQ(seen.row(row).substr(0, text.size()), text) << row;
  EXPECT_EQ(test_console::screen_dump(), before);
  EXPECT_EQ(Dbfrecno(), 2);
  Dbfgoto(1);
  Ntxskip(1);
  EXPECT_EQ(Dbfrecno(), 2);
  // Writing the record: its stored key q has no entry. Nothing is removed,
  // the new key is added, and the index is rebuilt when next opened.
  test_console::type_keys("ENTER");
  Dbfgoto(2);
  test_console::type_keys("ENTER");
  Putfld("kod", 0, "e");
  Dbfwrite();
  EXPECT_EQ(Ntxfind("e", 1), 1);
  EXPECT_EQ(Dbfrecno(), 2);
  EXPECT_EQ(Ntxfind("b", 1), 1);  // the old entry stays until the rebuild
  EXPECT_EQ(Dbfrecno(), 2);
  Dbf_close(nullptr);
  Dbfuse("t", "t", "kod", 0);
  EXPECT_EQ(Ntxfind("b", 0), 0);
  EXPECT_EQ(Ntxfind("e", 1), 1);
  Dbf_close(nullptr);
  ntx_check::Expect e;
  e.key_of = [](std::int32_t n) { return std::string(n == 1 ? "a" : n == 2 ? "e" : "c") + "    "; };
  expect_valid("t.ntx", 3, e);
}

}  // namespace
