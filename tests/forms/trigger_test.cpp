// The trigger interpreter over recording hooks: statements, words, labels,
// jumps and verdicts; the messages of reporting runs; the event lists and
// the library's silent events.
#include "forms/trigger.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/message_box.h"
#include "platform/speaker.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/program_stub/program_calls.h"

namespace {

// What the recording hooks of this file saw: their words joined by "|".
std::vector<std::string> g_calls;
// Calls of "tick" so far; it gives verdict 1 on its third call.
int g_ticks = 0;
// Stays empty unless a script types Ctrl+T, because the handler set in SetUp is what fills it.
std::vector<std::string> g_screens;  // the message row at each Ctrl+T
std::vector<int> g_attrs;            // its first cell's attribute then

// M_ARRAY is indexed from 1, so the loop runs up to and including M_ALEN. An empty word still gets
// its separator: the words plain, "" and x give "plain||x". The text is turned into UTF-8 so that
// it compares equal to the literals written in this source.
void record(const M_ARRAY& words) {
  std::string call;
  for (int i = 1; i <= M_ALEN(words); ++i) {
    if (i > 1) call += '|';
    call += cp866::to_utf8(words[i]);
  }
  g_calls.push_back(call);
}

// The hooks log their words first, then return the status through the comma operator. The verdict
// is the third argument: a hook that leaves it alone, like this one, passes on the verdict of the
// statement before it.
int plain(frm_rec*, M_ARRAY& w, int&) { return record(w), 0; }
int blank_field(frm_rec*, M_ARRAY& w, int& v) { return record(w), v = 1, 0; }
int filled_field(frm_rec*, M_ARRAY& w, int& v) { return record(w), v = 0, 0; }
// A positive status does not end a run. It becomes the run's result if nothing later replaces it,
// as in the case with the missing label Q.
int three(frm_rec*, M_ARRAY& w, int&) { return record(w), 3; }
int fails(frm_rec*, M_ARRAY& w, int&) { return record(w), -2; }
// Logs the verdict that reached it, so "seen#1" after isnull proves that verdicts carry over.
// record() must come first, as the suffix goes onto the entry it has just pushed.
int seen(frm_rec*, M_ARRAY& w, int& v) {
  record(w);
  g_calls.back() += "#" + std::to_string(v);
  return 0;
}
// Ends loops: calls one and two set verdict 0, so a following "=L" jumps back, and call three sets
// 1, so the run falls through. The count is global and has to be zeroed before each run that
// relies on it.
int tick(frm_rec*, M_ARRAY& w, int& v) {
  record(w);
  v = ++g_ticks >= 3 ? 1 : 0;
  return 0;
}
// Changes the words it is given: a later run of the statement must not see it.
int spoil(frm_rec*, M_ARRAY& w, int&) {
  // Logged before the changes below, so the log shows the words as they arrived.
  record(w);
  w[1] = "plain";
  M_AADD(w, "junk");
  return 0;
}

// The name sysdate is in both tables on purpose. This one gives status 0 and the one in kHooks
// gives 3, so the status tells which table was searched first.
const tab_ent<form_hook> kBuiltins[] = {
    {"isnull", blank_field}, {"gofld", plain}, {"sysdate", plain}, {"sprav", plain}, {"", nullptr}};
const tab_ent<form_hook> kHooks[] = {
    {"SYSDATE", three},   {"filled", filled_field}, {"three", three}, {"fails", fails}, {"seen", seen},
    {"tick", tick},       {"spoil", spoil},         {"plain", plain}, {"", nullptr}};

// A trigger text of the statements given, in CP866, joined by byte F6h.
std::string text_of(std::initializer_list<const char*> statements) {
  // The separator is added only once some text exists, so an empty first statement would vanish.
  // Empty ones further on are kept: a final "" leaves a trailing separator and so one more, empty,
  // statement.
  std::string t;
  for (const char* s : statements) {
    if (!t.empty()) t += kStatementSeparator;
    t += cp866::from_utf8(s);
  }
  return t;
}

class Trigger : public ::testing::Test {
 protected:
  // The recording lists are globals shared by all tests here, hence the clearing. A message is
  // wiped from its row once a key dismisses it, so the hot key copies the row while the message is
  // still waiting.
  void SetUp() override {
    test_console::reset_console();
    program_stub::reset_program_calls();
    g_calls.clear();
    g_screens.clear();
    g_ticks = 0;
    g_attrs.clear();
    set_hot_key_handler(kHotKeyPersonnel, [] {
      g_screens.push_back(test_console::screen_row(msg_row));
      g_attrs.push_back(test_console::screen_attr(msg_row, 0));
    });
  }
  void TearDown() override { set_hot_key_handler(kHotKeyPersonnel, nullptr); }
};

// Jumps come in pairs. On verdict 0 the first one after a statement is taken; on a verdict other
// than 0 the first is passed over and a second directly behind it is taken. A bare "=" has no
// target and means "go on" for its half of the pair. With "isnull", "=A", "=B" the verdict is 1,
// so control goes to B; with "filled" in front it would go to A.
TEST_F(Trigger, RunsStatementsWithJumpsTakenByTheVerdict) {
  struct Case {
    const char* what;
    std::string text;
    int status;
    int verdict;
    std::vector<std::string> calls;
  } cases[] = {
      {"blank field: jump skipped", text_of({"isnull", "=A", "sysdate", "@A: gofld Fio"}), 0, 1,
       {"isnull", "sysdate", "gofld|Fio"}},
      {"filled field: on at A", text_of({"filled", "=A", "sysdate", "@A: gofld Fio"}), 0, 0,
       {"filled", "gofld|Fio"}},
      {"a built-in is found before a hook of the same name", text_of({"SysDate x"}), 0, 0, {"SysDate|x"}},
      {"= on verdict 0 skips it and the jump after it", text_of({"filled", "=", "=B", "plain 1", "@B: plain 2"}),
       0, 0, {"filled", "plain|1", "plain|2"}},
      {"= on verdict 1 skips it; the second jump is taken",
       text_of({"isnull", "=", "=B", "plain 1", "@B: plain 2"}), 0, 1, {"isnull", "plain|2"}},
      {"labels compared ignoring case and trailing blanks",
       text_of({"isnull", "=A", "=B", "plain 1", "@A: plain 2", "@b : plain 3"}), 0, 1, {"isnull", "plain|3"}},
      {"verdict 1 takes the second jump to its label", text_of({"isnull", "=A", "=b", "plain 1", "@A: plain 2", "@B: plain 3"}),
       0, 1, {"isnull", "plain|3"}},
      {"verdict 1 skips a second = too", text_of({"isnull", "=A", "=", "plain 1", "@A: plain 2"}), 0, 1,
       {"isnull", "plain|1", "plain|2"}},
      {"verdict 1 and no jump goes on", text_of({"isnull", "plain 1"}), 0, 1, {"isnull", "plain|1"}},
      {"a missing label ends with the status before", text_of({"three", "=Q", "plain"}), 3, 0, {"three"}},
      {"verdict kept between statements", text_of({"isnull", "seen"}), 0, 1, {"isnull", "seen#1"}},
      {"each statement its own words", text_of({"plain a b", "seen"}), 0, 0, {"plain|a|b", "seen#0"}},
      {"blanks squeezed, empty and label-only skipped",
       text_of({"   plain    a   b  ", "", "   ", "@L:", "@M:plain c"}), 0, 0, {"plain|a|b", "plain|c"}},
      {"quoted words keep their blanks", text_of({"sprav 'kart1' 5 ' Картотека '"}), 0, 0,
       {"sprav|kart1|5| Картотека "}},
      {"double quotes, runs of blanks between words", text_of({"  plain   \"a  b\"   c"}), 0, 0,
       {"plain|a  b|c"}},
      {"an unclosed quote runs to the end", text_of({"plain 'x  y"}), 0, 0, {"plain|x  y"}},
      {"a quote inside a word is a character", text_of({"plain b'c d"}), 0, 0, {"plain|b'c|d"}},
      {"an empty quoted word is a word", text_of({"plain '' x"}), 0, 0, {"plain||x"}},
      {"a statement with quotes carries no label", text_of({"filled", "=A", "@A: plain 'x'", "plain y"}), 0, 0,
       {"filled"}},
      {"a negative status ends the run", text_of({"fails", "plain"}), -2, 0, {"fails"}},
      {"a backward loop ends by the verdict", text_of({"@L: tick", "=L", "plain end"}), 0, 1,
       {"tick", "tick", "tick", "plain|end"}},
  };
  for (Case& c : cases) {
    g_calls.clear();
    g_ticks = 0;
    // Starting at -1 makes the run silent, which the failing cases need since no key is scripted
    // to dismiss a message. The run does not keep the -1: where no hook sets a verdict, it ends at
    // 0.
    int io = -1;
    EXPECT_EQ(run_trigger(nullptr, c.text, io, kBuiltins, kHooks), c.status) << c.what;
    EXPECT_EQ(io, c.verdict) << c.what;
    EXPECT_EQ(g_calls, c.calls) << c.what;
  }
  EXPECT_TRUE(g_screens.empty());
  EXPECT_EQ(test_console::screen_row(23), std::string(80, ' '));
}

TEST_F(Trigger, AStatementRunAgainGetsItsWordsAsWritten) {
  // spoil changes its list; the jump back runs "spoil x" again, then tick
  // ends the loop on its third call.
  int io = -1;
  // If the changes made by spoil lasted, the second pass would start from the words plain, x and
  // junk, and "spoil|x" would be logged only once.
  EXPECT_EQ(run_trigger(nullptr, text_of({"@L: spoil x", "tick", "=L"}), io, kBuiltins, kHooks), 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"spoil|x", "tick", "spoil|x", "tick", "spoil|x", "tick"}));
  EXPECT_EQ(io, 1);
}

