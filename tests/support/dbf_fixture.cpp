/*
 * Builds .dbf files in memory byte by byte and takes them apart again, using nothing of the table
 * engine for either. dbf_image lays out the header, the field descriptors and the records,
 * write_dbf stores the result through put_file, and read_dbf decodes what file_bytes loads back
 * into fields and records. The test class gives each test its own current directory, and its
 * teardown closes the engine's tables before that directory is removed.
 */
#include "dbf_fixture.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "table/dbf.h"

namespace fixture {
namespace {

// Low byte first: 321 is 141h and is stored as 41h 01h.
void put16(std::string& s, std::size_t at, int v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& s, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

int get16(const std::string& s, std::size_t at) {
  // Without the unsigned casts a byte of 80h or more could be sign-extended and spoil the higher
  // bits.
  return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
}

uint32_t get32(const std::string& s, std::size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
  return v;
}

int width_of(const FieldSpec& f) { return f.length; }

}  // namespace

std::string dbf_image(const std::vector<FieldSpec>& fields, const std::vector<Record>& records,
                      const Options& options) {
  // Three fields give 32 + 96 + 1 = 129 bytes, the 1 being the 0Dh terminator; extra_header bytes
  // follow it as zeros.
  const int header_length = 32 + 32 * static_cast<int>(fields.size()) + 1 + options.extra_header;
  int record_length = 1;
  for (const auto& f : fields) record_length += width_of(f);
  std::string out(static_cast<std::size_t>(header_length), '\0');
  out[0] = static_cast<char>(options.version);
  out[1] = 26;
  out[2] = 1;
  out[3] = 15;
  put32(out, 4, options.header_count < 0 ? static_cast<uint32_t>(records.size())
                                         : static_cast<uint32_t>(options.header_count));
  put16(out, 8, header_length);
  put16(out, 10, record_length);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldSpec& f = fields[i];
    const std::size_t d = 32 + 32 * i;
    // At most 10 bytes of the name are copied, so the 11th stays zero and ends it.
    std::memcpy(&out[d], f.name.data(), std::min<std::size_t>(f.name.size(), 10));
    out[d + 11] = f.type;
    // A width of 300 is stored as 44 and 1, since 300 = 44 + 256 * 1; read_dbf puts it together
    // the same way.
    if (f.type == 'C' && f.length > 255) {
      out[d + 16] = static_cast<char>(f.length & 0xFF);
      out[d + 17] = static_cast<char>(f.length >> 8);
    } else {
      out[d + 16] = static_cast<char>(f.length);
      out[d + 17] = static_cast<char>(f.decimals);
    }
    std::memcpy(&out[d + 18], f.note.data(), std::min<std::size_t>(f.note.size(), 14));
  }
  out[32 + 32 * fields.size()] = 0x0D;
  for (const Record& r : records) {
    out += r.deleted ? '*' : ' ';
    for (std::size_t i = 0; i < fields.size(); ++i) {
      std::string v = i < r.values.size() ? r.values[i] : "";
      // Pads a short or absent value with blanks and cuts a long one, so that each record keeps
      // record_length.
      v.resize(static_cast<std::size_t>(width_of(fields[i])), ' ');
      out += v;
    }
  }
  if (options.end_byte) out += '\x1A';
  out += options.trailing;
  return out;
}

void write_dbf(const std::string& path, const std::vector<FieldSpec>& fields, const std::vector<Record>& records,
               const Options& options) {
  put_file(path, dbf_image(fields, records, options));
}

Contents read_dbf(const std::string& path, bool by_size) {
  const std::string s = file_bytes(path);
  Contents c;
  if (s.size() < 32) return c;
  c.file_size = static_cast<int64_t>(s.size());
  c.version = static_cast<unsigned char>(s[0]);
  c.year = static_cast<unsigned char>(s[1]);
  c.month = static_cast<unsigned char>(s[2]);
  c.day = static_cast<unsigned char>(s[3]);
  c.count = get32(s, 4);
  c.header_length = get16(s, 8);
  c.record_length = get16(s, 10);
  for (std::size_t d = 32; d + 32 <= static_cast<std::size_t>(c.header_length) && s[d] != 0x0D; d += 32) {
    FieldSpec f;
    f.name = std::string(s.c_str() + d, strnlen(s.c_str() + d, 11));
    f.type = s[d + 11];
    f.length = static_cast<unsigned char>(s[d + 16]);
    f.decimals = static_cast<unsigned char>(s[d + 17]);
    if (f.type == 'C') {
      f.length += 256 * f.decimals;
      f.decimals = 0;
    }
    for (std::size_t k = 18; k < 32 && s[d + k] != 0 && s[d + k] != '\r' && s[d + k] != '\n'; ++k) f.note += s[d + k];
    c.fields.push_back(f);
  }
  std::size_t at = static_cast<std::size_t>(c.header_length);
  // With by_size the count sets no practical limit and the file size ends the loop; a partial
  // record at the end is left out either way.
  const uint32_t wanted = by_size ? UINT32_MAX : c.count;
  for (uint32_t n = 0; n < wanted && at + static_cast<std::size_t>(c.record_length) <= s.size(); ++n) {
    Record r;
    r.deleted = s[at] == '*';
    std::size_t p = at + 1;
    for (const FieldSpec& f : c.fields) {
      r.values.push_back(s.substr(p, static_cast<std::size_t>(f.length)));
      p += static_cast<std::size_t>(f.length);
    }
    c.records.push_back(r);
    at += static_cast<std::size_t>(c.record_length);
  }
  // Here at stands behind the last record read, which with a low header count may still be inside
  // the records.
  c.end_byte_after_records = at < s.size() && s[at] == '\x1A';
  return c;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string table_bytes(const std::string& path) {
  std::string b = file_bytes(path);
  // Zeroes bytes 1-3 and 12-31; the version, the count and the two lengths in bytes 0 and 4-11
  // still take part in the comparison.
  for (std::size_t i = 1; i < 32 && i < b.size(); ++i)
    if (i < 4 || i >= 12) b[i] = 0;
  return b;
}

void put_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempDirTest::SetUp() {
  old_dir_ = std::filesystem::current_path().string();
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path() /
                    ("quvtest-" + std::to_string(rd()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(base);
  dir_ = base.string();
  std::filesystem::current_path(base);
}

void TempDirTest::TearDown() {
  Dbf_closeall();
  // Leaves the directory before removing it; the error code overload keeps a failed removal from
  // throwing.
  std::filesystem::current_path(old_dir_);
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

}  // namespace fixture
