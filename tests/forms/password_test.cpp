// Password screens driven by scripted keys over a `passwd` table of the test's
// working directory: what is written, what is refused, what the user sees.
#include "forms/password.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/message_box.h"
#include "platform/keyboard.h"
#include "platform/password_hash.h"
#include "platform/speaker.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

using test_console::screen_dump;
using test_console::type_keys;

constexpr int kCtrlR = 18;

// Screens as the dialog showed them at each CTRL+R of the script.
std::vector<std::string> seen;
void look() { seen.push_back(screen_dump()); }

// Row r of a dump taken by look.
std::string row_of(const std::string& dump, int r) {
  std::size_t p = 0;
  for (int k = 0; k < r; ++k) p = dump.find('\n', p) + 1;
  return dump.substr(p, dump.find('\n', p) - p);
}
// Glyphs of a row of a dump from col, len of them.
std::string cells(const std::string& dump, int r, int col, int len) {
  const std::string row = cp866::from_utf8(row_of(dump, r));
  return cp866::to_utf8(row.substr(static_cast<std::size_t>(col), static_cast<std::size_t>(len)));
}
bool dump_shows(const std::string& dump, const std::string& text) { return dump.find(text) != std::string::npos; }

struct User {
  std::string name;  // UTF-8
  std::string hash;  // "" for no password
};

class Passwords : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    fixture::TempDirTest::SetUp();
    test_console::reset_console();
    vidinit();
    setcolor("Ж/К"_cp);
    clrbox(0, 0, 24, 79);
    says(3, 0, std::string(80, '.'), 80);
    msg_row = 23;
    before_ = screen_dump();
    seen.clear();
    platform::clear_recorded_tones();
    set_hot_key_handler(kCtrlR, look);
  }
  void TearDown() override {
    set_hot_key_handler(kCtrlR, nullptr);
    EXPECT_EQ(platform::scripted_keys_left(), 0);
    fixture::TempDirTest::TearDown();
  }

  void make_passwd(const std::vector<User>& users) {
    std::vector<fixture::Record> records;
    for (const User& u : users) records.push_back({false, {cp866::from_utf8(u.name), u.hash}});
    fixture::write_dbf("passwd.dbf", {{"NAME", 'C', 10, 0, ""}, {"PASW", 'C', 128, 0, ""}}, records);
  }
  static std::vector<User> users_now() {
    std::vector<User> out;
    for (const auto& r : fixture::read_dbf("passwd.dbf", true).records) {
      std::string name = r.values[0], hash = r.values[1];
      out.push_back({cp866::to_utf8(rtrim(name)), rtrim(hash)});
    }
    return out;
  }
  std::string before_;
};

// ---- updpasw ----

TEST_F(Passwords, AgreedEntriesStoreAHashThatVerifies) {
  struct Case {
    std::vector<User> users;
    const char* keys;
    std::string password;  // CP866
    std::string name;      // of the record that gets it
  } cases[] = {
      {{{"БУХГАЛТЕР", ""}, {"КАССИР", ""}}, "\"abc\" ENTER \"abc\" ENTER", "abc", "БУХГАЛТЕР"},
      {{}, "\"abc\" ENTER \"abc\" ENTER", "abc", ""},  // an empty table gets a record
      {{{"БУХГАЛТЕР", ""}}, "\"a b\" ENTER \"a b\" ENTER", "a b", "БУХГАЛТЕР"},
      {{{"БУХГАЛТЕР", ""}}, "\"пароль12\" ENTER \"пароль12\" ENTER", "пароль12"_cp, "БУХГАЛТЕР"},
      // Typing on at the last place replaces it, in both entries alike.
      {{{"БУХГАЛТЕР", ""}}, "\"123456789\" ENTER \"123456789\" ENTER", "12345679", "БУХГАЛТЕР"},
  };
  for (const Case& c : cases) {
    make_passwd(c.users);
    type_keys(c.keys);
    EXPECT_EQ(updpasw("", nullptr), 1);
    const std::vector<User> now = users_now();
    ASSERT_EQ(now.size(), c.users.empty() ? 1u : c.users.size()) << c.keys;
    EXPECT_EQ(now[0].name, c.name);
    const std::string& stored = now[0].hash;
    EXPECT_NE(stored, c.password);
    EXPECT_TRUE(platform::password_matches(c.password, stored)) << c.keys << ": " << stored;
    EXPECT_FALSE(platform::password_matches(c.password + "x", stored));
    for (std::size_t k = 1; k < now.size(); ++k) EXPECT_EQ(now[k].hash, "") << "only the first user changes";
    EXPECT_EQ(screen_dump(), before_) << "the screen is put back";
  }
}

