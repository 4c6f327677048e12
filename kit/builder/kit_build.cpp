// Building a working directory from the kit.
//
// A table file is created here from its structure (the header and field
// descriptors as the .dbf format lays them out, then the end byte), and its
// rows are appended through the table engine, so that the files are exactly
// what the programs themselves write.
#include "kit/builder/kit_build.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "kit/builder/kit_forms.h"
#include "platform/clock.h"
#include "table/dbf.h"

namespace fs = std::filesystem;

namespace {

// read_structure fills and checks these; create_table turns them into descriptors, and load_rows
// uses their names, types and widths to place values.
struct FieldDef {
  // At most 10 bytes, so that a zero byte remains before the type in the descriptor.
  std::string name;  // CP866
  char type = 'C';
  int width = 0;
  int dec = 0;
  // Stored in bytes 18 to 31 of the 32-byte descriptor, which is where the limit of 14 comes from.
  std::string note;  // CP866, at most 14 characters
};

// The result is false in each case, so a caller can report and give up in one statement, or assign
// it to its own success flag.
bool fail(const std::string& what) {
  std::fprintf(stderr, "quvkit: %s\n", what.c_str());
  return false;
}

// Carriage returns are stripped too. A string of nothing but these characters gives "", which also
// keeps npos out of the substr below.
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Bytes outside A to Z stay as they are, so Cyrillic letters in names must agree in case to
// compare equal.
std::string lower_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Lines of a kit text file without comments ("#" first) and blank lines.
bool read_lines(const fs::path& file, std::vector<std::string>& lines) {
  std::ifstream in(file);
  if (!in) return fail("cannot read " + file.string());
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The trimmed copy serves only for the test, so an indented "#" line is a comment too; the
    // stored line keeps its blanks.
    const std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    lines.push_back(line);
  }
  return true;
}

// Splits at any run of white space, so a name in the kit's lists cannot contain a blank.
std::vector<std::string> split_words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// There is one part more than there are bars, and empty parts are kept: "a||b" gives "a", "" and
// "b". load_rows relies on this when it counts the values of a row.
std::vector<std::string> split_bars(const std::string& s) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : s) {
    if (c == '|') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  return parts;
}

// A field line holds the name, a one-letter type, the width, the decimals and an optional note.
// The first bad line ends the reading, so no table is created from a partly valid structure.
bool read_structure(const fs::path& file, std::vector<FieldDef>& fields) {
  std::vector<std::string> lines;
  if (!read_lines(file, lines)) return false;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    FieldDef f;
    std::string type;
    if (!(in >> f.name >> type >> f.width >> f.dec) || type.size() != 1)
      return fail(file.string() + ": bad field line: " + line);
    f.type = type[0];
    std::string note;
    // The rest of the line is the note, which may therefore contain blanks.
    std::getline(in, note);
    // Converted before the lengths are checked: the limits are CP866 bytes, and a Cyrillic letter
    // takes two bytes in UTF-8 but one here.
    f.name = cp866::from_utf8(f.name);
    f.note = cp866::from_utf8(trim(note));
    if (f.name.size() > 10) return fail(file.string() + ": field name longer than 10: " + line);
    if (f.note.size() > 14) return fail(file.string() + ": note longer than 14: " + line);
    // A width has one byte in the descriptor, except for type C, which uses two and so may go up
    // to 65535.
    if (f.width <= 0 || (f.type != 'C' && f.width > 255) || f.width > 65535)
      return fail(file.string() + ": bad width: " + line);
    fields.push_back(f);
  }
  if (fields.empty()) return fail(file.string() + ": no fields");
  return true;
}

