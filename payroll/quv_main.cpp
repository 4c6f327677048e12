#include "payroll/quv_main.h"

#include <cstdio>

#include "base/arrays.h"
#include "base/cp866.h"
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

}  // namespace

int quv_main(int argc, char** argv) {
  if (int rc = platform::lock_working_directory(""); rc != 0) {
    const char* text = rc == platform::kDosAccessDenied
                           ? "quv: в этом рабочем каталоге уже работает другая программа системы.\n"
                           : "quv: не удаётся создать файл блокировки рабочего каталога.\n";
    std::fputs(text, stderr);
    return 1;
  }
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
