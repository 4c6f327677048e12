// The change to a new month killed or failing at every file change: a child
// runs the F3 change on a fresh copy of a small month and is killed (or its
// disk is full) right before its k-th change, for every k. The closed month
// and grafik's other months never change, no index is left wrong, and either
// the month is not opened and a repeated change gives what an undisturbed
// one gives, or it is opened with exactly those tables.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "payroll/new_month.h"
#include "payroll/period.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "table/dbf.h"
#include "tests/payroll/new_month_fixture.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/ntx_validator.h"

namespace {

namespace fs = std::filesystem;
using nm_test::Values;

// The F3 keys: December from the month list, the year kept, "Да".
constexpr const char* kChangeKeys = "DOWN ENTER ENTER RIGHT ENTER";

// A closed November with three cards, one order and two schedules.
nm_test::Closed small_month() {
  nm_test::Closed c;
  c.okrkop = 5;
  c.list = {{"00001", "101", "1234.56", "160.00", "", ""}, {"00001", "130", "100.00", "", "10", ""},
            {"00002", "101", "100.00", "", "", ""},        {"00002", "850", "250.00", "", "", ""},
            {"00003", "101", "500.00", "80.00", "", ""},   {"00003", "101", "32.00", "", "", "1"}};
  c.botp1 = {{{"Klus", "00001"}, {"S01", "1.00"}, {"S12", "12.00"}}};
  c.bsred1 = {{{"Klus", "00001"}, {"Dni2", "150.0"}, {"S02", "1000.00"}}};
  c.boplat = {{{"Tn", "1001"}, {"Klus", "00001"}, {"Protp", "1"}, {"BO1", "210"}, {"Bo2", "211"}, {"Kld2", "4"},
               {"Sum2", "800.00"}, {"Sum2d", "80.00"}}};
  return c;
}

// Every table of a directory (.dbf files by lower-case name) as records.
std::map<std::string, std::vector<Values>> tables_of(const std::string& dir) {
  std::map<std::string, std::vector<Values>> out;
  if (!fs::is_directory(dir)) return out;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.size() < 4 || name.substr(name.size() - 4) != ".dbf") continue;
    out[name] = nm_test::rows(e.path().string());
  }
  return out;
}

std::vector<Values> grafik_without(const std::string& root, const std::string& god, const std::string& mes) {
  std::vector<Values> out;
  for (const Values& v : nm_test::rows(root + "/sprav/grafik.dbf"))
    if (v.at("God") != god || v.at("Mes") != mes) out.push_back(v);
  return out;
}

std::string bytes_of_dbfs(const std::string& dir) {
  std::string out;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) out += n + ":" + fixture::file_bytes(dir + "/" + n) + "\n";
  return out;
}

std::string last_period(const std::string& root) {
  const std::vector<Values> r = nm_test::rows(root + "/grafr.dbf");
  return r.empty() ? "" : r.back().at("Mes") + "/" + r.back().at("God");
}

class NewMonthCrash : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    test_console::reset_console();
    // The starting state, with a built index of grafik.
    fs::create_directories("base");
    fs::current_path("base");
    small_month().write();
    nm_test::table("grafru.dbf", nm_test::kit_fields("grafru"), {{{"Mes", "11"}, {"God", "2026"}}});
    Dbfuse("sprav\\grafik", "sprav\\grafik", "God+Mes+Ngraf", 0);
    Dbf_close(nullptr);
    fs::current_path(dir_);
    // The undisturbed change, and the number of file changes it makes.
    fresh("ref");
    changes_ = 0;
    platform::set_file_change_observer([this](const char*) { ++changes_; });
    run_change();
    platform::set_file_change_observer(nullptr);
    fs::current_path(dir_);
    ASSERT_EQ(last_period("ref"), "12/2026");
    reference_ = tables_of("ref/1226");
    reference_ref_ = tables_of("ref/sprav/1226");
    reference_grafik_ = nm_test::rows("ref/sprav/grafik.dbf");
    ASSERT_FALSE(reference_.empty());
  }
  void TearDown() override {
    platform::set_file_change_observer(nullptr);
    platform::set_file_change_fault(nullptr);
    test_console::reset_console();
    TempDirTest::TearDown();
  }

  // A fresh copy of the starting state in dir_/name, made current.
  void fresh(const std::string& name) {
    fs::current_path(dir_);
    fs::remove_all(name);
    fs::copy("base", name, fs::copy_options::recursive);
    fs::current_path(name);
  }
  // F3 on the closed month, as the menu page calls it.
  static void run_change() {
    put_period(11, 2026);
    test_console::reset_console();
    test_console::type_keys(kChangeKeys);
    chgdate();
  }

  // What a change left in `root` keeps the closed month and the other
  // months of grafik, and every index there is sound.
  void expect_closed_month_kept(const std::string& root) {
    EXPECT_EQ(bytes_of_dbfs(root + "/1126"), bytes_of_dbfs("base/1126"));
    EXPECT_EQ(bytes_of_dbfs(root + "/sprav/1126"), bytes_of_dbfs("base/sprav/1126"));
    EXPECT_EQ(grafik_without(root, "2026", "12"), grafik_without("base", "2026", "12"));
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      const std::string p = e.path().string();
      if (p.size() < 4 || p.substr(p.size() - 4) != ".ntx") continue;
      ntx_check::Expect x;
      x.every_page_reachable = false;
      x.allow_empty_pages = true;
      const ntx_check::Report rep = ntx_check::validate(p, x);
      EXPECT_TRUE(rep.ok()) << p << ": " << rep.summary();
    }
    // An index of grafik stands only beside the grafik it was built for.
    if (fs::exists(root + "/sprav/grafik.ntx")) {
      EXPECT_EQ(fixture::file_bytes(root + "/sprav/grafik.dbf"), fixture::file_bytes("base/sprav/grafik.dbf"));
    }
  }
  void expect_reference(const std::string& root) {
    EXPECT_EQ(tables_of(root + "/1226"), reference_);
    EXPECT_EQ(tables_of(root + "/sprav/1226"), reference_ref_);
    EXPECT_EQ(nm_test::rows(root + "/sprav/grafik.dbf"), reference_grafik_);
    EXPECT_FALSE(fs::exists(root + "/1226~new"));
    EXPECT_FALSE(fs::exists(root + "/sprav/1226~new"));
  }

  int changes_ = 0;
  std::map<std::string, std::vector<Values>> reference_, reference_ref_;
  std::vector<Values> reference_grafik_;
};

