/*
 * Checks how an index expression becomes key text: key_plan resolves field names through a lookup,
 * then build_key fills the key from values fetched by field number. A fake record supplies both
 * callbacks, so no table is opened.
 */
#include "table/ntx_key.h"

#include <gtest/gtest.h>

#include <strings.h>

namespace {

// A small record: name -> (type, width, value as in the value buffer).
struct FakeField {
  char type;
  int width;
  std::string value;
};

struct FakeRecord {
  std::vector<std::pair<std::string, FakeField>> fields;

  KeyFieldLookup lookup() const {
    return [this](std::string_view name) -> std::optional<KeyField> {
      for (std::size_t i = 0; i < fields.size(); ++i) {
        // strcasecmp needs a terminated string, which a string_view does not promise, hence the
        // copy of name.
        if (strcasecmp(fields[i].first.c_str(), std::string(name).c_str()) == 0)
          return KeyField{static_cast<int>(i) + 1, fields[i].second.type, fields[i].second.width};
      }
      return std::nullopt;
    };
  }
  KeyFieldValue value() const {
    // Field numbers start at 1, as lookup() gives them. The view points into this record, which
    // must outlive it.
    return [this](int n) -> std::string_view { return fields[static_cast<std::size_t>(n) - 1].second.value; };
  }
};

TEST(NtxKey, PartsOfTheExpression) {
  FakeRecord rec{{{"TAB_N", {'N', 5, "   42"}},
                  {"FIO", {'C', 20, "Petrov              "}},
                  {"ZEX", {'C', 3, "7"}},
                  {"SUM", {'N', 8, "  -12.50"}}}};
  const struct {
    const char* expr;
    const char* key;
  } cases[] = {
      {"Tab_n+@3Fio", "00042Pet"},
      {"zex+tab_n", "7  00042"},             // a short value is filled with blanks
      {"@2Tab_n", "  "},                      // "@" parts are never zero-filled
      {"@5Zex", "7    "},
      {"Sum", "00-12.50"},                    // trimmed, then zero-filled on the left
      {"#Anything+Zex", "7  "},               // the hook adds nothing
  };
  for (const auto& c : cases) {
    KeyPlan plan = key_plan(c.expr, rec.lookup());
    std::string key;
    build_key(plan, rec.value(), key);
    EXPECT_EQ(key, c.key) << c.expr;
    // The plan knows the length before a value is read: 5 + 3 = 8 for Tab_n+@3Fio.
    EXPECT_EQ(plan.key_length, static_cast<int>(key.size())) << c.expr;
  }
}

TEST(NtxKey, ValuesAfterPutAreCutOrFilled) {
  FakeRecord rec{{{"KOD", {'N', 4, ""}}, {"NAME", {'C', 4, "Ivanov"}}}};
  KeyPlan plan = key_plan("kod+name", rec.lookup());
  std::string key;
  // The empty KOD becomes four zeros, its full width, and Ivanov is cut to the 4 letters of NAME.
  build_key(plan, rec.value(), key);
  EXPECT_EQ(key, "0000Ivan");
  EXPECT_EQ(key_expr_parts("god+mes+ngraf"), (std::vector<std::string>{"god", "mes", "ngraf"}));
}

}  // namespace
