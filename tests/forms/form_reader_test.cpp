// Form descriptions read slot by slot: the line kinds, the defaults, the
// line length, and descriptions outside what a form may hold.
#include "forms/form_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "forms/form_engine_state.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"
#include "tests/support/fatal_exit.h"
#include "base/errexit.h"

namespace {

// A description from lines given in UTF-8, joined with CR LF.
std::string opf(std::initializer_list<std::string> lines, const char* eol = "\r\n") {
  std::string t;
  for (const std::string& l : lines) t += cp866::from_utf8(l) + eol;
  return t;
}

// Walks the numbers of slot s from 1, as these arrays count from one. A null array, one never
// filled (length -1) and one of length 0 all give "", so a test that must tell them apart asks
// I_ALEN itself.
std::string nums(const frm_rec* f, int s) {
  std::string out;
  const I_ARRAY* a = frm_nums(f, s);
  for (int i = 1; a != nullptr && i <= I_ALEN(*a); ++i) out += (i > 1 ? "," : "") + std::to_string((*a)[i]);
  return out;
}

// Like nums(), with "|" between the items and the text turned to UTF-8. No list and a single empty
// item both give "".
std::string items(const frm_rec* f, int s) {
  std::string out;
  const M_ARRAY* a = frm_list(f, s);
  for (int i = 1; a != nullptr && i <= M_ALEN(*a); ++i) out += (i > 1 ? "|" : "") + cp866::to_utf8((*a)[i]);
  return out;
}

// The flags of fields 1..n as "1" and "0".
std::string flags(const frm_rec* f, int s, int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += frm_flag(f, s, i) ? '1' : '0';
  return out;
}

// Parses in the constructor and frees the record in the destructor, so a test can use form, list1,
// list2 and result only while the object is in scope.
struct Parsed {
  frm_rec* form = nullptr;
  M_ARRAY list1, list2;
  opf_result result = opf_result::ok;
  explicit Parsed(const std::string& text) { result = opf_parse(text, form, list1, list2); }
  ~Parsed() { frm_free(form); }
};

// opt_noread is a global that switches the defaults off, so it is put back to 0 on both sides of a
// test; a 1 left behind would fail the next test that counts on defaults.
class FormReader : public ::testing::Test {
 protected:
  void SetUp() override { opt_noread = 0; }
  void TearDown() override { opt_noread = 0; }
};

TEST_F(FormReader, ADescriptionOfNamesAndWidthsGetsEveryDefault) {
  Parsed p(opf({"FN Tab_n,Fio,Oklad", "FD 6,30,10"}));
  ASSERT_EQ(p.result, opf_result::ok);
  EXPECT_EQ(frm_nfields(p.form), 3);
  EXPECT_EQ(nums(p.form, SL_FC), "-1,-1,-1");  // columnar
  EXPECT_EQ(nums(p.form, SL_FS), "1,1,1");
  EXPECT_EQ(nums(p.form, SL_F2), "1,1,1");
  for (int s : {SL_FB, SL_FE, SL_FW, SL_FA}) EXPECT_EQ(flags(p.form, s, 3), "111") << s;
  for (int s : {SL_F0, SL_FK, SL_FM, SL_FG, SL_FJ}) EXPECT_EQ(flags(p.form, s, 3), "000") << s;
  EXPECT_EQ(items(p.form, SL_VAL), std::string(6, ' ') + "|" + std::string(30, ' ') + "|" + std::string(10, ' '));
  EXPECT_EQ(items(p.form, SL_QRY), items(p.form, SL_VAL));
  EXPECT_EQ(nums(p.form, SL_FL), "");  // no line, no default
  EXPECT_EQ(M_ALEN(p.list1), 0);
  EXPECT_EQ(M_ALEN(p.list2), 0);
}

TEST_F(FormReader, LinesFillTheirSlots) {
  Parsed p(opf({
      "; a comment, even with F next:",
      ";FN Wrong",
      "FN  Tab_n , Fio ,Dat",
      "FT N,C,D",
      "FL 6,20,8",
      "FD 6,30,8",
      "FP 0,0,0",
      "FS 5,6,7",
      "FC 10,20,-3",
      "FH  Таб.N , Фамилия ,Дата ",
      "FF ,sprav x*y Kod,",
      "FO isnull,,",
      "FE x101",
      "F0 -0a0",
      "XN ignored",
      "fn lower case is another letter",
      "BRR prerec Fio",
      "BRX after loop",
      "BBR start",
      "BBX not run",
      "BKR F3:isnull ; ALL:t_one ;",
      "BK  F4:x",
      "BFR not run",
      "BF  end of run",
      "TF ;S;1;1;Итог   @",
      "TS ;S;2;1;Строка@@",
      "T",
  }));
  ASSERT_EQ(p.result, opf_result::ok);
  EXPECT_EQ(items(p.form, SL_FN), "Tab_n|Fio|Dat");
  EXPECT_EQ(items(p.form, SL_FT), "N|C|D");
  EXPECT_EQ(nums(p.form, SL_FL), "6,20,8");
  EXPECT_EQ(nums(p.form, SL_FD), "6,30,8");
  EXPECT_EQ(nums(p.form, SL_FP), "0,0,0");
  EXPECT_EQ(nums(p.form, SL_FS), "5,6,7");
  EXPECT_EQ(nums(p.form, SL_F2), "5,6,7");  // taken from FS
  EXPECT_EQ(nums(p.form, SL_FC), "10,20,-3");
  // Unlike names, headings keep their blanks: one blank after FH ends the code and the second
  // belongs to the text.
  EXPECT_EQ(items(p.form, SL_FH), " Таб.N | Фамилия |Дата");  // the line's end is cut
  // A trailing "," adds no item: the last field's trigger reads empty.
  EXPECT_EQ(items(p.form, SL_FF), "|sprav x*y Kod");
  EXPECT_EQ(items(p.form, SL_FO), "isnull|");
  EXPECT_EQ(frm_item(p.form, SL_FO, 3), "");
  // Flag i is the character at position i, counted from 0, so the leading "x" stands for no field
  // and "x101" gives 1, 0, 1. In "-0a0" the "a" counts as yes.
  EXPECT_EQ(flags(p.form, SL_FE, 3), "101");
  EXPECT_EQ(flags(p.form, SL_F0, 3), "010");
  EXPECT_EQ(flags(p.form, SL_FW, 3), "111");
  EXPECT_EQ(frm_text(p.form, SL_BRR), "prerec Fio");
  EXPECT_EQ(frm_text(p.form, SL_BR), "after loop");
  EXPECT_EQ(frm_text(p.form, SL_BBR), "start");
  EXPECT_EQ(frm_text(p.form, SL_BB), "not run");
  EXPECT_EQ(items(p.form, SL_BKR), "F3:isnull|ALL:t_one");
  EXPECT_EQ(items(p.form, SL_BK), "F4:x");
  EXPECT_EQ(frm_text(p.form, SL_BFR), "not run");
  EXPECT_EQ(frm_text(p.form, SL_BF), "end of run");
  EXPECT_EQ(items(&*p.form, SL_NUM6), "");
  M_ARRAY l1 = p.list1, l2 = p.list2;
  ASSERT_EQ(M_ALEN(l1), 1);
  // One "@" is cut from the line's end and the blanks before it stay, which lets a line end in
  // blanks. "Строка@@" therefore keeps one "@", and the bare "T" gives list2 an empty second line.
  EXPECT_EQ(cp866::to_utf8(l1[1]), ";S;1;1;Итог   ");
  ASSERT_EQ(M_ALEN(l2), 2);
  EXPECT_EQ(cp866::to_utf8(l2[1]), ";S;2;1;Строка@");
  EXPECT_EQ(l2[2], "");
}

TEST_F(FormReader, FlagLinesKeepTheirCharactersWithZerosAsNo) {
  Parsed p(opf({"FN a,b,c", "FD 1,1,1", "FB 0100"}));
  // The zeros are stored as zero bytes, so the length 4 must be given or the string would end at
  // once. The literal is split because "\01" would be read as a single octal escape.
  EXPECT_EQ(*frm_str(p.form, SL_FB), std::string("\0" "1\0\0", 4));
}

TEST_F(FormReader, AMissingFsPutsEveryFieldOnRowOne) {
  Parsed p(opf({"FN a,b", "FD 1,1", "F2 4,9"}));
  EXPECT_EQ(nums(p.form, SL_FS), "1,1");
  // Without an FS line the rows 4 and 9 of the F2 line are not kept either.
  EXPECT_EQ(nums(p.form, SL_F2), "1,1");
}

TEST_F(FormReader, CrLfAndLfReadAlike) {
  const std::initializer_list<std::string> lines = {"@1000", "FN a,b", "FD 2,3", "FH x  ,  y", "BMB 3;2", "TF ;S;1;1;z @"};
  Parsed crlf(opf(lines, "\r\n"));
  Parsed lf(opf(lines, "\n"));
  for (int s = 0; s < SL_COUNT; ++s) {
    EXPECT_EQ(nums(crlf.form, s), nums(lf.form, s)) << s;
    EXPECT_EQ(items(crlf.form, s), items(lf.form, s)) << s;
    if (frm_str(crlf.form, s)) {
      EXPECT_EQ(*frm_str(crlf.form, s), *frm_str(lf.form, s)) << s;
    }
  }
  EXPECT_EQ(items(lf.form, SL_FH), "x  |  y");
  EXPECT_EQ(lf.list1[1], ";S;1;1;z ");
}

TEST_F(FormReader, TheFirstLineWidensLinesOnlyAbove512) {
  const std::string long_heading(900, 'h');
  Parsed wide(opf({"@1000", "FN a", "FD 1", "FH " + long_heading}));
  EXPECT_EQ(items(wide.form, SL_FH), long_heading);
  // "@300" does not narrow the limit: 512 characters stay, of which "FH " takes 3 and leaves 509
  // for the heading.
  Parsed narrow(opf({"@300", "FN a", "FD 1", "FH " + long_heading}));
  EXPECT_EQ(items(narrow.form, SL_FH), std::string(512 - 3, 'h'));
  // A first line without "@" is an ordinary line.
  Parsed plain(opf({"FN a", "FD 1"}));
  EXPECT_EQ(plain.result, opf_result::ok);
}

TEST_F(FormReader, PageGeometryIsSetAtEveryRead) {
  {
    Parsed p(opf({"FN a", "FD 1", "BMB 5;2;3;4;70"}));
    EXPECT_EQ(pg_rows, 5);
    EXPECT_EQ(pg_step, 2);
    EXPECT_EQ(pg_top, 3);
    EXPECT_EQ(pg_left, 4);
    EXPECT_EQ(pg_right, 70);
    EXPECT_EQ(frm_col, 4);
  }
  // There is no BMB line here, so the values that p left in the globals must give way to the
  // defaults.
  Parsed q(opf({"FN a", "FD 1"}));
  EXPECT_EQ(pg_rows, 1);
  EXPECT_EQ(pg_step, 1);
  EXPECT_EQ(pg_top, 0);
  EXPECT_EQ(pg_left, 0);
  EXPECT_EQ(pg_right, 0);
  EXPECT_EQ(frm_col, 0);
}

TEST_F(FormReader, NoreadFillsNoDefaults) {
  opt_noread = 1;
  Parsed p(opf({"FN a,b", "FD 1,2"}));
  EXPECT_EQ(p.result, opf_result::ok);
  for (int s : {SL_FC, SL_FS, SL_F2}) EXPECT_EQ(I_ALEN(*frm_nums(p.form, s)), -1) << s;
  for (int s = SL_F0; s <= SL_FJ; ++s) EXPECT_TRUE(frm_str(p.form, s)->empty()) << s;
  EXPECT_EQ(items(p.form, SL_VAL), " |  ");  // the buffers come with FD
}

// Descriptions outside what a form may hold: nothing is read or written
// outside a slot, and what cannot be a form is refused.
TEST_F(FormReader, ShortListsLongLinesAndBadGeometryStayInsideTheRecord) {
  const std::string over(600 - 3, 'x');
  // The FH line carries 509 "x", so with "FH " it fills the 512 characters exactly and "FN
  // q,r,s,t" starts at the first one beyond. Were the rest read as a line of its own, the form
  // would have four fields.
  Parsed p(opf({"FN a,b,c", "FD 4", "FL 2,2", "FE x1", "FH " + over.substr(0, 509) + "FN q,r,s,t", "BMB 0",
                "FS 1,2,3,4,5"}));
  ASSERT_EQ(p.result, opf_result::ok);
  EXPECT_EQ(frm_nfields(p.form), 3);  // the rest of the long line is not an FN line
  EXPECT_EQ(frm_num(p.form, SL_FL, 3), 0);
  EXPECT_EQ(frm_num(p.form, SL_FD, 2), 0);
  // FD has one width for three fields, so only field 1 has a value buffer: reading another gives
  // "", and asking for a reference gives null.
  EXPECT_EQ(frm_item(p.form, SL_VAL, 2), "");
  EXPECT_EQ(frm_item_ref(p.form, SL_VAL, 3), nullptr);
  // Flags past the end of a short line read as no; the default of yes is for a slot without a
  // line.
  EXPECT_EQ(flags(p.form, SL_FE, 3), "100");
  EXPECT_EQ(pg_rows, 1);
  Parsed q(opf({"FN a", "FD 1", "BMB 999;1"}));
  // The row count is held between 1 and 25: 0 became 1 above, and 999 becomes 25.
  EXPECT_EQ(pg_rows, 25);

  Parsed no_fn(opf({"FD 1", "FL 1"}));
  EXPECT_EQ(no_fn.result, opf_result::no_fn);
  Parsed no_fd(opf({"FN a", "FL 1"}));
  EXPECT_EQ(no_fd.result, opf_result::no_fd);
}

TEST_F(FormReader, ValueBuffersFollowTheWidthWhenItChanges) {
  frm_rec* form = nullptr;
  // cr_onef makes the record when the pointer is null, and an FD line builds the value buffers
  // along with the widths.
  cr_onef(form, SL_FD, "2,3");
  *frm_item_ref(form, SL_VAL, 1) = "ab";
  cr_onef(form, SL_FD, "2,3");  // the same widths keep the values
  EXPECT_EQ(frm_item(form, SL_VAL, 1), "ab");
  cr_onef(form, SL_FD, "4,3,1");
  // "ab" is gone: the new widths 4, 3 and 1 give fresh blanks, in the query buffers too.
  EXPECT_EQ(items(form, SL_VAL), "    |   | ");
  EXPECT_EQ(items(form, SL_QRY), "    |   | ");
  EXPECT_EQ(cr_onef(form, 48, "x"), -1);
  EXPECT_EQ(cr_onef(form, -1, "x"), -1);
  cr_onef(form, SL_FN, " a , b ");
  cr_onef(form, SL_FN, "c");  // replaces
  EXPECT_EQ(items(form, SL_FN), "c");
  cr_onef(form, SL_FL, "7,-2,x,");
  // A piece that is no number is stored as 0, and the closing comma adds nothing.
  EXPECT_EQ(nums(form, SL_FL), "7,-2,0");
  // Takes the pointer by reference and sets it to null, so a second call finds nothing to free.
  frm_free(form);
  EXPECT_EQ(form, nullptr);
  frm_free(form);  // harmless on null
}

TEST_F(FormReader, NoMemoryForTheRecordEndsTheProgram) {
  const auto read = [] {
    frm_rec* form = nullptr;
    M_ARRAY l1, l2;
    fail_allocation_at("cr_onef:");
    opf_parse("FN a\r\nFD 1\r\n", form, l1, l2);
  };
  EXPECT_FATAL(read(), "cr_onef:", 8);
}

// The box is gone by the time opf_read returns, so it is caught from inside: Ctrl+T, pressed while
// the box waits for a key, runs a handler that stores the screen. The handler captures nothing,
// hence the static members.
class FormFile : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    test_console::reset_console();
    screens.clear();
    set_hot_key_handler(kHotKeyPersonnel, [] {
      screens.push_back(test_console::screen_dump());
      box_row_attrs = test_console::screen_attrs(12);
    });
  }
  void TearDown() override {
    set_hot_key_handler(kHotKeyPersonnel, nullptr);
    TempDirTest::TearDown();
  }
  static std::vector<std::string> screens;
  static std::string box_row_attrs;  // row 12 at the last Ctrl+T, as hex digits
};
std::vector<std::string> FormFile::screens;
std::string FormFile::box_row_attrs;

