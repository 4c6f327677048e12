// A small program for the tests of program starts: it writes its arguments,
// argument 0 first, one a line, to the file named by QUV_RECORD_ARGS_TO and
// ends with status 42, so that a test can tell it ran.
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
  const char* to = std::getenv("QUV_RECORD_ARGS_TO");
  if (!to) return 1;
  std::ofstream out(to);
  for (int i = 0; i < argc; ++i) out << argv[i] << "\n";
  return 42;
}
