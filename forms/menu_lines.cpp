// A page is the scope of the menu table's index on its id. The id is padded
// to the width of `Imnu`: the scope keeps keys that begin with its low key,
// and the padding makes "SUB" the whole id, not a prefix of "SUB2".
#include "forms/menu_lines.h"

#include "base/dstr.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"

std::vector<MenuLine> read_menu_lines(std::string_view id) {
  std::vector<MenuLine> lines;
  if (Dbfname()[0] == '\0') return lines;
  Getfld("Imnu", 0);
  dstr scope = "Imnu=";
  dstr low(id);
  PADR(low, db_fwidth, ' ');
  STRADD(scope, low);
  for (Ntxscope(scope.c_str()); !db_eof; Ntxskip(1))
    lines.push_back({Getfld("Tip", 0), Getfld("Tekst", 0), Getfld("Komand", 0)});
  Ntxscope("");
  return lines;
}
