// The personnel reference of the hot key Ctrl+T.
#include "forms/personnel_reference.h"

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/fexist.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/form_fields.h"
#include "forms/form_reader.h"
#include "forms/message_box.h"
#include "forms/print_viewer.h"
#include "forms/wwdbf.h"
#include "platform/dos_files.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"
#include "table/ntx_seek.h"

namespace {

// Opens the month's table on its own index file with the key; false (nothing
// opened) when the table is missing.
bool open_month_table(std::string_view month_dir, std::string_view name, const char* key) {
  const std::string path = std::string(month_dir) + std::string(name);
  if (!fexist(path + ".dbf")) return false;
  Dbfuse(path, key != nullptr ? path.c_str() : nullptr, key, 0);
  return true;
}

// The rows of the number in every group work order of the month list, in
// the list's record order, heading rows passed over.
std::string order_lines(std::string_view month_dir, const std::string& number) {
  std::string text;
  if (!open_month_table(month_dir, "fsprav", nullptr)) return text;
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    if (!szempty(Getfld("Kodp", 0))) continue;
    std::string uch = Getfld("Uch", 0), brig = Getfld("Brig", 0);
    const std::string key = rjust0(uch) + rjust0(brig);
    if (open_month_table(month_dir, "gn" + key, "Tn")) {
      Ntxseek(number.c_str(), nullptr);
      for (; !Dbfeof(); Ntxskip(1))
        text += key + "   " + Getfld("Graf", 0) + "   " + Getfld("C102F", 0) + "\n                    ";
      Dbf_close(nullptr);
    }
  }
  Dbf_close(nullptr);
  return text;
}

}  // namespace

int write_personnel_reference(std::string_view file, std::string_view number, std::string_view month_dir) {
  std::string shown(number);
  alltrim(shown);
  std::string text = "Справка по таб.N "_cp + shown + ".\n";
  std::string key(number);
  rjust0(key);
  if (open_month_table(month_dir, "kart1", "Tab_n")) {
    if (Ntxfind(key, 1) == 1)
      text += std::string("\nСписочный состав "_cp) + Getfld("Fio", 0) + ".";
    else
      text += "\nСписочный состав нет в базе."_cp;
    Dbf_close(nullptr);
  }
  const struct {
    const char* table;
    std::string line;
  } found_in[] = {
      {"boplat", "\nБез.оплаты"_cp},
      {"rboln", "\nБольничные"_cp},
      {"doptab", "\nДоплаты/Переплаты"_cp},
  };
  for (const auto& t : found_in) {
    if (!open_month_table(month_dir, t.table, "Tn")) continue;
    if (Ntxfind(key, 1) == 1) text += t.line;
    Dbf_close(nullptr);
  }
  text += std::string("\nГрупповые наряды :  "_cp) + order_lines(month_dir, key);
  text += "\n--------------------------------------\n";
  int handle = -1;
  if (platform::create_file(file, handle) != 0) return -1;
  const int rc = platform::write_text(handle, text);
  const int closed = platform::close_file(handle);
  return rc == 0 && closed == 0 ? 0 : -1;
}

void personnel_reference(std::string_view month_dir) {
  const DB* interrupted = cur_area != nullptr ? cur_area->db.get() : nullptr;
  frm_rec* form = nullptr;
  wwdbf("F:zaptn;NK;NC;NFEX;", &form);
  if (form != nullptr && iskey("NF")) {
    // The screen as the interrupted work left it, its message row included
    // (the main menu's frame runs through that row).
    scrsave screen = saves(0, 0, 24, 79);
    msg_line("Ждите..."_cp, 1, "Б/Ч+"_cp, 0, 0);
    const std::string number = fld_val(form, "Tn");
    const int rc = write_personnel_reference("Sprtn.s", number, month_dir);
    Dbfselect_db(interrupted);
    msg_line("", 1, "Б/Ч+"_cp, 0, 0);
    if (rc != 0) {
      scrsave box = msg_lines("Не удалось записать файл Sprtn.s"_cp, "Б/С+,Ж/С+"_cp, 0, -1, -1);
      anykey(23);
      rests(box);
    } else {
      FTXT_EDIT("Sprtn.s", 256, 1, 5, 15, 17, 55, "", 0);
    }
    rests(screen);
  }
  Dbfselect_db(interrupted);
  frm_free(form);
  setcur(25, 0);
}
