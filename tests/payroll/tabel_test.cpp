// The payroll sheet screen in the main program, over the kit's November 2026,
// driven by a key script that first builds the month's timesheet from the
// menu; SHOT keeps the screen and the tones since the last keeping.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "platform/speaker.h"
#include "tests/payroll/kit_program_fixture.h"
#include "tests/payroll/payroll_dir_test.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

using fixture::Record;

std::string card_value(const std::string& tab_n, const std::string& field);

struct Shot {
  test_console::KeptScreen screen;
  std::vector<platform::Tone> tones;
  std::string sm11;  // SM11 of the card 1003 as written by then
};
std::vector<Shot> g_shots;

void shot() {
  g_shots.push_back({test_console::screen_now(), platform::recorded_tones(), card_value("1003", "SM11")});
  platform::clear_recorded_tones();
}

using kit_screens::value;

// The stored entries of an employee: kind, sum, month.
std::vector<std::string> stored(const std::string& klus) {
  const fixture::Contents c = fixture::read_dbf("1126/list.dbf");
  std::vector<std::string> out;
  for (const Record& r : c.records)
    if (value(c, r, "Klus") == klus && !value(c, r, "Bo").empty())
      out.push_back(value(c, r, "Bo") + "," + value(c, r, "Sum") +
                    (value(c, r, "Zmes").empty() ? "" : "," + value(c, r, "Zmes")));
  return out;
}

std::string card_value(const std::string& tab_n, const std::string& field) {
  const fixture::Contents c = fixture::read_dbf("1126/kart1.dbf");
  for (const Record& r : c.records)
    if (value(c, r, "Tab_n") == tab_n) return value(c, r, field);
  return "?";
}

// The twenty listed accrual kinds of the sheet of 1002.
const char* const kTwenty[] = {"101", "102", "103", "130", "131", "205", "210", "211", "212", "213",
                               "224", "300", "390", "400", "495", "601", "605", "606", "607", "617"};

class SheetScreen : public KitProgramTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_shots.clear();
    start_in_kit(shot);
    platform::clear_recorded_tones();
    // Twenty accruals of 100.00 on the sheet of 1002.
    std::vector<Record> list;
    for (const char* kind : kTwenty) list.push_back(payroll_test::list_rec("00002", kind, "100.00"));
    fixture::write_dbf("1126/list.dbf", payroll_test::kListFields, list);
  }
};

// The timesheet built ("Пересоздать табель выходов", its browse left),
// then "Расчётный лист работника".
const std::string kToSheet = "DOWN ENTER DOWN ENTER ESC ESC DOWN ENTER ENTER ";

