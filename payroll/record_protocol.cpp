// The F2 key of the protocol forms: save, compute, show.
#include "payroll/record_protocol.h"

#include <string>

#include "base/cp866.h"
#include "base/dos_error_text.h"
#include "base/field_editor.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "forms/message_box.h"
#include "forms/print_viewer.h"
#include "payroll/period.h"
#include "platform/dos_files.h"
#include "table/dbf.h"

void save_and_show_protocol(frm_rec* form, int& verdict, std::string_view file_name, protocol_routine routine,
                            std::int16_t* first) {
  verdict = 10;
  frm_repaint = 1;
  // A new record with nothing typed in it is not a record to compute: the
  // save would append it blank.
  if (ed_mode == 0 && !frm_modified) return;
  if (frm_save(form) != 0) return;

  const std::string path = std::string(mes_dir) + std::string(file_name);
  int file = -1;
  if (const int rc = platform::create_file(path, file); rc != 0) {
    msg_line("Не создаётся файл "_cp + path + ": " + dos_error_text(rc), 1, "Б/Ч+"_cp, 0, 0);
    return;
  }
  std::int16_t own_first = 0;
  if (first == nullptr) first = &own_first;
  *first = 0;
  routine(file, *first);
  platform::close_file(file);

  scrsave screen = saves(0, 0, 24, 79);
  FTXT_EDIT(path, 256, 1, 0, 0, 22, 79, "", 0);
  rests(screen);
}

std::string protocol_amount(std::string value, int width, int dec) {
  STRNUM(value, width, dec);
  return value;
}

void put_amount(int n, const std::string& value) {
  Getfld("", n);
  dstr text = value;
  STRNUM(text, db_fwidth, db_fdec);
  Putfld("", n, text);
}
