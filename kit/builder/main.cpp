// quvkit KIT_DIR WORK_DIR: makes a working directory from the installation kit.
#include <cstdio>

#include "kit/builder/kit_build.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quvkit KIT_DIR WORK_DIR\n");
    return 2;
  }
  return build_kit(argv[1], argv[2]);
}
