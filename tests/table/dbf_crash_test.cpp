// A crash at any point of append, pack, zap or insert loses no committed
// record and duplicates none: a child process is killed right before its
// k-th change to a file, for every k, and the table is then reopened.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "dbf_test_util.h"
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

class DbfCrash : public TempDirTest {
 protected:
  // Records of the table, in order, as the engine reads them ("*" marks deleted).
  std::vector<std::string> reopened() {
    Dbfuse("t", nullptr, nullptr, 0);
    std::vector<std::string> out;
    for (int32_t n = 1; n <= Dbflastrec(); ++n) {
      Dbfgo(n);
      out.push_back((cur_db->deleted ? "*" : "") + value("tab_n"));
    }
    Dbf_close(nullptr);
    return out;
  }
  void fresh(int n, const std::vector<int>& deleted = {}) {
    auto recs = people(n);
    for (int d : deleted) recs[static_cast<std::size_t>(d - 1)].deleted = true;
    write_dbf("t.dbf", people_fields(), recs);
  }
  // Runs the operation killed at every point in turn; check gets what was
  // committed and the records found afterwards.
  void at_every_point(const std::function<void()>& make_table,
                      const std::function<void(const std::function<void()>&)>& body,
                      const std::function<void(const Outcome&, const std::vector<std::string>&)>& check) {
    for (int k = 1; k < 500; ++k) {
      SCOPED_TRACE("killed before change " + std::to_string(k));
      make_table();
      const Outcome o = run_killed_at(k, body);
      check(o, reopened());
      if (o.finished) return;
    }
    FAIL() << "the operation never finished";
  }
};

std::vector<std::string> numbers(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
  return out;
}

TEST_F(DbfCrash, Append) {
  at_every_point(
      [&] { fresh(3); },
      [](const std::function<void()>& done) {
        Dbfuse("t", nullptr, nullptr, 0);
        for (int i = 4; i <= 7; ++i) {
          Putfld("tab_n", 0, std::to_string(i));
          Dbfappend();
          done();
        }
        Dbf_close(nullptr);
      },
      [](const Outcome& o, const std::vector<std::string>& found) {
        // Every committed record once; the one in flight either whole or absent.
        const std::vector<std::string> committed = numbers(1, 3 + o.committed);
        const std::vector<std::string> with_next = numbers(1, 4 + o.committed);
        EXPECT_TRUE(found == committed || (!o.finished && o.committed < 4 && found == with_next))
            << testing::PrintToString(found);
      });
}

TEST_F(DbfCrash, Pack) {
  at_every_point(
      [&] { fresh(6, {2, 5}); },
      [](const std::function<void()>& done) {
        Dbfuse("t", nullptr, nullptr, 0);
        Dbfpack();
        done();
        Dbf_close(nullptr);
      },
      [](const Outcome& o, const std::vector<std::string>& found) {
        const std::vector<std::string> before = {"1", "*2", "3", "4", "*5", "6"};
        const std::vector<std::string> after = {"1", "3", "4", "6"};
        if (o.committed) EXPECT_EQ(found, after);
        else EXPECT_TRUE(found == before || found == after) << testing::PrintToString(found);
      });
}

TEST_F(DbfCrash, Zap) {
  at_every_point(
      [&] { fresh(4); },
      [](const std::function<void()>& done) {
        Dbfuse("t", nullptr, nullptr, 0);
        Dbfzap();
        done();
        Dbf_close(nullptr);
      },
      [](const Outcome& o, const std::vector<std::string>& found) {
        if (o.committed) EXPECT_TRUE(found.empty());
        else EXPECT_TRUE(found.empty() || found == numbers(1, 4)) << testing::PrintToString(found);
      });
}

TEST_F(DbfCrash, Insert) {
  at_every_point(
      [&] { fresh(5); },
      [](const std::function<void()>& done) {
        Dbfuse("t", nullptr, nullptr, 0);
        Putfld("tab_n", 0, "9");
        Dbfinsert(2);
        done();
        Putfld("tab_n", 0, "8");
        Dbfinsert(4);
        done();
        Dbf_close(nullptr);
      },
      [](const Outcome& o, const std::vector<std::string>& found) {
        const std::vector<std::vector<std::string>> states = {
            {"1", "2", "3", "4", "5"}, {"1", "9", "2", "3", "4", "5"}, {"1", "9", "2", "8", "3", "4", "5"}};
        const auto c = static_cast<std::size_t>(o.committed);
        EXPECT_TRUE(found == states[c] || (c + 1 < states.size() && !o.finished && found == states[c + 1]))
            << testing::PrintToString(found);
      });
}

}  // namespace
