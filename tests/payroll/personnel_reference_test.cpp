// The personnel reference of Ctrl+T over the kit's November 2026: the file
// Sprtn.s for numbers with and without a card and order rows, the form that
// asks for the number, and the table current before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/keyboard.h"
#include "forms/personnel_reference.h"
#include "platform/keyboard.h"
#include "table/ntx_nav.h"
#include "tests/payroll/timesheet_fixture.h"

namespace {

std::string file_text(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return cp866::to_utf8(s.str());
}

class PersonnelReference : public KitMonthTest {
 protected:
  static std::string reference(const char* number) {
    EXPECT_EQ(write_personnel_reference("Sprtn.s", number, "1126\\"), 0);
    return file_text("sprtn.s");  // DOS names: made in lower case
  }
};

TEST_F(PersonnelReference, NamesTheCardAbsencesSickLeavePaymentsAndOrderRows) {
  // Алексеев: ill and absent in November, fitter of order 02-1 who helped
  // order 01-1 for two days, with a bonus paid with portion 1.
  EXPECT_EQ(reference("1023 "),
            "Справка по таб.N 1023.\r\n"
            "\r\nСписочный состав Алексеев Р.В.       ."
            "\r\nБез.оплаты"
            "\r\nБольничные"
            "\r\nДоплаты/Переплаты"
            "\r\nГрупповые наряды :  011   02    16.00\r\n"
            "                    021   02    16.00\r\n"
            "                    "
            "\r\n--------------------------------------\r\n");
}

TEST_F(PersonnelReference, ANumberWithoutCardOrOrderRowsGetsTheWholeReference) {
  EXPECT_EQ(reference("9999 "),
            "Справка по таб.N 9999.\r\n"
            "\r\nСписочный состав нет в базе."
            "\r\nГрупповые наряды :  "
            "\r\n--------------------------------------\r\n");
  // A card of the offices: no absence, no order row but its own.
  EXPECT_EQ(reference("1003 "),
            "Справка по таб.N 1003.\r\n"
            "\r\nСписочный состав Никитина О.П.       ."
            "\r\nГрупповые наряды :  101   05         \r\n"
            "                    "
            "\r\n--------------------------------------\r\n");
}

// A month without absences yet and without the list of orders: their lines
// are left out, the rest is written.
TEST_F(PersonnelReference, AMissingTableWritesNoLine) {
  std::filesystem::remove("1126/boplat.dbf");
  std::filesystem::remove("1126/fsprav.dbf");
  EXPECT_EQ(reference("1023 "),
            "Справка по таб.N 1023.\r\n"
            "\r\nСписочный состав Алексеев Р.В.       ."
            "\r\nБольничные"
            "\r\nДоплаты/Переплаты"
            "\r\nГрупповые наряды :  "
            "\r\n--------------------------------------\r\n");
}

// The number as typed in the heading, zero-filled to its own width for the
// lookups: "7" of a four-character field is 0007.
TEST_F(PersonnelReference, ANumberIsLookedUpZeroFilledInItsOwnWidth) {
  // Tables of four-digit numbers in a month of their own.
  std::filesystem::create_directory("0707");
  fixture::write_dbf("0707/kart1.dbf", {{"Tab_n", 'N', 4, 0, ""}, {"Fio", 'C', 10, 0, ""}},
                     {{false, {"   7", cp866::from_utf8("Семь      ")}}});
  fixture::write_dbf("0707/doptab.dbf", {{"Tn", 'N', 4, 0, ""}}, {{false, {"   7"}}});
  EXPECT_EQ(write_personnel_reference("Sprtn.s", "7   ", "0707\\"), 0);
  EXPECT_EQ(file_text("sprtn.s"),
            "Справка по таб.N 7.\r\n"
            "\r\nСписочный состав Семь      ."
            "\r\nДоплаты/Переплаты"
            "\r\nГрупповые наряды :  "
            "\r\n--------------------------------------\r\n");
}

}  // namespace
