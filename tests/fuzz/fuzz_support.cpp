// The shared part of the fuzz targets.
#include "tests/fuzz/fuzz_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "base/console_hooks.h"
#include "base/errexit.h"
#include "kit/builder/kit_build.h"
#include "table/dbf.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace fuzz {
namespace {

std::string g_root;  // the process's own directory; each input's directory is made in it
std::string g_home;  // the current directory when the process started
std::string g_kit;   // the working directory built from the kit, once

// Copies the text into the exception, so what a handler reads does not depend on the buffer behind
// the view still existing.
[[noreturn]] void throw_fatal(std::string_view text, int code) { throw Fatal{std::string(text), code}; }

// mkdtemp replaces the X's in place, so it needs a writable, null-terminated buffer rather than
// the string itself.
void make_root() {
  const std::filesystem::path tmp = std::filesystem::temp_directory_path();
  std::string pattern = (tmp / "quvfuzz-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) fail("cannot make the fuzz directory");
  g_root = buf.data();
  g_home = std::filesystem::current_path().string();
  // Runs at normal exit only: the abort in fail skips it, so after a fault the directories stay on
  // disk. The error_code overloads report failure through ec, since an exception leaving an exit
  // handler would end in std::terminate.
  std::atexit([] {
    std::error_code ec;
    std::filesystem::current_path(g_home, ec);
    std::filesystem::remove_all(g_root, ec);
    if (!g_kit.empty()) std::filesystem::remove_all(g_kit, ec);
  });
}

// Names in a directory, "." and ".." left out.
std::set<std::string> names_in(const std::string& dir) {
  std::set<std::string> out;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") out.insert(n);
    }
    closedir(d);
  }
  return out;
}

// Handles of this process open on files under dir.
std::vector<int> handles_into(const std::string& dir) {
  std::vector<int> out;
  for (const std::string& n : names_in("/proc/self/fd")) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + n;
    // The names were gathered before this loop, so one of them is the descriptor that listed the
    // directory, closed by now; its readlink fails and it is skipped. readlink adds no terminator,
    // hence the explicit length.
    const ssize_t len = readlink(link.c_str(), target, sizeof target - 1);
    if (len <= 0) continue;
    const std::string t(target, static_cast<std::size_t>(len));
    // The slash keeps siblings out: with dir "/tmp/q/in" the first 10 characters must be
    // "/tmp/q/in/", so "/tmp/q/in2/a" does not match.
    if (t.compare(0, dir.size() + 1, dir + "/") == 0) out.push_back(std::atoi(n.c_str()));
  }
  return out;
}

}  // namespace

void init() {
  static bool done = false;
  if (done) return;
  done = true;
  make_root();
  set_fatal_end(throw_fatal);
  install_console_error_hooks();
  ErrorExitHooks hooks = error_exit_hooks();
  hooks.wait_key_available = [] {};
  set_error_exit_hooks(hooks);
  // errmsg writes its lines on standard output: thousands of runs a second
  // would only fill the log.
  if (!std::getenv("QUV_FUZZ_STDOUT")) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      // Flushed before the switch, so text already buffered still reaches the old output. Standard
      // error is left alone because fail reports there.
      std::fflush(stdout);
      dup2(null, 1);
      close(null);
    }
  }
}

Scratch::Scratch() {
  init();
  dir_ = g_root + "/in";
  // The name is the same for each input, so two Scratch objects must not live at once; the
  // destructor frees it for the next.
  std::filesystem::create_directory(dir_);
  std::filesystem::current_path(dir_);
  test_console::reset_console();
}

Scratch::~Scratch() {
  // Back where the process started: libFuzzer reads relative paths there.
  std::filesystem::current_path(g_home);
  const std::vector<int> open = handles_into(dir_);
  // Closed even after a fatal end, or descriptors would pile up over the many inputs of one
  // process.
  for (int h : open) close(h);
  if (!open.empty() && !fatal_) fail("a handle into the input's directory was left open");
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
  if (ec) fail("the input's directory could not be removed: " + ec.message());
  // With the input's own directory gone, g_root must be empty; a name still here was written
  // outside it, for example through "../".
  const std::set<std::string> left = names_in(g_root);
  if (!left.empty()) fail("a file appeared beside the input's directory: " + *left.begin());
}

void copy_kit_tables(const std::vector<std::string>& except) {
  // The tables' bytes are kept from the one build: the running clock's timer
  // signal interrupts the calls of a plain file copy.
  static std::vector<std::pair<std::string, std::string>> tables;
  if (g_kit.empty()) {
    const std::filesystem::path tmp = std::filesystem::temp_directory_path();
    std::string pattern = (tmp / "quvfuzzkit-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) fail("cannot make the kit directory");
    g_kit = buf.data();
    const std::string cwd = std::filesystem::current_path().string();
    if (build_kit(std::string(QUV_SOURCE_DIR) + "/kit", g_kit) != 0) fail("the kit does not build");
    // put_file below writes relative names, so the caller's directory must be current again
    // whatever the build did to it.
    std::filesystem::current_path(cwd);
    for (const auto& e : std::filesystem::directory_iterator(g_kit))
      if (e.path().extension() == ".dbf")
        tables.emplace_back(e.path().filename().string(), fixture::file_bytes(e.path().string()));
  }
  for (const auto& [name, bytes] : tables) {
    bool skip = false;
    // Names are compared whole, extension included and case respected: "a.dbf" excludes that
    // table, "a" excludes nothing.
    for (const std::string& n : except) skip |= name == n;
    if (!skip) put_file(name, bytes);
  }
}

void fail(std::string_view what) {
  // The precision bounds the print, as a string_view need not end in a null.
  std::fprintf(stderr, "\nFUZZ FAULT: %.*s\n", static_cast<int>(what.size()), what.data());
  std::fflush(stderr);
  std::abort();
}

std::uint8_t Bytes::byte() {
  if (n_ == 0) return 0;
  --n_;
  return *p_++;
}

// Needs lo <= hi. For 0..3 the span is 4, so byte 7 gives 3. A span over 256 takes a second byte,
// high byte first: 1 then 2 make 258 before the modulo.
int Bytes::number(int lo, int hi) {
  const unsigned span = static_cast<unsigned>(hi - lo) + 1;
  unsigned v = byte();
  if (span > 256) v = v << 8 | byte();
  return lo + static_cast<int>(v % span);
}

std::string Bytes::piece(std::size_t max) {
  std::size_t len = byte();
  // With max 60, a length byte of 100 becomes 100 % 61 = 39; if only 5 bytes remain, the next line
  // cuts it to 5. The length byte is used up either way.
  if (len > max) len = len % (max + 1);
  if (len > n_) len = n_;
  std::string out(reinterpret_cast<const char*>(p_), len);
  p_ += len;
  n_ -= len;
  return out;
}

std::string Bytes::rest() {
  std::string out(reinterpret_cast<const char*>(p_), n_);
  p_ += n_;
  n_ = 0;
  return out;
}

std::vector<int> key_codes(const std::vector<const char*>& names) {
  std::vector<int> out;
  // Keeps only the first code of each script; at throws if a name yields none.
  for (const char* n : names) out.push_back(test_console::key_script(n).at(0));
  return out;
}

void put_file(const std::string& name, std::string_view bytes) {
  // An existing file is replaced. The stream closes on return, so the bytes are written out before
  // the caller opens the file.
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz
