// Every menu line of the kit that runs the browse engine names a table that
// the kit makes, a form that the kit holds, and a form whose bound fields
// the table has in the form's widths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/fexist.h"
#include "forms/form_engine_state.h"
#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "forms/wwdbf_options.h"
#include "forms/wwdbf_rpath.h"
#include "kit/builder/kit_build.h"
#include "table/dbf.h"
#include "tests/support/dbf_fixture.h"

namespace {

class KitBrowseLines : public fixture::TempDirTest {};

// The Komand texts of the menu lines whose command word is "wwdbf", with their pages.
std::vector<std::pair<std::string, std::string>> browse_lines(const char* menu) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const fixture::Record& r : fixture::read_dbf(menu).records) {
    std::string komand = r.values[4];
    rtrim(komand);
    if (komand.size() > 6 && stricmpb(komand.substr(0, 6), "wwdbf ") == 0)
      out.push_back({r.values[0] + r.values[1], komand.substr(6)});
  }
  return out;
}

TEST_F(KitBrowseLines, EveryBrowseLineFindsItsTableFormAndWidths) {
  ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
  const RpathDirs dirs = read_rpath();
  std::vector<std::pair<std::string, std::string>> lines;
  for (const char* menu : {"menu.dbf", "menun.dbf", "menuw.dbf"})
    for (const auto& l : browse_lines(menu)) lines.push_back(l);
  EXPECT_GE(lines.size(), 4u);
  for (const auto& [where, options] : lines) {
    SCOPED_TRACE(where + " " + cp866::to_utf8(options));
    const WwdbfOptions o = parse_wwdbf_opts(options, "");
    ASSERT_FALSE(o.table.empty());
    const std::string dir = o.sprav ? dirs.ref : dirs.base;
    const std::string table = dir + o.table;
    ASSERT_TRUE(fexist(table + ".dbf"));
    frm_rec* form = nullptr;
    M_ARRAY list1, list2;
    opt_noread = 0;
    ASSERT_EQ(opf_read(dirs.form + o.form, form, list1, list2), 0);
    const std::string ntx = prefix_each_name(o.ntx_list, dir);
    Dbfuse(table, o.ntx_list.empty() ? nullptr : ntx.c_str(), o.vi_list.empty() ? nullptr : o.vi_list.c_str(), 0);
    EXPECT_GT(Dbflastrec(), 0);  // the kit fills every table it browses
    for (int i = 1; i <= frm_nfields(form); ++i) {
      if (!frm_flag(form, SL_FB, i)) continue;
      const std::string& name = frm_item(form, SL_FN, i);
      ASSERT_GT(Fldnum(name), 0) << name;
      const char type = frm_item(form, SL_FT, i).empty() ? 'C' : frm_item(form, SL_FT, i)[0];
      if (type == 'D' || type == 'G' || type == 'T') continue;
      EXPECT_EQ(frm_num(form, SL_FD, i), db_fwidth) << name;
      EXPECT_EQ(frm_num(form, SL_FP, i), db_fdec) << name;
    }
    Dbf_closeall();
    frm_free(form);
  }
}

}  // namespace
