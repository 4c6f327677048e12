// The record operations reach the indexes only through the hooks, at the
// points and in the order the index engine relies on.
#include <gtest/gtest.h>

#include "dbf_test_util.h"
#include "table/dbf.h"
#include "table/index_hooks.h"

using namespace fixture;
using namespace tabletest;

namespace {

// Swaps the index engine for hooks that log their calls in g_calls, so a test can compare the
// exact sequence a record operation makes. The hooks also set or clear the area's index pointers,
// since the table code calls most of them only while an index is attached. Several entries carry
// the file's contents at that moment, which shows whether the data was written before the hook
// ran. take() returns the log and empties it, so each check covers the calls since the last one.
std::vector<std::string> g_calls;
int g_dummy_index;

// A non-null stand for an index: the hooks here store this address and never read through it.
Ntobl* fake_index() { return reinterpret_cast<Ntobl*>(&g_dummy_index); }

// The records the table file holds when the hook runs.
std::string records_now() {
  // Reads t.dbf from disk and not from the area's buffer; a deleted record comes out with a star,
  // as in "1,*2,3,".
  std::string out;
  for (const auto& v : tab_numbers("t.dbf", true, true)) out += v + ",";
  return out;
}

const IndexHooks kRecordingHooks = [] {
  IndexHooks h;
  h.open_list = [](const char* names, const char* exprs) {
    g_calls.push_back(std::string("open ") + names + " " + (exprs ? exprs : "-"));
    cur_area->first_index = cur_area->cur_index = fake_index();
  };
  // With an index attached, Dbfgoto itself logs "keys 1" and "cursor 1", so these follow "top"
  // when a table is opened.
  h.go_top = []() -> int32_t {
    g_calls.push_back("top");
    Dbfgoto(1);
    return Dbfrecno();
  };
  h.close_all = [] {
    g_calls.push_back("close");
    cur_area->first_index = cur_area->cur_index = nullptr;
  };
  h.keys_of_record = [] { g_calls.push_back("keys " + std::to_string(Dbfrecno())); };
  h.cursor_to_record = [] { g_calls.push_back("cursor " + std::to_string(Dbfrecno())); };
  h.record_written = [] { g_calls.push_back("written " + records_now()); };
  h.record_appended = [] { g_calls.push_back("appended " + records_now()); };
  // The star makes these names differ from the "kart1" that was opened, so "rebuild kart1*" proves
  // that this very list was handed back.
  h.detach_all = []() -> IndexList {
    g_calls.push_back("detach " + records_now());
    cur_area->first_index = cur_area->cur_index = nullptr;
    return {"kart1*", "Tab_n*", "kart1", true};
  };
  h.rebuild_all = [](const IndexList& saved) {
    g_calls.push_back("rebuild " + saved.names + " " + records_now());
    cur_area->first_index = cur_area->cur_index = fake_index();
  };
  return h;
}();

class DbfIndexHooks : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    set_index_hooks(&kRecordingHooks);
    g_calls.clear();
    auto recs = people(3);
    recs[1].deleted = true;
    write_dbf("t.dbf", people_fields(), recs);
  }
  void TearDown() override {
    TempDirTest::TearDown();
    // Reset after the base teardown, so a table closed there would still meet the recording hooks.
    set_index_hooks(nullptr);
  }
  std::vector<std::string> take() {
    auto out = g_calls;
    g_calls.clear();
    return out;
  }
};

TEST_F(DbfIndexHooks, WithoutAnIndexListNoIndexWorkIsDone) {
  Dbfuse("t", nullptr, nullptr, 0);
  Dbfgoto(2);
  Dbfwrite();
  Dbfappend();
  Dbfpack();
  EXPECT_EQ(take(), (std::vector<std::string>{"top"}));  // the order of the current index
}

TEST_F(DbfIndexHooks, RecordOperationsCallTheirHooksAfterTheDataReachedTheFile) {
  Dbfuse("t", "kart1", "Tab_n", 0);
  EXPECT_EQ(take(), (std::vector<std::string>{"open kart1 Tab_n", "top", "keys 1", "cursor 1"}));
  Dbfgo(3);
  EXPECT_EQ(take(), (std::vector<std::string>{"keys 3"}));
  Dbfgoto(2);
  Putfld("tab_n", 0, "5");
  Dbfwrite();
  // Record 2 began as deleted, yet the file shows 5 without a star: writing a record also clears
  // its mark.
  EXPECT_EQ(take(), (std::vector<std::string>{"keys 2", "cursor 2", "written 1,5,3,"}));
  Putfld("tab_n", 0, "9");
  Dbfappend();
  EXPECT_EQ(take(), (std::vector<std::string>{"appended 1,5,3,9,"}));
  Dbf_close(nullptr);
  EXPECT_EQ(take(), (std::vector<std::string>{"close"}));
}

TEST_F(DbfIndexHooks, StructuralOperationsDetachBeforeAndRebuildAfter) {
  Dbfuse("t", "kart1", "Tab_n", 0);
  take();
  Dbfpack();
  EXPECT_EQ(take(), (std::vector<std::string>{"detach 1,*2,3,", "rebuild kart1* 1,3,"}));
  Putfld("tab_n", 0, "7");
  Dbfinsert(1);
  // The first two calls are checked and later ones are left open. The 7 lands before record 1,
  // which keeps its 1 because the changed buffer was never written to it.
  const auto insert_calls = take();
  ASSERT_GE(insert_calls.size(), 2u);
  EXPECT_EQ(insert_calls[0], "detach 1,3,");
  EXPECT_EQ(insert_calls[1], "rebuild kart1* 7,1,3,");
  EXPECT_EQ(Dbfzap(), 0);
  EXPECT_EQ(take(), (std::vector<std::string>{"detach 7,1,3,", "rebuild kart1* "}));
}

}  // namespace
