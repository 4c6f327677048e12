// F6 of an order page: the interactive calculation of the open order with
// its protocol of suspicious pay rows.
#include <string>

#include "base/cp866.h"
#include "base/screen.h"
#include "forms/form_editor.h"
#include "forms/message_box.h"
#include "forms/print_viewer.h"
#include "orders/wage_calc.h"
#include "platform/dos_files.h"
#include "table/dbf.h"

namespace {

constexpr const char* kProtocol = "fail.prn";

int ask_mode(int page_type) {
  if (page_type == 1 || page_type == 11 || page_type == 91) return 3;
  return confirm("Режим расчета ?;; Tариф*КТУ ; Тариф  ;"_cp, "", -1, -1);
}

}  // namespace

void rasnar(frm_rec* form, int page_type, int& result) {
  const bool calculated =
      page_type == 1 || page_type == 2 || page_type == 11 || page_type == 21 || page_type == 91;
  if (!calculated) {
    result = 1;
    beep(700, 25);
    return;
  }
  result = 0;
  if (form != nullptr) frm_save(form);
  const int mode = ask_mode(page_type);
  // Esc on the question leaves the order as it is.
  if (mode == 0) return;

  msg_line("Ждите..."_cp, 1, "Б/Ч+"_cp, 0, 1);
  T_obl* const order = cur_area;
  const int iper = read_iper();
  Dbfselect_area(order);
  int file = -1;
  if (platform::create_file(kProtocol, file) != 0) return;
  err_count = 0;
  rasgnar(mode, page_type, iper, file);
  platform::write_text(file, "\n- - - - - - - - - - - - - - - - -");
  platform::close_file(file);
  if (err_count != 0) {
    scrsave screen = saves(8, 5, 20, 75);
    FTXT_EDIT(kProtocol, 256, 1, 8, 45, 20, 75, " Протокол ошибок "_cp, 3);
    rests(screen);
  }
  platform::delete_file(kProtocol);
}
