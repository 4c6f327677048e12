// The portions of extra payments and the signature lists, run through the
// work-order program's menu on a working directory made from the kit
// (November 2026: portion 01 with three fitters' bonuses, portion 02 with a
// material aid, the list "gotsym" signed by records 1, 2 and 3 of s_fio).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "kit/builder/kit_build.h"
#include "orders/orders_main.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "table/dbf.h"
#include "tests/orders/orders_menu_fixture.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

std::string rtrimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

// The lines of a text file written in DOS text mode, CR LF taken off.
std::vector<std::string> file_lines(const std::string& path) {
  const std::string bytes = fixture::file_bytes(path);
  std::vector<std::string> lines;
  std::string line;
  for (const char c : bytes) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

class Portions : public OrdersMenuTest {
 protected:
  // The menu line `line` (1 the first) opened, the keys, then out of the
  // program from the menu.
  void run_menu(int line, const std::string& keys) {
    char name[] = "orders";
    char* argv[] = {name, nullptr};
    std::string script;
    for (int i = 1; i < line; ++i) script += "DOWN ";
    script += "ENTER " + keys + " SHIFT+F10";
    test_console::type_keys(script);
    EXPECT_EQ(orders_menu(1, argv), 0);
    EXPECT_EQ(platform::scripted_keys_left(), 0) << script;
  }
  // The live records of a table: field name -> trimmed value, in UTF-8.
  static std::vector<std::vector<std::string>> rows(const std::string& path, const std::vector<std::string>& fields) {
    const fixture::Contents c = fixture::read_dbf(path);
    std::vector<std::vector<std::string>> out;
    for (const fixture::Record& r : c.records) {
      if (r.deleted) continue;
      std::vector<std::string> row;
      for (const std::string& f : fields) {
        std::size_t i = 0;
        while (i < c.fields.size() && c.fields[i].name != f) ++i;
        row.push_back(i < c.fields.size() ? cp866::to_utf8(trimmed(r.values[i])) : "?");
      }
      out.push_back(row);
    }
    return out;
  }
  static int deleted_count(const std::string& path) {
    int n = 0;
    for (const fixture::Record& r : fixture::read_dbf(path).records) n += r.deleted ? 1 : 0;
    return n;
  }
};

constexpr int kPortions = 4;
constexpr int kSignatureLists = 6;

// The statement of portion 01 with a row added for Егоров: the two heading
// lines (zg3 is blank), the rows, the total and the three signatures.
const std::vector<std::string> kStatement = {
    "",
    "",
    "ВЕДОМОСТЬ N 1 доплат за ноябрь 2026 г.",
    "Премия за освоение нового оборудования, сборочный цех",
    "----- --------------------  ---- --------- --------------------",
    "Таб.N       Ф.И.О.          В/оп   Сумма      Примечание ",
    "----- --------------------  ---- --------- --------------------",
    " 1021 Новиков В.П.          130   2500.00 ",
    " 1023 Алексеев Р.В.         130   2000.00 ",
    " 1025 Семёнов А.В.          130   1500.00 ",
    " 1026 Егоров Д.М.           130    300.00 ",
    "----- --------------------  ---- --------- --------------------",
    " И т о г о :                      6300.00",
    "",
    "",
    " Начальник цеха                              Громов В.С.                   ",
    "",
    " Главный бухгалтер                           Морозова Е.Н.                 ",
    "",
    " Экономист по труду                          Лебедева И.А.                 ",
    "",
    "",
    "",
    "",
    ""};

TEST_F(Portions, ANewRowGetsTheCardAndThePortionAndTheStatementSignsIt) {
  // Portion 01's rows, a new row by personnel number, then F7 and F10 in the
  // headings dialog.
  run_menu(kPortions, "F10 F6 \"1026\" ENTER \"130\" ENTER \"300\" ENTER DOWN F7 F10 ESC ESC ESC");
  const auto& shots = test_console::screens_at_keys();
  ASSERT_GE(shots.size(), 8u);
  const test_console::KeptScreen& first = shots[5];  // the rows, before F6
  EXPECT_EQ(trimmed(first.text(3, 3, 60)), "Порция  01  Премия за освоение нового оборудования") << first.dump();
  EXPECT_EQ(trimmed(first.text(4, 3, 40)), "Итого по порции      6000.00") << first.dump();
  EXPECT_EQ(trimmed(first.row(8)), "║  1021 Новиков В.П.         130       2500.00                               ║");
  const test_console::KeptScreen& added = shots[shots.size() - 6];  // after the new row, before F7
  EXPECT_EQ(trimmed(added.text(4, 3, 40)), "Итого по порции      6300.00") << added.dump();

  const auto doptab = rows("1126/doptab.dbf", {"Tn", "Fio", "Klus", "Vo", "Sum", "Porz"});
  ASSERT_EQ(doptab.size(), 11u);
  EXPECT_EQ(doptab.back(), (std::vector<std::string>{"1026", "Егоров Д.М.", "00026", "130", "300.00", "01"}));

  // Compared without trailing blanks: the signatures keep the widths of
  // s_fio's fields.
  std::vector<std::string> got;
  for (const std::string& line : file_lines("porz.prn")) got.push_back(cp866::to_utf8(rtrimmed(line)));
  std::vector<std::string> want;
  for (const std::string& line : kStatement) want.push_back(rtrimmed(line));
  EXPECT_EQ(got, want);
}

TEST_F(Portions, APortionNumberedSevenCarriesItInTwoDigits) {
  run_menu(kPortions, "F6 \"7\" ENTER \"Премия к празднику\" F10 F6 \"1021\" ENTER \"205\" ENTER \"150\" ENTER DOWN ESC ESC");
  const auto& shots = test_console::screens_at_keys();
  const test_console::KeptScreen& portion = shots[shots.size() - 3];  // the rows after the new row, before the Esc's
  EXPECT_EQ(trimmed(portion.text(3, 3, 60)), "Порция  07  Премия к празднику") << portion.dump();
  EXPECT_EQ(trimmed(portion.text(4, 3, 40)), "Итого по порции       150.00") << portion.dump();
  const auto snomp = rows("1126/snomp.dbf", {"Porz", "Name"});
  ASSERT_EQ(snomp.size(), 3u);
  EXPECT_EQ(snomp.back(), (std::vector<std::string>{"7", "Премия к празднику"}));
  const auto doptab = rows("1126/doptab.dbf", {"Tn", "Porz", "Sum"});
  ASSERT_EQ(doptab.size(), 11u);
  EXPECT_EQ(doptab.back(), (std::vector<std::string>{"1021", "07", "150.00"}));
}

TEST_F(Portions, F9DeletesThePortionWithItsRowsOnlyAndAPortionZeroDeletesNoRow) {
  struct Case {
    int porz;               // the number of the second portion
    std::size_t doptab;     // rows left in doptab
  };
  // Portion 02 has one row; a portion 03 has none; a portion 0 names the rows
  // outside portions, which stay.
  for (const Case& c : {Case{2, 9}, Case{3, 10}, Case{0, 10}}) {
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", "."), 0);
    Dbfuse("1126\\snomp", nullptr, nullptr, 0);
    Dbfgoto(2);
    Putfld("Porz", 0, std::to_string(c.porz));
    Dbfwrite();
    Dbf_closeall();
    run_menu(kPortions, "DOWN F9 RIGHT ENTER ESC");
    const auto doptab = rows("1126/doptab.dbf", {"Tn", "Porz"});
    EXPECT_EQ(doptab.size(), c.doptab) << c.porz;
    EXPECT_EQ(deleted_count("1126/doptab.dbf"), 0) << c.porz;  // packed
    if (c.porz == 2) {
      for (const auto& r : doptab) EXPECT_NE(r[1], "2");
    }
    const auto snomp = rows("1126/snomp.dbf", {"Porz"});
    EXPECT_EQ(snomp, (std::vector<std::vector<std::string>>{{"1"}})) << c.porz;
  }
}

TEST_F(Portions, F9AnsweredNoKeepsThePortionAndItsRows) {
  run_menu(kPortions, "DOWN F9 ENTER ESC");
  const auto& shots = test_console::screens_at_keys();
  const test_console::KeptScreen& asked = shots[shots.size() - 3];  // before the Enter on "Нет"
  bool question = false, buttons = false;
  for (int r = 0; r < 25; ++r) {
    question = question || asked.row(r).find("Вы действительно хотите удалить порцию ?") != std::string::npos;
    buttons = buttons || (asked.row(r).find("Нет") != std::string::npos && asked.row(r).find("Да") != std::string::npos);
  }
  EXPECT_TRUE(question && buttons) << asked.dump();
  EXPECT_EQ(rows("1126/snomp.dbf", {"Porz"}).size(), 2u);
  EXPECT_EQ(rows("1126/doptab.dbf", {"Porz"}).size(), 10u);
}

TEST_F(Portions, SignatoriesAreRemovedByEnterAndEmptiedByF9) {
  struct Case {
    std::string keys;
    std::string spisok;
  };
  for (const Case& c : {Case{"F3 ENTER ESC", "2,3,"}, Case{"F3 F9 ESC", ""}, Case{"F3 DOWN DOWN DOWN ENTER ESC", "1,2,3,4,"}}) {
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", "."), 0);
    run_menu(kSignatureLists, c.keys + " ESC");
    EXPECT_EQ(rows("sprav/s_wyxfio.dbf", {"Namef", "Spisok"}),
              (std::vector<std::vector<std::string>>{{"gotsym", c.spisok}, {"tabel", "2,3,"}}))
        << c.keys << " (the timesheet's list stays)";
  }
  // The editor's screen: the list's name, the chosen ones framed, the hint.
  const auto& shots = test_console::screens_at_keys();
  const test_console::KeptScreen& editor = shots[shots.size() - 4];  // before the Enter on Директор
  EXPECT_EQ(trimmed(editor.row(1)), "**** gotsym ****") << editor.dump();
  EXPECT_EQ(trimmed(editor.text(4, 11, 61)), "Начальник цеха                           Громов В.С.") << editor.dump();
  EXPECT_EQ(editor.text(3, 10, 1), "┌");
  EXPECT_NE(editor.row(24).find("ENTER-выбор"), std::string::npos) << editor.dump();
}

TEST_F(Portions, WithoutTheListGotsymTheStatementHasNoSignatures) {
  Dbfuse("sprav\\s_wyxfio", nullptr, nullptr, 0);
  Putfld("Namef", 0, "others");
  Dbfwrite();
  Dbf_closeall();
  run_menu(kPortions, "DOWN F10 F7 ESC ESC ESC ESC");
  const std::vector<std::string> lines = file_lines("porz.prn");
  ASSERT_GE(lines.size(), 10u);
  // Three headings (zg3 of portion 02 is set), the row, the total, then only
  // the blank lines around where the signatures stand.
  EXPECT_EQ(cp866::to_utf8(rtrimmed(lines[4])), "по приказу директора N 214 от 16.11.2026");
  EXPECT_EQ(cp866::to_utf8(lines[8]), " 1026 Егоров Д.М.           205   3000.00 ");
  EXPECT_EQ(cp866::to_utf8(lines[10]), " И т о г о :                      3000.00");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 11, lines.end()), std::vector<std::string>(6, ""));
}

}  // namespace
