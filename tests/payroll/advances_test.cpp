// Advances: every card's advance computed by F5 of the advances form, and
// the payment statement avans.prn byte for byte.
#include "payroll/advances.h"

#include <filesystem>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "platform/dos_files.h"
#include "platform/speaker.h"
#include "table/dbf.h"
#include "tests/payroll/payroll_dir_test.h"
#include "tests/support/console_for_tests.h"

namespace {

using payroll_test::dos_text;
using fixture::FieldSpec;
using fixture::Record;

// The paths are relative, so this must run once the base fixture's SetUp is done. Making
// sprav/1126 makes sprav too, where the schedules and the grid are written.
void make_dirs() {
  std::filesystem::create_directories("1126");
  std::filesystem::create_directories("sprav/1126");
}

// The month's s_iud with the advance parameters.
void write_iud(const std::string& pavans = "40.00", const std::string& kavans = "1.00",
               const std::string& rav = "40.00", const std::string& rkv = "1.00") {
  // One record holds two pairs of percent and coefficient: Pavans with Kavans for a salary, Rav
  // with Rkv for a grid rate. By default both are 40 % times 1, so a salary of 500 gives 200.
  fixture::write_dbf("sprav/1126/s_iud.dbf",
                     {{"Iab", 'N', 3, 0, ""},
                      {"Pavans", 'N', 6, 2, ""},
                      {"Kavans", 'N', 6, 2, ""},
                      {"Rav", 'N', 6, 2, ""},
                      {"Rkv", 'N', 6, 2, ""}},
                     {{false, {"800", num(pavans, 6), num(kavans, 6), num(rav, 6), num(rkv, 6)}}});
}

// Schedule 1 of November 2026 with 168 hours (and of October with 100, which
// a key without the month would find first).
void write_grafik() {
  // The October record has the same Ngraf and stands first. If it were taken, card 5 of the F5
  // test would get 1.25 × 100 × 40 / 100 = 50 instead of 84.
  fixture::write_dbf("sprav/grafik.dbf",
                     {{"God", 'C', 4, 0, ""}, {"Mes", 'C', 2, 0, ""}, {"Ngraf", 'N', 2, 0, ""}, {"Sasy", 'N', 6, 2, ""}},
                     {{false, {"2026", "10", " 1", "100.00"}}, {false, {"2026", "11", " 1", "168.00"}}});
}

// Grid row 157: grade n has the rate n × 0.25 + 0.50 (grade 3: 1.25).
void write_sprtar() {
  // Fields and values grow in step, Chifr first and then T1 to T9. There is no column for grade 0
  // or 10, which cards 6 and 7 of the F5 test rely on.
  std::vector<FieldSpec> fields = {{"Chifr", 'N', 4, 0, ""}};
  Record row{false, {" 157"}};
  for (int n = 1; n <= 9; ++n) {
    fields.push_back({"T" + std::to_string(n), 'N', 8, 2, ""});
    // Whole hundredths keep the text exact: grade 3 gives 125, written 1.25. Grade 2 gives 100,
    // whose remainder 0 must be filled to two digits to read 1.00.
    const int hundredths = n * 25 + 50;
    row.values.push_back(num(std::to_string(hundredths / 100) + "." + itosr(hundredths % 100, 2, '0'), 8));
  }
  fixture::write_dbf("sprav/sprtar.dbf", fields, {row});
}

// Records are matched to these fields by position, and the tests read Ngraf, Ravans and Savans
// back as values 6, 7 and 8. A change of order here must be carried into write_cards,
// write_statement_cards and those indices.
const std::vector<FieldSpec> kCardFields = {
    {"Tab_n", 'N', 5, 0, ""},  {"Zex", 'C', 3, 0, ""},   {"Fio", 'C', 20, 0, ""},
    {"Oklad", 'N', 10, 2, ""}, {"Setka", 'N', 4, 0, ""}, {"Rz", 'N', 2, 0, ""},
    {"Ngraf", 'N', 2, 0, ""},  {"Ravans", 'N', 10, 2, ""}, {"Savans", 'N', 10, 2, ""}};

// Amounts are text so that a card can hold a blank field, which differs from a zero. Cards are
// written as bare lists in this member order; the members from ravans on have defaults, so a list
// may stop after ngraf.
struct Card {
  std::string tab_n, oklad, setka, rz, ngraf, ravans = "", savans = "", fio = "Иванов И.И.", zex = "01";
};

void write_cards(const std::vector<Card>& cards) {
  std::vector<Record> records;
  for (const Card& c : cards)
    records.push_back({false,
                       {num(c.tab_n, 5), c.zex, cp866::from_utf8(c.fio), num(c.oklad, 10), num(c.setka, 4),
                        num(c.rz, 2), num(c.ngraf, 2), num(c.ravans, 10), num(c.savans, 10)}});
  fixture::write_dbf("1126/kart1.dbf", kCardFields, records);
}

class Advances : public PayrollDirTest {
 protected:
  // The base fixture goes first because make_dirs writes below the current directory. The suffix
  // agrees with kart1, the card table the tests write.
  void SetUp() override {
    PayrollDirTest::SetUp();
    make_dirs();
    kart_suffix = "1";
  }
};

TEST_F(Advances, PayableAmountIsCutToTensWithFiveForARestOfFive) {
  const struct {
    const char* computed;
    const char* payable;
  } cases[] = {{"200", "200"}, {"237.4", "235"}, {"233.9", "230"}, {"4.99", ""},  {"5", "5"},
               {"84", "80"},   {"245", "245"},   {"249.99", "245"}, {"250", "250"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(avans_payable(c.computed), c.payable) << c.computed;
}

TEST_F(Advances, F5ComputesEveryCardFromSalaryOrGridAndComesBackToTheCard) {
  write_iud();
  write_grafik();
  write_sprtar();
  // Each card is one case. Cards 4, 6 and 10 carry old amounts, so the test also shows that a
  // recalculation blanks what no longer applies instead of leaving it.
  write_cards({
      {"1", "500", "", "", ""},
      {"2", "593.50", "", "", ""},
      {"3", "584.75", "", "", ""},
      {"4", "12.47", "", "", "", "9.00", "5.00"},  // 4.988: rounded 4.99, nothing to pay
      {"5", "", "157", "3", "1"},                   // 1.25 × 168 × 40 / 100
      {"6", "", "157", "0", "1", "50.00", "50.00"},  // no grade 0
      {"7", "", "157", "10", "1"},                  // no grade 10
      {"8", "", "157", "3", "7"},                   // no schedule 7 in the month
      {"9", "", "999", "3", "1"},                   // no grid row 999
      {"10", "", "", "", "", "70.00", "70.00"},     // neither salary nor grid
  });
  Dbfuse("1126\\kart1", nullptr, nullptr, 0);
  // Record 3 is neither the first nor the last, so a recalculation that left the table at either
  // end would fail the check after it.
  Dbfgoto(3);
  avans_recalc();
  EXPECT_EQ(Dbfrecno(), 3);
  EXPECT_EQ(test_console::screen_row(23), std::string(80, ' '));
  Dbf_closeall();

  const fixture::Contents kart = fixture::read_dbf("1126/kart1.dbf");
  // In card order; num turns a blank into ten spaces, the way an empty field is stored. Card 4 has
  // a computed advance but a blank payable one, since 4.99 is under 5.
  const struct {
    const char* ravans;
    const char* savans;
  } expected[] = {{"200.00", "200.00"}, {"237.40", "235.00"}, {"233.90", "230.00"}, {"4.99", ""},
                  {"84.00", "80.00"},   {"", ""},             {"", ""},             {"", ""},
                  {"", ""},             {"", ""}};
  // Must stop the test on a mismatch, because the loop indexes expected by record number.
  ASSERT_EQ(kart.records.size(), std::size(expected));
  for (std::size_t i = 0; i < kart.records.size(); ++i) {
    EXPECT_EQ(kart.records[i].values[7], num(expected[i].ravans, 10)) << "card " << i + 1;
    EXPECT_EQ(kart.records[i].values[8], num(expected[i].savans, 10)) << "card " << i + 1;
  }
  // The schedule number of a grid card is written zero-filled.
  EXPECT_EQ(kart.records[4].values[6], "01");
  // The number is rewritten even for card 8, whose schedule is not found and whose advance stays
  // blank.
  EXPECT_EQ(kart.records[7].values[6], "07");
  // A salaried card keeps its schedule number as it was.
  EXPECT_EQ(kart.records[0].values[6], "  ");
}

// The two pairs differ so that mixing them up shows: with the grid's pair the salary of 1000 would
// give 500, not 250. The grid base is 1.25 × 168 = 210, and 105 is already a multiple of 5, so
// both amounts agree.
TEST_F(Advances, CoefficientsOfTheMonthApply) {
  write_iud("50.00", "0.50", "25.00", "2.00");
  write_grafik();
  write_sprtar();
  write_cards({{"1", "1000", "", "", ""}, {"2", "", "157", "3", "1"}});
  Dbfuse("1126\\kart1", nullptr, nullptr, 0);
  avans_recalc();
  Dbf_closeall();
  const fixture::Contents kart = fixture::read_dbf("1126/kart1.dbf");
  EXPECT_EQ(kart.records[0].values[7], num("250.00", 10));  // 1000 × 50 / 100 × 0.5
  EXPECT_EQ(kart.records[1].values[7], num("105.00", 10));  // 210 × 25 / 100 × 2
  EXPECT_EQ(kart.records[1].values[8], num("105.00", 10));
}

}  // namespace

namespace {

// The statement's cards: Tab_n, Zex, Fio and Savans.
void write_statement_cards(const std::vector<std::vector<std::string>>& rows) {
  // The five blanks fill Oklad to Ravans, so the printed amount can come from Savans alone. This
  // replaces the same kart1 file that write_cards makes.
  std::vector<Record> records;
  for (const auto& r : rows)
    records.push_back({false, {num(r[0], 5), r[1], cp866::from_utf8(r[2]), "", "", "", "", "", num(r[3], 10)}});
  fixture::write_dbf("1126/kart1.dbf", kCardFields, records);
}


const std::string kEsc = "\x1b";
const std::string kTitle = "      Платежная ведомость на аванс за  Ноябрь месяц  2026 года.";

// Starts with a line break and ends without one, because every line after it brings its own. The
// page number takes two columns: 1 is printed as " 1".
std::string page_head(int page) {
  return "\n     " + kTitle + "\n\n                                                             Страница " +
         (page < 10 ? " " : "") + std::to_string(page) +
         "\n     ────┬─────┬───────┬─────────────────────┬─────────────┬───────────────"
         "\n       N │ Цех │Табель-│  Фамилия,  Имя,     │   Сумма     │   Подпись "
         "\n      п/п│     │ ный N │     Отчество        │  к выдаче   │ "
         "\n     ────┼─────┼───────┼─────────────────────┼─────────────┼───────────────";
}

// Built from kEsc at start-up in order of definition, so kEsc must stay above it. It differs
// slightly from the string that opens the cover, so the two cannot be shared.
const std::string kSetUp = kEsc + "(27001" + kEsc + "(s0p10.00hs0B" + kEsc + "&l5Z" + kEsc + "&l8d4099T";
const std::string k32(32, ' ');

// The cover page after the figures and the words of the total.
std::string cover(const std::string& whole, const std::string& kop, const std::string& words) {
  // The words go in as printed, trailing space included, since the closing bracket follows them
  // directly. An empty statement passes a blank whole part but still "00" for kop.
  return kEsc + "(27001" + kEsc + "(s0p10.00h10s0B" + kEsc + "&l5Z" + kEsc + "&l6d4099T" + "\n" + "     " + kEsc +
         "(s0p12HВ кассу для оплаты в срок" + "\n\n\n" + k32 +
         "с _____________________ по ____________________ 20     г." + "\n\n" + k32 + "в сумме " + whole +
         " грн. " + kop + " коп." + "\n" + k32 + "(" + words + ")" + kEsc + "(s0p10H\n\n\n" + k32 +
         "Начальник      " + "\n\n\n" + k32 + "Гл.бухгалтер" + "\n\n\n\n\n\n\n\n" + kEsc +
         "(s0p6hs3B           Платежная ведомость N " + kEsc + "(s0p10hs0B" + "_______\n\n\n                        " +
         "н а   в ы д а ч у   а в а н с а " + "\n\n    " + kEsc + "(27001" + kEsc + "(s0p17.00h10s0b4099Tпо " + kEsc +
         "(27001" + kEsc + "(s0p10.00h10s0b4099T" + "____________________Завод \"Прогресс\"____________________" +
         "\n                   за   "+std::string(6, ' ')+" Ноябрь"+std::string(7, ' ')+"  2026 года." +
         "\n\n\n     По настоящей платежной ведомости выплачено гривень ___________________" +
         "\n\n     _______________________________________________________грн.______коп." +
         "\n\n\n     Депонировано гривень _________________________________________________" +
         "\n\n     _______________________________________________________грн.______коп." + "\n" + kEsc +
         "(s0p10" + "\n\n\n\n               Кассир  _____________________________________" +
         "\n\n\n               Проверил бухгалтер __________________________ 20    г." +
         "\n\n\n               Кассовый ордер N _______ от__________________ 20    г." + "\n\f";
}

class Statement : public Advances {
 protected:
  // The parameters are written after the base SetUp because it makes their directory. The firm's
  // title is held in CP866, as the program prints it.
  void SetUp() override {
    Advances::SetUp();
    write_iud();
    firm_title = cp866::from_utf8("Завод \"Прогресс\"");
  }
  // The statement made and its viewer left; the file's bytes.
  std::string run_statement() {
    // Both calls must come before pabans: the viewer reads its key inside that call, and the kept
    // screen is the one standing when the key is read.
    test_console::keep_screens_at_keys();
    test_console::type_keys("ESC");
    EXPECT_EQ(pabans(""), 0);
    // The cover prints the title padded with underscores; the shared variable itself must come out
    // unchanged.
    EXPECT_EQ(firm_title, cp866::from_utf8("Завод \"Прогресс\""));
    return fixture::file_bytes("avans.prn");
  }
};

TEST_F(Statement, ThreeCardsByteForByte) {
  write_statement_cards({{"1001", "10", "Белов Н.И.", "200"},
                         {"1002", "10", "Морозова Е.Н.", ""},
                         {"1011", "01", "Громов В.С.", "4300"}});
  const std::string prn = run_statement();
  const std::string expected =
      kSetUp + page_head(1) + "\n        1  10     1001   Белов Н.И.                 200.00" +
      "\n        2  01     1011   Громов В.С.               4300.00" +
      "\n\n\n      Итого по странице :                          4500.00" +
      "\n\n\n      Итого             :                          4500.00\n\f" +
      cover("4500", "00", "Грн. четыре тысячи пятьсот ");
  EXPECT_EQ(prn, dos_text(expected));

  // The viewer showed the statement in its frame.
  ASSERT_FALSE(test_console::screens_at_keys().empty());
  const test_console::KeptScreen& shown = test_console::screens_at_keys().back();
  bool title_shown = false;
  // Rows inside the frame. The title's six leading spaces are cut off, so its column in the viewer
  // does not matter; being ASCII, they can be cut by bytes without splitting a letter.
  for (int r = 1; r < 22; ++r) title_shown |= shown.row(r).find(kTitle.substr(6)) != std::string::npos;
  EXPECT_TRUE(title_shown) << shown.dump();
}

// Seventy lines of 10 fill page one with 700, and the other five give 50 on page two. Line numbers
// run on across pages while the page total starts again from zero; the grand total is 750.
TEST_F(Statement, SeventyFirstLineOpensPageTwoAfterThePageTotal) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= 75; ++i) rows.push_back({std::to_string(2000 + i), "02", "Рабочий", "10"});
  write_statement_cards(rows);
  const std::string prn = run_statement();
  const std::string seventy = "\n       70  02     2070   Рабочий                     10.00";
  const std::string turn = seventy + "\n\n\n      Итого по странице :                           700.00\n\f" + page_head(2) +
                           "\n       71  02     2071   Рабочий                     10.00";
  EXPECT_NE(prn.find(dos_text(turn)), std::string::npos);
  EXPECT_NE(prn.find(dos_text("\n\n\n      Итого по странице :                            50.00"
                              "\n\n\n      Итого             :                           750.00\n\f")),
            std::string::npos);
  EXPECT_NE(prn.find(dos_text(k32 + "в сумме 750 грн. 00 коп.")), std::string::npos);
}

// The setup string is followed directly by the totals: without a first line no page head is
// printed. The totals are 18 spaces rather than 0.00.
TEST_F(Statement, EmptyCardTableGivesBlankTotalsAndTheCover) {
  write_statement_cards({});
  const std::string prn = run_statement();
  const std::string blank(18, ' ');
  const std::string expected = kSetUp + "\n\n\n      Итого по странице :               " + blank +
                               "\n\n\n      Итого             :               " + blank + "\n\f" +
                               cover("", "00", "Грн. ");
  EXPECT_EQ(prn, dos_text(expected));
}

// The statement cannot be written where a directory takes its name: the
// working screen stays, its track full and the last card's name under the
// note, and no viewer opens over it.
TEST_F(Statement, WorkingScreenStaysWhenTheFileCannotBeWritten) {
  write_statement_cards({{"1001", "10", "Белов Н.И.", "200"}, {"1011", "01", "Громов В.С.", "4300"}});
  std::filesystem::create_directory("avans.prn");
  // Tones of earlier work are dropped so that the first one recorded below belongs to this run.
  platform::clear_recorded_tones();
  test_console::type_keys("ESC");
  EXPECT_EQ(pabans(""), 0);
  ASSERT_FALSE(platform::recorded_tones().empty());
  EXPECT_EQ(platform::recorded_tones().front().freq, 700);
  EXPECT_EQ(platform::recorded_tones().front().ms, 25);
  const std::string title = " Формирование ведомости на аванс ";
  // The frame spans columns 6 to 72, 67 wide, so the 33-column title is centred with 17 columns on
  // each side and starts at 23.
  EXPECT_EQ(test_console::screen_text(13, 23, 33), title) << test_console::screen_dump();
  EXPECT_EQ(test_console::screen_text(13, 6, 1), "┌");
  EXPECT_EQ(test_console::screen_text(20, 72, 1), "┘");
  EXPECT_EQ(test_console::screen_text(15, 25, 26), "Подождите идет работа.....");
  EXPECT_EQ(test_console::screen_text(16, 30, 11), "Громов В.С.");
  std::string full;
  // The block is several bytes in UTF-8, so it is appended as a string, not repeated as a char.
  // The track fills columns 10 to 69, and the two blanks after it show that it does not overrun.
  for (int i = 0; i < 60; ++i) full += "█";
  EXPECT_EQ(test_console::screen_text(17, 10, 60), full);
  EXPECT_EQ(test_console::screen_text(17, 70, 2), "  ");
  EXPECT_TRUE(std::filesystem::is_directory("avans.prn"));
}

// "Грн. " through "шесть " is exactly 55 characters, so the kopecks go to a second line, one
// column further in to stand under the text after the bracket. A total without kopecks, as 4500
// above, has no "Коп." part in its words.
TEST_F(Statement, KopecksOfTheTotalAndItsWordsBrokenAt55) {
  write_statement_cards({{"1001", "10", "Белов Н.И.", "123456.5"}});
  const std::string prn = run_statement();
  EXPECT_NE(prn.find(dos_text(k32 + "в сумме 123456 грн. 50 коп.\n" + k32 + "(Грн. сто двадцать три тысячи "
                                    "четыреста пятьдесят шесть \n" + k32 + " Коп. 50)")),
            std::string::npos)
      << prn;
}

}  // namespace
