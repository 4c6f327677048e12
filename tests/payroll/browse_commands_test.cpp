// The browse commands of the month tables over the kit's November 2026: the
// table, form and options of each, what doplt shows with and without its
// argument, the deletion of the month's indexes, and the check of a
// supplementary payment before it is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/fexist.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "payroll/browse_commands.h"
#include "payroll/cards.h"
#include "platform/keyboard.h"
#include "table/ntx_seek.h"
#include "tests/payroll/timesheet_fixture.h"

namespace {

using BrowseCommands = KitMonthTest;

// A field of record rec (1-based) as stored, trimmed, in UTF-8.
std::string kit_field(const fixture::Contents& c, std::size_t rec, const std::string& field) {
  for (std::size_t i = 0; i < c.fields.size(); ++i)
    if (c.fields[i].name == field) {
      std::string v = c.records.at(rec - 1).values.at(i);
      return cp866::to_utf8(alltrim(v));
    }
  return "?";
}

struct Seen {
  std::string table;      // the current table while the browse waits
  std::string title;      // row 2 of the screen
  std::string cards;      // kart1_area
  std::string form_month; // form_mes and form_god
};

// The command run to its first key wait (Esc leaves it), what it showed.
Seen browse_seen(int (*command)(const dstr&), const char* args) {
  Seen seen;
  platform::set_scripted_key_observer([&seen] {
    if (!seen.table.empty()) return;
    seen.table = cur_area != nullptr ? cur_area->db->name : "-";
    std::string t = test_console::screen_text(2, 1, 78);
    seen.title = alltrim(t);
    seen.cards = kart1_area;
    seen.form_month = std::string(form_mes) + "." + std::string(form_god);
  });
  test_console::type_keys("ESC");
  EXPECT_EQ(command(args), 0);
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  platform::set_scripted_key_observer(nullptr);
  return seen;
}

TEST_F(BrowseCommands, EachOpensItsTableWithItsFormAndClosesEverything) {
  struct Case {
    const char* name;
    int (*command)(const dstr&);
    const char* args;
    const char* options;
    const char* table;
    const char* title;
    bool month;  // form_mes and form_god set
  };
  const std::vector<Case> cases = {
      {"kredit", kredit, "", "B:1126\\kredit;F:kredit;NK;", "1126\\kredit", "Покупки в кредит", false},
      {"sberkas", sberkas, "", "B:1126\\sberkas;F:sberkas;NK;", "1126\\sberkas", "Перечисления в сберкассу",
       false},
      {"kart859", kart859, "", "B:1126\\kart859;F:kart859;NK;", "1126\\kart859", "Удержания по виду 859", false},
      {"kalim", kalim, "", "B:1126\\alim;F:alim;NK;NNEW;NUD;WC:Ж/Ч+,Ж/Ч+;", "1126\\alim", "Алименты", false},
      {"uslsvjz", uslsvjz, "", "B:1126\\uslugs.dbf;F:uslugs;NK;", "1126\\uslugs", "Услуги связи", true},
      {"doplt", doplt, "", "B:1126\\doptab.dbf;F:doptab;NK;SF:Porz=0&Pper=0", "1126\\doptab",
       "Доплаты за месяц", true},
      {"doplt", doplt, "2", "B:1126\\doptab.dbf;F:doptab;NK;SF:Porz=0&Pper=0", "1126\\doptab",
       "Доплаты за месяц", true},
      {"doplt", doplt, "1", "B:1126\\doptab.dbf;F:doptabp;NK;SF:Porz=0&Pper=1", "1126\\doptab",
       "Перерасчёты за прошлые месяцы", true},
      {"sprras", sprras, "", "F:s_prras;NK;ONE;", "s_prras", "Справочник перерасчётов", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.args);
    test_console::reset_console();
    form_mes = "";
    form_god = "";
    EXPECT_EQ(cp866::to_utf8(browse_options(c.name, c.args)), c.options);
    const Seen seen = browse_seen(c.command, c.args);
    EXPECT_EQ(seen.table, c.table);
    EXPECT_EQ(seen.title, c.title);
    EXPECT_EQ(seen.cards, std::string(c.name) == "sprras" ? "" : "1126\\kart1");
    EXPECT_EQ(seen.form_month, c.month ? "11.2026" : ".");
    EXPECT_EQ(cur_area, nullptr) << "every table closed";
    EXPECT_TRUE(kart1_area.empty());
  }
  EXPECT_EQ(browse_options("tabel", ""), "");
}

// The personnel numbers on the rows of the grid, top down.
std::vector<std::string> numbers_shown(const test_console::KeptScreen& s) {
  std::vector<std::string> tns;
  for (int r = 5; r < 21; ++r) {
    std::string tn = s.text(r, 2, 6);
    alltrim(tn);
    if (!tn.empty()) tns.push_back(tn);
  }
  return tns;
}

TEST_F(BrowseCommands, DopltShowsThePaymentsOrWithOneTheRecalculationsNotYetPaid) {
  // A payment and a recalculation already paid out: shown by neither.
  Dbfuse("1126\\doptab", nullptr, nullptr, 0);
  for (const char* pper : {"0", "1"}) {
    Dbfappend();
    Putfld("Tn", 0, "1044");
    Putfld("Klus", 0, "00044");
    Putfld("Vo", 0, "205");
    Putfld("Pper", 0, pper);
    Putfld("Porz", 0, "1");
    Dbfwrite();
  }
  Dbf_close(nullptr);
  const struct {
    const char* args;
    std::vector<std::string> tns;
  } cases[] = {
      {"", {"1032", "1033", "1021", "1015", "1002"}},
      {"2", {"1032", "1033", "1021", "1015", "1002"}},
      {"1", {"1033"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    test_console::reset_console();
    test_console::keep_screens_at_keys();
    test_console::type_keys("ESC");
    EXPECT_EQ(doplt(c.args), 0);
    ASSERT_EQ(test_console::screens_at_keys().size(), 1u);
    EXPECT_EQ(numbers_shown(test_console::screens_at_keys()[0]), c.tns)
        << test_console::screens_at_keys()[0].dump();
  }
}

TEST_F(BrowseCommands, CIndexDeletesTheMonthsIndexesWhateverTheirCase) {
  // Indexes of both cases, and a file that is no index.
  Dbfuse("1126\\kart1", "1126\\kart1", "Tab_n", 0);
  Dbf_close(nullptr);
  { std::ofstream("1126/OLD.NTX") << "x"; }
  { std::ofstream("1126/other.ntx.bak") << "x"; }
  ASSERT_TRUE(std::filesystem::exists("1126/kart1.ntx"));
  test_console::reset_console();
  const std::string before = test_console::screen_dump();
  EXPECT_EQ(c_index(""), 0);
  EXPECT_FALSE(std::filesystem::exists("1126/kart1.ntx"));
  EXPECT_FALSE(std::filesystem::exists("1126/OLD.NTX"));
  EXPECT_TRUE(std::filesystem::exists("1126/other.ntx.bak"));
  EXPECT_TRUE(std::filesystem::exists("1126/kart1.dbf"));
  EXPECT_EQ(test_console::screen_dump(), before) << "the screen restored";
  // Opened again, the cards build their index anew and find by it.
  Dbfuse("1126\\kart1", "1126\\kart1", "Tab_n", 0);
  EXPECT_EQ(Ntxfind("01013", 1), 1);
  Dbf_close(nullptr);
  EXPECT_TRUE(std::filesystem::exists("1126/kart1.ntx"));
  // Nothing left to delete: no message, no key asked for.
  EXPECT_EQ(c_index(""), 0);
  EXPECT_EQ(c_index(""), 0);
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  EXPECT_EQ(test_console::screen_dump(), before);
}

class DoptabForm : public KitMonthTest {
 protected:
  void open(const char* name) {
    frm_push();
    M_ARRAY l1, l2;
    ASSERT_EQ(opf_read(std::string("form\\") + name, form_, l1, l2), 0);
    Dbfuse("1126\\doptab", nullptr, nullptr, 0);
    tbl_name = "1126\\doptab";
    frm_name = name;
    ed_mode = 0;
    frm_row = 1;
  }
  void TearDown() override {
    if (form_ != nullptr) {
      frm_free(form_);
      frm_pop();
    }
    KitMonthTest::TearDown();
  }
  int preins_verdict(const char* name) {
    M_ARRAY words;
    M_AADD(words, "preins");
    M_AADD(words, name);
    int verdict = 99;
    EXPECT_EQ(preins(form_, words, verdict), 0);
    return verdict;
  }
  frm_rec* form_ = nullptr;
};

TEST_F(DoptabForm, APaymentOrRecalculationWithoutTheEmployeeKeyIsRefused) {
  for (const char* name : {"doptab", "doptabp"}) {
    SCOPED_TRACE(name);
    open(name);
    ASSERT_FALSE(HasFatalFailure());
    test_console::reset_console();
    last_key = static_cast<std::int16_t>(keycode("CT"));
    fld_val(form_, "Tn").replace(0, 4, "1013");
    cur_fld = 0;
    EXPECT_EQ(preins_verdict(name), -1);
    EXPECT_EQ(test_console::screen_text(23, 0, 59), "Недействительный табельный номер ! Выбирайте из картотеки !");
    EXPECT_EQ(cur_fld, fld_num(form_, "Tn"));
    // With the key it is written.
    fld_val(form_, "Klus").replace(0, 5, "00013");
    EXPECT_EQ(preins_verdict(name), 0);
    // Esc: given up, nothing asked.
    last_key = static_cast<std::int16_t>(keycode("ES"));
    frm_modified = 1;
    EXPECT_EQ(preins_verdict(name), -1);
    EXPECT_EQ(frm_modified, 0);
    frm_free(form_);
    frm_pop();
    Dbf_closeall();
  }
}

}  // namespace
namespace {

// The card picked with F3 on a new record of the credit purchases reopens the
// cards on another key; the form's own table stays the one written (the
// card table was opened first, and its area is given up and taken again).
TEST_F(BrowseCommands, ACreditPurchasePickedFromTheCardsIsWrittenIntoItsTable) {
  std::vector<std::string> areas;
  platform::set_scripted_key_observer([&areas] { areas.push_back(cur_area ? cur_area->db->name : "-"); });
  test_console::type_keys("F6 F3 ENTER ENTER ENTER 2 ENTER \"Дом\" ENTER \"К-1\" ENTER \"900\" ENTER F2 ESC");
  EXPECT_EQ(kredit(""), 0);
  platform::set_scripted_key_observer(nullptr);
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  ASSERT_GE(areas.size(), 4u);
  EXPECT_EQ(areas[2], "1126\\kart1") << "the pick list";
  for (std::size_t i = 3; i < areas.size(); ++i) EXPECT_EQ(areas[i], "1126\\kredit") << i;
  const fixture::Contents k = fixture::read_dbf("1126/kredit.dbf");
  ASSERT_EQ(k.records.size(), 4u);
  EXPECT_EQ(kit_field(k, 4, "Tn"), "1001");
  EXPECT_EQ(kit_field(k, 4, "Klus"), "00001");
  EXPECT_EQ(kit_field(k, 4, "Fio"), "Белов Н.И.");
  EXPECT_EQ(kit_field(k, 4, "Torg"), "2");
  EXPECT_EQ(kit_field(k, 4, "Mag"), "Дом");
  EXPECT_EQ(kit_field(k, 4, "Nob"), "К-1");
  EXPECT_EQ(kit_field(k, 4, "Sum"), "900.00");
}

}  // namespace
