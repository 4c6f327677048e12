// Program start over exec and posix_spawn.
#include "platform/program_start.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dos_files.h"
#include "platform/terminal.h"

extern char** environ;

namespace platform {

namespace {

// Only A to Z change; other bytes, accented letters included, are compared as they are, whatever
// the locale.
char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
  return true;
}

// The host name of a DOS program name: its last path part without ".exe".
std::string host_program_name(std::string_view dos_name) {
  while (!dos_name.empty() && (dos_name.back() == ' ' || dos_name.back() == '\t')) dos_name.remove_suffix(1);
  while (!dos_name.empty() && (dos_name.front() == ' ' || dos_name.front() == '\t')) dos_name.remove_prefix(1);
  // The colon counts as a separator too, so both "C:EDIT.EXE" and "C:\DOS\EDIT.EXE" give "EDIT".
  const auto slash = dos_name.find_last_of("\\/:");
  if (slash != std::string_view::npos) dos_name.remove_prefix(slash + 1);
  // A name that is just ".exe" is kept, as cutting it would leave nothing.
  if (dos_name.size() > 4 && equal_ignoring_case(dos_name.substr(dos_name.size() - 4), ".exe"))
    dos_name.remove_suffix(4);
  return std::string(dos_name);
}

// stat follows symbolic links, so a link to a program counts. The regular file test is needed
// because X_OK also succeeds on a directory that may be searched.
bool is_executable_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The executable of that name in dir: the exact name first, else the first
// entry equal to it ignoring case, in name order.
std::string find_in_directory(const std::string& dir, const std::string& name) {
  // An empty or relative entry would depend on the working directory, so it finds nothing. This
  // also covers an own directory that could not be determined.
  if (dir.empty() || dir[0] != '/') return "";
  const std::string exact = dir + "/" + name;
  if (is_executable_file(exact)) return exact;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return "";
  std::string best;
  while (const dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    if (!equal_ignoring_case(entry, name)) continue;
    const std::string candidate = dir + "/" + entry;
    // readdir promises no order, so the smallest path is kept: of "EDIT" and "Edit", "EDIT" wins,
    // since 'D' sorts before 'd'.
    if (is_executable_file(candidate) && (best.empty() || candidate < best)) best = candidate;
  }
  ::closedir(d);
  return best;
}

// The pointers borrow the strings of argv, which must stay alive and unchanged while they are
// used. The closing null is the end mark that exec and posix_spawn require.
std::vector<char*> argument_pointers(const std::vector<std::string>& argv) {
  std::vector<char*> ptrs;
  for (const std::string& a : argv) ptrs.push_back(const_cast<char*>(a.c_str()));
  ptrs.push_back(nullptr);
  return ptrs;
}

}  // namespace

std::string own_program_path() {
  std::string buf(4096, '\0');
  // readlink writes no terminating NUL; the returned length cuts the buffer to size.
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return "";
  buf.resize(static_cast<std::size_t>(n));
  return buf;
}

std::string own_program_directory() {
  const std::string path = own_program_path();
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string find_program(std::string_view dos_name, const std::string& own_dir, std::string_view path_list) {
  const std::string name = host_program_name(dos_name);
  // A name such as "C:\" has no last part, and "." and ".." would name directories.
  if (name.empty() || name == "." || name == "..") return "";
  std::string found = find_in_directory(own_dir, name);
  // The first match wins, with own_dir ahead of the list from left to right. Without a colon,
  // substr takes the whole rest and the list becomes empty, which ends the loop.
  while (found.empty() && !path_list.empty()) {
    const auto colon = path_list.find(':');
    const std::string dir(path_list.substr(0, colon));
    path_list = colon == std::string_view::npos ? std::string_view() : path_list.substr(colon + 1);
    found = find_in_directory(dir, name);
  }
  return found;
}

std::string find_program(std::string_view dos_name) {
  const char* path = std::getenv("PATH");
  return find_program(dos_name, own_program_directory(), path ? path : "");
}

// Returns only on failure, since a successful execv replaces this program. Unwritten stdio output
// would be lost with it, hence the flush first.
int exec_program(const std::string& host_path, const std::vector<std::string>& argv) {
  std::fflush(nullptr);
  give_terminal_back();
  std::vector<char*> args = argument_pointers(argv);
  ::execv(host_path.c_str(), args.data());
  // errno is read before the terminal is taken again, as the calls made there could change it.
  const int err = dos_error_from_errno(errno);
  take_terminal_again();
  return err;
}

int run_program(const std::string& host_path, const std::vector<std::string>& argv, int& status) {
  std::fflush(nullptr);
  give_terminal_back();
  std::vector<char*> args = argument_pointers(argv);
  pid_t pid = 0;
  // posix_spawn returns its error number directly, so rc is used rather than errno.
  int rc = ::posix_spawn(&pid, host_path.c_str(), nullptr, nullptr, args.data(), environ);
  if (rc == 0) {
    int ws = 0;
    // An interrupted wait is repeated; another error goes into rc and ends the loop.
    while (::waitpid(pid, &ws, 0) < 0 && rc == 0)
      if (errno != EINTR) rc = errno;
    // An exit code is passed on as it is, and death by a signal becomes 128 plus its number, as in
    // a shell: signal 9 gives 137.
    status = WIFEXITED(ws) ? WEXITSTATUS(ws) : WIFSIGNALED(ws) ? 128 + WTERMSIG(ws) : 1;
  }
  take_terminal_again();
  return rc == 0 ? 0 : dos_error_from_errno(rc);
}

// The terminal is not given back here, because the program gets neither its input nor its output
// from it.
int run_program_quietly(const std::string& host_path, const std::vector<std::string>& argv, int& status,
                        std::string& output) {
  output.clear();
  std::fflush(nullptr);
  int out[2];
  // Close-on-exec keeps the pipe's original descriptors out of the program; the copies made by
  // dup2 stay open there as its output and error streams.
  if (::pipe2(out, O_CLOEXEC) != 0) return dos_error_from_errno(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  std::vector<char*> args = argument_pointers(argv);
  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, host_path.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (rc == 0) {
    // Everything it writes, up to the end of its output; signals that only
    // set a flag interrupt the reads, which simply go on.
    char buf[4096];
    // The read reports the end only when no write end is open, so our own copy had to be closed
    // first. Waiting for the program comes after the loop: with a full pipe it would block on
    // writing and never exit.
    for (;;) {
      const ssize_t n = ::read(out[0], buf, sizeof buf);
      if (n > 0) output.append(buf, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR) break;
    }
    int ws = 0;
    while (::waitpid(pid, &ws, 0) < 0 && rc == 0)
      if (errno != EINTR) rc = errno;
    status = WIFEXITED(ws) ? WEXITSTATUS(ws) : WIFSIGNALED(ws) ? 128 + WTERMSIG(ws) : 1;
  }
  ::close(out[0]);
  return rc == 0 ? 0 : dos_error_from_errno(rc);
}

}  // namespace platform
