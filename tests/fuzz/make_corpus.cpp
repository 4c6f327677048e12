// fuzz_make_corpus KIT_DIR OUT_DIR: writes the seed corpora of the fuzz
// targets into OUT_DIR/<target>/: small valid inputs made by the kit builder
// and the fixture writers, in each target's input layout. The committed
// corpora under tests/fuzz/corpus/ were made with it.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fuzz/seed_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_make_corpus KIT_DIR OUT_DIR\n");
    return 2;
  }
  seeds::Writer w(argv[1], argv[2]);
  seeds::strings(w);
  seeds::tables(w);
  seeds::print(w);
  seeds::settings(w);
  seeds::keys(w);
  seeds::opf(w);
  std::printf("%d seeds written\n", w.count());
  return 0;
}
