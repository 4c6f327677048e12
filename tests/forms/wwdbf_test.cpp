// The browse/edit engine over a small table and its form, driven by key
// scripts: the key actions by mode, leaving a changed record, the exits,
// the key triggers' verdicts, the preparation's failures and checks, the
// start record, and a run nested in a hook of another run.
#include "forms/wwdbf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "forms/form_editor.h"
#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "forms/message_box.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/video.h"
#include "table/dbf.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"
#include "tests/support/program_stub/program_calls.h"
#include "tests/support/program_stub/seq_hook.h"

namespace {

using fixture::FieldSpec;
using fixture::Record;

// What the engine showed and stood on at a CTRL+T of the script.
struct Shot {
  std::int32_t rec = 0;
  int mode = 0;
  int row = 0;
  int fld = 0;
  std::int32_t top = 0;
  std::string msg;  // the message row, trailing blanks cut
  std::string screen;
  int cur_row = 0;  // the cursor's place on the screen
  int cur_col = 0;
  int grid_top = 0;  // the screen row of the page's first row
};
std::vector<Shot> g_shots;

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void shot() {
  g_shots.push_back({Dbfrecno(), ed_mode, frm_row, cur_fld, page_top, trimmed(test_console::screen_row(msg_row)),
                     test_console::screen_dump(), platform::cursor_row(), platform::cursor_col(), pg_top});
}

const std::vector<FieldSpec> kFields = {{"KOD", 'C', 5, 0, ""}, {"TEXT", 'C', 20, 0, ""}};

// Row r of a screen dump, trailing blanks cut.
std::string dump_row(const std::string& screen, int r) {
  std::size_t at = 0;
  for (int k = 0; k < r; ++k) at = screen.find('\n', at) + 1;
  return trimmed(screen.substr(at, screen.find('\n', at) - at));
}

std::string code(int i) {
  std::string s = std::to_string(i);
  return std::string(5 - s.size(), '0') + s;
}

// A grid of ten rows: code and name.
const char* const kGrid =
    "FN=Kod,Text\nFT=C,C\nFL=5,20\nFD=5,20\nFH=Код@2,Наименование@8\nBMB=10;1;3;0;79\n";
// A card of one record.
const char* const kCard = "FN=Kod,Text\nFT=C,C\nFL=5,20\nFD=5,20\nFS=5,6\nFC=10,10\n";

class Wwdbf : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    test_console::reset_console();
    program_stub::reset_program_calls();
    program_stub::reset_seq_hook();
    g_shots.clear();
    set_hot_key_handler(kHotKeyPersonnel, shot);
  }
  void TearDown() override {
    set_hot_key_handler(kHotKeyPersonnel, nullptr);
    program_stub::reset_seq_hook();
    Dbf_closeall();
    test_console::reset_console();
    TempDirTest::TearDown();
  }

  // Table t of n records "00001" ... with names "Строка 1" ...
  static void table(int n) {
    std::vector<Record> recs;
    for (int i = 1; i <= n; ++i) recs.push_back({false, {code(i), cp866::from_utf8("Строка " + std::to_string(i))}});
    fixture::write_dbf("t.dbf", kFields, recs);
    std::filesystem::remove("t.ntx");
  }
  static void form(const std::string& name, const std::string& text) {
    std::string out;
    for (char c : cp866::from_utf8(text)) {
      if (c == '\n') out += '\r';
      out += c;
    }
    fixture::put_file(name + ".opf", out);
  }
  static int run(const std::string& options, const std::string& keys, frm_rec** io = nullptr) {
    test_console::type_keys(keys);
    const int rc = wwdbf(options, io);
    EXPECT_EQ(platform::scripted_keys_left(), 0) << options << " / " << keys;
    return rc;
  }
  static std::vector<std::string> column(int field) {
    std::vector<std::string> out;
    for (const Record& r : fixture::read_dbf("t.dbf").records)
      out.push_back((r.deleted ? "*" : "") + trimmed(r.values[static_cast<std::size_t>(field)]));
    return out;
  }
};

