// The kit's password table: one user with no password, which the first
// password change of the menu sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/screen.h"
#include "forms/password.h"
#include "kit/builder/kit_build.h"
#include "platform/keyboard.h"
#include "platform/password_hash.h"
#include "table/dbf.h"
#include "tests/support/console_for_tests.h"

namespace fs = std::filesystem;

namespace {

TEST(KitPasswd, TheFirstPasswordChangeSetsTheKitsUser) {
  // A name of its own: the same test may run in another checkout at once.
  const fs::path dir = fs::temp_directory_path() / ("quvkit-passwd-" + std::to_string(std::random_device{}()) + "-" +
                                                    std::to_string(std::random_device{}()));
  const fs::path old = fs::current_path();
  fs::remove_all(dir);
  ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir.string()), 0);
  fs::current_path(dir);

  Dbfuse("passwd", nullptr, nullptr, 0);
  ASSERT_EQ(Dbflastrec(), 1);
  std::string name = Getfld("Name", 0), pasw = Getfld("Pasw", 0);
  EXPECT_EQ(rtrim(name), std::string("БУХГАЛТЕР"_cp));
  EXPECT_EQ(rtrim(pasw), "");
  Dbf_close(nullptr);

  test_console::reset_console();
  vidinit();
  test_console::type_keys("\"kit1\" ENTER \"kit1\" ENTER");
  EXPECT_EQ(updpasw("", nullptr), 1);
  EXPECT_EQ(platform::scripted_keys_left(), 0);

  Dbfuse("passwd", nullptr, nullptr, 0);
  EXPECT_EQ(Dbflastrec(), 1);
  pasw = Getfld("Pasw", 0);
  EXPECT_TRUE(platform::password_matches("kit1", rtrim(pasw)));
  Dbf_close(nullptr);

  fs::current_path(old);
  fs::remove_all(dir);
}

}  // namespace
