/*
 * Lists the files matching the path through the platform layer and reports only whether there are
 * any.
 */
#include "base/fexist.h"

#include "platform/dos_files.h"

int fexist(std::string_view path) { return platform::find_files(path).empty() ? 0 : 1; }