TEST_F(Trigger, BlankTextAndUnknownHooks) {
  // Blank text gives -1 and clears the verdict, whether the caller came in with 5 or with the
  // silent -1.
  int io = 5;
  EXPECT_EQ(call_trg(nullptr, "", io), -1);
  EXPECT_EQ(io, 0);
  io = -1;
  EXPECT_EQ(call_trg(nullptr, "    ", io), -1);
  EXPECT_EQ(io, 0);

  // Silent: the run ends quietly with status 0.
  io = -1;
  // The unknown hook stops the run, so "plain" is not reached, yet the verdict 1 set by isnull
  // survives. A reporting run returns -1 for the same mistake.
  EXPECT_EQ(run_trigger(nullptr, text_of({"isnull", "nosuch x", "plain"}), io, kBuiltins, kHooks), 0);
  EXPECT_EQ(io, 1);
  EXPECT_EQ(g_calls, std::vector<std::string>{"isnull"});
  EXPECT_TRUE(platform::recorded_tones().empty());
}

TEST_F(Trigger, AReportingRunShowsBothMessagesOnTheMessageRow) {
  // The keys are queued before the run, one pair for each message: Ctrl+T takes the copy, Space
  // dismisses.
  test_console::type_keys("CTRL+T SPACE CTRL+T SPACE");
  int io = 0;
  EXPECT_EQ(run_trigger(nullptr, text_of({"plain", "   nosuch   x  "}), io, kBuiltins, kHooks), -1);
  EXPECT_EQ(io, 0);
  ASSERT_EQ(g_screens.size(), 2u);
  // The padding is counted in characters, not bytes: the message has 27 on a row of 80. The second
  // message has 31 and shows the statement with its runs of blanks squeezed.
  EXPECT_EQ(g_screens[0], "call_trg: Нет выхода nosuch" + std::string(80 - 27, ' '));
  EXPECT_EQ(g_screens[1], "call_trg:Ошибка выхода-nosuch x" + std::string(80 - 31, ' '));
  EXPECT_EQ(g_attrs, (std::vector<int>{0x0F, 0x0F}));  // "Б/Ч+"
  EXPECT_EQ(test_console::screen_row(23), std::string(80, ' '));  // cleared again
}

