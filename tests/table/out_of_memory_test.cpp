// Memory running out in the engine: the error exit names the routine and its
// place as the system always has, and a new root page that cannot be had is
// reported while the program goes on.
#include <gtest/gtest.h>

#include <string>

#include "base/errexit.h"
#include "dbf_test_util.h"
#include "ntx_test_util.h"
#include "platform/keyboard.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/fatal_exit.h"

using namespace fixture;
using namespace tabletest;

namespace {

class OutOfMemory : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    write_dbf("t.dbf", ntxtest::kod_fields(), ntxtest::kod_records(30, [](int i) { return i; }));
    write_dbf("p.dbf", people_fields(), people(2));
  }
  void TearDown() override {
    fail_allocation_at(nullptr);
    platform::reset_keyboard();
    Dbf_closeall();
    TempDirTest::TearDown();
  }
};

TEST_F(OutOfMemory, EachPlaceEndsWithItsName) {
  struct Case {
    const char* name;
    int code;
    void (*run)();
  } cases[] = {
      {"Dbfuse-DB*:", 8, [] { Dbfuse("t", nullptr, nullptr, 0); }},
      {"Dbfuse-Field:", 8, [] { Dbfuse("t", nullptr, nullptr, 0); }},
      {"Dbfuse-T_obl:", 8, [] { Dbfuse("t", nullptr, nullptr, 0); }},  // the second area
      {"Dbstruct:", 8,
       [] {
         DbStructure s;
         Dbstruct(s);
       }},
      {"Ntxuse-Ntobl:", 8, [] { Ntxuse("t", "kod"); }},
      {"Ntxuse-Uzel:", 8, [] { Ntxuse("t", "kod"); }},
      {"Ntxuse-Sled:", 4, [] { Ntxuse("t", "kod"); }},  // the area's second index
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // What stands before: one table open, with an index for the later entry.
    Dbfuse("p", nullptr, nullptr, 0);
    if (std::string(c.name) == "Ntxuse-Sled:") Dbfuse("t", "t2", "kod", 0);
    if (std::string(c.name) == "Ntxuse-Ntobl:" || std::string(c.name) == "Ntxuse-Uzel:")
      Dbfuse("t", nullptr, nullptr, 0);
    if (std::string(c.name) == "Dbfuse-DB*:" || std::string(c.name) == "Dbfuse-Field:") Dbf_closeall();
    EXPECT_FATAL((fail_allocation_at(c.name), c.run()), c.name, c.code);
    Dbf_closeall();
  }
}

TEST_F(OutOfMemory, NoPageForANewRootIsReportedAndTheIndexIsRebuilt) {
  write_dbf("t.dbf", ntxtest::kod_fields(), {});
  test_console::reset_console();
  Dbfuse("t", "t", "kod", 0);
  fail_allocation_at("Ikey_add-Uzel:");
  test_console::type_keys("ENTER");
  std::string printed;
  {
    fatal_test::ConsoleCapture console;
    for (int i = 1; i <= 200; ++i) {
      Putfld("kod", 0, std::to_string(i).c_str());
      Dbfappend();
    }
    printed = console.take();
  }
  EXPECT_EQ(printed, fatal_test::message_lines("Ikey_add-Uzel:", 8));
  Dbf_closeall();
  Dbfuse("t", "t", "kod", 0);
  Dbf_closeall();
  ntxtest::expect_valid("t.ntx", 200);
}

}  // namespace
