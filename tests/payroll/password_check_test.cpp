// The main program's password check and change: the checked user is the one
// whose password the change replaces.
#include "payroll/password_check.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp866.h"
#include "base/screen.h"
#include "forms/dispatch_table.h"
#include "forms/password.h"
#include "platform/keyboard.h"
#include "platform/password_hash.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

using test_console::type_keys;

// Each test gets its own passwd.dbf with two users, and the keys are scripted before the call that
// reads them. The checked user lives in the globals pasw_user and pasw_verified, which chkpasw
// fills and chgpasw relies on.
class PasswordCheck : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    fixture::TempDirTest::SetUp();
    test_console::reset_console();
    vidinit();
    // These globals outlive a test; a user left from an earlier one would break the case where
    // nobody was checked.
    STRFREES(pasw_user, pasw_verified);
    fixture::write_dbf("passwd.dbf", {{"NAME", 'C', 10, 0, ""}, {"PASW", 'C', 128, 0, ""}},
                       {{false, {"КАССИР"_cp, platform::hash_password("kas")}},
                        {false, {"БУХГАЛТЕР"_cp, platform::hash_password("buh")}}});
  }
  void TearDown() override {
    // A key left over means that a dialog ended earlier than the script assumes.
    EXPECT_EQ(platform::scripted_keys_left(), 0);
    STRFREES(pasw_user, pasw_verified);
    fixture::TempDirTest::TearDown();
  }
  // Records count from 1: 1 is КАССИР, 2 is БУХГАЛТЕР.
  static std::string pasw(int record) {
    std::string p = fixture::read_dbf("passwd.dbf").records[static_cast<std::size_t>(record - 1)].values[1];
    return rtrim(p);
  }
};

TEST_F(PasswordCheck, TheCheckedUserChangesOwnPassword) {
  // All three wrong passwords are read before the refusal, which leaves both globals empty.
  type_keys("\"x\" ENTER \"y\" ENTER \"z\" ENTER");
  EXPECT_EQ(chkpasw("БУХГАЛТЕР"_cp), 1);
  EXPECT_EQ(pasw_user, "");
  EXPECT_EQ(pasw_verified, "");

  type_keys("\"buh\" ENTER");
  // The name matches the stored БУХГАЛТЕР despite its case, and pasw_user keeps the spelling
  // passed in.
  EXPECT_EQ(chkpasw("бухгалтер"_cp), 0);
  EXPECT_EQ(pasw_user, std::string("бухгалтер"_cp));
  EXPECT_EQ(pasw_verified, pasw(2)) << "the hash, never the password";

  const std::string kassir = pasw(1);
  type_keys("\"buh\" ENTER \"new\" ENTER \"new\" ENTER SPACE");
  EXPECT_EQ(chgpasw(), 0);
  EXPECT_TRUE(platform::password_matches("new", pasw(2)));
  // The remembered hash must follow the change, or it would no longer match the table.
  EXPECT_EQ(pasw_verified, pasw(2));
  EXPECT_EQ(pasw(1), kassir);
}

TEST_F(PasswordCheck, NoChangeBeforeAUserWasChecked) {
  const std::string file = fixture::file_bytes("passwd.dbf");
  type_keys("ENTER \"new\" ENTER \"new\" ENTER SPACE");
  // The result is 0 here too, so only the unchanged file bytes show that nothing was replaced.
  EXPECT_EQ(chgpasw(), 0);
  EXPECT_EQ(fixture::file_bytes("passwd.dbf"), file);
  EXPECT_EQ(pasw_verified, "");
}

TEST(PasswordCommand, TheMenuFindsItAmongTheLibraryCommands) {
  EXPECT_EQ(find_tab_ent(lib_cmd_tab, "UPDPASW  "), &updpasw);
}

}  // namespace