TEST_F(Trigger, ANegativeStatusIsReportedWithItsStatement) {
  test_console::type_keys("CTRL+T SPACE");
  int io = 0;
  // The hook exists, so only one message appears and one key pair is enough. The verdict stays at
  // the 1 from isnull, since fails sets none.
  EXPECT_EQ(run_trigger(nullptr, text_of({"isnull", "fails 'a  b'", "plain"}), io, kBuiltins, kHooks), -2);
  EXPECT_EQ(io, 1);
  ASSERT_EQ(g_screens.size(), 1u);
  // Comparing rfind at position 0 with 0 is a prefix test. The two blanks inside the quotes must
  // still be there, as a statement with quotes is shown unsqueezed.
  EXPECT_EQ(g_screens[0].rfind("call_trg:Ошибка выхода-fails 'a  b' ", 0), 0u) << g_screens[0];
}

TEST_F(Trigger, SplitsStatementsLabelsAndJumps) {
  // The label is taken off before the words are counted, leaving x and 1. The quoted statement has
  // no label, so "@C:" counts as its second word. The empty last statement still gets an entry,
  // without words, while an empty text gives no entries at all.
  const auto sts = split_trigger(text_of({"@A: x 1", "=B", " = ", "'q' @C:", ""}));
  ASSERT_EQ(sts.size(), 5u);
  EXPECT_EQ(sts[0].label, "A");
  EXPECT_EQ(M_ALEN(sts[0].words), 2);
  EXPECT_TRUE(sts[1].jump);
  EXPECT_EQ(sts[1].target, "B");
  EXPECT_TRUE(sts[2].jump);
  EXPECT_EQ(sts[2].target, "");
  EXPECT_EQ(sts[3].label, "");
  EXPECT_EQ(M_ALEN(sts[3].words), 2);
  EXPECT_EQ(M_ALEN(sts[4].words), 0);
  EXPECT_TRUE(split_trigger("").empty());
}