struct KeyCase {
  const char* options;  // after "B:t;I:t;VI:Kod;F:t;"
  const char* keys;     // before the CTRL+T that takes the shot
  std::int32_t rec;
  int mode;
  const char* msg;
};

// The key actions by mode over 25 records in a grid of 10 rows.
TEST_F(Wwdbf, KeyActionsByMode) {
  const std::vector<KeyCase> cases = {
      // view/edit
      {"", "DOWN", 2, 1, ""},
      {"", "DOWN DOWN UP", 2, 1, ""},
      {"", "UP", 1, 1, "Это первая запись !!!"},
      {"", "CTRL+PGDOWN", 25, 1, ""},
      {"", "CTRL+PGDOWN CTRL+PGUP", 1, 1, ""},
      {"NCUD", "CTRL+PGDOWN", 1, 1, ""},
      {"", "CTRL+PGDOWN DOWN", 25, 0, "Это последняя запись !!!"},
      {"NNEW", "CTRL+PGDOWN DOWN", 25, 1, "Это последняя запись !!!"},
      {"", "PGDOWN", 10, 1, ""},  // a page of 10 rows moves by 9
      {"", "PGDOWN PGDOWN PGDOWN", 19, 1, "Это последний блок записей !!!"},
      {"", "PGUP", 1, 1, "Это первый блок записей !!!"},
      {"", "PGDOWN PGUP", 1, 1, ""},
      {"", "SHIFT+F9", 1, 1, ""},
      {"", "F6", 25, 0, ""},
      {"", "F8", 1, 2, ""},
      // new record
      {"", "F6 F6", 1, 1, ""},
      {"", "F6 UP", 25, 1, ""},
      {"NNEW", "F6 UP", 25, 0, ""},
      {"", "F6 DOWN", 25, 0, ""},
      {"", "F6 \"99999\" ENTER \"Новая\" F2", 26, 0, "Записано !"},
      // query input and result
      {"", "F8 DOWN", 1, 2, ""},
      {"", "F8 F6", 1, 1, ""},
      {"", "F8 ENTER \"zz\" F8", 1, 2, "Нет записей по запросу !!!"},
      {"", "F8 ENTER \"15\" F8", 15, 3, ""},
      {"", "F8 ENTER \"1\" F8 DOWN", 10, 3, ""},  // 1, 10-19, 21 match
      {"", "F8 ENTER \"1\" F8 PGDOWN", 18, 3, ""},
      {"", "F8 ENTER \"21\" F8 DOWN", 21, 0, "Это последняя запись !!!"},  // the end matches nothing
      {"", "F8 ENTER \"1\" F8 DOWN F6", 10, 1, ""},  // back to the record left
      {"", "F8 ENTER \"1\" F8 DOWN F8", 1, 2, ""},
      // view only and one record
      {"ZAP", "F6", 1, 1, ""},
      {"ZAP", "F9", 1, 1, ""},
      {"ACEX", "PGDOWN", 1, 1, ""},
  };
  form("t", kGrid);
  for (const KeyCase& c : cases) {
    table(25);
    g_shots.clear();
    run(std::string("B:t;I:t;VI:Kod;F:t;") + c.options, std::string(c.keys) + " CTRL+T ESC");
    ASSERT_EQ(g_shots.size(), 1u) << c.options << " / " << c.keys;
    EXPECT_EQ(g_shots[0].rec, c.rec) << c.options << " / " << c.keys;
    EXPECT_EQ(g_shots[0].mode, c.mode) << c.options << " / " << c.keys;
    EXPECT_EQ(g_shots[0].msg, c.msg) << c.options << " / " << c.keys << "\n" << g_shots[0].screen;
  }
}