TEST_F(FormFile, AMissingOrUnusableFileIsAnsweredWithABox) {
  // The case without a file has to come first, because the files written by the others stay in the
  // directory for the rest of the test.
  struct Case {
    const char* file;   // written when not null
    const char* box;
  } cases[] = {
      {nullptr, "Отсутствует файл описания формы kart"},
      {"FD 1\r\n", "Ошибка в файле описания формы kart"},
      {"FN a\r\n", "Ошибка в файле описания формы kart"},
  };
  for (const Case& c : cases) {
    screens.clear();
    if (c.file) fixture::put_file(dir_ + "/kart.opf", c.file);
    // Both keys are queued before the read: Ctrl+T takes the picture and SPACE then answers the
    // box.
    test_console::type_keys("CTRL+T SPACE");
    frm_rec* form = nullptr;
    M_ARRAY l1, l2;
    EXPECT_EQ(opf_read("kart", form, l1, l2), -1) << c.box;
    EXPECT_EQ(form, nullptr);
    ASSERT_EQ(screens.size(), 1u);
    const std::string& s = screens[0];
    EXPECT_NE(s.find(c.box), std::string::npos) << s;
    // The box in rows 10 to 14, the key prompt on row 23.
    const std::size_t row12 = s.find(c.box);
    EXPECT_EQ(std::count(s.begin(), s.begin() + static_cast<long>(row12), '\n'), 12) << s;
    EXPECT_NE(s.find("нажмите любую клавишу"), std::string::npos) << s;
    // Its text in "Ж/С+": bright yellow on blue, from the box's left + 5.
    const int text_col = (68 - static_cast<int>(cp866::from_utf8(c.box).size())) / 2 + 5;
    // Each column takes two hex digits. The first text is 36 characters in CP866, so it starts at
    // (68 - 36) / 2 + 5 = 21 and its attribute at digit 42; counting UTF-8 bytes would give
    // another column.
    EXPECT_EQ(box_row_attrs.substr(static_cast<std::size_t>(text_col) * 2, 2), "1E") << box_row_attrs;
    EXPECT_EQ(test_console::screen_row(12), std::string(80, ' '));  // put back
  }
}

TEST_F(FormFile, AFileIsReadUnderItsDosName) {
  fixture::put_file(dir_ + "/KART.OPF", opf({"FN Fio", "FD 30", "TS ;S;1;1;x"}));
  frm_rec* form = nullptr;
  M_ARRAY l1, l2;
  // The file is found although its name differs in letter case. After a 0 the record belongs to
  // the caller, who frees it.
  ASSERT_EQ(opf_read("kart", form, l1, l2), 0);
  EXPECT_EQ(frm_num(form, SL_FD, 1), 30);
  EXPECT_EQ(M_ALEN(l2), 1);
  frm_free(form);
}

}  // namespace
