// Setting, clearing and testing the scope.
#include "table/ntx_scope.h"

#include <cstring>
#include <string>

#include "base/dstr.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_nav.h"

namespace {

void clear_scope() {
  if (!cur_db) return;
  // Ntxinscope tests only the name for presence, so this reset alone lifts the scope; the bounds
  // go too, leaving no stale range behind.
  cur_db->scope_name.reset();
  cur_db->scope_low.reset();
  cur_db->scope_high.reset();
}

bool real_index_current() { return cur_area && cur_area->cur_index && !cur_area->cur_index->natural(); }

// Goes to the scope's first record, or reports none without a real index.
int go_to_scope() {
  // Without a real index the caller sees an empty result, but a scope just stored by Ntxscope
  // stays set.
  if (!real_index_current()) {
    ntx_found = 0;
    db_eof = 1;
    return 0;
  }
  db_eof = db_bof = 0;
  ntx_scope_first();
  return ntx_found;
}

// -1, 0, 1: bound against the key's first bytes, over the shorter of the two.
int compare_bound(const std::string& bound, std::string_view key) {
  const std::size_t n = std::min(bound.size(), key.size());
  return std::memcmp(bound.data(), key.data(), n);
}

}  // namespace

int Ntxinscope(std::string_view key) {
  if (!cur_db || !cur_db->scope_name) return 1;
  // An empty low key compares over zero bytes and gives 0, so it admits every key.
  const int c = compare_bound(cur_db->scope_low.value_or(std::string()), key);
  if (!cur_db->scope_high) return c == 0;
  const int h = compare_bound(*cur_db->scope_high, key);
  // With low "10" and high "20", key "205" is in scope, since only "20" is compared; "21" is above
  // the high key and out.
  return c > 0 || h < 0 ? 0 : 1;
}

int Ntxscope(const char* scope) {
  if (!cur_db) return 0;
  if (!scope || !*scope) {
    clear_scope();
    return 0;
  }
  const std::string text = scope;
  const std::size_t first = text.find('=');
  // Text without "=" becomes the name whole; the low key stays empty and no high key is set, so
  // every key is in scope.
  cur_db->scope_name = text.substr(0, first);
  cur_db->scope_low = std::string();
  cur_db->scope_high.reset();
  if (first != std::string::npos) {
    const std::size_t second = text.find('=', first + 1);
    // For "A=10=20", first is 1 and second is 4: two characters from position 2 give "10", and the
    // rest from position 5 gives "20".
    cur_db->scope_low = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (second != std::string::npos) {
      const std::size_t third = text.find('=', second + 1);
      // A third "=" ends the high key, and what follows it is ignored.
      cur_db->scope_high = text.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
    }
  }
  return go_to_scope();
}

void Ntxseek(const char* low, const char* high) {
  if (!cur_db) return;
  if (!real_index_current() || !low || !*low) {
    clear_scope();
    return;
  }
  const Ntobl* x = cur_area->cur_index;
  std::string low_key = low;
  // One "N" field as the whole key: the key is zero-filled, so the low key is too.
  if (x->plan.parts.size() == 1) {
    const KeyPart& part = x->plan.parts[0];
    // Field numbers count from 1, so the test for a positive number must come before the
    // subtraction.
    if (part.kind != KeyPartKind::hook && part.field > 0 &&
        cur_db->fields[static_cast<std::size_t>(part.field) - 1].type == 'N')
      rjust0(low_key);
  }
  // An empty name still counts as a set scope, because the test is for presence, not for text.
  cur_db->scope_name = x->parts.empty() ? std::string() : x->parts[0];
  cur_db->scope_low = low_key;
  if (high) cur_db->scope_high = std::string(high);
  else cur_db->scope_high.reset();
  go_to_scope();
}
