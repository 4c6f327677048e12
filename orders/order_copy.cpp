/*
 * Copies an order's .dbf file under another section and brigade asked for in a dialog. The dialog
 * comes back until it names an order that does not exist yet, or is left without copying. The
 * month's list is not changed here.
 */
#include "orders/order_copy.h"

#include <string>

#include "base/cp866.h"
#include "base/fexist.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/form_fields.h"
#include "forms/form_reader.h"
#include "forms/message_box.h"
#include "forms/wwdbf.h"
#include "orders/orders.h"
#include "platform/dos_files.h"

namespace {

// The text as a number of at most max_digits digits (blanks around it
// allowed); -1 for a blank text or anything else.
int number_of(std::string text, int max_digits) {
  // "7" and " 07 " both give 7, while "7a" gives -1. The digit limits match the widths order_path
  // uses in the file name.
  alltrim(text);
  if (text.empty() || static_cast<int>(text.size()) > max_digits) return -1;
  for (char c : text)
    if (c < '0' || c > '9') return -1;
  return atoin(text);
}

void say(std::string_view text) { msg_line(text, 0, "Б/Ч+"_cp, 0, 0); }

}  // namespace

void copy_order(int uch, int brig) {
  const dstr source = order_path(uch, brig) + ".dbf";
  scrsave screen = saves(0, 0, 24, 79);
  bool failed = false;
  for (;;) {
    frm_rec* dialog = nullptr;
    const int rc = wwdbf("F:znarjad;NK;ACEX;NC;NOCLEAR;NRSC;", &dialog);
    if (rc < 0 || iskey("ES") || iskey("EX")) {
      frm_free(dialog);
      break;
    }
    const int to_uch = number_of(fld_val(dialog, "Uch"), 2);
    const int to_brig = number_of(fld_val(dialog, "Brig"), 1);
    // Freed only after both numbers are taken from its fields, and on every path before the next
    // dialog is made.
    frm_free(dialog);
    if (to_uch < 0 || to_brig < 0) {
      say("Задайте участок и бригаду !"_cp);
      continue;
    }
    const dstr target = order_path(to_uch, to_brig) + ".dbf";
    if (fexist(target)) {
      say("Уже есть такой наряд !"_cp);
      continue;
    }
    failed = !fexist(source) || platform::copy_file(source, target) != 0;
    break;
  }
  rests(screen);
  // Shown after the screen is restored, which would otherwise wipe the message.
  if (failed) say("Ошибка копирования наряда !"_cp);
}
