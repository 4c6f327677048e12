// The directories of the browse/edit engine from the path table `rpath`
// ("rpath.dbf" in the current directory).
#pragma once

#include "base/dstr.h"

struct RpathDirs {
  dstr root;  // Root
  dstr form;  // Form: where form descriptions are read
  dstr base;  // Base: put in front of table and index names
  dstr ref;   // Sprav: the reference directory (only when the table has it)
};

// Reads the first record of "rpath.dbf": each field trimmed at both ends and
// followed by "\" when not empty. Without the file every directory is empty
// and names are used unchanged. The table is opened in an area of its own,
// closed, and the area that was current before is current again. Root, Form
// and Base must exist (the table engine ends the program otherwise).
RpathDirs read_rpath();