std::string text(std::size_t shot_no, int row, int col, int len) {
  return g_shots.at(shot_no).screen.text(row, col, len);
}
std::string row(std::size_t shot_no, int r) { return g_shots.at(shot_no).screen.row(r); }
std::string dump(std::size_t shot_no) { return g_shots.at(shot_no).screen.dump(); }

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST_F(SheetScreen, EntriesRecalculatedPagedPickedStoredAndLeft) {
  std::string keys = kToSheet +
      "SHOT "                                       // 0: the first card by Tab_n
      "\"130\" ENTER ENTER \"1000\" F2 SHOT "        // 1: kind 130 with 1000 recalculated
      "\"999\" ENTER SHOT "                         // 2: an unlisted kind
      "\"130\" ENTER ENTER \"500\" ENTER \"13\" ENTER SHOT "  // 3: month 13
      "F3 SHOT F3 DOWN ENTER SHOT "               // 4, 5: the kind picker, 102 chosen
      "PGDOWN SHOT "                                // 6: 1002 with twenty accruals
      "DOWN DOWN DOWN DOWN DOWN DOWN DOWN SHOT "    // 7: entries 8 to 20
      "DOWN SHOT "                                  // 8: no further
      "PGDOWN \"205\" ENTER ENTER \"3000\" F2 PGDOWN "  // 1003 stored, on to 1004
      "PGUP \"205\" ENTER ENTER \"3500\" F2 SHOT "   // 9: 1003 again, a second 205
      "ALT+F10 "                                      // left without storing
      "ENTER F4 SHOT ESC SHOT "                   // 10, 11: the card picker, Esc
      "F4 DOWN DOWN ENTER SHOT ";                   // 12: 1003 picked
  for (int i = 0; i < 28; ++i) keys += "PGDOWN ";
  keys += "SHOT SHIFT+F10 SHIFT+F10";               // 13: past the last card
  EXPECT_EQ(run(keys), 0);
  ASSERT_EQ(g_shots.size(), 14u);

  // The screen of the first card, with an empty sheet.
  // The titles centred (the field editor keeps its insert state right of them).
  EXPECT_EQ(text(0, 0, 0, 64), blanks(18) + "*****        З а р п л а т а           *****" + blanks(2)) << dump(0);
  EXPECT_EQ(row(0, 1), blanks(18) + "*****  Ввод/просмотр расчетного листа  *****" + blanks(18));
  EXPECT_EQ(text(0, 2, 0, 40), " Ноябрь  2026    10  1001  Белов Н.И.   ");
  EXPECT_EQ(text(0, 3, 0, 31), blanks(11) + " Н а ч и с л е н о :");
  EXPECT_EQ(text(0, 3, 0, 69), text(0, 3, 0, 51) + " У д е р ж а н о :");
  EXPECT_EQ(text(0, 5, 0, 80), blanks(14) + "Итого начисленo :" + blanks(20) + "Итого удержано :" + blanks(13));
  EXPECT_EQ(text(0, 6, 0, 32), blanks(14) + "На руки         :" + blanks(1));
  EXPECT_EQ(text(0, 21, 0, 80), blanks(21) + "* Вид * Дни *  Сумма   * Месяц *" + blanks(27));
  EXPECT_NE(row(0, 24).find("F3-справочник видов"), std::string::npos) << row(0, 24);
  EXPECT_NE(row(0, 24).find("SHIFT+F10-выход"), std::string::npos);
  EXPECT_EQ(g_shots[0].screen.attr(0, 18), 0x02);   // З/Ч
  EXPECT_EQ(g_shots[0].screen.attr(2, 1), 0x0E);    // Ж/Ч+
  EXPECT_EQ(g_shots[0].screen.attr(22, 23), 0x74);  // К/Б, the field being edited
  EXPECT_EQ(g_shots[0].screen.attr(22, 28), 0x70);  // Ч/Б
  ASSERT_GE(g_shots[0].tones.size(), 4u);
  const std::vector<platform::Tone>& t = g_shots[0].tones;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(t[t.size() - 4 + i].freq, i % 2 == 0 ? 100 : 300);
    EXPECT_EQ(t[t.size() - 4 + i].ms, 50);
  }

  // 130 of 1000: tax (1000 - 25) x 13 %, contributions, dues, medical code 1.
  EXPECT_EQ(row(1, 5), "   130 Премия                        1000.00    850 Налог на доходы       126.75") << dump(1);
  EXPECT_EQ(text(1, 6, 0, 80), blanks(48) + "851 Пенсионный взнос       10.00");
  EXPECT_EQ(text(1, 10, 0, 80), blanks(48) + "855 Медстрахование        300.00");
  EXPECT_EQ(row(1, 11), blanks(14) + "Итого начисленo :      1000.00       Итого удержано :       461.75");
  EXPECT_EQ(text(1, 12, 0, 44), blanks(14) + "На руки         :       538.25");
  EXPECT_EQ(text(1, 22, 0, 27), blanks(23) + "   " + blanks(1));

  EXPECT_EQ(text(2, 23, 0, 30), " Неверный вид оплат !!!" + blanks(7)) << dump(2);
  EXPECT_EQ(text(3, 23, 0, 50), " Неверное значение месяца доплат/переплат !!!" + blanks(5)) << dump(3);
  // Nothing was taken in: the sheet stands as after the first entry.
  EXPECT_EQ(row(3, 5), row(1, 5));
  EXPECT_EQ(row(3, 11), row(1, 11));

  EXPECT_EQ(text(4, 4, 21, 31), "┌─────────────────────────────┐") << dump(4);
  EXPECT_EQ(text(4, 5, 21, 11), "│101  Оклад");
  EXPECT_EQ(text(4, 20, 21, 31), "│235  Доплата по второй сетке ↓");
  EXPECT_EQ(text(4, 21, 21, 31), "└─────────────────────────────┘");
  // F3 in the picker only beeps; the chosen line's kind goes into the field.
  ASSERT_FALSE(g_shots[5].tones.empty());
  EXPECT_EQ(g_shots[5].tones[0].freq, 700);
  EXPECT_EQ(text(5, 22, 0, 26), blanks(23) + "102") << dump(5);
  EXPECT_EQ(text(5, 2, 0, 40), text(0, 2, 0, 40));

  // Twenty accruals: the first thirteen and the down arrows; seven rows
  // further entries 8 to 20 with the up arrows; one more changes nothing.
  EXPECT_EQ(text(6, 2, 0, 40), " Ноябрь  2026    10  1002  Морозова Е.Н.") << dump(6);
  EXPECT_EQ(text(6, 5, 0, 44), "   101 Оклад                          100.00");
  EXPECT_EQ(text(6, 17, 0, 13), "   390 Остато");
  EXPECT_EQ(text(6, 18, 0, 5), "   ↓↓");
  EXPECT_EQ(text(6, 4, 0, 5), blanks(5));
  EXPECT_EQ(text(7, 5, 0, 13), "   211 Отпуск") << dump(7);
  EXPECT_EQ(text(7, 17, 0, 13), "   617 Оплата");
  EXPECT_EQ(text(7, 4, 0, 5), "   ↑↑");
  EXPECT_EQ(text(7, 18, 0, 5), blanks(3) + "  ");
  EXPECT_EQ(text(7, 18, 0, 44), blanks(14) + "Итого начисленo :      2000.00");
  EXPECT_EQ(dump(8), dump(7));

  // 1003 shown again with its stored sheet and a second 205 typed.
  EXPECT_EQ(text(9, 2, 0, 40), " Ноябрь  2026    10  1003  Никитина О.П.") << dump(9);
  EXPECT_EQ(text(9, 5, 0, 44), "   205 Материальная помощ            3000.00");
  EXPECT_EQ(text(9, 6, 0, 44), "   205 Материальная помощ            3500.00");
  // The recalculation gave the card the whole allowance; Alt+F10 gave the
  // stored sheet's part back.
  EXPECT_EQ(g_shots[9].sm11, "4000.00");

  // The card picker over Zex+Tab_n+Fio from the shown card; Esc keeps it.
  EXPECT_EQ(text(10, 6, 0, 33), "    │10   1001 Белов Н.И.        ") << dump(10);
  EXPECT_EQ(text(11, 2, 0, 40), " Ноябрь  2026    10  1001  Белов Н.И.   ") << dump(11);
  EXPECT_EQ(text(11, 5, 0, 44), "   130 Премия                        1000.00");
  EXPECT_EQ(text(12, 2, 0, 40), " Ноябрь  2026    10  1003  Никитина О.П.") << dump(12);
  EXPECT_EQ(text(12, 5, 0, 44), "   205 Материальная помощ            3000.00");

  EXPECT_EQ(text(13, 2, 0, 40), " Ноябрь  2026    04  1044  Белова А.П.  ") << dump(13);
  EXPECT_EQ(text(13, 23, 0, 30), "Это последняя запись  !" + blanks(7));

  // Stored: 1001 on leaving by PgDn, 1003 by its first PgDn and not by
  // Alt+F10; the card keeps the allowance part of the stored sheet.
  EXPECT_EQ(stored("00001"), (std::vector<std::string>{"130,1000.00", "850,126.75", "851,10.00", "852,5.00",
                                                       "853,10.00", "854,10.00", "855,300.00"}));
  EXPECT_EQ(stored("00003"), (std::vector<std::string>{"205,3000.00"}));
  EXPECT_EQ(card_value("1003", "SM11"), "3000.00");
  EXPECT_EQ(card_value("1001", "SM11"), "");
  EXPECT_EQ(stored("00002").size(), 20u);  // recalculated, unchanged: not stored
}

