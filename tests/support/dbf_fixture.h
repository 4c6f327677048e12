// .dbf files for tests, made and read from the public dBASE format alone
// (independent of the engine), and a fresh working directory per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

struct FieldSpec {
  std::string name;
  char type = 'C';
  int length = 1;   // a "C" field may be wider than 255 (length + 256 * decimals)
  int decimals = 0;
  std::string note; // descriptor bytes 18-31
};

struct Record {
  bool deleted = false;
  std::vector<std::string> values;  // one per field, blank-filled to the width
};

struct Options {
  bool end_byte = true;             // write the 1Ah behind the last record
  int64_t header_count = -1;        // count in bytes 4-7; -1: the number of records
  std::string trailing;             // bytes appended after everything (a partial record)
  unsigned char version = 0x03;
  int extra_header = 0;             // bytes after the 0Dh terminator (other writers' backlink)
};

// The bytes of a .dbf file.
std::string dbf_image(const std::vector<FieldSpec>& fields, const std::vector<Record>& records,
                      const Options& options = {});
// Writes a .dbf file at a host path.
void write_dbf(const std::string& path, const std::vector<FieldSpec>& fields, const std::vector<Record>& records,
               const Options& options = {});

// A table read the way any other .dbf reader reads it: by the header count.
struct Contents {
  unsigned char version = 0;
  int year = 0, month = 0, day = 0;
  uint32_t count = 0;
  int header_length = 0;
  int record_length = 0;
  std::vector<FieldSpec> fields;
  std::vector<Record> records;     // the first `count` records, values untrimmed
  bool end_byte_after_records = false;
  int64_t file_size = 0;
};
// by_size: every whole record of the file, whatever the header's count says.
Contents read_dbf(const std::string& path, bool by_size = false);

std::string file_bytes(const std::string& path);
// A table's bytes with the date of its last change and the stamp that every
// close writes into the header zeroed, so that two runs compare equal.
std::string table_bytes(const std::string& path);
void put_file(const std::string& path, const std::string& bytes);

// A test that runs in a fresh empty directory, made current for the test.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string dir_;
  std::string old_dir_;
};

}  // namespace fixture
