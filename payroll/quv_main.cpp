/*
 * Starts the program under the directory lock, hands control to the menu until it returns, then
 * clears the stored month.
 */
#include "payroll/quv_main.h"

#include <string>

#include "base/arrays.h"
#include "base/keyboard.h"
#include "forms/menu.h"
#include "forms/personnel_reference.h"
#include "forms/working_directory.h"
#include "payroll/period.h"
#include "table/dbf.h"

int quv_main(int argc, char** argv) {
  if (!take_working_directory("quv")) return 1;
  set_hot_key_handler(kHotKeyPersonnel, [] { personnel_reference(mes_dir); });

  zagl_load();
  M_ARRAY args;
  M_AADD(args, argc > 0 ? argv[0] : "quv");
  M_AADD(args, "MENU");
  M_AADD(args, "0");
  work_buf = std::string(256, '\0');
  STRCPY(kart_suffix, "1");
  for (int i = 1; i < argc; ++i) M_AADD(args, argv[i]);

  menu(args);

  // A restart through run_and_restart never returns here, so the month in `grafru` survives it.
  Dbfuse("grafru", nullptr, nullptr, 0);
  Putfld("Mes", 0, "");
  Dbfwrite();
  Dbf_close("grafru");
  return 0;
}