// Up from a new record opened after a write goes back to the last record of
// the table in the row above, the page showing the records before it.
TEST_F(Wwdbf, UpFromTheNextNewRecordShowsTheLastRecordsAboveIt) {
  struct Case {
    const char* code;  // of the record written
    const char* write;  // the key that writes it
    std::int32_t rec;  // the last record in index order afterwards
    const char* above;  // the page row above it
    const char* last;   // the cursor's row
  };
  const std::vector<Case> cases = {
      {"99999", "F2", 26, "00025 Строка 25", "99999 Новая"},
      {"00000", "F2", 25, "00024 Строка 24", "00025 Строка 25"},  // the record written sorts first
      {"99999", "DOWN", 26, "00025 Строка 25", "99999 Новая"},    // written on leaving (NK)
  };
  form("t", kGrid);
  for (const Case& c : cases) {
    table(25);
    g_shots.clear();
    run("B:t;I:t;VI:Kod;F:t;NK", std::string("DOWN F6 \"") + c.code + "\" ENTER \"Новая\" " + c.write + " UP CTRL+T ESC");
    ASSERT_EQ(g_shots.size(), 1u) << c.code;
    const Shot& s = g_shots[0];
    EXPECT_EQ(s.rec, c.rec) << c.code;
    EXPECT_EQ(s.mode, 1) << c.code;
    EXPECT_EQ(s.row, 2) << c.code;
    EXPECT_EQ(s.cur_row, s.grid_top + 1) << c.code;
    EXPECT_EQ(s.cur_col, 0) << c.code;
    EXPECT_EQ(dump_row(s.screen, s.grid_top), c.above) << s.screen;
    EXPECT_EQ(dump_row(s.screen, s.grid_top + 1), c.last) << s.screen;
    EXPECT_EQ(column(0).back(), c.code);
  }
}

// In a card (one record a page) PgUp from a new record goes back to the last
// record, also when the new record was opened by paging past the end.
TEST_F(Wwdbf, PgUpFromANewCardShowsTheLastRecord) {
  struct Case {
    const char* keys;
    std::int32_t rec;
    const char* code;  // shown at row 5, column 10
    const char* text;  // row 6
  };
  const std::vector<Case> cases = {
      {"F6 PGUP", 3, "00003", "Строка 3"},
      {"PGDOWN PGDOWN PGDOWN PGUP", 3, "00003", "Строка 3"},
      {"PGDOWN PGDOWN PGDOWN \"00009\" ENTER \"Новая\" F2 PGUP", 4, "00009", "Новая"},
      {"F6 \"00009\" ENTER \"Новая\" F2 PGUP", 4, "00009", "Новая"},
  };
  form("c", kCard);
  for (const Case& c : cases) {
    table(3);
    g_shots.clear();
    run("B:t;F:c;", std::string(c.keys) + " CTRL+T ESC");
    ASSERT_EQ(g_shots.size(), 1u) << c.keys;
    const Shot& s = g_shots[0];
    EXPECT_EQ(s.rec, c.rec) << c.keys;
    EXPECT_EQ(s.mode, 1) << c.keys;
    EXPECT_EQ(dump_row(s.screen, 5), std::string(10, ' ') + c.code) << s.screen;
    EXPECT_EQ(dump_row(s.screen, 6), std::string(10, ' ') + c.text) << s.screen;
    EXPECT_EQ(s.cur_row, 5) << c.keys;
    EXPECT_EQ(s.cur_col, 10) << c.keys;
  }
  // An empty table has nothing to go back to.
  table(0);
  g_shots.clear();
  run("B:t;F:c;", "PGUP CTRL+T ESC");
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(g_shots[0].mode, 0);
}

TEST_F(Wwdbf, PagesShowTheirRowsAndTheMessageRowIsClearedAfterTheNextLoop) {
  form("t", kGrid);
  table(25);
  run("B:t;I:t;VI:Kod;F:t;", "PGDOWN CTRL+T PGDOWN PGDOWN CTRL+T DOWN CTRL+T ESC");
  ASSERT_EQ(g_shots.size(), 3u);
  EXPECT_EQ(g_shots[0].top, 10);
  EXPECT_NE(g_shots[0].screen.find("00010 Строка 10"), std::string::npos) << g_shots[0].screen;
  EXPECT_NE(g_shots[0].screen.find("00019 Строка 19"), std::string::npos);
  EXPECT_EQ(g_shots[1].msg, "Это последний блок записей !!!");
  EXPECT_EQ(g_shots[2].msg, "");
  EXPECT_EQ(g_shots[2].rec, 20);
}

TEST_F(Wwdbf, DeleteInsertAndPack) {
  form("t", kGrid);
  table(5);
  // Deleting asks, No first; Yes deletes and the next record takes the row.
  EXPECT_EQ(run("B:t;I:t;VI:Kod;F:t;", "DOWN F9 CTRL+T ESC F9 RIGHT ENTER CTRL+T ESC"), 1);
  ASSERT_EQ(g_shots.size(), 2u);
  EXPECT_NE(g_shots[0].screen.find("желаете удалить информацию ?"), std::string::npos) << g_shots[0].screen;
  EXPECT_EQ(g_shots[1].rec, 3);
  EXPECT_EQ(column(0), (std::vector<std::string>{"00001", "00003", "00004", "00005"}));  // packed
  // NOF9 deletes without a word; deleting the only record opens a new one.
  table(1);
  g_shots.clear();
  EXPECT_EQ(run("B:t;I:t;VI:Kod;F:t;NOF9;NPACK", "F9 CTRL+T ESC"), 0);
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(g_shots[0].mode, 0);
  EXPECT_EQ(column(0), (std::vector<std::string>{"*00001"}));  // NPACK: still there, marked
  // F4 inserts a blank record before the current one.
  table(3);
  EXPECT_EQ(run("B:t;F:t;", "DOWN F4 ESC"), 0);
  EXPECT_EQ(column(0), (std::vector<std::string>{"00001", "", "00002", "00003"}));
  // A refusing "preins" inserts nothing; the record shown keeps its values.
  table(3);
  program_stub::hook_outcomes["preins"] = {0, true, 1};
  g_shots.clear();
  EXPECT_EQ(run("B:t;F:t;", "DOWN F4 CTRL+T ESC"), 0);
  EXPECT_EQ(column(0), (std::vector<std::string>{"00001", "00002", "00003"}));
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_NE(g_shots[0].screen.find("00002 Строка 2"), std::string::npos) << g_shots[0].screen;
}

TEST_F(Wwdbf, LeavingAChangedRecord) {
  form("t", kGrid);
  struct Case {
    const char* options;
    const char* keys;
    int result;
    const char* first;  // Kod of record 1 afterwards
    bool asked;         // the unsaved-changes question was on screen at the CTRL+T
  };
  // A typed field is left with ENTER: Esc in the field only puts its old value back.
  const std::vector<Case> cases = {
      {"", "\"X\" ENTER ESC", 0, "00001", false},                       // Esc: no question, nothing written
      {"NK", "\"X\" ENTER ESC", 1, "X0001", false},                     // NK writes
      {"KESC", "\"X\" ENTER ESC CTRL+T ENTER", 1, "X0001", true},       // KESC asks; Yes writes
      {"", "\"X\" ENTER DOWN CTRL+T ENTER ESC", 1, "X0001", true},      // a move asks; Yes writes
      {"", "\"X\" ENTER DOWN CTRL+T RIGHT ENTER ESC", 0, "00001", true},  // No drops the changes
      {"", "\"X\" ENTER DOWN CTRL+T ESC ESC", 0, "00001", true},        // Esc in the question stays
  };
  for (const Case& c : cases) {
    table(3);
    g_shots.clear();
    EXPECT_EQ(run(std::string("B:t;F:t;") + c.options, c.keys), c.result) << c.options << " / " << c.keys;
    EXPECT_EQ(column(0)[0], c.first) << c.options << " / " << c.keys;
    EXPECT_EQ(!g_shots.empty() && g_shots[0].screen.find("Записать ?") != std::string::npos, c.asked)
        << c.options << " / " << c.keys;
  }
}