// Low byte first, as the .dbf format wants: 300 is stored as 44 and 1. Both at and at + 1 must lie
// inside h.
void put16(std::string& h, std::size_t at, unsigned v) {
  h[at] = static_cast<char>(v & 0xFF);
  h[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Writes an empty table: header, descriptors, 0Dh, then the end byte 1Ah.
bool create_table(const fs::path& file, const std::vector<FieldDef>& fields, const platform::LocalTime& t) {
  // 32 bytes of header, 32 for each field and one for the closing 0Dh: three fields give 129.
  const unsigned header_len = 32 + 32 * static_cast<unsigned>(fields.size()) + 1;
  // Starts at 1 for the deletion mark in front of each record; fields of 10 and 5 give a record of
  // 16.
  unsigned record_len = 1;
  for (const FieldDef& f : fields) record_len += static_cast<unsigned>(f.width);
  // Filled with zeros, which leaves the record count at 0 and pads short names and notes.
  std::string h(header_len, '\0');
  h[0] = 0x03;
  // The language driver byte: code page 866, so that other dBASE readers
  // decode the Cyrillic texts. The engine keeps it as it finds it.
  h[29] = 0x65;
  // The date comes from the caller's fixed time, not from the clock, so the same kit gives the
  // same header.
  h[1] = static_cast<char>(t.year % 100);
  h[2] = static_cast<char>(t.month);
  h[3] = static_cast<char>(t.day);
  put16(h, 8, header_len);
  put16(h, 10, record_len);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldDef& f = fields[i];
    const std::size_t d = 32 + 32 * i;
    for (std::size_t k = 0; k < f.name.size(); ++k) h[d + k] = f.name[k];
    h[d + 11] = f.type;
    if (f.type == 'C') {
      // For type C the high byte of the width takes the place of the decimals, so f.dec is not
      // stored.
      put16(h, d + 16, static_cast<unsigned>(f.width));
    } else {
      h[d + 16] = static_cast<char>(f.width);
      h[d + 17] = static_cast<char>(f.dec);
    }
    for (std::size_t k = 0; k < f.note.size(); ++k) h[d + 18 + k] = f.note[k];
  }
  h[header_len - 1] = 0x0D;
  h += '\x1A';
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(h.data(), static_cast<std::streamsize>(h.size()));
  // Closed before the test, so that an error on the final flush is reported as well.
  out.close();
  if (!out) return fail("cannot write " + file.string());
  return true;
}

// Appends the rows of a data file through the table engine.
bool load_rows(const std::string& dos_table, const fs::path& data_file, const std::vector<FieldDef>& fields) {
  std::vector<std::string> lines;
  if (!read_lines(data_file, lines)) return false;
  if (lines.empty()) return true;
  // The first line names the columns, in any order, and may leave some fields of the structure
  // out.
  std::vector<std::string> names = split_bars(lines[0]);
  // Pointers into fields, which must not change while the rows are loaded.
  std::vector<const FieldDef*> defs;
  for (std::string& n : names) {
    n = cp866::from_utf8(trim(n));
    const FieldDef* def = nullptr;
    for (const FieldDef& f : fields)
      if (lower_ascii(f.name) == lower_ascii(n)) def = &f;
    if (!def) return fail(data_file.string() + ": no field " + cp866::to_utf8(n));
    defs.push_back(def);
  }
  // From here on each way out has to close the table first, as the error returns below do.
  Dbfuse(dos_table, nullptr, nullptr, 0);
  for (std::size_t r = 1; r < lines.size(); ++r) {
    // A lone "|" is a blank record (the one way to write one for a table of
    // a single field, whose blank line would be skipped).
    if (trim(lines[r]) == "|") {
      Dbfblank();
      Dbfappend();
      continue;
    }
    const std::vector<std::string> values = split_bars(lines[r]);
    // A trailing bar counts as one more empty value, so "a|b|" does not fit two columns.
    if (values.size() != defs.size()) {
      Dbf_close(nullptr);
      return fail(data_file.string() + ": wrong number of values: " + lines[r]);
    }
    Dbfblank();
    for (std::size_t k = 0; k < defs.size(); ++k) {
      // Converted first, because the width is compared in CP866 bytes.
      std::string v = cp866::from_utf8(trim(values[k]));
      const FieldDef& f = *defs[k];
      // Besides refusing the value, this keeps the padding length below from going under zero.
      if (static_cast<int>(v.size()) > f.width) {
        Dbf_close(nullptr);
        return fail(data_file.string() + ": value wider than " + cp866::to_utf8(f.name) + ": " + lines[r]);
      }
      // Numbers stand right-aligned in their field, as every .dbf writer puts them.
      if (f.type == 'N' && !v.empty()) v = std::string(static_cast<std::size_t>(f.width) - v.size(), ' ') + v;
      Putfld(f.name, 0, v);
    }
    Dbfappend();
  }
  Dbf_close(nullptr);
  return true;
}

// Month and two-digit year: May 2024 gives "0524".
std::string month_dir(int month, int year) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d%02d", month, year % 100);
  return buf;
}

// Each search starts again from the beginning; this ends because mdir, made by month_dir, does not
// contain the tag. With "0524", "{M}\x" becomes "0524\x".
std::string expand(std::string s, const std::string& mdir) {
  const std::string tag = "{M}";
  for (auto p = s.find(tag); p != std::string::npos; p = s.find(tag)) s.replace(p, tag.size(), mdir);
  return s;
}

