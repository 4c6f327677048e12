// What every fuzz target shares: the fatal exit caught as an exception, a
// fresh private directory for each input, the test console with keys for
// every box, a reader of the input's bytes, and the checks that end the run
// with a report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The fatal exit of the engine, caught instead of ending the process.
struct Fatal {
  std::string text;
  int code = 0;
};

// Once per process: errexit throws Fatal, errmsg waits for no key, standard
// output (the lines of errmsg) goes nowhere, the console is the test console.
void init();

// A fresh empty directory for one input, made current while the object
// lives; removed with all it holds afterwards. The directory it sits in
// holds nothing else, and the destructor checks that nothing appeared there
// and that no handle into it was left open (after a fatal exit, handles
// left open are closed without complaint: the real program ends there).
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::string& dir() const { return dir_; }
  // A fatal exit happened: handles still open are not a fault.
  void fatal_seen() { fatal_ = true; }

 private:
  std::string dir_;
  bool fatal_ = false;
};

// Copies the working-directory tables of the installation kit (built once
// per process) into the current directory, all but the named ones.
void copy_kit_tables(const std::vector<std::string>& except);

// Ends the run as a crash, naming what went wrong.
[[noreturn]] void fail(std::string_view what);
inline void expect(bool ok, std::string_view what) {
  if (!ok) fail(what);
}

// Takes the input apart: numbers and pieces from the front; what is left is
// the rest. Reads past the end give zeros and empty pieces.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : p_(data), n_(size) {}
  std::uint8_t byte();
  // A number in lo..hi.
  int number(int lo, int hi);
  // A piece of at most max bytes, its length taken from the next byte.
  std::string piece(std::size_t max);
  // Everything not taken yet.
  std::string rest();
  bool empty() const { return n_ == 0; }

 private:
  const std::uint8_t* p_;
  std::size_t n_;
};

// The codes of key names as key scripts name them ("DOWN", "CTRL+R"), looked
// up once: a key script is slow to read for every input.
std::vector<int> key_codes(const std::vector<const char*>& names);

// Writes bytes to a file of the current directory.
void put_file(const std::string& name, std::string_view bytes);

}  // namespace fuzz