// Esc in the question of a move leaves the changes on screen, never in another record.
TEST_F(Wwdbf, AChangedRecordIsNeverCarriedIntoAnother) {
  form("t", kGrid);
  table(3);
  EXPECT_EQ(run("B:t;F:t;", "\"X\" DOWN ESC CTRL+T DOWN ENTER ESC"), 1);
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(g_shots[0].rec, 1);
  EXPECT_EQ(column(0), (std::vector<std::string>{"X0001", "00002", "00003"}));
}

TEST_F(Wwdbf, AcexBeepsOnMovesAndKeepsARefusedRecordOnScreen) {
  form("t", std::string(kGrid) + "F0=x01\n");
  fixture::write_dbf("t.dbf", kFields, {{false, {"00001", ""}}, {false, {"00002", "b"}}});
  platform::clear_recorded_tones();
  EXPECT_EQ(run("B:t;F:t;ACEX", "DOWN F10 CTRL+T \"Имя\" F10"), 1);
  int beeps = 0;
  for (const platform::Tone& t : platform::recorded_tones()) beeps += t.freq == 700 && t.ms == 25;
  EXPECT_EQ(beeps, 2);  // Down, and the refusal's message
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(g_shots[0].msg, "Обязателен ввод значения !!!");
  EXPECT_EQ(g_shots[0].rec, 1);  // Down moved nothing
  EXPECT_EQ(trimmed(fixture::read_dbf("t.dbf").records[0].values[1]), "Имя"_cp);
}

TEST_F(Wwdbf, F10UnderNoAndNclLeavesAChangedRecordOnlyThroughTheQuestion) {
  form("t", kCard);
  struct Case {
    const char* options;
    const char* keys;
    int result;
    const char* first;
  };
  const std::vector<Case> cases = {
      {"", "F10", 0, "00001"},                            // unchanged: ends at once
      {"", "\"X\" F10 CTRL+T ENTER", 1, "X0001"},         // asked, Yes writes, then ends
      {"", "\"X\" F10 RIGHT ENTER", 0, "00001"},          // No drops, then ends
      {"NK", "\"X\" F10", 1, "X0001"},                    // NK writes without a question
  };
  for (const Case& c : cases) {
    table(2);
    Dbfuse("t", nullptr, nullptr, 0);
    T_obl* area = cur_area;
    g_shots.clear();
    EXPECT_EQ(run(std::string("B:t;F:t;NO;NCL;") + c.options, c.keys), c.result) << c.options << c.keys;
    EXPECT_EQ(cur_area, area);  // still open and current
    Dbf_closeall();
    EXPECT_EQ(column(0)[0], c.first) << c.options << " / " << c.keys;
  }
}

TEST_F(Wwdbf, KeyTriggerVerdicts) {
  form("t", std::string(kGrid) + "BKR=F5:t_one\n");
  struct Case {
    int verdict;
    const char* keys;
    int result;
    std::int32_t top;  // page_top at the CTRL+T after F5 (when the run goes on)
    int row;
  };
  const std::vector<Case> cases = {
      {5, "DOWN DOWN F5 CTRL+T ESC", 0, 3, 1},  // re-pages from the current record
      {9, "DOWN DOWN F5 CTRL+T ESC", 0, 1, 3},  // only redisplays
      {-3, "F5", 3, 0, 0},
      {-3, "\"X\" F2 F5", 4, 0, 0},  // 4 after a write
      {-10, "F5", 10, 0, 0},
      {-10, "\"X\" F2 F5", 11, 0, 0},
  };
  for (const Case& c : cases) {
    table(25);
    g_shots.clear();
    program_stub::hook_outcomes["t_one"] = {0, true, c.verdict};
    EXPECT_EQ(run("B:t;I:t;VI:Kod;F:t;", c.keys), c.result) << c.verdict << " " << c.keys;
    if (c.top == 0) continue;
    ASSERT_EQ(g_shots.size(), 1u);
    EXPECT_EQ(g_shots[0].top, c.top) << c.verdict;
    EXPECT_EQ(g_shots[0].row, c.row) << c.verdict;
    EXPECT_EQ(g_shots[0].rec, 3) << c.verdict;
  }
}

