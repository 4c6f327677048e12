#include "forms/wwdbf_rpath.h"

#include <string_view>

#include "base/fexist.h"
#include "table/dbf.h"

namespace {

dstr directory(std::string_view field) {
  dstr d = Getfld(field, 0);
  alltrim(d);
  if (!d.empty()) STRADD(d, "\\");
  return d;
}

}  // namespace

RpathDirs read_rpath() {
  RpathDirs dirs;
  if (!fexist("rpath.dbf")) return dirs;
  T_obl* before = cur_area;
  Dbfuse("rpath", nullptr, nullptr, 0);
  T_obl* mine = cur_area;
  if (Dbflastrec() > 0) {
    Dbfgo(1);
    dirs.root = directory("Root");
    dirs.form = directory("Form");
    dirs.base = directory("Base");
    if (Fldnum("Sprav") > 0) dirs.ref = directory("Sprav");
  }
  // The area opened here is closed, whatever table another area holds under that name.
  Dbfselect_area(mine);
  Dbf_close(nullptr);
  Dbfselect_area(before);
  return dirs;
}
