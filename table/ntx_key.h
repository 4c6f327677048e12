// Key expressions and the one key builder that every index key comes from.
//
// An expression is parts joined by "+":
//   name     the field's value in its width: blanks added or the text cut;
//            an "N" field is trimmed and right-aligned with "0" on the left;
//   @Nname   the first N characters of the field's value as stored
//            (blanks for missing ones), never zero-filled;
//   #name    the text the program's key-part hook gives, in the length it
//            returns.
// The key is the parts in order, filled with blanks to the key length, the
// sum of the part lengths. Builds, opens and updates all use key_plan and
// build_key, so a key is the same bytes wherever it is made.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class KeyPartKind { field, prefix, hook };

struct KeyPart {
  KeyPartKind kind = KeyPartKind::field;
  std::string text;      // the part as written in the expression
  std::string name;      // field or hook name (behind "@N" or "#")
  int field = 0;         // 1-based field number; 0 when not a field part or unknown
  int length = 0;        // bytes the part adds to the key
  bool numeric = false;  // an "N" field part, zero-filled
};

struct KeyPlan {
  std::vector<KeyPart> parts;
  int key_length = 0;
};

// What the builder needs to know of a field named in an expression.
struct KeyField {
  int number = 0;  // 1-based
  char type = 'C';
  int width = 0;
};
using KeyFieldLookup = std::function<std::optional<KeyField>(std::string_view name)>;
// The live value of field number n (the text up to its NUL).
using KeyFieldValue = std::function<std::string_view(int number)>;

// The program's key-part hook: gives the text of the "#" part `name` through
// `part` and returns its length. Each program supplies one body.
int key_usr(std::string_view name, std::string& part);

// The expression split at "+" (empty parts dropped).
std::vector<std::string> key_expr_parts(std::string_view expr);

// Resolves every part of the expression and sums the key length. A field
// that the lookup does not know adds nothing (the engine's lookup ends the
// program with its own message before that).
KeyPlan key_plan(std::string_view expr, const KeyFieldLookup& lookup);

// Builds the key of the current values into out (exactly key_length bytes).
void build_key(const KeyPlan& plan, const KeyFieldValue& value, std::string& out);