TEST_F(Passwords, MismatchedNewEntriesWriteNothing) {
  make_passwd({{"БУХГАЛТЕР", ""}});
  const std::string file = fixture::file_bytes("passwd.dbf");
  type_keys("\"abc\" CTRL+R ENTER \"abd\" CTRL+R ENTER CTRL+R SPACE");
  EXPECT_EQ(updpasw("", nullptr), 1);

  EXPECT_EQ(fixture::file_bytes("passwd.dbf"), file);
  ASSERT_EQ(seen.size(), 3u);
  // The two questions, each on a cleared screen in its own box, entries masked.
  EXPECT_EQ(cells(seen[0], 10, 25, 35), "┌─────────────────────────────────┐");
  EXPECT_EQ(cells(seen[0], 11, 25, 35), "│ Введите новый пароль : ***      │");
  EXPECT_EQ(cells(seen[0], 12, 25, 1), "└");
  EXPECT_EQ(row_of(seen[0], 3), std::string(80, ' '));
  EXPECT_EQ(cells(seen[1], 11, 23, 40), "│ Введите повторно пароль : ***        │");
  // The one-line message box: rows 10 to 14, the text on row 12.
  EXPECT_EQ(cells(seen[2], 12, 25, 28), "Неверно ввели новый пароль !");
  EXPECT_EQ(cells(seen[2], 14, 20, 1), "╚");
  EXPECT_TRUE(dump_shows(row_of(seen[2], 23), "нажмите любую клавишу"));
  EXPECT_EQ(screen_dump(), before_);
}