TEST_F(Trigger, EventListRunsTheFirstMatchingEntry) {
  program_stub::hook_outcomes["t_two"] = {0, true, 4};
  M_ARRAY events;
  // Names match in any case and with blanks around them. Order matters: F3 stops at t_one and does
  // not go on to the ALL entry. ALL takes F4 and Invalid but not HELP, START or index, and the
  // entry without a colon matches nothing.
  M_SPLIT("  f3 : t_one  x ;ALL:t_two;bad entry", events, ';');
  struct Case {
    const char* event;
    std::vector<std::string> calls;
    int verdict;
  } cases[] = {
      {"F3", {"t_one|x#0"}, 0},
      {"F4", {"t_two#0"}, 4},
      {"HELP", {}, 7},
      {"START", {}, 7},
      {"index", {}, 7},
      {"Invalid", {"t_two#0"}, 4},
  };
  for (const Case& c : cases) {
    program_stub::hook_calls.clear();
    // 7 marks the events that run nothing: it must come back unchanged, which shows that the
    // verdict is left alone when no entry matches. The others start from 0, the value their hooks
    // log after "#".
    int verdict = c.verdict == 7 ? 7 : 0;
    EXPECT_EQ(trg_event(nullptr, &events, verdict, c.event), 0) << c.event;
    EXPECT_EQ(program_stub::hook_calls, c.calls) << c.event;
    EXPECT_EQ(verdict, c.verdict) << c.event;
  }
  EXPECT_EQ(events[1], "f3 : t_one x");  // squeezed in place

  int verdict = 9;
  // No list and an empty list both give -1 and clear the verdict, unlike a filled list without a
  // match, which gives 0 and leaves it.
  EXPECT_EQ(trg_event(nullptr, nullptr, verdict, "F3"), -1);
  EXPECT_EQ(verdict, 0);
  M_ARRAY none;
  verdict = 9;
  EXPECT_EQ(trg_event(nullptr, &none, verdict, "F3"), -1);
  EXPECT_EQ(verdict, 0);

  program_stub::hook_outcomes["t_one"] = {-1, false, 0};
  verdict = -1;  // silent, so that the failure shows nothing
  EXPECT_EQ(trg_event(nullptr, &events, verdict, "F3"), -1);
}

TEST_F(Trigger, KeyEventNames) {
  // A key code without a name, 0 included, becomes "Invalid", an event that an ALL entry accepts.
  EXPECT_EQ(trg_key_event(keycode("CS")), "F3");
  EXPECT_EQ(trg_key_event(1234), "Invalid");
  EXPECT_EQ(trg_key_event(0), "Invalid");
}

TEST_F(Trigger, TheLibrarysEventsRunSilentlyInLowerCase) {
  program_stub::hook_outcomes["preins"] = {0, true, 1};
  int verdict = 5;
  // The hook logs "#0" although the caller passed 5, so the old verdict is cleared before the hook
  // runs and cannot be taken for its answer.
  EXPECT_EQ(form_event(nullptr, "preins", "KART"_cp, verdict), 0);
  EXPECT_EQ(verdict, 1);
  EXPECT_EQ(program_stub::hook_calls, std::vector<std::string>{"preins|kart#0"});

  // Cyrillic names are lowered as CP866; an event no program binds is silent.
  program_stub::hook_calls.clear();
  verdict = 5;
  EXPECT_EQ(form_event(nullptr, "predel", "ТАБЕЛЬ"_cp, verdict), 0);
  // No outcome is set for predel, so the result is 0 and not the caller's leftover 5.
  EXPECT_EQ(verdict, 0);
  EXPECT_EQ(program_stub::hook_calls, std::vector<std::string>{cp866::from_utf8("predel|табель#0")});
  EXPECT_EQ(test_console::screen_row(23), std::string(80, ' '));
}

}  // namespace
