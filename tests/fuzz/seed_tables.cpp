// Seeds of the table and index targets: the kit's tables, tables of the
// fixture writer with the shapes other writers leave, and indexes the
// engine builds over the index target's table.
#include <filesystem>
#include <random>

#include "base/cp866.h"
#include "kit/builder/kit_build.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "tests/fuzz/ntx_table.h"
#include "tests/fuzz/seed_writer.h"
#include "tests/support/dbf_fixture.h"

namespace seeds {
namespace {

// A fresh directory, current while the object lives.
class TempDir {
 public:
  TempDir() : old_(std::filesystem::current_path()) {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("quvseeds-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  ~TempDir() {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path old_, dir_;
};

// A table cut after its header and at most `records` records (and the end
// byte), so that a seed stays a few kilobytes.
std::string cut_table(const std::string& bytes, int records) {
  if (bytes.size() < 12) return bytes;
  const std::size_t header = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
  const std::size_t length = static_cast<unsigned char>(bytes[10]) | static_cast<unsigned char>(bytes[11]) << 8;
  const std::size_t keep = header + length * static_cast<std::size_t>(records);
  if (keep >= bytes.size()) return bytes;
  return bytes.substr(0, keep) + "\x1A";
}

void dbf_seed(Writer& w, const std::string& name, std::uint8_t choices, const std::string& filter,
              const std::string& bytes) {
  w.put("dbf", name, std::string(1, static_cast<char>(choices)) + piece(filter) + num(choices % 4, 0, 3) + bytes);
}

}  // namespace

void tables(Writer& w) {
  {
    TempDir kit;
    if (build_kit(w.kit(), kit.path().string()) != 0) std::exit(1);
    int i = 0;
    for (const auto& e : std::filesystem::directory_iterator(kit.path())) {
      if (e.path().extension() != ".dbf") continue;
      const std::string bytes = fixture::file_bytes(e.path().string());
      dbf_seed(w, "kit-" + e.path().stem().string(), static_cast<std::uint8_t>(i * 9),
               i % 2 ? "Tip=MENU" : "", cut_table(bytes, 12));
      ++i;
    }
  }
  using fixture::FieldSpec;
  using fixture::Record;
  const std::vector<FieldSpec> people = {{"FAM", 'C', 15, 0, "Фамилия"_cp}, {"SUM", 'N', 10, 2, ""},
                                         {"DR", 'D', 8, 0, ""}, {"PR", 'L', 1, 0, ""}};
  const std::vector<Record> rows = {{false, {"Иванов"_cp, "  12345.67", "19800115", "T"}},
                                    {true, {"Петров"_cp, "     -1.50", "20011231", "F"}},
                                    {false, {"Сидоров"_cp, "", "", ""}}};
  dbf_seed(w, "fixture-people", 0, "FAM=Иванов|SUM>100"_cp, fixture::dbf_image(people, rows));
  fixture::Options no_end;
  no_end.end_byte = false;
  no_end.trailing = "  partial";
  dbf_seed(w, "fixture-partial-record", 1, "", fixture::dbf_image(people, rows, no_end));
  fixture::Options other;
  other.version = 0x83;
  other.extra_header = 263;
  other.header_count = 99;
  dbf_seed(w, "fixture-backlink", 6, "RECNO>1&PR=T", fixture::dbf_image(people, rows, other));
  dbf_seed(w, "fixture-wide-text", 3, "*usr", fixture::dbf_image({{"TEXT", 'C', 300, 0, ""}}, {{false, {"x"}}}));
  dbf_seed(w, "fixture-empty", 2, "", fixture::dbf_image(people, {}));

  // Indexes the engine built and closed over the index target's table, one
  // per expression, and a seek text each.
  for (int k = 0; k < ntx_table::kExprCount; ++k) {
    TempDir dir;
    fixture::write_dbf("t.dbf", ntx_table::fields(), ntx_table::records());
    const std::string table = fixture::file_bytes("t.dbf");
    Dbfuse("t", "t", ntx_table::kExprs[k], 0);
    Dbf_close(nullptr);
    // The build changed the table's date and time, and the index carries
    // them; the target writes the table afresh, so the stamp is made the
    // fresh table's to keep the seed in step with it.
    std::string index = fixture::file_bytes("t.ntx");
    const int from[6] = {1, 2, 3, 12, 13, 14};
    for (int i = 0; i < 6; ++i) index[279 + static_cast<std::size_t>(i)] = table[static_cast<std::size_t>(from[i])];
    const std::string seek = k == 2 ? "00038" : k == 1 ? "101" : "Попов"_cp;
    w.put("ntx", std::string("built-") + std::to_string(k),
          num(k, 0, 255) + piece(seek) + std::string(1, static_cast<char>(k * 11)) + index);
  }
}

}  // namespace seeds
