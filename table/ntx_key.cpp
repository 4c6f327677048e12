// Key expressions: parsing into parts and building keys from field values.
#include "table/ntx_key.h"

#include <algorithm>

std::vector<std::string> key_expr_parts(std::string_view expr) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // start may equal the size, after a trailing "+" or for an empty expression: that pass sees an
  // empty part, drops it and ends the loop.
  while (start <= expr.size()) {
    std::size_t plus = expr.find('+', start);
    if (plus == std::string_view::npos) plus = expr.size();
    std::string_view p = expr.substr(start, plus - start);
    // Parts of blanks alone are dropped too, so "A+ +B" gives A and B. Other parts keep their
    // blanks, and none is empty, which key_plan needs to look at text[0].
    if (p.find_first_not_of(' ') != std::string_view::npos) parts.emplace_back(p);
    start = plus + 1;
  }
  return parts;
}

KeyPlan key_plan(std::string_view expr, const KeyFieldLookup& lookup) {
  KeyPlan plan;
  for (std::string& text : key_expr_parts(expr)) {
    KeyPart part;
    part.text = text;
    if (text[0] == '#') {
      part.kind = KeyPartKind::hook;
      part.name = text.substr(1);
      std::string given;
      // The hook runs here for its length alone, and the text it gives is discarded. A negative
      // length counts as 0.
      part.length = std::max(0, key_usr(part.name, given));
    } else if (text[0] == '@') {
      part.kind = KeyPartKind::prefix;
      std::size_t name_at = 1;
      // One digit at most is read: "@5NAME" takes 5 bytes of NAME. Without a digit the length
      // stays 0 and the part adds nothing to the key.
      if (text.size() > 1 && text[1] >= '0' && text[1] <= '9') {
        part.length = text[1] - '0';
        name_at = 2;
      }
      part.name = text.substr(name_at);
      if (auto f = lookup(part.name)) part.field = f->number;
    } else {
      part.kind = KeyPartKind::field;
      part.name = text;
      // For an unknown name field, length and numeric keep their defaults, so a numeric part has a
      // known field.
      if (auto f = lookup(part.name)) {
        part.field = f->number;
        part.length = f->width;
        part.numeric = f->type == 'N' || f->type == 'n';
      }
    }
    plan.key_length += part.length;
    plan.parts.push_back(std::move(part));
  }
  return plan;
}

namespace {

// Appends text filled with blanks on the right, or cut, to width.
void append_padded(std::string& out, std::string_view text, int width) {
  std::size_t w = static_cast<std::size_t>(width);
  if (text.size() >= w) {
    out.append(text.substr(0, w));
  } else {
    out.append(text);
    out.append(w - text.size(), ' ');
  }
}

// Appends the value trimmed of blanks and right-aligned with "0" in width.
void append_zero_filled(std::string& out, std::string_view text, int width) {
  std::size_t first = text.find_first_not_of(' ');
  // A blank value becomes empty and so gives all zeros. In width 5, " 42 " gives "00042"; a longer
  // text keeps its left end.
  if (first == std::string_view::npos) {
    text = {};
  } else {
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  }
  std::size_t w = static_cast<std::size_t>(width);
  if (text.size() >= w) {
    out.append(text.substr(0, w));
  } else {
    out.append(w - text.size(), '0');
    out.append(text);
  }
}

}  // namespace

void build_key(const KeyPlan& plan, const KeyFieldValue& value, std::string& out) {
  // The caller's string is reused, so the key of the previous record has to go first.
  out.clear();
  for (const KeyPart& part : plan.parts) {
    switch (part.kind) {
      case KeyPartKind::hook: {
        std::string given;
        // The length returned now is ignored: the text is fitted to the length found by key_plan,
        // so that every key has the same size even if the hook's answer varies.
        key_usr(part.name, given);
        append_padded(out, given, part.length);
        break;
      }
      case KeyPartKind::prefix:
        append_padded(out, part.field ? value(part.field) : std::string_view{}, part.length);
        break;
      case KeyPartKind::field:
        // No test for field 0 is needed here, because key_plan sets numeric only together with a
        // field the lookup found.
        if (part.numeric) {
          append_zero_filled(out, value(part.field), part.length);
        } else {
          append_padded(out, part.field ? value(part.field) : std::string_view{}, part.length);
        }
        break;
    }
  }
  // Each part has added exactly its planned length, so this normally changes nothing; it holds the
  // size that ntx_compare and the page items count on.
  out.resize(static_cast<std::size_t>(plan.key_length), ' ');
}
