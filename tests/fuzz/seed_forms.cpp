// Seeds of the form description target: the reader's own small forms and
// every form of the kit, in CP866 as the working directory holds them.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/builder/kit_forms.h"
#include "tests/fuzz/seed_writer.h"
#include "tests/support/form_reader_harness.h"

namespace fs = std::filesystem;

namespace seeds {

void opf(Writer& w) {
  const std::vector<std::string> own = form_harness::seed_descriptions();
  for (std::size_t i = 0; i < own.size(); ++i) w.put("opf", "reader-" + std::to_string(i + 1), own[i]);
  const fs::path forms = fs::path(w.kit()) / "forms";
  if (!fs::is_directory(forms)) return;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(forms))
    if (e.path().extension() == ".opf") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::string converted, error;
    if (convert_form_text(std::string(std::istreambuf_iterator<char>(in), {}), converted, error))
      w.put("opf", "kit-" + f.stem().string(), converted);
  }
}

}  // namespace seeds
