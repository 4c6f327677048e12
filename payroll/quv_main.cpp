#include "payroll/quv_main.h"

#include <cstdio>
#include <string>

#include "base/arrays.h"
#include "base/cp866.h"
#include "base/dos_error_text.h"
#include "base/fexist.h"
#include "forms/menu.h"
#include "forms/popups.h"
#include "payroll/period.h"
#include "platform/dos_files.h"
#include "platform/terminal.h"
#include "table/dbf.h"

namespace {

// A termination request (SIGTERM, SIGHUP) is served at the next key wait:
// the open tables are closed with their headers and indexes written.
void close_tables_on_termination() { Dbf_closeall(); }

// A line of the start, before the terminal is taken: CP866 text shown as the
// console shows text.
void start_line(const std::string& text) { std::fputs(cp866::to_utf8("quv: "_cp + text + "\n").c_str(), stderr); }

// The working directory is the current one, and it is this program's alone:
// true when it holds the control tables and the lock is taken; otherwise the
// reason is shown in one line and nothing has been created.
bool take_working_directory() {
  if (!fexist("grafru.dbf")) {
    start_line("каталог не является рабочим каталогом системы: в нём нет grafru.dbf."_cp);
    return false;
  }
  const bool lock_file_there = fexist("quv.lck");
  const int rc = platform::lock_working_directory("");
  if (rc == 0) return true;
  if (rc == platform::kDosLockViolation)
    start_line("в этом рабочем каталоге уже работает другая программа системы."_cp);
  else
    start_line((lock_file_there ? "не удаётся открыть"_cp : "не удаётся создать"_cp) +
               std::string(" файл блокировки рабочего каталога quv.lck: "_cp) + dos_error_text(rc) + ".");
  return false;
}

}  // namespace

int quv_main(int argc, char** argv) {
  if (!take_working_directory()) return 1;
  platform::set_termination_handler(close_tables_on_termination);
  register_popups();

  zagl_load();
  M_ARRAY args;
  M_AADD(args, argc > 0 ? argv[0] : "quv");
  M_AADD(args, "MENU");
  M_AADD(args, "0");
  work_buf = std::string(256, '\0');
  STRCPY(kart_suffix, "1");
  for (int i = 1; i < argc; ++i) M_AADD(args, argv[i]);

  menu(args);

  Dbfuse("grafru", nullptr, nullptr, 0);
  Putfld("Mes", 0, "");
  Dbfwrite();
  Dbf_close("grafru");
  return 0;
}
