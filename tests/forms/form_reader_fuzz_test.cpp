// 20,000 seeded mutations of form descriptions through the form reader
// harness: every input must be read, worked and freed without a fault (the
// sanitizer build catches any read or write outside a slot).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "tests/support/form_reader_harness.h"

namespace fs = std::filesystem;

namespace {

// The seeds: the harness's own and every form of the kit.
std::vector<std::string> seeds() {
  std::vector<std::string> all = form_harness::seed_descriptions();
  const fs::path kit_forms = QUV_SOURCE_DIR "/kit/forms";
  if (fs::is_directory(kit_forms))
    for (const auto& e : fs::directory_iterator(kit_forms)) {
      std::ifstream in(e.path(), std::ios::binary);
      all.push_back(cp866::from_utf8(std::string(std::istreambuf_iterator<char>(in), {})));
    }
  return all;
}

// Pieces that the reader gives a meaning to.
const char* const kTokens[] = {"FN ", "FD ", "FL ", "FS ", "FC ", "F2 ", "FH ", "FF ", "FO ", "FE ", "FK ",
                               "FM ", "BMB ", "BRR ", "BKR ", "BK ", "BF ", "TF ", "TS ", "@",
                               "@1000\r\n", ",",   ";",   ":",   "\xF6", "'",  "\"", "=",  "0",
                               "-1",  "32767", "999", "\r\n", "\n",  " ",   "ALL:", "x101"};

std::string mutate(std::string s, std::mt19937& rng) {
  auto pick = [&](std::size_t n) { return n == 0 ? std::size_t{0} : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  const int steps = 1 + static_cast<int>(pick(4));
  for (int k = 0; k < steps; ++k) {
    const std::size_t at = pick(s.size() + 1);
    switch (pick(6)) {
      case 0:  // a byte changed
        if (!s.empty()) s[pick(s.size())] = static_cast<char>(pick(256));
        break;
      case 1:  // a token put in
        s.insert(at, kTokens[pick(std::size(kTokens))]);
        break;
      case 2:  // a piece taken out
        s.erase(at, pick(16));
        break;
      case 3: {  // a piece repeated
        const std::string piece = s.substr(at, pick(64));
        s.insert(pick(s.size() + 1), piece);
        break;
      }
      case 4:  // a long run
        s.insert(at, std::string(pick(700), "x, ;"[pick(4)]));
        break;
      default:  // cut short
        s.resize(at);
        break;
    }
  }
  if (s.size() > 8192) s.resize(8192);
  return s;
}

TEST(FormReaderFuzz, TwentyThousandMutationsPassTheReader) {
  const std::vector<std::string> base = seeds();
  std::string fault;
  for (const std::string& s : base) {
    EXPECT_TRUE(form_harness::run_form_description(s, fault)) << s;
    EXPECT_EQ(fault, "") << s;
  }
  std::mt19937 rng(18);
  std::string current = base[0];
  int forms = 0;
  for (int i = 0; i < 20000; ++i) {
    if (i % 8 == 0) current = base[static_cast<std::size_t>(i / 8) % base.size()];
    current = mutate(current, rng);
    if (form_harness::run_form_description(current, fault)) ++forms;
    ASSERT_EQ(fault, "") << current;
  }
  // A good share of the mutants must still be forms, or the run tests only
  // the refusal (the share falls as the kit's forms, short ones among them,
  // join the seeds).
  EXPECT_GT(forms, 20000 / 3);
}

}  // namespace