TEST_F(Passwords, AStoredPasswordIsAskedForFirst) {
  make_passwd({{"БУХГАЛТЕР", platform::hash_password("old1")}});
  const std::string file = fixture::file_bytes("passwd.dbf");

  type_keys("\"old2\" ENTER CTRL+R SPACE");
  EXPECT_EQ(updpasw("", nullptr), 1);
  EXPECT_EQ(fixture::file_bytes("passwd.dbf"), file) << "a wrong current password is refused";
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(dump_shows(seen[0], "Неверно ввели старый пароль !"));
  EXPECT_EQ(screen_dump(), before_);

  seen.clear();
  type_keys("CTRL+R \"old1\" ENTER \"new\" ENTER \"new\" ENTER");
  EXPECT_EQ(updpasw("", nullptr), 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(dump_shows(row_of(seen[0], 11), "Введите cтарый пароль :"));
  const std::string stored = users_now()[0].hash;
  EXPECT_TRUE(platform::password_matches("new", stored));
  EXPECT_FALSE(platform::password_matches("old1", stored));
}

TEST_F(Passwords, AllBlankEntriesClearThePassword) {
  make_passwd({{"БУХГАЛТЕР", platform::hash_password("old1")}});
  type_keys("\"old1\" ENTER ENTER ENTER");
  EXPECT_EQ(updpasw("", nullptr), 1);
  EXPECT_EQ(users_now()[0].hash, "");
}

// Esc at any of the questions cancels: nothing is written, the user reads
// "Пароль не изменился ! ", and no later question is asked.
TEST_F(Passwords, EscAtAnyQuestionCancelsTheChange) {
  const char* const kOld = "Введите cтарый пароль :";
  const char* const kNew = "Введите новый пароль :";
  const char* const kAgain = "Введите повторно пароль :";
  struct Case {
    bool own;           // the change of a named user's own password, else updpasw
    const char* keys;   // CTRL+R looks at the question left with Esc and at the message
    const char* asked;  // the question left with Esc
  } cases[] = {
      {false, "CTRL+R ESC CTRL+R SPACE", kOld},
      {false, "\"old1\" ENTER CTRL+R ESC CTRL+R SPACE", kNew},
      {false, "\"old1\" ENTER \"new\" ENTER CTRL+R ESC CTRL+R SPACE", kAgain},
      {false, "\"old1\" ENTER \"new\" CTRL+R ESC CTRL+R SPACE", kNew},  // typed, not entered
      {true, "CTRL+R ESC CTRL+R SPACE", kOld},
      {true, "\"old1\" ENTER CTRL+R ESC CTRL+R SPACE", kNew},
      {true, "\"old1\" ENTER \"new\" ENTER CTRL+R ESC CTRL+R SPACE", kAgain},
      // Esc at the second repetition after a wrong first one.
      {true, "\"old1\" ENTER \"new\" ENTER \"nex\" ENTER SPACE CTRL+R ESC CTRL+R SPACE", kAgain},
  };
  for (const Case& c : cases) {
    make_passwd({{"БУХГАЛТЕР", platform::hash_password("old1")}});
    const std::string file = fixture::file_bytes("passwd.dbf");
    seen.clear();
    type_keys(c.keys);
    if (c.own) {
      dstr verified = "none";
      EXPECT_EQ(change_user_password("БУХГАЛТЕР"_cp, verified), 1) << c.keys;
      EXPECT_EQ(verified, "none");
    } else {
      EXPECT_EQ(updpasw("", nullptr), 1);
    }
    EXPECT_EQ(fixture::file_bytes("passwd.dbf"), file) << c.keys;
    ASSERT_EQ(seen.size(), 2u) << c.keys;
    EXPECT_TRUE(dump_shows(row_of(seen[0], 11), c.asked)) << c.keys << "\n" << seen[0];
    EXPECT_TRUE(dump_shows(seen[1], "Пароль не изменился ! ")) << c.keys << "\n" << seen[1];
    EXPECT_FALSE(dump_shows(seen[1], "Неверно")) << c.keys;
    EXPECT_TRUE(dump_shows(row_of(seen[1], 23), "нажмите любую клавишу")) << c.keys;
    EXPECT_EQ(screen_dump(), before_);
  }
}

// ---- The check of a named user ----

TEST_F(Passwords, CheckOfANamedUser) {
  const std::string hash = platform::hash_password("secret");
  struct Case {
    const char* user;
    const char* keys;
    int result;
    int beeps;
  } cases[] = {
      {"бухгалтер", "\"secret\" ENTER", 0, 1},  // names compare ignoring case
      {"БУХГАЛТЕР", "\"x\" ENTER \"secret \" ENTER", 0, 2},
      {"БУХГАЛТЕР", "\"x\" ENTER \"y\" ENTER ESC", 1, 3},
      {"БУХГАЛТЕР", "\"secre\" ENTER \"secrets\" ENTER \"SECRET\" ENTER", 1, 3},
      {"КАССИР", "", 1, 0},    // no password stored
      {"ДИРЕКТОР", "", 1, 0},  // no such user
  };
  make_passwd({{"КАССИР", ""}, {"БУХГАЛТЕР", hash}});
  for (const Case& c : cases) {
    platform::clear_recorded_tones();
    type_keys(c.keys);
    dstr verified = "none";
    EXPECT_EQ(check_user_password(cp866::from_utf8(c.user), verified), c.result) << c.user << " / " << c.keys;
    EXPECT_EQ(verified, c.result == 0 ? hash : std::string("none"));
    EXPECT_EQ(static_cast<int>(platform::recorded_tones().size()), c.beeps) << c.keys;
    EXPECT_EQ(screen_dump(), before_);
  }

  type_keys("CTRL+R \"secret\" ENTER");
  dstr verified;
  EXPECT_EQ(check_user_password("БУХГАЛТЕР"_cp, verified), 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(cells(seen[0], 11, 22, 29), "│ Введите пароль :          │");
  EXPECT_EQ(row_of(seen[0], 3), std::string(80, '.')) << "the box is drawn over the screen";

  std::remove("passwd.dbf");
  EXPECT_EQ(check_user_password("БУХГАЛТЕР"_cp, verified), 1);
}

// ---- The change of a user's own password ----

TEST_F(Passwords, ChangeOfAUsersOwnPassword) {
  struct Case {
    const char* user;
    const char* keys;  // each message is looked at with CTRL+R before its key
    int result;
    std::vector<const char*> messages;
    const char* now;  // the user's password afterwards
  } cases[] = {
      {"БУХГАЛТЕР", "\"buh\" ENTER \"new\" ENTER \"new\" ENTER CTRL+R SPACE", 0, {"Новый пароль Ok ! "}, "new"},
      {"БУХГАЛТЕР", "\"bad\" ENTER CTRL+R SPACE", 1, {"Неверно ввели старый пароль !"}, "buh"},
      {"БУХГАЛТЕР", "\"buh\" ENTER \"new\" ENTER \"neq\" ENTER CTRL+R SPACE \"new\" ENTER CTRL+R SPACE", 0,
       {"Неверно ввели новый пароль !", "Новый пароль Ok ! "}, "new"},
      {"БУХГАЛТЕР", "\"buh\" ENTER \"new\" ENTER \"neq\" ENTER CTRL+R SPACE \"nex\" ENTER CTRL+R SPACE CTRL+R SPACE", 1,
       {"Неверно ввели новый пароль !", "Неверно ввели новый пароль !", "Пароль не изменился ! "}, "buh"},
      // A user with no password stored: any old entry passes.
      {"КАССИР", "ENTER \"kas\" ENTER \"kas\" ENTER CTRL+R SPACE", 0, {"Новый пароль Ok ! "}, "kas"},
      // Nothing is written for a user without a record.
      {"ДИРЕКТОР", "ENTER \"dir\" ENTER \"dir\" ENTER CTRL+R SPACE", 1, {"Пароль не изменился ! "}, nullptr},
  };
  for (const Case& c : cases) {
    make_passwd({{"КАССИР", ""}, {"БУХГАЛТЕР", platform::hash_password("buh")}, {"ДИРЕКТОР2", ""}});
    const std::vector<User> old = users_now();
    seen.clear();
    type_keys(c.keys);
    dstr verified = "none";
    EXPECT_EQ(change_user_password(cp866::from_utf8(c.user), verified), c.result) << c.keys;

    ASSERT_EQ(seen.size(), c.messages.size()) << c.keys;
    for (std::size_t k = 0; k < seen.size(); ++k) EXPECT_TRUE(dump_shows(seen[k], c.messages[k])) << c.keys << "\n" << seen[k];
    EXPECT_EQ(screen_dump(), before_);

    const std::vector<User> now = users_now();
    ASSERT_EQ(now.size(), old.size());
    for (std::size_t k = 0; k < now.size(); ++k) {
      const bool theirs = now[k].name == c.user;
      EXPECT_EQ(now[k].name, old[k].name);
      if (theirs && c.result == 0) {
        EXPECT_TRUE(platform::password_matches(c.now, now[k].hash)) << c.keys;
        EXPECT_EQ(verified, now[k].hash);
      } else {
        EXPECT_EQ(now[k].hash, old[k].hash) << c.keys << ": " << now[k].name;
      }
    }
    if (c.result != 0) {
      EXPECT_EQ(verified, "none");
    }
  }
}

}  // namespace
