// The built programs on a pseudo-terminal in a working directory made from
// the kit: "Бригадные наряды" of the main program starts `orders` on the
// period of `grafru`; Shift+F10 leaves it for the main program, back on its
// top page and period; a second program in the directory is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kit/builder/kit_build.h"
#include "platform/dos_files.h"
#include "tests/support/dbf_fixture.h"
#include "tests/support/program_on_pty.h"

namespace fs = std::filesystem;
using test_pty::count_of;
using test_pty::ProgramOnPty;

namespace {

const std::string kShiftF10 = "\x1b[21;2~";
const std::string kDown = "\x1b[B";
const std::string kMainMark = "Изменить дату - F3";             // the main program's period box
const std::string kOrdersMark = "Формирование списка нарядов";  // the first line of orders' menu

class OrdersOnTerminal : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    work = fs::path(dir_) / "work";
    bin = fs::path(dir_) / "bin";
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", work.string()), 0);
    fs::create_directories(bin);
    fs::copy_file(QUV_MAIN_PROGRAM, bin / "quv");
    fs::copy_file(QUV_PROGRAM, bin / "orders");
    // October opened before November; the main program works on October.
    const std::vector<fixture::FieldSpec> period = {{"Mes", 'C', 2, 0, ""}, {"God", 'C', 4, 0, ""}};
    fixture::write_dbf((work / "grafr.dbf").string(), period, {{false, {"10", "2026"}}, {false, {"11", "2026"}}});
    fixture::write_dbf((work / "grafru.dbf").string(), period, {{false, {"10", "2026"}}});
  }
  fs::path work, bin;
};

TEST_F(OrdersOnTerminal, StartsFromTheMainMenuOnItsPeriodAndGoesBack) {
  ProgramOnPty quv((bin / "quv").string(), work.string());
  ASSERT_GT(quv.pid, 0);
  ASSERT_TRUE(quv.read_until(kMainMark)) << quv.out;
  // Line 7 of the top page: "Бригадные наряды".
  std::string keys;
  for (int i = 0; i < 6; ++i) keys += kDown;
  quv.type(keys + "\r");
  ASSERT_TRUE(quv.read_until(kOrdersMark)) << quv.out;
  const std::size_t orders_start = quv.out.rfind("Обработка информации за");
  ASSERT_NE(orders_start, std::string::npos);
  const std::string orders_screen = quv.out.substr(orders_start);
  EXPECT_NE(orders_screen.find("Октябрь месяц 2026 года"), std::string::npos) << orders_screen;
  EXPECT_EQ(orders_screen.find(kMainMark), std::string::npos);  // no F3 change here

  quv.type(kShiftF10);
  ASSERT_TRUE(quv.read_until(kMainMark, 2)) << quv.out;
  ASSERT_TRUE(quv.read_until("Кадры и графики работы", 2)) << quv.out;
  const std::string back = quv.out.substr(quv.out.rfind("Обработка информации за"));
  EXPECT_NE(back.find("Октябрь месяц 2026 года"), std::string::npos) << back;
  quv.type(kShiftF10);
  quv.read_until("");
  EXPECT_EQ(quv.wait(), 0) << quv.out;
}

TEST_F(OrdersOnTerminal, RefusesADirectoryThatAnotherProgramHolds) {
  ASSERT_EQ(platform::lock_working_directory(work.string()), 0);
  const std::string before = fixture::file_bytes((work / "grafru.dbf").string());
  ProgramOnPty orders((bin / "orders").string(), work.string());
  ASSERT_GT(orders.pid, 0);
  orders.read_until("");
  EXPECT_EQ(orders.wait(), 1);
  EXPECT_NE(orders.out.find("orders: в этом рабочем каталоге уже работает другая программа"), std::string::npos)
      << orders.out;
  EXPECT_EQ(fixture::file_bytes((work / "grafru.dbf").string()), before);
}

}  // namespace
