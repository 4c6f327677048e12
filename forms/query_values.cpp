// The query values of the lookup lists and their test.
#include <string>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/errexit.h"
#include "base/field_editor.h"
#include "forms/lookup_list.h"
#include "table/dbf.h"

M_ARRAY zp_values;

std::string* Getfzp(std::string_view name, int index) {
  const int count = M_ALEN(zp_values);
  if (count <= 0) return nullptr;
  // Index 0 counts as 1; a position outside the values gives null.
  int at = index == 0 ? 1 : index;
  if (!name.empty()) {
    at = Fldnum(name);
    if (at == 0) errexit("Getfzp - Нет поля с указанным именем..."_cp, cur_db ? cur_db->nfields : 0);
  }
  if (at < 1 || at > count) return nullptr;
  return &zp_values[at];
}

namespace {

std::string folded(std::string_view s) {
  std::string u(s);
  return upper(u);
}

}  // namespace

int zp_match(std::string_view fields) {
  // Outside query mode every record passes.
  if (ed_mode != 3) return 1;
  M_ARRAY names;
  const int n = M_SPLIT(fields, names, '+');
  for (int i = 1; i <= n; ++i) {
    const std::string* value = Getfzp("", i);
    if (!value || trimlen(*value) == 0) continue;
    const bool anywhere = (*value)[0] == '%';
    const std::string_view rest = std::string_view(*value).substr(anywhere ? 1 : 0);
    // Only the text up to the first blank counts: "ab cd" becomes "AB", which fits "ABC" but not
    // "CAB", while "%ab" fits both. A value starting with a blank gives an empty text, which fits
    // everything.
    const std::string wanted = folded(rest.substr(0, rest.find(' ')));
    const std::string field = folded(Getfld(names[i], 0));
    // The first value that fails rejects the record, so all filled values must fit.
    if (anywhere ? field.find(wanted) == std::string::npos : field.compare(0, wanted.size(), wanted) != 0) return 0;
  }
  return 1;
}
