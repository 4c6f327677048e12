// The filter hook as every program supplies it: the record passes.
#include "table/dbf.h"

int filt_usr(const char*) { return 1; }
