// The reference tables of the menu page "Справочники" browsed and edited
// through their forms in the main program, on a working directory made from
// the kit: a new trade, pages, a query, a deletion and the pack at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/keyboard.h"
#include "kit/builder/kit_build.h"
#include "payroll/quv_main.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"
#include "tests/support/ntx_validator.h"

namespace {

std::vector<std::string> g_shots;
void shot() { g_shots.push_back(test_console::screen_dump()); }

bool shows(std::size_t i, const std::string& text) {
  return i < g_shots.size() && g_shots[i].find(text) != std::string::npos;
}

// Screen row r of shot i.
std::string row_of(std::size_t i, int r) {
  if (i >= g_shots.size()) return "";
  std::size_t at = 0;
  for (int k = 0; k < r && at != std::string::npos; ++k) {
    at = g_shots[i].find('\n', at);
    if (at != std::string::npos) ++at;
  }
  return at == std::string::npos ? "" : g_shots[i].substr(at, g_shots[i].find('\n', at) - at);
}

const std::string first_row_text = "               ║ 18897 Стропальщик";

class ReferenceBrowse : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
    test_console::reset_console();
    g_shots.clear();
    set_hot_key_handler(kHotKeyPersonnel, shot);
  }
  void TearDown() override {
    platform::set_file_change_observer(nullptr);
    set_hot_key_handler(kHotKeyPersonnel, nullptr);
    test_console::reset_console();
    TempDirTest::TearDown();
  }
  int run(const std::string& keys) {
    std::string name = "quv";
    char* argv[] = {name.data(), nullptr};
    test_console::type_keys(keys);
    const int rc = quv_main(1, argv);
    EXPECT_EQ(platform::scripted_keys_left(), 0) << keys;
    return rc;
  }
};

TEST_F(ReferenceBrowse, TradesAddedPagedQueriedAndDeleted) {
  std::vector<std::string> while_changing;
  platform::set_file_change_observer([&](const char*) { while_changing.push_back(test_console::screen_dump()); });
  const int rc = run(
      "DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER "  // Справочники
      "ENTER "                                               // Профессии рабочих
      "F6 \"10001\" ENTER \"Аппаратчик\" F2 CTRL+T "         // 0: written, the next new record
      "UP CTRL+T ESC CTRL+T "                                // 1: the last record; 2: the menu page
      "ENTER PGDOWN CTRL+T "                                 // 3: the 18th code on top
      "PGDOWN CTRL+T "                                       // 4: the last block
      "F8 ENTER \"свар\" F8 CTRL+T "                         // 5: only the matches
      "F6 F9 RIGHT ENTER ESC CTRL+T "                        // 6: deleted, packed, back on the page
      "SHIFT+F10");
  EXPECT_EQ(rc, 0);
  ASSERT_EQ(g_shots.size(), 7u);

  EXPECT_TRUE(shows(0, "Ввод новой записи")) << g_shots[0];
  EXPECT_EQ(row_of(0, 23).substr(0, std::string("Записано !").size()), "Записано !");
  EXPECT_TRUE(shows(0, "║ 10001 Аппаратчик")) << g_shots[0];
  EXPECT_TRUE(shows(1, " Просмотр/Корректировка ")) << g_shots[1];
  EXPECT_TRUE(shows(1, "║ 19905 Электросварщик ручной сварки")) << g_shots[1];
  EXPECT_TRUE(shows(2, "│Профессии рабочих")) << g_shots[2];

  // A page of 18 rows moves by 17: the 18th code stands on the first row.
  EXPECT_TRUE(shows(3, "║ Код   Наименование")) << g_shots[3];
  EXPECT_TRUE(shows(3, "║ ───── ────────────────────────────────────────")) << g_shots[3];
  EXPECT_EQ(row_of(3, 4).substr(0, first_row_text.size()), first_row_text) << g_shots[3];
  EXPECT_TRUE(shows(4, "Это последний блок записей !!!")) << g_shots[4];
  EXPECT_TRUE(shows(5, "   Выполнение запроса   ")) << g_shots[5];
  EXPECT_TRUE(shows(5, "║ 19756 Электрогазосварщик")) << g_shots[5];
  EXPECT_TRUE(shows(5, "║ 19905 Электросварщик ручной сварки")) << g_shots[5];
  EXPECT_FALSE(shows(5, "Токарь")) << g_shots[5];
  EXPECT_TRUE(shows(6, "│Профессии рабочих")) << g_shots[6];

  bool pack_box = false;
  for (const std::string& s : while_changing) pack_box = pack_box || s.find("Минуточку...Упакуемся...") != std::string::npos;
  EXPECT_TRUE(pack_box);

  // The table: the new trade in, the deleted one packed away; the index in step.
  const fixture::Contents c = fixture::read_dbf("sprav/spraw39.dbf");
  ASSERT_EQ(c.records.size(), 25u);
  std::vector<std::string> codes;
  for (const fixture::Record& r : c.records) codes.push_back(r.values[0]);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "19756"), 0);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "10001"), 1);
  ntx_check::Expect e;
  e.records = 25;
  e.key_of = [&](std::int32_t n) { return c.records[static_cast<std::size_t>(n - 1)].values[0]; };
  const ntx_check::Report report = ntx_check::validate("sprav/spraw39.ntx", e);
  EXPECT_TRUE(report.ok()) << report.summary();
}

}  // namespace
