// Tables and checks that the index tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/dbf.h"
#include "tests/support/dbf_fixture.h"
#include "tests/support/ntx_validator.h"

namespace ntxtest {

// One "N" field KOD of the given width: 10-byte keys for the expression "kod".
inline std::vector<fixture::FieldSpec> kod_fields(int width = 10) { return {{"KOD", 'N', width, 0, ""}}; }

// n records whose KOD is value(i), right-aligned.
template <class Value>
std::vector<fixture::Record> kod_records(int n, Value value, int width = 10) {
  std::vector<fixture::Record> out;
  for (int i = 1; i <= n; ++i) {
    std::string v = std::to_string(value(i));
    out.push_back({false, {std::string(static_cast<std::size_t>(width) - v.size(), ' ') + v}});
  }
  return out;
}

// The zero-filled key of a KOD value.
inline std::string zero_filled(long v, int width = 10) {
  std::string s = std::to_string(v);
  return std::string(static_cast<std::size_t>(width) - s.size(), '0') + s;
}

// Checks a closed index: every record 1..records once, in key order.
inline ntx_check::Report expect_valid(const std::string& path, std::int32_t records, ntx_check::Expect e = {}) {
  e.records = records;
  ntx_check::Report r = ntx_check::validate(path, e);
  EXPECT_TRUE(r.ok()) << path << ":\n" << r.summary();
  return r;
}

}  // namespace ntxtest
