// Until the index walk within a scope is available, the page is read in
// record order and its lines are put in the index's order: by `Nstrok` as
// the index keys it (zero-filled), equal numbers in record order.
#include "forms/menu_lines.h"

#include <algorithm>

#include "base/dstr.h"
#include "table/dbf.h"

std::vector<MenuLine> read_menu_lines(std::string_view id) {
  struct Keyed {
    std::string key;
    MenuLine line;
  };
  std::vector<Keyed> found;
  if (Dbfname()[0] == '\0') return {};
  Getfld("Imnu", 0);
  dstr want(id);
  PADR(want, db_fwidth, ' ');
  const int32_t last = Dbflastrec();
  for (int32_t rec = 1; rec <= last; ++rec) {
    Dbfgo(rec);
    if (!Dbfvisible() || std::string_view(Getfld("Imnu", 0)) != want) continue;
    std::string key = Getfld("Nstrok", 0);
    rjust0(key);
    found.push_back({key, {Getfld("Tip", 0), Getfld("Tekst", 0), Getfld("Komand", 0)}});
  }
  std::stable_sort(found.begin(), found.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  std::vector<MenuLine> lines;
  for (Keyed& k : found) lines.push_back(std::move(k.line));
  return lines;
}
