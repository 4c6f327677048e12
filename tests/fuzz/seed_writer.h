// The seed corpora of the fuzz targets, one routine per target, each writing
// inputs in its target's layout (see the target's source).
#pragma once

#include <string>
#include <string_view>

namespace seeds {

// Where the seeds go, and the kit the working-directory files come from.
class Writer {
 public:
  Writer(const std::string& kit_dir, const std::string& out_dir);
  // Writes one seed of a target under a name.
  void put(std::string_view target, std::string_view name, std::string_view bytes);
  const std::string& kit() const { return kit_; }
  int count() const { return count_; }

 private:
  std::string kit_, out_;
  int count_ = 0;
};

// The bytes that fuzz::Bytes reads back: a number lo..hi, a piece with its
// length byte.
std::string num(int value, int lo, int hi);
std::string piece(std::string_view bytes);

void strings(Writer& w);
// The .dbf and .ntx targets.
void tables(Writer& w);
// The print-file, settings and key decoder targets.
void print(Writer& w);
void settings(Writer& w);
void keys(Writer& w);
// The form description target: the kit's forms and the reader's own seeds.
void opf(Writer& w);

}  // namespace seeds
