#include "forms/form_dirs.h"

dstr at_dir;
dstr bt_dir;
