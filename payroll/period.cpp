// The period of processing: start, the box on the main screen, and the
// change by F3.
#include "payroll/period.h"

#include <cstdio>

#include "base/arrays.h"
#include "base/cp866.h"
#include "base/dates.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/running_clock.h"
#include "base/screen.h"
#include "forms/form_dirs.h"
#include "forms/menu.h"
#include "forms/message_box.h"
#include "forms/pick_list.h"
#include "payroll/new_month.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"

// Keeps one current period, cur_mes and cur_god, in step with the control tables, the directory
// prefixes and the screen. period_init loads it at the start; chgdate replaces it once the user
// has picked a month and typed a year. Both store the pair through write_grafru and then call
// derive_period_paths, which rebuilds the texts and directories. Until that call the prefixes
// still name the former period, so code that changes the two numbers has to make it before using a
// path.
std::int16_t cur_mes = 0;
std::int16_t cur_god = 0;
dstr mes_text;
dstr god_text;
dstr mes_dir;
dstr shabl_dir;
dstr sprav_dir;
dstr sprmes_dir;
dstr kart_suffix;
dstr firm_title;
dstr work_buf;

namespace {

constexpr int kMainColour = 5;   // element of the standard colour list: main-screen text
constexpr int kMonthColour = 10;  // the month pick list

dstr palette_colour(int element) {
  M_ARRAY colours;
  palette(colours);
  return colours[element];
}

dstr digits(int value, int width) { return itosr(value, width, '0'); }

void write_grafru() {
  Dbfuse("grafru", nullptr, nullptr, 0);
  Putfld("Mes", 0, digits(cur_mes, 2));
  Putfld("God", 0, digits(cur_god, 4));
  Dbfwrite();
  Dbf_close("grafru");
}

// mes_text, god_text, mes_dir and every path derived from rpath.
void derive_period_paths() {
  mes_text = digits(cur_mes, 2);
  god_text = digits(cur_god, 4);
  // Two digits of the year keep the name at four characters: May 2005 gives "0505\", the padding
  // holding both zeros.
  STRSET(mes_dir, digits(cur_mes, 2), digits(cur_god % 100, 2), "\\");
  Dbfuse("rpath", nullptr, nullptr, 0);
  shabl_dir = Getfld("Shabl", 0);
  alltrim(shabl_dir);
  sprav_dir = Getfld("Sprav", 0);
  alltrim(sprav_dir);
  Dbf_close("rpath");
  // Joins two values set above, so it has to come after both; bt_dir and at_dir then take the same
  // directory.
  STRJOIN(sprmes_dir, sprav_dir, mes_dir);
  bt_dir = sprmes_dir;
  at_dir = sprmes_dir;
}

// Month name and " месяц " from column 52 of row 8; returns where the year goes.
int paint_month_name(int month) {
  dstr name = monname(month);
  rtrim(name);
  says(8, 52, name + " месяц "_cp, 4096);
  // The name starts at column 52 and " месяц " takes 7 more, so 60 leaves one extra blank before
  // the year: "Май" ends at 54, the word's last blank is at 61, the year starts at 63.
  return 60 + static_cast<int>(name.size());
}

}  // namespace

void paint_period_line() {
  setcolor(palette_colour(kMainColour));
  // The whole inside of the box: a longer month name painted before leaves
  // nothing behind.
  says(8, 50, replic(28, ' '), 4096);
  const int col = paint_month_name(cur_mes);
  says(8, col, itostr(cur_god) + " года"_cp, 4096);
}

void zagl_load() {
  setcolor("Б/Ч"_cp);
  clrbox(0, 0, 24, 79);
  setcolor("Б/Ч+"_cp);
  Dbfuse("ustan", nullptr, nullptr, 0);
  firm_title = Getfld("zagl", 0);
  alltrim(firm_title);
  Dbf_close("ustan");
}

int period_init() {
  Dbfuse("grafru", nullptr, nullptr, 0);
  cur_mes = static_cast<std::int16_t>(atoin(Getfld("Mes", 0)));
  cur_god = static_cast<std::int16_t>(atoin(Getfld("God", 0)));
  Dbf_close("grafru");
  // A blank month reads as 0. The year is then taken from `grafr` as well, so the pair comes from
  // one record, and write_grafru below makes it explicit for the next start.
  if (cur_mes == 0) {
    Dbfuse("grafr", nullptr, nullptr, 0);
    Ntxbottom();
    cur_mes = static_cast<std::int16_t>(atoin(Getfld("Mes", 0)));
    cur_god = static_cast<std::int16_t>(atoin(Getfld("God", 0)));
    Dbf_close("grafr");
  }
  write_grafru();

  setcolor(palette_colour(kMainColour));
  says(7, 51, " Обработка информации за "_cp, 4096);
  says(8, 50, replic(20, ' '), 4096);
  says(9, 54, " Изменить дату - F3 "_cp, 4096);
  // At the start the texts follow one another; after F3 the year stands
  // where its entry was (paint_period_line).
  dstr line = monname(cur_mes);
  STRADDS(line, " месяц "_cp, itostr(cur_god), " года"_cp);
  says(8, 52, line, 4096);
  derive_period_paths();
  return 0;
}

