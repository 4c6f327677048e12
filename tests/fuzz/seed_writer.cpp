// Seeds shared helpers and the strings target's seeds.
#include "tests/fuzz/seed_writer.h"

#include <filesystem>
#include <fstream>

#include "base/cp866.h"

namespace seeds {

// Both paths are made absolute at once because tables() changes the current directory while it
// writes seeds; a relative OUT_DIR would then lead into a temporary directory that is removed
// afterwards.
Writer::Writer(const std::string& kit_dir, const std::string& out_dir)
    : kit_(std::filesystem::absolute(kit_dir).string()), out_(std::filesystem::absolute(out_dir).string()) {}

void Writer::put(std::string_view target, std::string_view name, std::string_view bytes) {
  const std::filesystem::path dir = std::filesystem::path(out_) / std::string(target);
  std::filesystem::create_directories(dir);
  // A name used twice for one target replaces the earlier seed, yet both calls are counted.
  std::ofstream out(dir / std::string(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ++count_;
}

// The reader must use the same lo and hi, as they set both the offset and the width: up to 256
// values take one byte, more take two, high byte first. So -2 in -12..12 is the byte 10, and 300
// in 0..300 is 0x01 0x2C. The value must lie within the range; nothing here checks it.
std::string num(int value, int lo, int hi) {
  const int v = value - lo;
  if (hi - lo + 1 > 256) return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
  return std::string(1, static_cast<char>(v));
}

// One length byte holds at most 255, so callers cut longer text first. Empty text gives a single
// zero byte.
std::string piece(std::string_view bytes) { return std::string(1, static_cast<char>(bytes.size())) + std::string(bytes); }

void strings(Writer& w) {
  // money: routine, operands, places.
  const char* pairs[][2] = {{"1234.56", "-78.9"}, {"-.5", "0.25"}, {"999999999999.99", "0.01"},
                            {"  12.50 ", "3"}, {"", "7"}};
  int i = 0;
  for (auto& p : pairs) {
    for (int op = 0; op < 4; ++op) {
      // The first number, 0 to 4, picks the routine in each seed of this target. The places are
      // offset by 12: -2 is written as 10, and 2 as 14.
      w.put("strings", "money-" + std::to_string(op) + "-" + std::to_string(i),
            num(0, 0, 4) + num(op, 0, 4) + piece(p[0]) + piece(p[1]) + num(op == 3 ? -2 : 2, -12, 12) +
                num(2, 0, 9));
    }
    ++i;
  }
  const char* typed[] = {"12.03.2026", "1/2/26", "29.02.2024", "31 4 1999", "5", "  .  .    "};
  i = 0;
  for (const char* t : typed) {
    w.put("strings", "date4-" + std::to_string(i), num(1, 0, 4) + "\x01" + piece(t));
    w.put("strings", "date2-" + std::to_string(i++), num(1, 0, 4) + "\x00" + piece(t));
  }
  // The text comes last, so it has no length byte.
  w.put("strings", "words-1", num(2, 0, 4) + "1234567.89");
  w.put("strings", "words-2", num(2, 0, 4) + " 21.5 ");
  w.put("strings", "wrap-1", num(3, 0, 4) + num(20, -2, 90) +
                                 "Начислено за выполненные работы по наряду, включая доплаты"_cp);
  w.put("strings", "wrap-2", num(3, 0, 4) + num(5, -2, 90) + "Переподготовка (кадров)"_cp);
  w.put("strings", "calc-1", num(4, 0, 4) + piece("100") + num(2, 0, 9) + "*1.15+20/3");
  w.put("strings", "calc-2", num(4, 0, 4) + piece("") + num(0, 0, 9) + "-12.5");
}

}  // namespace seeds
