// A form description from arbitrary bytes: read with its defaults, every
// field looked up by its name, the form drawn on every page row, every
// trigger text and event entry split into statements, named fields drawn
// again, the form freed. The value buffers must hold exactly their data
// widths and the page rows stay within the screen.
//
// Input: the description's bytes as they stand in a .opf file.
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/form_reader_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::init();
  test_console::reset_console();
  std::string fault;
  form_harness::run_form_description(std::string_view(reinterpret_cast<const char*>(data), size), fault);
  fuzz::expect(fault.empty(), fault);
  return 0;
}