int chgdate() {
  // The clock's place comes back as row * 100 + column, 123 being row 1, column 23; 0 means there
  // is none to restart. Both exits put it back.
  const int clock_place = clockon(-1, 0, ':', "");
  const dstr colour = setcolor("");
  setcolor(palette_colour(kMonthColour));
  M_ARRAY months;
  for (int m = 1; m <= 12; ++m) M_AADD(months, monname(m));
  const int month = strpick(9, 51, 21, 61, months, cur_mes, 1, 0, 0, {}, 1);
  // Nothing was picked: leave before the period, the tables or the saved main screen are touched.
  if (month == 0) {
    setcolor(colour);
    if (clock_place != 0) clockon(clock_place / 100, clock_place % 100, ':', "Ч/Б"_cp);
    return 0;
  }

  // The year, edited in place behind the month's name.
  setcolor(palette_colour(kMainColour));
  says(8, 50, replic(28, ' '), 4096);
  const int year_col = paint_month_name(month);
  says(8, year_col, itostr(cur_god) + " года"_cp, 4096);
  dstr year_text = itostr(cur_god);
  PADR(year_text, 4, ' ');
  edfld(year_text, 8, year_col, 0, 0, 'N', 0);
  setcur(25, 0);
  const int year = atoin(year_text);
  setcolor(palette_colour(kMainColour));
  says(8, year_col, year_text, 4);

  // The searches and writes below change the current table, so the caller's is noted by name and
  // selected again afterwards.
  const dstr table = Dbfname();
  bool found = false;
  Dbfuse("grafr", nullptr, nullptr, 0);
  // Compared as numbers, so "5" and "05" are the same month whatever the padding in the record.
  for (Ntxtop(); !db_eof && !found; Ntxskip(1))
    found = atoin(Getfld("Mes", 0)) == month && atoin(Getfld("God", 0)) == year;
  Dbf_close("grafr");
  // From December 1996 only January 1997 passes the second test; within a year the month must be
  // exactly one higher.
  const bool next_month =
      (year == cur_god && month == cur_mes + 1) || (year == cur_god + 1 && month == 1 && cur_mes == 12);
  if (found) {
    cur_mes = static_cast<std::int16_t>(month);
    cur_god = static_cast<std::int16_t>(year);
  } else if (next_month) {
    // newmonth runs with the new period already in cur_mes and cur_god, while mes_dir and the
    // other prefixes still name the old one. The `grafr` record is added only after it returns 0;
    // otherwise the old pair is put back.
    const int old_mes = cur_mes;
    const int old_god = cur_god;
    cur_mes = static_cast<std::int16_t>(month);
    cur_god = static_cast<std::int16_t>(year);
    if (newmonth(old_mes, old_god) == 0) {
      Dbfuse("grafr", nullptr, nullptr, 0);
      Dbfblank();
      Putfld("God", 0, itostr(year));
      Putfld("Mes", 0, digits(month, 2));
      Dbfappend();
      Dbf_close("grafr");
    } else {
      cur_mes = static_cast<std::int16_t>(old_mes);
      cur_god = static_cast<std::int16_t>(old_god);
    }
  } else {
    scrsave row23 = saves(23, 0, 23, 79);
    scrsave box = msg_box(" Нет данных по этому месяцу !!!"_cp, "Б/Г+,Ж/Г+*"_cp);
    anykey(23);
    rests(box);
    rests(row23);
  }
  // Needed after a refusal too: it paints the current period over the month and year just entered.
  paint_period_line();
  write_grafru();
  if (!table.empty()) Dbfselect(table);

  // The saved main screen shows the period now current.
  scrsave live = saves(1, 0, 23, 79);
  // The saved screen is shown, corrected and saved again, after which `live` returns rows 1 to 23
  // to what the user had before him.
  rests(main_scr);
  paint_period_line();
  main_scr = saves(0, 0, 24, 79);
  rests(live);

  derive_period_paths();
  setcolor(colour);
  if (clock_place != 0) clockon(clock_place / 100, clock_place % 100, ':', "Ч/Б"_cp);
  return 0;
}
