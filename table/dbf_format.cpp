// Reading and checking the .dbf header and its field descriptors.
#include "table/dbf_format.h"

#include <cctype>
#include <cstring>

#include "platform/clock.h"

// Converts between raw header bytes and the values the engine works with. Numbers are put together
// low byte first by shifts, so the host's byte order does not matter. The length and count getters
// read the header held in memory, so a put_u32 into it changes the next count at once. Parsing
// turns descriptors into fields with running offsets, which reading and building records rely on.
uint16_t get_u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t get_u32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

void put_u16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v & 0xFF);
  p[1] = static_cast<unsigned char>(v >> 8);
}

void put_u32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

int dbf_header_length(const DB& db) { return get_u16(&db.header[8]); }
int dbf_record_length(const DB& db) { return get_u16(&db.header[10]); }
int32_t dbf_header_count(const DB& db) { return static_cast<int32_t>(get_u32(&db.header[4])); }

bool parse_dbf_fields(const std::array<unsigned char, 32>& header, const std::vector<unsigned char>& descriptors,
                      std::vector<Field>& fields) {
  fields.clear();
  const int header_length = get_u16(&header[8]);
  const int record_length = get_u16(&header[10]);
  // 64 is the header plus one descriptor; 2 is the deletion byte plus one byte of data.
  if (header_length < 64 || record_length < 2) return false;
  if (descriptors.size() + 32 < static_cast<std::size_t>(header_length)) return false;
  // Division drops a lone terminator byte: length 97 gives 97 / 32 - 1 = 2 slots.
  const int slots = header_length / 32 - 1;
  // Data start at 1 because byte 0 of a record holds the deletion mark.
  int offset = 1;
  for (int i = 0; i < slots; ++i) {
    const unsigned char* d = &descriptors[static_cast<std::size_t>(i) * 32];
    if (d[0] == kDbfDescriptorEnd) break;
    Field f;
    std::memcpy(f.desc.data(), d, 32);
    std::size_t len = 0;
    while (len < 11 && d[len] != 0) ++len;
    f.name.assign(reinterpret_cast<const char*>(d), len);
    f.type = static_cast<char>(d[11]);
    if (std::toupper(static_cast<unsigned char>(f.type)) == 'C') {
      // Character fields use byte 17 as the high half of the width: 44 and 1 give 300.
      f.width = get_u16(&d[16]);
      f.dec = 0;
    } else {
      f.width = d[16];
      f.dec = d[17];
    }
    // With record length 11, a first field of width 10 just fits. On failure the fields parsed so
    // far stay in the list.
    if (f.width < 1 || offset + f.width > record_length) return false;
    f.offset = offset;
    put_u16(&f.desc[12], static_cast<uint16_t>(f.offset));
    put_u16(&f.desc[14], static_cast<uint16_t>(f.width));
    offset += f.width;
    fields.push_back(std::move(f));
  }
  return !fields.empty();
}

int32_t dbf_records_in_size(int64_t size, int header_length, int record_length) {
  if (record_length <= 0 || size <= header_length) return 0;
  // Header 97, record 10, size 128: 31 / 10 gives 3 records, and the end byte drops out.
  return static_cast<int32_t>((size - header_length) / record_length);
}

void stamp_header_date(unsigned char* header, const platform::LocalTime& now) {
  header[1] = static_cast<unsigned char>(now.year % 100);
  header[2] = static_cast<unsigned char>(now.month);
  header[3] = static_cast<unsigned char>(now.day);
}

std::string descriptor_note(const unsigned char* desc) {
  std::string note;
  for (int i = 18; i < 32; ++i) {
    const unsigned char c = desc[i];
    if (c == 0 || c == '\r' || c == '\n') break;
    note += static_cast<char>(c);
  }
  return note;
}

std::string table_name_of(std::string_view path) {
  const auto last_sep = path.find_last_of("\\/");
  const std::size_t from = last_sep == std::string_view::npos ? 0 : last_sep + 1;
  // Searching from the last part keeps dots in directory names: "A.B\T.DBF" gives "A.B\T". Without
  // a dot the whole path is returned.
  const auto dot = path.find('.', from);
  return std::string(path.substr(0, dot));
}
