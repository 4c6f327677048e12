// The printer port over the spooler, a device file or a plain file.
//
// One job at a time, as one printer port served one program. A spooler job is
// collected in an anonymous temporary file (created and unlinked at once, so
// nothing is left behind) and handed to "lp -o raw" or "lpr -l" on its
// standard input when the job closes; the command is started with an argument
// vector, never through a shell, and its output goes to /dev/null so that it
// cannot disturb the screen.
#include "platform/printer_port.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <linux/lp.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace platform {
namespace {

struct Job {
  bool open = false;
  bool failed = false;
  PrinterSetting setting;
  int fd = -1;
};

Job job;
std::function<int()> status_source;

std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}

std::string lower(std::string s) {
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The full path of the first submission command found on PATH, and its
// argument vector for a raw job read from standard input.
struct SpoolCommand {
  std::string path;
  std::vector<std::string> args;
};

bool find_on_path(const std::string& name, std::string& found) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = dirs.substr(start, end - start);
    const std::string candidate = dir + "/" + name;
    struct stat st {};
    // Absolute entries only: an empty or relative one would name the working
    // directory, where the data lie.
    if (!dir.empty() && dir[0] == '/' && ::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      found = candidate;
      return true;
    }
    start = end + 1;
  }
  return false;
}

bool find_spool_command(SpoolCommand& cmd) {
  if (find_on_path("lp", cmd.path)) {
    cmd.args = {"lp", "-s", "-o", "raw"};
    return true;
  }
  if (find_on_path("lpr", cmd.path)) {
    cmd.args = {"lpr", "-l"};
    return true;
  }
  return false;
}

bool write_all(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool is_usb_device(const std::string& path) { return path.find("usb") != std::string::npos; }

// The status byte of an open device in the BIOS layout.
int device_status_of(int fd, const std::string& path) {
  int hw = 0;
  if (::ioctl(fd, LPGETSTATUS, &hw) != 0) {
    // A device without a status call (a plain character device): it opened
    // for writing, so it takes data.
    return (errno == ENOTTY || errno == EINVAL) ? kPrinterReady : kPrinterFailed;
  }
  if (is_usb_device(path)) {
    // The USB printer class reports paper-out (20h), selected (10h) and
    // not-error (08h); it has no busy line.
    return 0x80 | (hw & 0x30) | ((hw & 0x08) ? 0 : 0x08);
  }
  // The parallel port's status register: the BIOS inverted acknowledge and
  // error, so that a ready printer (D8h on the wire) reads 90h.
  return (hw & 0xF8) ^ 0x48;
}

int device_status(const std::string& path) {
  if (job.open && job.setting.kind == PrinterSinkKind::device && job.setting.path == path)
    return device_status_of(job.fd, path);
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return kPrinterFailed;
  const int status = device_status_of(fd, path);
  ::close(fd);
  return status;
}

int file_status(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0)
    return (!S_ISDIR(st.st_mode) && ::access(path.c_str(), W_OK) == 0) ? kPrinterReady
                                                                        : kPrinterFailed;
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  return ::access(dir.c_str(), W_OK | X_OK) == 0 ? kPrinterReady : kPrinterFailed;
}

int sink_status(const PrinterSetting& s) {
  switch (s.kind) {
    case PrinterSinkKind::spooler: {
      SpoolCommand cmd;
      return find_spool_command(cmd) ? kPrinterReady : kPrinterFailed;
    }
    case PrinterSinkKind::device: return device_status(s.path);
    case PrinterSinkKind::file: return file_status(s.path);
    case PrinterSinkKind::invalid: break;
  }
  return kPrinterFailed;
}

int open_spool_buffer() {
  const char* tmp = std::getenv("TMPDIR");
  std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/quv-print-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return -1;
  ::unlink(name.c_str());
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

// Hands the collected job to the spooler on its standard input and waits.
bool submit_spool_job(int fd) {
  SpoolCommand cmd;
  if (!find_spool_command(cmd)) return false;
  if (::lseek(fd, 0, SEEK_SET) != 0) return false;
  std::vector<char*> argv;
  for (auto& a : cmd.args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  bool ok = posix_spawn_file_actions_adddup2(&actions, fd, 0) == 0 &&
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0) == 0 &&
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0) == 0;
  pid_t pid = -1;
  if (ok) ok = posix_spawn(&pid, cmd.path.c_str(), &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!ok) return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

PrinterSetting parse_printer_setting(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    const std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    std::size_t sp = t.find_first_of(" \t");
    const std::string word = lower(t.substr(0, sp));
    const std::string rest = sp == std::string::npos ? "" : trim(t.substr(sp));
    PrinterSetting s;
    if ((word == "spool" || word == "spooler") && rest.empty()) {
      s.kind = PrinterSinkKind::spooler;
    } else if (word == "device" && !rest.empty()) {
      s.kind = PrinterSinkKind::device;
      s.path = rest;
    } else if (word == "file" && !rest.empty()) {
      s.kind = PrinterSinkKind::file;
      s.path = rest;
    } else {
      s.kind = PrinterSinkKind::invalid;
    }
    return s;
  }
  return PrinterSetting{};
}

PrinterSetting printer_setting() {
  std::ifstream in(kPrinterSettingFile, std::ios::binary);
  if (!in) return PrinterSetting{};
  std::ostringstream text;
  text << in.rdbuf();
  return parse_printer_setting(text.str());
}

int printer_status() {
  if (job.open && job.failed) return kPrinterFailed;
  if (status_source) return status_source();
  return sink_status(job.open ? job.setting : printer_setting());
}

int printer_initialise() {
  if (job.open && !job.failed) {
    if (job.setting.kind == PrinterSinkKind::device) {
      ::ioctl(job.fd, LPRESET);  // a device without the call has nothing to reset
    } else if (job.setting.kind == PrinterSinkKind::spooler) {
      if (::ftruncate(job.fd, 0) != 0 || ::lseek(job.fd, 0, SEEK_SET) != 0) job.failed = true;
    }
  }
  return printer_status();
}

bool printer_open() {
  if (job.open) printer_close();
  job = Job{};
  job.setting = printer_setting();
  switch (job.setting.kind) {
    case PrinterSinkKind::spooler: {
      SpoolCommand cmd;
      if (find_spool_command(cmd)) job.fd = open_spool_buffer();
      break;
    }
    case PrinterSinkKind::device:
      job.fd = ::open(job.setting.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
      break;
    case PrinterSinkKind::file:
      job.fd = ::open(job.setting.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC,
                      0666);
      break;
    case PrinterSinkKind::invalid: break;
  }
  job.open = true;
  // A job that could not be opened reads "not ready" until it is closed.
  if (job.fd < 0) job.failed = true;
  return !job.failed;
}

bool printer_write_raw(std::string_view bytes) {
  if (!job.open || job.failed) return false;
  if (!write_all(job.fd, bytes)) job.failed = true;
  return !job.failed;
}

bool printer_write(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return printer_write_raw(out);
}

bool printer_close() {
  if (!job.open) return false;
  bool ok = !job.failed;
  if (ok && job.setting.kind == PrinterSinkKind::spooler) ok = submit_spool_job(job.fd);
  if (job.fd >= 0 && ::close(job.fd) != 0) ok = false;
  job = Job{};
  return ok;
}

void set_printer_status_source(std::function<int()> source) { status_source = std::move(source); }

}  // namespace platform
