// Printer output: the bytes that reach the printer for a whole file and for
// a block, the control items, the printer-ready wait and Esc.
#include "forms/print_output.h"

#include <gtest/gtest.h>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "tests/forms/print_test_fixture.h"

namespace {

using print_test::prn_text;
using test_console::type_keys;

class PrintOutput : public print_test::PrintTest {};

// Where a text stands on a kept screen: "row:column" of its first place, or
// "" when it is not there.
std::string place_of(const test_console::KeptScreen& screen, const std::string& text) {
  for (int r = 0; r < 25; ++r) {
    const std::string row = screen.row(r);
    const std::size_t at = row.find(text);
    if (at == std::string::npos) continue;
    int col = 0;  // glyphs before it: bytes that do not continue a UTF-8 sequence
    for (std::size_t i = 0; i < at; ++i) col += (static_cast<unsigned char>(row[i]) & 0xC0) != 0x80;
    return std::to_string(r) + ":" + std::to_string(col);
  }
  return "";
}

// Lines 1..n, each "line k" with the PCL code "\e&a<k>C" in front.
std::vector<std::string> coded_lines(int n) {
  std::vector<std::string> lines;
  for (int k = 1; k <= n; ++k) lines.push_back("\x1b&a" + std::to_string(k) + "Cline " + std::to_string(k));
  return lines;
}

TEST_F(PrintOutput, WholeFileGoesOutWithPageLengthFirstAndWithoutControlLines) {
  fixture::put_file("r.prn", prn_text({"\xF6PASIZE= 72\xF6", "\x1b&l1O\x0fHead "_cp + std::string("Ведомость"_cp),
                                       "\x0C\x1b(s3B", "\xF6TITX", "abcdefghijklmnopqrstuvwxyz"}) +
                                 "tail");
  type_keys("ENTER");  // the wait line under "Печать завершена !!!"
  EXPECT_EQ(F_PRINTF("r.prn", 16, 0, 0), 1);
  // The long line goes out in pieces that join up again; the file's own end
  // (no line end) stays without one.
  EXPECT_EQ(printed(), std::string("\x1b" "C\x48") + "\x1b&l1O\x0fHead Ведомость"_cp + "\r\n" +
                           "\x0C\x1b(s3B\r\nabcdefghijklmnopqrstuvwxyz\r\ntail");
  EXPECT_EQ(platform::scripted_keys_left(), 0);
}

TEST_F(PrintOutput, BlockSendsOnlyTheCodesOfTheLinesBeforeIt) {
  auto lines = coded_lines(10);
  lines.insert(lines.begin() + 2, "\xF6PxSxxx=80");  // not counted: line 3 stays "line 3"
  lines[1] = "\x1b&l1O\x1b" "E\x0f plain \x12";          // line 2: whole PCL sequences, 3-byte ESC, SI, DC2
  fixture::put_file("r.prn", prn_text(lines));
  type_keys("ENTER");
  EXPECT_EQ(F_PRINTF("r.prn", 256, 5, 7), 1);
  EXPECT_EQ(printed(), std::string("\x1b&a1C") + "\x1b&l1O\x1b" "E\x0f\x12" + "\x1b" "C\x50" + "\x1b&a3C" +
                           "\x1b&a4C" + "\x1b&a5Cline 5\r\n\x1b&a6Cline 6\r\n\x1b&a7Cline 7\r\n");
}

TEST_F(PrintOutput, FirstZeroPrintsUpToTheLastLine) {
  fixture::put_file("r.prn", prn_text({"a", "b", "c", "d"}));
  type_keys("ENTER");
  EXPECT_EQ(F_PRINTF("r.prn", 256, 0, 2), 1);
  EXPECT_EQ(printed(), "a\r\nb\r\n");
}

TEST_F(PrintOutput, PagePausesOnlyOnceTheBlockHasBegun) {
  // PAGE after line 5 of a block from line 5: no pause; after line 6: a pause
  // that takes a key; the second ENTER is the wait line at the end.
  fixture::put_file("r.prn", prn_text({"1", "2", "3", "4", "5", "\xF6PAGE", "6", "\xF6PAGE", "7"}));
  type_keys("ENTER ENTER");
  EXPECT_EQ(F_PRINTF("r.prn", 256, 5, 7), 1);
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  EXPECT_EQ(printed(), "5\r\n6\r\n7\r\n");
}

TEST_F(PrintOutput, TitlePausesInAWholeFile) {
  fixture::put_file("r.prn", prn_text({"\xF6TITL", "title", "\xF6" "\xF6PAGE", "body"}));
  type_keys("ENTER ENTER ENTER");  // title sheet, new sheet, end
  EXPECT_EQ(F_PRINTF("r.prn", 256, 0, 0), 1);
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  EXPECT_EQ(printed(), "title\r\nbody\r\n");
}

TEST_F(PrintOutput, PrinterNotReadyAtFirstIsWaitedFor) {
  // Not ready until the user has pressed a key at the prompt.
  status_ = [] { return platform::scripted_keys_left() == 2 ? 0x18 : platform::kPrinterReady; };
  fixture::put_file("r.prn", prn_text({"a", "b"}));
  type_keys("ENTER ENTER");
  EXPECT_EQ(F_PRINTF("r.prn", 256, 0, 0), 1);
  EXPECT_EQ(printed(), "a\r\nb\r\n");
  EXPECT_EQ(pauses_, 0);
}

TEST_F(PrintOutput, EscAtThePromptBeforeTheFirstLinePrintsNothing) {
  status_ = [] { return 0x18; };
  fixture::put_file("r.prn", prn_text({"a"}));
  type_keys("ESC");
  EXPECT_EQ(F_PRINTF("r.prn", 256, 0, 0), 0);
  EXPECT_EQ(printed(), "");
}

TEST_F(PrintOutput, PrinterBackWithinSixSecondsIsNotPromptedFor) {
  int calls = 0;
  status_ = [&calls] {
    ++calls;
    return calls >= 3 && calls < 8 ? 0x10 : platform::kPrinterReady;
  };
  fixture::put_file("r.prn", prn_text({"a", "b", "c"}));
  type_keys("ENTER");  // only the wait line at the end
  EXPECT_EQ(F_PRINTF("r.prn", 256, 0, 0), 1);
  EXPECT_GT(pauses_, 0);
  EXPECT_LT(pauses_, 600);
  EXPECT_EQ(printed(), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(platform::scripted_keys_left(), 0);
}

TEST_F(PrintOutput, PrinterGoneForSixSecondsPromptsAndEscStops) {
  int calls = 0;
  status_ = [&calls] { return ++calls <= 2 ? platform::kPrinterReady : 0x10; };
  fixture::put_file("r.prn", prn_text({"a", "b", "c"}));
  type_keys("ESC ENTER");  // Esc at the prompt, then the wait line: output ended
  EXPECT_EQ(F_PRINTF("r.prn", 256, 0, 0), 1);
  EXPECT_EQ(pauses_, 600);
  EXPECT_EQ(printed(), "a\r\n");
  EXPECT_EQ(platform::scripted_keys_left(), 0);
}

TEST_F(PrintOutput, EscTypedWhilePrintingStopsAfterTheCurrentLine) {
  int calls = 0;
  // The key arrives while the second line is going out.
  status_ = [&calls] {
    if (++calls == 3) platform::stuff_keys({27});
    return platform::kPrinterReady;
  };
  fixture::put_file("r.prn", prn_text({"a", "b", "c", "d"}));
  type_keys("ENTER");
  EXPECT_EQ(F_PRINTF("r.prn", 256, 0, 0), 1);
  EXPECT_EQ(printed(), "a\r\nb\r\n");
}

// What the user reads at each key the output waits for, and while it prints:
// each box in rows 10 to 14, its text at row 12 from column (68 - length) / 2 + 5.
TEST_F(PrintOutput, PromptsShowTheirTextsInPlace) {
  fixture::put_file("r.prn", prn_text({"\xF6TITL", "title", "\xF6PAGE", "body"}));
  test_console::KeptScreen printing;
  status_ = [&printing] {
    printing = test_console::screen_now();
    return platform::kPrinterReady;
  };
  type_keys("ENTER ENTER ENTER");  // title sheet, new sheet, end
  test_console::keep_screens_at_keys();
  EXPECT_EQ(F_PRINTF("r.prn", 256, 0, 0), 1);
  const auto& seen = test_console::screens_at_keys();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(place_of(seen[0], "Подготовьтесь к печати титульного листа..."), "12:18") << seen[0].dump();
  EXPECT_EQ(place_of(seen[0], "Для продолжения работы нажмите любую клавишу..."), "23:17");
  EXPECT_EQ(place_of(seen[1], "Вставьте новый лист и нажмите любую клавишу..."), "12:16") << seen[1].dump();
  EXPECT_EQ(place_of(seen[1], "Идет печать"), "");  // the printing box was taken down first
  EXPECT_EQ(place_of(seen[2], "Печать завершена !!!"), "12:29") << seen[2].dump();
  ASSERT_FALSE(printing.cells.empty());
  EXPECT_EQ(place_of(printing, " Идет печать формы ! Следите за принтером..."), "12:17") << printing.dump();
  EXPECT_EQ(place_of(printing, " ESC - сброс печати "), "24:30");
}

TEST_F(PrintOutput, MissingFileGivesABoxAndMinusOne) {
  type_keys("ENTER");
  test_console::keep_screens_at_keys();
  EXPECT_EQ(F_PRINTF("none.prn", 256, 0, 0), -1);
  ASSERT_EQ(test_console::screens_at_keys().size(), 1u);
  const test_console::KeptScreen& seen = test_console::screens_at_keys()[0];
  EXPECT_EQ(place_of(seen, "F_PRINTF: Не найден файл данных none.prn"), "12:19") << seen.dump();
  EXPECT_EQ(seen.attr(12, 20), 0xBE);  // Ж/Г+*: blinking yellow on cyan
  EXPECT_EQ(place_of(seen, "Для продолжения работы нажмите любую клавишу..."), "23:17");
  EXPECT_EQ(printed(), "");
}

TEST_F(PrintOutput, OutputThePortCannotTakeIsNotReportedAsFinished) {
  // A printer that reads as ready but whose sink file cannot be made: the
  // output ends with the printer prompt in place of "Печать завершена !!!".
  fixture::put_file(platform::kPrinterSettingFile, "file nodir/out.prn\n");
  fixture::put_file("r.prn", prn_text({"a"}));
  type_keys("ENTER");
  EXPECT_EQ(F_PRINTF("r.prn", 256, 0, 0), 0);
  EXPECT_EQ(platform::scripted_keys_left(), 0);
}

}  // namespace
