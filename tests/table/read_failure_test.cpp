// A read that fails or comes back short is reported and never taken for
// data: the record reads of the table, the page reads of the index walks and
// seeks, and the pages read when an index is opened.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dbf_test_util.h"
#include "ntx_test_util.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_nav.h"
#include "table/ntx_seek.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/fatal_exit.h"

using namespace fixture;
using namespace tabletest;

namespace {

constexpr std::size_t kPage = 1024;

// How a read goes wrong: an error from the disk, or fewer bytes than asked.
struct Fault {
  const char* name;
  int error;  // the DOS error, 0 for a short read
  int code;   // the code the engine reports
};
const Fault kFaults[] = {{"error", platform::kDosAccessDenied, platform::kDosAccessDenied},
                         {"short", 0, platform::kDosInvalidData}};

// From now on the reads that match go wrong as f says.
void fail_reads(const Fault& f, std::function<bool(std::size_t)> match) {
  platform::set_file_read_fault([f, match](std::size_t& n) {
    if (!match(n)) return 0;
    if (f.error) return f.error;
    n = 1;  // one byte comes back, as from a file cut short
    return 0;
  });
}

class ReadFailures : public TempDirTest {
 protected:
  void TearDown() override {
    platform::set_file_read_fault(nullptr);
    platform::reset_keyboard();
    Dbf_closeall();
    TempDirTest::TearDown();
  }
  // 600 records in a three-level index on KOD: walks cross many pages.
  void open_indexed() {
    write_dbf("t.dbf", ntxtest::kod_fields(), ntxtest::kod_records(600, [](int i) { return i * 7 % 601; }));
    Dbfuse("t", "t", "kod", 0);
  }
};

TEST_F(ReadFailures, RecordReadIsReportedWithItsCode) {
  for (const Fault& f : kFaults) {
    SCOPED_TRACE(f.name);
    test_console::reset_console();
    // More records than one block holds: record 290 is read from the file.
    write_dbf("t.dbf", people_fields(), people(300));
    Dbfuse("t", nullptr, nullptr, 0);
    fail_reads(f, [](std::size_t) { return true; });
    test_console::type_keys("ENTER");
    std::string printed;
    {
      fatal_test::ConsoleCapture console;
      Dbfgoto(290);
      printed = console.take();
    }
    EXPECT_EQ(printed, fatal_test::message_lines("Dbfread - Ошибка чтения файла...", f.code));
    platform::set_file_read_fault(nullptr);
    platform::reset_keyboard();
    // The failed read left nothing behind: the next read reads the file.
    Dbfgoto(290);
    EXPECT_EQ(value("tab_n"), "290");
    Dbf_close(nullptr);
  }
}

TEST_F(ReadFailures, PageReadsOfWalksAndOpensAreFatal) {
  // Each case makes its page reads go wrong with fail() where the walk starts.
  struct Case {
    const char* text;
    void (*run)(const std::function<void()>& fail);
  };
  const Case cases[] = {
      {"Ntxskip - Ошибка чтения узла...",
       [](const std::function<void()>& fail) {
         fail();
         for (int i = 0; i < 600; ++i) Ntxskip(1);
       }},
      {"Ntxskip - Ошибка чтения узла...",
       [](const std::function<void()>& fail) {
         Ntxbottom();
         fail();
         for (int i = 0; i < 600; ++i) Ntxskip(-1);
       }},
      {"Ntxtop - Ошибка чтения узла...",
       [](const std::function<void()>& fail) {
         Ntxbottom();
         fail();
         Ntxtop();
       }},
      {"Ntxuse - Ошибка чтения узла...",
       [](const std::function<void()>& fail) {
         Dbf_close(nullptr);
         fail();
         Dbfuse("t", "t", "kod", 0);
       }},
  };
  for (const Fault& f : kFaults) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(f.name) + ": " + c.text);
      open_indexed();
      EXPECT_FILE_FATAL(c.run([&f] { fail_reads(f, [](std::size_t n) { return n == kPage; }); }), c.text, f.code, "t.ntx");
      Dbf_closeall();
    }
  }
}

TEST_F(ReadFailures, PageReadOfASeekIsReported) {
  for (const Fault& f : kFaults) {
    SCOPED_TRACE(f.name);
    test_console::reset_console();
    open_indexed();
    fail_reads(f, [](std::size_t n) { return n == kPage; });
    test_console::type_keys("ENTER");
    std::string printed;
    int found = -1;
    {
      fatal_test::ConsoleCapture console;
      found = Ntxfind(ntxtest::zero_filled(300), 1);
      printed = console.take();
    }
    EXPECT_EQ(found, 0);
    EXPECT_EQ(printed, fatal_test::message_lines("Ntxfind - Ошибка чтения узла...", f.code));
    platform::set_file_read_fault(nullptr);
    platform::reset_keyboard();
    EXPECT_EQ(Ntxfind(ntxtest::zero_filled(300), 1), 1);
    Dbf_closeall();
  }
}

}  // namespace
