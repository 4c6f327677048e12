// Test-only check of a .ntx file, read straight from its bytes (independent
// of the index engine): header sanity, the tree's shape, key order, and that
// every record is reachable exactly once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ntx_check {

struct Expect {
  std::int32_t records = -1;    // >= 0: the entries are exactly records 1..records, once each
  std::function<std::string(std::int32_t)> key_of;  // when set: the key each record must have
  bool every_page_reachable = true;  // no page of the file outside the tree (true for a fresh build)
  bool allow_empty_pages = false;    // pages emptied by moves (not in a fresh build)
  bool closed = true;                // the stamp is set (a closed index); false: zero (open)
};

struct Entry {
  std::string key;
  std::int32_t recno = 0;
};

struct Report {
  std::vector<std::string> problems;
  std::vector<Entry> entries;                  // in key order
  std::vector<std::vector<int>> level_items;   // per level from the root: items of each page, left to right
  std::vector<std::vector<std::uint32_t>> level_offsets;  // the same pages' file offsets
  std::uint32_t root = 0;
  int key_length = 0;
  std::string expr;
  std::vector<std::uint8_t> stamp;             // the seven stamp bytes
  long long file_pages = 0;                    // file size / 1024, header included

  bool ok() const { return problems.empty(); }
  std::string summary() const;
};

// Reads and checks the file at a host path.
Report validate(const std::string& path, const Expect& expect = {});

}  // namespace ntx_check