TEST_F(Wwdbf, PreparationFailures) {
  form("t", kGrid);
  // No table file: the message on the message row, a key, -1, nothing open.
  EXPECT_EQ(run("B:nosuch;F:t;", "CTRL+T ENTER"), -1);
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(g_shots[0].msg, "wwdbf: Нет файла nosuch.dbf !!!");
  EXPECT_EQ(cur_area, nullptr);
  EXPECT_TRUE(frm_stack.empty());
  // A "prefrm" hook that refuses: -1 without a message.
  table(2);
  program_stub::hook_outcomes["prefrm"] = {0, true, 1};
  program_stub::hook_calls.clear();
  EXPECT_EQ(run("B:t;F:t;", ""), -1);
  EXPECT_EQ(program_stub::hook_calls, (std::vector<std::string>{"prefrm|t#0"}));
  EXPECT_EQ(cur_area, nullptr);
}

TEST_F(Wwdbf, TheTablesWidthsWin) {
  form("t", "FN=Kod,Text,Nope\nFL=3,20,4\nFD=3,20,4\nFS=5,6,7\nFC=10,10,10\n");
  table(2);
  frm_rec* back = nullptr;
  EXPECT_EQ(run("B:t;F:t;", "CTRL+T ENTER ESC", &back), 0);
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(g_shots[0].msg, "Несоответствие длин по полю Kod");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(frm_num(back, SL_FD, 1), 5);
  EXPECT_EQ(frm_item(back, SL_VAL, 1), "00001");  // the whole value, in the table's width
  EXPECT_FALSE(frm_flag(back, SL_FB, 3));         // the table has no such field
  frm_free(back);
}

TEST_F(Wwdbf, SpravTakesEveryIndexFromTheReferenceDirectory) {
  form("t", kGrid);
  fixture::write_dbf("rpath.dbf", {{"ROOT", 'C', 10, 0, ""}, {"FORM", 'C', 10, 0, ""}, {"BASE", 'C', 10, 0, ""},
                                   {"SPRAV", 'C', 10, 0, ""}},
                     {{false, {"", "", "", "ref"}}});
  std::filesystem::create_directory("ref");
  fixture::write_dbf("ref/t.dbf", kFields, {{false, {"00001", "a"}}});
  EXPECT_EQ(run("B:t;I:t*t2;VI:Kod*Text;F:t;SPRAV", "ESC"), 0);
  EXPECT_TRUE(std::filesystem::exists("ref/t.ntx"));
  EXPECT_TRUE(std::filesystem::exists("ref/t2.ntx"));
  EXPECT_FALSE(std::filesystem::exists("t.ntx"));
  EXPECT_FALSE(std::filesystem::exists("t2.ntx"));
}

