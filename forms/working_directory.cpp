#include "forms/working_directory.h"

#include <cstdio>
#include <string>

#include "base/cp866.h"
#include "base/dos_error_text.h"
#include "base/fexist.h"
#include "forms/popups.h"
#include "platform/dos_files.h"
#include "platform/terminal.h"
#include "table/dbf.h"

namespace {

// A termination request (SIGTERM, SIGHUP) is served at the next key wait:
// the open tables are closed with their headers and indexes written.
void close_tables_on_termination() { Dbf_closeall(); }

// A line of the start, before the terminal is taken: CP866 text shown as the
// console shows text.
void start_line(std::string_view program, const std::string& text) {
  std::fputs(cp866::to_utf8(std::string(program) + ": " + text + "\n").c_str(), stderr);
}

}  // namespace

bool take_working_directory(std::string_view program) {
  if (!fexist("grafru.dbf")) {
    start_line(program, "каталог не является рабочим каталогом системы: в нём нет grafru.dbf."_cp);
    return false;
  }
  const bool lock_file_there = fexist("quv.lck");
  const int rc = platform::lock_working_directory("");
  if (rc != 0) {
    if (rc == platform::kDosLockViolation)
      start_line(program, "в этом рабочем каталоге уже работает другая программа системы."_cp);
    else
      start_line(program, (lock_file_there ? "не удаётся открыть"_cp : "не удаётся создать"_cp) +
                              std::string(" файл блокировки рабочего каталога quv.lck: "_cp) +
                              dos_error_text(rc) + ".");
    return false;
  }
  platform::set_termination_handler(close_tables_on_termination);
  register_popups();
  return true;
}