// The steps run in order: period, directories, tables with their rows, forms, copied files. Once
// the current directory has changed, failures are carried in ok instead of returned, so that
// control still reaches the restoring lines at the end.
bool build(const fs::path& kit, const fs::path& work) {
  std::vector<std::string> period;
  if (!read_lines(kit / "period.txt", period) || period.empty()) return fail("no period in the kit");
  const std::vector<std::string> pw = split_words(period[0]);
  if (pw.size() != 2) return fail("period.txt: month and year expected");
  const int month = std::stoi(pw[0]);
  const int year = std::stoi(pw[1]);
  const std::string mdir = month_dir(month, year);

  // Time is fixed at noon on the first day of the kit's period, so dates taken from the platform
  // clock during the build do not depend on the day it runs.
  platform::LocalTime fixed;
  fixed.year = year;
  fixed.month = month;
  fixed.day = 1;
  fixed.hour = 12;
  platform::set_local_time_source([fixed] { return fixed; });

  std::error_code ec;
  fs::create_directories(work, ec);
  if (ec) return fail("cannot make " + work.string());
  const fs::path old_cwd = fs::current_path();
  // Tables are then created and opened by names relative to the working directory. This is also
  // why kit must be an absolute path.
  fs::current_path(work);

  std::vector<std::string> dirs;
  // A missing dirs.txt is no error, but one that exists and cannot be read is.
  bool ok = !fs::exists(kit / "dirs.txt") || read_lines(kit / "dirs.txt", dirs);
  for (std::size_t i = 0; ok && i < dirs.size(); ++i) {
    fs::create_directories(expand(trim(dirs[i]), mdir), ec);
    if (ec) ok = fail("cannot make " + dirs[i]);
  }

  std::vector<std::string> layout;
  ok = ok && read_lines(kit / "layout.txt", layout);
  for (std::size_t i = 0; ok && i < layout.size(); ++i) {
    // A line holds the directory, the table and, optionally, the data file's name without ".txt";
    // without the third word the table stays empty.
    const std::vector<std::string> w = split_words(layout[i]);
    if (w.size() < 2 || w.size() > 3) {
      ok = fail("layout.txt: bad line: " + layout[i]);
      break;
    }
    const std::string dir = expand(w[0], mdir);
    // "name=structure": a table of another table's structure.
    const std::string::size_type eq = w[1].find('=');
    // With no "=", eq is npos and substr takes the whole word. "kart2=kart1" creates kart2.dbf
    // from tables/kart1.tbl.
    const std::string table = lower_ascii(w[1].substr(0, eq));
    const std::string structure = eq == std::string::npos ? table : lower_ascii(w[1].substr(eq + 1));
    std::vector<FieldDef> fields;
    if (!read_structure(kit / "tables" / (structure + ".tbl"), fields)) {
      ok = false;
      break;
    }
    const fs::path host_dir = dir == "." ? fs::path(".") : fs::path(dir);
    fs::create_directories(host_dir, ec);
    const fs::path file = host_dir / (table + ".dbf");
    // Indexes of an earlier build are stale: the programs rebuild them on open.
    for (const auto& e : fs::directory_iterator(host_dir))
      if (lower_ascii(e.path().extension().string()) == ".ntx") fs::remove(e.path(), ec);
    if (!create_table(file, fields, fixed)) {
      ok = false;
      break;
    }
    if (w.size() == 3) {
      // The table engine gets the name with "\" and without ".dbf", such as "0524\kart1"; for "."
      // the bare name is used.
      std::string dos = dir == "." ? table : dir + "\\" + table;
      ok = load_rows(dos, kit / "data" / (expand(w[2], mdir) + ".txt"), fields);
    }
  }

  ok = ok && build_forms(kit, work);

  std::vector<std::string> files;
  if (ok && fs::exists(kit / "files.txt")) ok = read_lines(kit / "files.txt", files);
  for (std::size_t i = 0; ok && i < files.size(); ++i) {
    const std::vector<std::string> w = split_words(files[i]);
    if (w.size() != 2) {
      ok = fail("files.txt: bad line: " + files[i]);
      break;
    }
    // {M} is expanded only in the target; the source name is used as written.
    const fs::path target = expand(w[1], mdir);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::copy_file(kit / "files" / w[0], target, fs::copy_options::overwrite_existing, ec);
    if (ec) ok = fail("cannot copy " + w[0]);
  }

  // Reached after success and after a failure in the steps above, so the caller's current
  // directory is restored in both cases.
  fs::current_path(old_cwd);
  platform::set_local_time_source({});
  return ok;
}

}  // namespace

// Both paths are made absolute before build changes the current directory; a relative kit path
// would otherwise be looked up inside the working directory. Returns 0 on success, else 1.
int build_kit(const std::string& kit_dir, const std::string& work_dir) {
  const fs::path kit = fs::absolute(kit_dir);
  const fs::path work = fs::absolute(work_dir);
  return build(kit, work) ? 0 : 1;
}