TEST_F(Wwdbf, AStartRecordBeyondTheEndIsTheLastRecord) {
  form("t", kGrid);
  table(5);
  Dbfuse("t", nullptr, nullptr, 0);
  Dbfgo(5);
  Dbfdel();
  Dbfpack();
  Dbf_close(nullptr);
  run("B:t;F:t;FZ=5;PZ=5", "CTRL+T ESC");
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(g_shots[0].rec, 4);
  EXPECT_EQ(g_shots[0].top, 4);
  EXPECT_EQ(g_shots[0].mode, 1);
  // NP= starts on that field; a frozen start field moves on.
  form("f", "FN=Kod,Text\nFL=5,20\nFD=5,20\nFH=Код@2,Наименование@8\nFG=x10\nBMB=10;1;3;0;79\n");
  g_shots.clear();
  run("B:t;F:f;", "CTRL+T ESC");
  run("B:t;F:t;NP=2", "CTRL+T ESC");
  ASSERT_EQ(g_shots.size(), 2u);
  EXPECT_EQ(g_shots[0].fld, 2);
  EXPECT_EQ(g_shots[1].fld, 2);
}

TEST_F(Wwdbf, AnEmptyTableStartsOnANewRecordOrEndsUnderZap) {
  form("t", kGrid);
  table(0);
  EXPECT_EQ(run("B:t;F:t;ZAP", "CTRL+T ENTER"), 0);
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(g_shots[0].msg, "Нет записей для просмотра");
  g_shots.clear();
  EXPECT_EQ(run("B:t;F:t;", "CTRL+T \"00007\" ENTER \"Семь\" F2 ESC"), 1);
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(g_shots[0].mode, 0);
  EXPECT_EQ(column(0), (std::vector<std::string>{"00007"}));
}

TEST_F(Wwdbf, NoreadHandsTheFormBackAndOpensNothing) {
  form("t", kGrid);
  table(1);
  frm_rec* back = nullptr;
  EXPECT_EQ(run("B:t;F:t;NOREAD", "", &back), 0);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(frm_nfields(back), 2);
  EXPECT_EQ(cur_area, nullptr);
  frm_free(back);
}

// A key hook runs the engine again over the same table; the outer run goes
// on in its own area, on its record and page, with its own switches.
TEST_F(Wwdbf, ANestedRunLeavesTheOuterRunAsItFoundIt) {
  form("t", std::string(kGrid) + "BKR=F5:t_seq\n");
  form("c", kCard);
  table(25);
  T_obl* outer = nullptr;
  T_obl* after = nullptr;
  std::int32_t rec_after = 0;
  int chww_after = -1;
  program_stub::seq_verdicts = {9};
  program_stub::seq_action = [&] {
    outer = cur_area;
    EXPECT_EQ(wwdbf("B:t;F:c;NK;", nullptr), 1);  // writes the last record
    after = cur_area;
    rec_after = Dbfrecno();
    chww_after = opt_chww;
  };
  // The inner run takes the keys after F5: the last record, "X" typed, Esc (NK writes).
  run("B:t;I:t;VI:Kod;F:t;CHWW", "PGDOWN DOWN F5 CTRL+PGDOWN \"X\" ENTER ESC CTRL+T ESC");
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(cur_area, nullptr);
  EXPECT_EQ(g_shots[0].rec, 11);
  EXPECT_EQ(g_shots[0].top, 10);
  EXPECT_EQ(g_shots[0].row, 2);
  EXPECT_NE(outer, nullptr);
  EXPECT_EQ(after, outer);
  EXPECT_EQ(rec_after, 11);
  EXPECT_EQ(chww_after, 1);
  EXPECT_EQ(column(0)[24], "X0025");
}


TEST_F(Wwdbf, ScopeAndFilterChooseTheRecordsShown) {
  form("t", kGrid);
  table(25);
  run("B:t;I:t;VI:Kod;F:t;SKI:t=0001", "CTRL+T CTRL+PGDOWN CTRL+T ESC");
  run("B:t;F:t;SF:Text{5", "CTRL+T DOWN CTRL+T ESC");
  ASSERT_EQ(g_shots.size(), 4u);
  EXPECT_EQ(g_shots[0].rec, 10);  // the scope's first record
  EXPECT_EQ(g_shots[1].rec, 19);  // and its last
  EXPECT_NE(g_shots[0].screen.find("00019 Строка 19"), std::string::npos) << g_shots[0].screen;
  EXPECT_EQ(g_shots[0].screen.find("00020"), std::string::npos) << g_shots[0].screen;
  EXPECT_EQ(g_shots[2].rec, 5);  // the filter's first record
  EXPECT_EQ(g_shots[3].rec, 15);
  EXPECT_EQ(g_shots[2].msg, "");  // "Ждите..." is gone
}

