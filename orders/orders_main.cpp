/*
 * Runs the program from its start screen to the hand-over to the main program. The period must be
 * known before the menu opens, because mes_dir, which start_init builds from it, leads to the
 * month's tables.
 */
#include "orders/orders_main.h"

#include "base/arrays.h"
#include "base/cp866.h"
#include "base/fexist.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/menu.h"
#include "forms/personnel_reference.h"
#include "forms/working_directory.h"
#include "orders/common/period.h"
#include "platform/program_start.h"
#include "table/dbf.h"

namespace {

constexpr int kTitleWidth = 36;

// The title centred in its 36 columns, cut to them when longer.
dstr centred_title(dstr title) {
  alltrim(title);
  if (static_cast<int>(title.size()) >= kTitleWidth) return title.substr(0, kTitleWidth);
  // An odd column goes to the right: a title of 9 characters gets 13 blanks before it and 14
  // after.
  const int left = (kTitleWidth - static_cast<int>(title.size())) / 2;
  return replic(left, ' ') + title + replic(kTitleWidth - left - static_cast<int>(title.size()), ' ');
}

}  // namespace

void start_init() {
  setcolor("Б/Ч"_cp);
  clrbox(0, 0, 24, 79);
  setcolor("Б/Ч+"_cp);
  Dbfuse("ustan", nullptr, nullptr, 0);
  says(1, 19, centred_title(Getfld("zagl", 0)), 4096);
  Dbf_close("ustan");

  latest_opened_period();
  // Month and two-digit year make the directory: March 2024 gives "0324\".
  STRSET(mes_dir, itosr(cur_mes, 2, '0'), itosr(cur_god % 100, 2, '0'), "\\");
  set_period_texts();

  if (fexist("rpath.dbf")) {
    Dbfuse("rpath", nullptr, nullptr, 0);
    dstr sprav = Getfld("Sprav", 0);
    alltrim(sprav);
    Dbf_close("rpath");
    STRJOIN(ref_prefix, sprav, "\\");
  }
}

int orders_menu(int argc, char** argv) {
  if (!take_working_directory("orders")) return 1;
  // The handler reads mes_dir when the key is pressed, so it may be set before start_init fills
  // it.
  set_hot_key_handler(kHotKeyPersonnel, [] { personnel_reference(mes_dir); });
  start_init();
  M_ARRAY args;
  M_AADD(args, argc > 0 ? argv[0] : "orders");
  M_AADD(args, "MENUN");
  M_AADD(args, "0");
  for (int i = 1; i < argc; ++i) M_AADD(args, argv[i]);
  menu(args);
  return 0;
}

int orders_main(int argc, char** argv) {
  if (orders_menu(argc, argv) != 0) return 1;
  // The tables are closed before the other program takes over.
  Dbf_closeall();
  const std::string host = platform::find_program("quv.exe");
  if (!host.empty()) platform::exec_program(host, {"quv.exe"});
  return 0;
}
