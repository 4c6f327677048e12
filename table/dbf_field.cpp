// Field access: the value buffers of the current table by name or number.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/errexit.h"
#include "table/dbf.h"
#include "table/dbf_engine.h"

namespace {

// Moves values between callers and the NUL-terminated buffers of the current table's fields,
// without touching the file. A name or 1-based number leads to a buffer, and build_record joins
// the buffers into one record image for the write paths. Getfld and Fldnum also leave the found
// field's type, width and decimals in globals; Putfld does not.
char empty_value[1] = {0};

void report_field(const Field& f) {
  db_ftype = static_cast<unsigned char>(f.type);
  db_fwidth = f.width;
  db_fdec = f.dec;
}

// Index of the first field of that name, -1 when none.
int find_field(std::string_view name) {
  for (int i = 0; i < cur_db->nfields; ++i)
    if (stricmpb(cur_db->fields[static_cast<std::size_t>(i)].name, name) == 0) return i;
  return -1;
}

void copy_value(Field& f, std::string_view value) {
  // A longer value is cut: "ABCDE" in a field of width 3 keeps "ABC". A shorter one is not padded
  // here.
  const std::size_t n = std::min(value.size(), static_cast<std::size_t>(f.width));
  std::memcpy(f.value.get(), value.data(), n);
  f.value[n] = '\0';
}

}  // namespace

char* Getfld(std::string_view name, int num) {
  if (!cur_db) return empty_value;
  int i;
  if (!name.empty()) {
    i = find_field(name);
    if (i < 0)
      errexit("Getfld - Нет поля с указанным именем : "_cp + std::string(name), cur_db->nfields, cur_db->host_path);
  } else {
    // Numbers 0 and 1 both mean the first field here, while Putfld refuses 0.
    i = (num == 0 ? 1 : num) - 1;
    if (i < 0 || i >= cur_db->nfields)
      errexit("Getfld - Нет поля с указанным номером.."_cp, cur_db->nfields, cur_db->host_path);
  }
  Field& f = cur_db->fields[static_cast<std::size_t>(i)];
  report_field(f);
  return f.value.get();
}

int Putfld(std::string_view name, int num, std::string_view value) {
  if (!cur_db) return -1;
  int i;
  if (!name.empty()) {
    i = find_field(name);
    if (i < 0)
      errexit("Putfld - Нет поля с указанным именем "_cp + std::string(name), cur_db->nfields, cur_db->host_path);
  } else {
    i = num - 1;
    if (i < 0 || i >= cur_db->nfields)
      errexit("Putfld - Нет поля с указанным номером..."_cp, num - 1, cur_db->host_path);
  }
  copy_value(cur_db->fields[static_cast<std::size_t>(i)], value);
  return 0;
}

int Fldnum(std::string_view name) {
  if (!cur_db) return 0;
  const int i = find_field(name);
  // Unlike Getfld, an unknown name is no error: the filter code tests for 0.
  if (i < 0) return 0;
  report_field(cur_db->fields[static_cast<std::size_t>(i)]);
  return i + 1;
}

void Dbfblank() {
  if (!cur_db) return;
  for (Field& f : cur_db->fields) {
    std::memset(f.value.get(), ' ', static_cast<std::size_t>(f.width));
    f.value[static_cast<std::size_t>(f.width)] = '\0';
  }
}

std::vector<char> build_record() {
  // Byte 0 stays blank, so writing this image also clears a deletion mark.
  std::vector<char> rec(static_cast<std::size_t>(dbf_record_length(*cur_db)), ' ');
  for (const Field& f : cur_db->fields) {
    const char* v = f.value.get();
    // The search stops at the width: "AB" in width 5 copies two bytes and leaves three blanks.
    const auto n = static_cast<std::size_t>(std::find(v, v + f.width, '\0') - v);
    std::memcpy(&rec[static_cast<std::size_t>(f.offset)], f.value.get(), n);
  }
  return rec;
}