// A record whose write is refused: under KESC the user may go on editing it
// or leave without writing; under NFEX Enter past the last field writes and
// ends, and a refused write keeps the record.
TEST_F(Wwdbf, RefusedWritesUnderKescAndNfex) {
  form("m", "FN=Kod,Text\nFL=5,20\nFD=5,20\nFS=5,6\nFC=10,10\nF0=x01\n");
  struct Case {
    const char* options;
    const char* keys;
    int result;
    const char* text;  // Text of record 1 afterwards
  };
  const std::vector<Case> cases = {
      {"KESC;NK", "\"X\" ENTER ESC CTRL+T ENTER \"Имя\" ENTER ESC", 1, "Имя"},  // Продолжить
      {"KESC;NK", "\"X\" ENTER ESC CTRL+T RIGHT ENTER", 0, ""},  // Выход без записи
      {"NFEX", "\"X\" ENTER ENTER CTRL+T \"Имя\" ENTER", 1, "Имя"},
  };
  for (const Case& c : cases) {
    fixture::write_dbf("t.dbf", kFields, {{false, {"00001", ""}}});
    g_shots.clear();
    EXPECT_EQ(run(std::string("B:t;F:m;") + c.options, c.keys), c.result) << c.options << " / " << c.keys;
    EXPECT_EQ(trimmed(fixture::read_dbf("t.dbf").records[0].values[1]), cp866::from_utf8(c.text)) << c.keys;
    ASSERT_EQ(g_shots.size(), 1u) << c.keys;
    const bool kesc = std::string(c.options).starts_with("KESC");
    EXPECT_NE(g_shots[0].screen.find(kesc ? "Продолжить" : "Обязателен ввод значения !!!"), std::string::npos)
        << g_shots[0].screen;
  }
}

TEST_F(Wwdbf, OneRecordWritesIntoTheCurrentTable) {
  form("c", kCard);
  table(3);
  Dbfuse("t", nullptr, nullptr, 0);
  Dbfgo(2);
  EXPECT_EQ(run("F:c;ONE;NK", "CTRL+T \"X\" ENTER ESC"), 1);
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_NE(g_shots[0].screen.find("00002"), std::string::npos) << g_shots[0].screen;
  EXPECT_STREQ(Dbfname(), "t");  // neither opened nor closed
  Dbf_closeall();
  EXPECT_EQ(column(0), (std::vector<std::string>{"00001", "X0002", "00003"}));
}


// A form's H lines: row 24 replaces the hint of its mode, another row is
// drawn whenever its mode is on screen.
TEST_F(Wwdbf, HintLinesOfTheForm) {
  form("t", std::string(kGrid) + "TF=TH;24;1;ES-уйти\nTF=TH;22;1;Тест-строка\n");
  table(3);
  run("B:t;F:t;", "CTRL+T F8 CTRL+T ESC");
  ASSERT_EQ(g_shots.size(), 2u);
  auto row = [](const Shot& s, int r) { return dump_row(s.screen, r); };
  EXPECT_NE(row(g_shots[0], 24).find("ESC-уйти"), std::string::npos) << g_shots[0].screen;
  EXPECT_EQ(row(g_shots[0], 24).find("F6"), std::string::npos);
  EXPECT_NE(row(g_shots[0], 22).find("Тест-строка"), std::string::npos) << g_shots[0].screen;
  EXPECT_NE(row(g_shots[1], 24).find("F8-выполнить запрос"), std::string::npos) << g_shots[1].screen;
}

}  // namespace
