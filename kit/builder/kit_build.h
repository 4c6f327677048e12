// The kit builder: makes a complete working directory from the kit's sources.
//
// The kit (a folder of UTF-8 text files) holds:
//   period.txt          the first period: month and four-digit year
//   layout.txt          one line per table file to make: the directory (relative
//                       to the working directory; {M} stands for the first
//                       period's month directory, e.g. "1126"), the table name
//                       ("name=other" for a table with the structure of
//                       tables/other.tbl), and optionally the data file under data/
//   tables/<name>.tbl   the structure of a table: one line per field with name,
//                       type, width, decimals and the field note (to line end)
//   data/<file>.txt     rows of a table: the first line names the fields, each
//                       further line holds their values; fields are separated by "|";
//                       a lone "|" is a blank record
//   files.txt           other files to copy: source under files/, target path
//   dirs.txt            directories to make even when no table goes there
//                       ({M} as in layout.txt, "/" between the parts)
//   forms/<name>.opf    form descriptions, copied into form/ (kit_forms.h)
// Texts are converted to CP866; every table is marked as CP866 (header byte
// 29 is 65h). The builder sets a fixed clock (the first day
// of the first period, noon), so that building twice gives the same files.
#pragma once

#include <string>

// Builds the working directory `work_dir` from the kit in `kit_dir`. Returns 0,
// or prints what failed on stderr and returns 1. An existing table file is
// replaced.
int build_kit(const std::string& kit_dir, const std::string& work_dir);
