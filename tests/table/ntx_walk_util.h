// Walks of the current table that the search and update tests compare.
#pragma once

#include <vector>

#include "table/dbf.h"
#include "table/ntx_nav.h"

namespace ntxtest {

// The records of a walk from the first to db_eof.
inline std::vector<int> walk() {
  std::vector<int> out;
  for (Ntxtop(); !db_eof; Ntxskip(1)) out.push_back(Dbfrecno());
  return out;
}

// The records of a walk back from the last to db_bof.
inline std::vector<int> walk_back() {
  std::vector<int> out;
  for (Ntxbottom(); !db_bof && !db_eof; Ntxskip(-1)) out.push_back(Dbfrecno());
  return out;
}

}  // namespace ntxtest