// Runs body in a child on a fresh copy; its exit status (-1 when killed).
int in_child(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(NewMonthCrash, KilledAtAnyChangeLeavesTheClosedMonthOrTheWholeNewOne) {
  ASSERT_GT(changes_, 10);
  int opened = 0;
  for (int k = 1; k <= changes_; ++k) {
    SCOPED_TRACE("killed before change " + std::to_string(k) + " of " + std::to_string(changes_));
    fresh("run");
    const int status = in_child([k] {
      int left = k;
      platform::set_file_change_observer([&left](const char*) {
        if (--left == 0) raise(SIGKILL);
      });
      run_change();
      return 0;
    });
    ASSERT_EQ(status, -1);
    fs::current_path(dir_);
    expect_closed_month_kept("run");
    if (last_period("run") == "12/2026") {
      ++opened;
      EXPECT_EQ(tables_of("run/1226"), reference_);
      EXPECT_EQ(tables_of("run/sprav/1226"), reference_ref_);
      continue;
    }
    EXPECT_EQ(last_period("run"), "11/2026");
    // The program started again opens the closed month; the change made
    // again gives what the undisturbed one gave.
    fs::current_path("run");
    run_change();
    fs::current_path(dir_);
    EXPECT_EQ(last_period("run"), "12/2026");
    expect_reference("run");
  }
  EXPECT_GE(opened, 1);  // the kills after grafr's record was written
}

TEST_F(NewMonthCrash, FullDiskAtAnyChangeFailsAndChangesNothing) {
  // The changes of newmonth itself: those behind it write grafr and grafru.
  fresh("count");
  int in_newmonth = 0;
  put_period(11, 2026);
  cur_mes = 12;
  test_console::reset_console();
  test_console::type_keys("RIGHT ENTER");
  platform::set_file_change_observer([&in_newmonth](const char*) { ++in_newmonth; });
  ASSERT_EQ(newmonth(11, 2026), 0);
  platform::set_file_change_observer(nullptr);
  ASSERT_GT(in_newmonth, 10);

  for (int k = 1; k <= in_newmonth; ++k) {
    SCOPED_TRACE("disk full at change " + std::to_string(k) + " of " + std::to_string(in_newmonth));
    fresh("run");
    const int status = in_child([k] {
      int left = k;
      platform::set_file_change_fault(
          [&left](const char*) { return --left == 0 ? platform::kDosGeneralFailure : 0; });
      put_period(11, 2026);
      cur_mes = 12;
      test_console::reset_console();
      test_console::keep_screens_at_keys();
      test_console::type_keys("RIGHT ENTER SPACE");
      const int rc = newmonth(11, 2026);
      if (rc != -1) return 1;
      const auto& shots = test_console::screens_at_keys();
      if (shots.size() < 3 || shots[2].dump().find("Ошибка") == std::string::npos) return 2;
      return platform::scripted_keys_left() == 0 ? 0 : 3;
    });
    EXPECT_EQ(status, 0);
    fs::current_path(dir_);
    expect_closed_month_kept("run");
    EXPECT_EQ(last_period("run"), "11/2026");
    EXPECT_FALSE(fs::exists("run/1226"));
    EXPECT_FALSE(fs::exists("run/sprav/1226"));
    EXPECT_FALSE(fs::exists("run/1226~new"));
    EXPECT_FALSE(fs::exists("run/sprav/1226~new"));
  }
}

}  // namespace
