// Reports and protocols are DOS text files in the working or the month
// directory: each "\n" written as CR LF, every other byte as it is.
#pragma once

#include <string_view>

// Writes text to the file (a DOS path) in text mode: a new file, replacing
// an older one, or with append set at the end of the existing file (made
// when there is none). Returns 0 or the DOS error number; the failure is
// also reported with errmsg under the file's name.
int report_write(std::string_view name, std::string_view text, bool append);
