// A crash at any point of append, write, pack, zap or insert loses no committed
// record and duplicates none: a child process is killed right before its
// k-th change to a file, for every k, and what it left is then read field by
// field. Both indexes open during the operation are right afterwards (valid,
// or rebuilt at the next open), and no temporary file stays behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dbf_test_util.h"
#include "ntx_test_util.h"
#include "platform/dos_files.h"
#include "table/dbf.h"

using namespace fixture;
using namespace tabletest;

namespace {

struct Outcome {
  int committed = 0;   // operations the child saw finish
  bool finished = false;  // the child ran to its end
};

// Runs body in a child that is killed before its k-th file change. The child
// writes one byte to the pipe after each operation it sees finish.
Outcome run_killed_at(int k, const std::function<void(const std::function<void()>&)>& body) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    int left = k;
    platform::set_file_change_observer([&left](const char*) {
      if (--left == 0) raise(SIGKILL);
    });
    body([fd = fds[1]] {
      const char one = 1;
      if (write(fd, &one, 1) != 1) _exit(3);
    });
    _exit(0);
  }
  close(fds[1]);
  Outcome out;
  char c;
  while (read(fds[0], &c, 1) == 1) ++out.committed;
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  out.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return out;
}

// A person's record as the fixture writes it: Tab_n N 5, Fam C 10, Summa N 10.2.
fixture::Record person(int tab, const std::string& fam, bool deleted = false) {
  std::string t = std::to_string(tab);
  t.insert(0, 5 - t.size(), ' ');
  std::string f = fam;
  f.resize(10, ' ');
  std::string sum = std::to_string(tab * 10) + ".00";
  sum.insert(0, 10 - sum.size(), ' ');
  return {deleted, {t, f, sum}};
}

// The records 1..n of people(n), with the given ones deleted.
std::vector<fixture::Record> people_state(int n, const std::vector<int>& deleted = {}) {
  std::vector<fixture::Record> out;
  for (int i = 1; i <= n; ++i)
    out.push_back(person(i, "F" + std::to_string(i), std::find(deleted.begin(), deleted.end(), i) != deleted.end()));
  return out;
}

// A record, field by field, for failure messages.
std::string shown(const std::vector<fixture::Record>& recs) {
  std::string out;
  for (const fixture::Record& r : recs) {
    out += r.deleted ? "*[" : "[";
    for (const std::string& v : r.values) out += v + "|";
    out += "] ";
  }
  return out;
}

bool same(const std::vector<fixture::Record>& a, const std::vector<fixture::Record>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].deleted != b[i].deleted || a[i].values != b[i].values) return false;
  return true;
}

// Puts a person into the record buffer, every field.
void put_person(int tab, const std::string& fam) {
  const fixture::Record r = person(tab, fam);
  Putfld("tab_n", 0, r.values[0].c_str());
  Putfld("fam", 0, r.values[1].c_str());
  Putfld("summa", 0, r.values[2].c_str());
}

// The table t with two indexes: t1 on Tab_n, t2 on Fam.
constexpr const char* kIndexes = "t1*t2";
constexpr const char* kExprs = "tab_n*fam";

class DbfCrash : public TempDirTest {
 protected:
  // What the crash left, read by the outside reader: every record, every field.
  // Then the table is opened with both indexes and closed again: each index
  // must then hold exactly the file's records under their keys (it was
  // valid, or it was rebuilt), and no temporary file may stay beside it.
  std::vector<fixture::Record> left_behind() {
    // The engine counts the records by the file size, as every whole record is one.
    const std::vector<fixture::Record> recs = fixture::read_dbf("t.dbf", true).records;
    Dbfuse("t", kIndexes, kExprs, 0);
    Dbf_closeall();
    ntx_check::Expect by_number;
    by_number.allow_empty_pages = true;
    // A record the file does not hold has no key: any entry for it is wrong.
    auto holds = [&recs](std::int32_t n) { return n >= 1 && static_cast<std::size_t>(n) <= recs.size(); };
    by_number.key_of = [&recs, holds](std::int32_t n) {
      if (!holds(n)) return std::string("no such record");
      std::string k = recs[static_cast<std::size_t>(n - 1)].values[0];
      for (char& c : k)
        if (c == ' ') c = '0';
      return k;
    };
    ntxtest::expect_valid("t1.ntx", static_cast<std::int32_t>(recs.size()), by_number);
    ntx_check::Expect by_name;
    by_name.allow_empty_pages = true;
    by_name.key_of = [&recs, holds](std::int32_t n) {
      return holds(n) ? recs[static_cast<std::size_t>(n - 1)].values[1] : std::string("no such record");
    };
    ntxtest::expect_valid("t2.ntx", static_cast<std::int32_t>(recs.size()), by_name);
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(".")) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"t.dbf", "t1.ntx", "t2.ntx"}));
    return recs;
  }
  // The table as the operation starts: the records, both indexes built and in step.
  void fresh(int n, const std::vector<int>& deleted = {}) {
    write_dbf("t.dbf", people_fields(), people_state(n, deleted));
    std::filesystem::remove("t1.ntx");
    std::filesystem::remove("t2.ntx");
    Dbfuse("t", kIndexes, kExprs, 0);
    Dbf_closeall();
  }
  // Runs the operation killed at every point in turn; check gets what was
  // committed and the records found afterwards.
  void at_every_point(const std::function<void()>& make_table,
                      const std::function<void(const std::function<void()>&)>& body,
                      const std::function<void(const Outcome&, const std::vector<fixture::Record>&)>& check) {
    for (int k = 1; k < 1000; ++k) {
      SCOPED_TRACE("killed before change " + std::to_string(k));
      make_table();
      const Outcome o = run_killed_at(k, body);
      check(o, left_behind());
      if (o.finished) return;
    }
    FAIL() << "the operation never finished";
  }
};

