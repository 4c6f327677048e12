// Writing a report file in text mode.
#include "base/report_file.h"

#include <cstdint>
#include <string>

#include "base/errexit.h"
#include "platform/dos_files.h"

int report_write(std::string_view name, std::string_view text, bool append) {
  int handle = -1;
  // This starting value sends a call without append to the create branch, the same way as an
  // append that finds no file; any other open error skips it.
  int rc = platform::kDosFileNotFound;
  if (append && (rc = platform::open_file(name, platform::OpenMode::read_write, handle)) == 0) {
    std::int64_t end = 0;
    rc = platform::seek_file(handle, 0, platform::Seek::end, end);
  } else if (rc == platform::kDosFileNotFound) {
    rc = platform::create_file(name, handle);
  }
  if (rc == 0) rc = platform::write_text(handle, text);
  // The file is closed after a failed seek or write too; an error of the close counts only when
  // nothing failed before.
  if (handle >= 0) {
    const int closed = platform::close_file(handle);
    if (rc == 0) rc = closed;
  }
  if (rc != 0) errmsg(std::string(name), rc);
  return rc;
}