TEST_F(SheetScreen, TypedEntriesRemoveAreRefusedAndKeepTheirKind) {
  EXPECT_EQ(run(kToSheet + "PGDOWN SHOT "                      // 0: 1002, twenty accruals
                "\"101\" F2 SHOT "                            // 1: 101 without a sum
                "F2 SHOT "                                    // 2: an empty line
                "\"0\" ENTER ENTER \"50\" F2 SHOT "           // 3: kind 0 with a sum
                "\"-5\" ENTER SHOT "                          // 4: a negative kind
                "\"850\" ENTER ENTER \"0\" F2 "                  // the tax removed (the sum 50 kept
                                                                // from the refusals replaced by 0)
                "\"850\" ENTER ENTER \"5\" F2 SHOT "          // 5: and typed
                "\"130\" ENTER ENTER \"200\" ENTER \"10\" ENTER SHOT "  // 6: a bonus of October
                "ALT+1 SHOT ENTER ENTER SHOT "              // 7, 8: the dates of hire and dismissal
                "ALT+F10 SHIFT+F10"),
            0);
  ASSERT_EQ(g_shots.size(), 9u);
  EXPECT_EQ(text(0, 5, 0, 13), "   101 Оклад ") << dump(0);
  // The first entry of kind 101 is removed; the line is blank again.
  EXPECT_EQ(text(1, 5, 0, 13), "   102 Поврем") << dump(1);
  EXPECT_EQ(text(1, 18, 0, 44), blanks(3) + "↓↓" + blanks(9) + "Итого начисленo :      1900.00");
  EXPECT_EQ(text(1, 22, 23, 26), blanks(26));
  // An empty line adds nothing.
  EXPECT_EQ(text(2, 5, 0, 80), text(1, 5, 0, 80)) << dump(2);
  EXPECT_EQ(text(2, 18, 0, 80), text(1, 18, 0, 80));
  EXPECT_EQ(text(3, 23, 0, 30), " Неверный вид оплат !!!" + blanks(7)) << dump(3);
  EXPECT_EQ(text(4, 23, 0, 30), " Неверный вид оплат !!!" + blanks(7)) << dump(4);
  EXPECT_EQ(text(4, 18, 0, 80), text(1, 18, 0, 80));
  // The typed tax stays as typed through the recalculations.
  EXPECT_EQ(text(5, 5, 45, 35), "   850 Налог на доходы         5.00") << dump(5);
  EXPECT_EQ(text(5, 6, 45, 35), "   851 Пенсионный взнос       10.00");
  // An accrual typed with a month shows it and corrects that month: on
  // October's stored pay above 30000, 200 more gives unemployment 1.00,
  // social insurance 2.00, pension 2 % 4.00 and tax (200 - 7) x 13 %.
  EXPECT_EQ(text(6, 8, 0, 44), "10 130 Премия                         200.00") << dump(6);
  EXPECT_EQ(text(6, 5, 45, 35), "   850 Налог на доходы         5.00");
  EXPECT_EQ(text(6, 6, 45, 35), "10 850 Налог на доходы        25.09");
  EXPECT_EQ(text(6, 8, 45, 35), "10 851 Пенсионный взнос        4.00");
  EXPECT_EQ(text(6, 10, 45, 35), "10 852 Взнос в фонд заня       1.00") << dump(6);
  // Alt+1: the dialog of the card's dates over the sheet, gone after both.
  EXPECT_EQ(text(7, 12, 21, 27), "Дата приема     :  15/04/16") << dump(7);
  EXPECT_EQ(text(7, 13, 21, 18), "Дата увольнения : ");
  EXPECT_EQ(dump(8), dump(6)) << dump(8);
}

}  // namespace