// The record states an operation passes through: after every kill the table
// is one of them, never one behind what the child saw committed.
void expect_one_of(const Outcome& o, const std::vector<fixture::Record>& found,
                   const std::vector<std::vector<fixture::Record>>& states) {
  const auto c = static_cast<std::size_t>(o.committed);
  ASSERT_LT(c, states.size());
  const bool ok = same(found, states[c]) || (!o.finished && c + 1 < states.size() && same(found, states[c + 1]));
  EXPECT_TRUE(ok) << "found " << shown(found) << "\nafter " << o.committed << " committed";
}

TEST_F(DbfCrash, Append) {
  std::vector<std::vector<fixture::Record>> states = {people_state(3)};
  for (int i = 4; i <= 7; ++i) {
    states.push_back(states.back());
    states.back().push_back(person(i, "N" + std::to_string(i)));
  }
  at_every_point(
      [&] { fresh(3); },
      [](const std::function<void()>& done) {
        Dbfuse("t", kIndexes, kExprs, 0);
        for (int i = 4; i <= 7; ++i) {
          put_person(i, "N" + std::to_string(i));
          Dbfappend();
          done();
        }
        Dbf_close(nullptr);
      },
      [&](const Outcome& o, const std::vector<fixture::Record>& found) { expect_one_of(o, found, states); });
}

// A write that changes both keys of a record.
TEST_F(DbfCrash, Write) {
  std::vector<fixture::Record> after = people_state(4);
  after[1] = person(9, "N9");
  at_every_point(
      [&] { fresh(4); },
      [](const std::function<void()>& done) {
        Dbfuse("t", kIndexes, kExprs, 0);
        Dbfgoto(2);
        put_person(9, "N9");
        Dbfwrite();
        done();
        Dbf_close(nullptr);
      },
      [&](const Outcome& o, const std::vector<fixture::Record>& found) {
        expect_one_of(o, found, {people_state(4), after});
      });
}

TEST_F(DbfCrash, Pack) {
  std::vector<fixture::Record> after = people_state(6);
  after.erase(after.begin() + 4);
  after.erase(after.begin() + 1);
  at_every_point(
      [&] { fresh(6, {2, 5}); },
      [](const std::function<void()>& done) {
        Dbfuse("t", kIndexes, kExprs, 0);
        Dbfpack();
        done();
        Dbf_close(nullptr);
      },
      [&](const Outcome& o, const std::vector<fixture::Record>& found) {
        expect_one_of(o, found, {people_state(6, {2, 5}), after});
      });
}

TEST_F(DbfCrash, Zap) {
  at_every_point(
      [&] { fresh(4); },
      [](const std::function<void()>& done) {
        Dbfuse("t", kIndexes, kExprs, 0);
        Dbfzap();
        done();
        Dbf_close(nullptr);
      },
      [&](const Outcome& o, const std::vector<fixture::Record>& found) {
        expect_one_of(o, found, {people_state(4), {}});
      });
}

TEST_F(DbfCrash, Insert) {
  std::vector<fixture::Record> one = people_state(5);
  one.insert(one.begin() + 1, person(9, "N9"));
  std::vector<fixture::Record> two = one;
  two.insert(two.begin() + 3, person(8, "N8"));
  at_every_point(
      [&] { fresh(5); },
      [](const std::function<void()>& done) {
        Dbfuse("t", kIndexes, kExprs, 0);
        put_person(9, "N9");
        Dbfinsert(2);
        done();
        put_person(8, "N8");
        Dbfinsert(4);
        done();
        Dbf_close(nullptr);
      },
      [&](const Outcome& o, const std::vector<fixture::Record>& found) {
        expect_one_of(o, found, {people_state(5), one, two});
      });
}

}  // namespace
