// Converting the kit's form descriptions.
#include "kit/builder/kit_forms.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "base/cp866.h"

namespace fs = std::filesystem;

// Walks the text once, with decode_utf8 moving i past each character it reads. On failure out
// keeps what was converted up to that point, so it may be used only after true, as write_form
// does.
bool convert_form_text(std::string_view utf8, std::string& out, std::string& error) {
  out.clear();
  int line = 1;
  for (std::size_t i = 0; i < utf8.size();) {
    // Only the CR of a CR LF pair is dropped, and the LF branch then writes both bytes: "a\r\nb"
    // and "a\nb" both give "a\r\nb\r\n". A lone CR is converted like any other character.
    if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
      ++i;
      continue;
    }
    if (utf8[i] == '\n') {
      out += "\r\n";
      ++line;
      ++i;
      continue;
    }
    const std::size_t at = i;
    const long cp = cp866::decode_utf8(utf8, i);
    const int byte = cp < 0 ? -1 : cp866::from_unicode(static_cast<char32_t>(cp));
    if (byte < 0) {
      // The lower bound of 1 quotes at least the offending byte even if the decoder did not
      // advance i.
      error = "line " + std::to_string(line) + ": no CP866 form for \"" +
              std::string(utf8.substr(at, std::max<std::size_t>(i - at, 1))) + "\"";
      return false;
    }
    out += static_cast<char>(byte);
  }
  // Closes an unfinished last line; empty input stays empty.
  if (!out.empty() && out.back() != '\n') out += "\r\n";
  return true;
}

namespace {

// The kit description `file` converted and written as form/<name>.
bool write_form(const fs::path& file, const fs::path& work, std::string name) {
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string converted, error;
  // The iterators read the stream's buffer directly and leave its state alone, so this test
  // catches a file that could not be opened.
  if (!in.good() && !in.eof()) {
    std::fprintf(stderr, "quvkit: cannot read %s\n", file.string().c_str());
    return false;
  }
  if (!convert_form_text(text, converted, error)) {
    std::fprintf(stderr, "quvkit: %s: %s\n", file.string().c_str(), error.c_str());
    return false;
  }
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  std::ofstream out(work / "form" / name, std::ios::binary | std::ios::trunc);
  out.write(converted.data(), static_cast<std::streamsize>(converted.size()));
  // Closing flushes the buffer, so the test below also sees a write that fails only then, such as
  // on a full disk.
  out.close();
  if (!out) {
    std::fprintf(stderr, "quvkit: cannot write form/%s\n", name.c_str());
    return false;
  }
  return true;
}

// The page forms of the orders: kit/pages/names.txt names, line by line, a
// source and the forms written from it ("#" lines are comments).
bool build_pages(const fs::path& kit, const fs::path& work) {
  const fs::path pages = kit / "pages";
  std::ifstream list(pages / "names.txt");
  if (!list) return true;
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string file, name;
    words >> file;
    // A line "a.opf p1 P2" writes a.opf to form/p1.opf and form/p2.opf; a source with no names
    // after it writes nothing.
    while (words >> name)
      if (!write_form(pages / file, work, name + ".opf")) return false;
  }
  return true;
}

}  // namespace

bool build_forms(const fs::path& kit, const fs::path& work) {
  const fs::path source = kit / "forms";
  if (!fs::is_directory(source)) return true;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(source))
    if (e.is_regular_file() && e.path().extension() == ".opf") files.push_back(e.path());
  // Directory order is unspecified; sorting makes the order of writing, and which failure is met
  // first, repeatable.
  std::sort(files.begin(), files.end());
  std::error_code ec;
  fs::create_directories(work / "form", ec);
  for (const fs::path& file : files)
    if (!write_form(file, work, file.filename().string())) return false;
  // Runs last, so a page form replaces a form of the same name written above.
  return build_pages(kit, work);
}
