// The menu interpreter.
//
// The menu table is open only while a page is shown: it is closed before a
// command runs or another program starts, so that commands may open, pack
// or rebuild any table, and reopened afterwards. The running clock is off
// whenever control is outside the interpreter.
#include "forms/menu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/keyboard.h"
#include "base/running_clock.h"
#include "forms/dispatch_table.h"
#include "forms/menu_lines.h"
#include "forms/message_box.h"
#include "forms/password.h"
#include "forms/pick_list.h"
#include "forms/screen_keep.h"
#include "forms/wwdbf.h"
#include "platform/dos_files.h"
#include "platform/program_start.h"
#include "table/dbf.h"
#include "table/ntx.h"

dstr prog_path;
dstr menu_clock;
scrsave pre_menu_scr;
scrsave main_scr;
dstr menu_title;
dstr menu_path;
dstr menu_lines;

// The library's commands: the browse/edit engine and the password change.
const tab_ent<lib_command> lib_cmd_tab[] = {{"wwdbf", wwdbf}, {"updpasw", updpasw}, {"", nullptr}};

namespace {

constexpr int kShiftF10 = 1093;
constexpr int kAltX = 1045;
const char* const kClockColour = "Ч/Б"_cp;

// The levels of the open menus, 1 at the top (element 0 unused).
struct Levels {
  M_ARRAY ids;
  I_ARRAY lines;
  M_ARRAY titles;

  int count() const { return M_ALEN(ids); }
  void push(std::string_view id, int line, std::string_view title) {
    M_AADD(ids, id);
    I_AADD(lines, static_cast<std::int16_t>(line));
    M_AADD(titles, title);
  }
  void pop() {
    const int n = count();
    M_ASIZE(ids, n - 1);
    I_ASIZE(lines, n - 1);
    M_ASIZE(titles, n - 1);
  }
};

void paint_main_frame() {
  setcur(25, 0);
  setcolor("Б/Ч"_cp);
  clrbox(0, 0, 24, 79);
  setcolor("С/Б"_cp);
  boxfill(1, 0, 23, 79, 2, ' ');
  says(3, 3, "***********", 4096);
  says(3, 66, "***********", 4096);
  says(22, 7, replic(64, '*'), 4096);
  boxframe(6, 50, 21, 77, 1);
  setcolor("Ч/Г"_cp);
  boxframe(7, 49, 9, 78, 1);
  clrbox(8, 50, 8, 77);
  boxfill(7, 2, 21, 47, 2, '\xB0');
}

// The two lines of the "Сегодня" box for a date DD/MM/YYYY: the day of the
// week and the date in words, each filled to the box's inside.
struct DateLines {
  dstr day, date;
  bool operator==(const DateLines&) const = default;
};

constexpr int kDateRow = 17;
constexpr int kDateCol = 55;
constexpr int kDateWidth = 19;

DateLines date_lines(const dstr& date) {
  DateLines d{dayname(dow(date)), itosl(atoin(date.substr(0, 2)), 2)};
  STRADDS(d.date, monname2(atoin(date.substr(3, 2))), " ", date.substr(6, 4), "г."_cp);
  PADR(d.day, kDateWidth, ' ');
  PADR(d.date, kDateWidth, ' ');
  return d;
}

DateLines today_lines() {
  dstr date;
  today(date, 101);  // DD/MM/YYYY
  return date_lines(date);
}

// Every pair of lines drawn in the box during this run.
std::vector<DateLines> g_dates_drawn;

void paint_date(const DateLines& d) {
  says(kDateRow, kDateCol, d.day, 4096);
  says(kDateRow + 1, kDateCol, d.date, 4096);
  if (std::find(g_dates_drawn.begin(), g_dates_drawn.end(), d) == g_dates_drawn.end()) g_dates_drawn.push_back(d);
}

std::string cells_text(int row, int col, int len) {
  std::string text;
  for (int k = 0; k < len; ++k) text += static_cast<char>(vidmem[(row * 80 + col + k) * 2]);
  return text;
}

// Run with the clock: after midnight the box shows the new day. Only the
// box's own lines are redrawn; while something else covers them they are
// left alone, and a screen restored with an earlier day is mended at once.
void follow_the_day() {
  const DateLines shown{cells_text(kDateRow, kDateCol, kDateWidth), cells_text(kDateRow + 1, kDateCol, kDateWidth)};
  const DateLines now = today_lines();
  if (shown == now || std::find(g_dates_drawn.begin(), g_dates_drawn.end(), shown) == g_dates_drawn.end()) return;
  const KeptColours kept;
  setcolor("С/Б"_cp);
  paint_date(now);
}

void paint_help_and_date() {
  setcolor("С/Б"_cp);
  says(11, 55, "Нажимайте клавиши"_cp, 4096);
  says(12, 53, "\"вверх\"  или   \"вниз\""_cp, 4096);
  says(13, 52, "для выбора нужной строки"_cp, 4096);
  says(14, 54, "Выполнить -> \"ENTER\""_cp, 4096);
  says(15, 54, "Возврат   -> \"ESC\""_cp, 4096);
  boxframe(16, 53, 20, 74, 1);
  says(16, 58, "  Сегодня : "_cp, 4096);
  g_dates_drawn.clear();
  paint_date(today_lines());
}

dstr g_table;

void open_menu_table() { Dbfuse(g_table, g_table.c_str(), "Imnu+Nstrok", 0); }
void close_menu_table() { Dbf_close(g_table.c_str()); }

// The texts of id's lines that are not DESC, in page order.
std::vector<MenuLine> choice_lines(std::string_view id) {
  std::vector<MenuLine> lines;
  for (MenuLine& l : read_menu_lines(id))
    if (stricmpb(l.tip, "DESC") != 0) lines.push_back(std::move(l));
  return lines;
}

// The text of the choice-th non-DESC line of id; 50 blanks when none.
dstr choice_text(std::string_view id, int choice) {
  const std::vector<MenuLine> lines = choice_lines(id);
  if (choice >= 1 && choice <= static_cast<int>(lines.size())) return lines[static_cast<std::size_t>(choice - 1)].tekst;
  return replic(50, ' ');
}

// The levels' ids, or their chosen lines in decimal, joined by "*".
dstr joined(const Levels& levels, bool lines) {
  dstr out;
  for (int i = 1; i <= levels.count(); ++i) {
    if (i > 1) STRADD(out, "*");
    STRADD(out, lines ? std::to_string(levels.lines[i]) : levels.ids[i]);
  }
  return out;
}

void restart_clock(int place) {
  if (place != 0) clockon(place / 100, place % 100, ':', kClockColour);
}

// PROC: the command word is `Komand` up to its first blank, its argument
// what follows that blank.
void dispatch(const dstr& komand, Levels& levels) {
  dstr text = komand;
  rtrim(text);
  const auto blank = text.find(' ');
  const dstr word = text.substr(0, blank);
  const dstr args = blank == dstr::npos ? dstr() : text.substr(blank + 1);
  const lib_command lib = find_tab_ent(lib_cmd_tab, word);
  const program_command own = lib ? nullptr : find_tab_ent(cmd_tab, word);
  if (!lib && !own) {
    dstr msg = " Нет процедуры "_cp;
    STRADD(msg, word);
    scrsave under = msg_box(msg, "Б/С+,Ж/С+"_cp);
    inkey(0);
    rests(under);
    return;
  }
  close_menu_table();
  const int place = clockon(-1, 0, ':', "");
  menu_path = joined(levels, false);
  menu_lines = joined(levels, true);
  if (lib) lib(args, nullptr);
  else own(args);
  restart_clock(place);
  open_menu_table();
}

// DOSC: another program in place of this one; back here only when it
// could not be started, silently.
void start_in_place(const dstr& komand) {
  dstr name = komand;
  rtrim(name);
  Dbf_closeall();
  const int place = clockon(-1, 0, ':', "");
  const std::string host = platform::find_program(name);
  if (!host.empty()) platform::exec_program(host, {name});
  restart_clock(place);
  open_menu_table();
}

}  // namespace

int menu_page(M_ARRAY& texts, M_ARRAY& tips, M_ARRAY& komands, int level, I_ARRAY& lines,
              const M_ARRAY& /*ids*/, std::string_view id, const scrsave& main_screen) {
  M_ASIZE(texts, 0);
  M_ASIZE(tips, 0);
  M_ASIZE(komands, 0);
  const std::vector<MenuLine> all = read_menu_lines(id);
  if (all.empty()) {
    anykey(23);
    return 0;
  }
  for (const MenuLine& l : all) {
    if (stricmpb(l.tip, "DESC") == 0) continue;
    M_AADD(texts, l.tekst);
    M_AADD(tips, l.tip);
    M_AADD(komands, l.komand);
  }
  // A page of titles only offers nothing to choose: the key prompt, as for
  // a page without lines, so that the loop waits for the user.
  if (M_ALEN(texts) <= 0) {
    anykey(23);
    return -1;
  }
  scrsave kept = main_screen;
  restat(0, 0, 24, 79, kept, 0);
  if (level > 1) {
    setcolor("С/Б"_cp);
    const std::string arrow(1, '\x19');
    const std::string gap(13, ' ');
    says(4, 25, arrow + gap + arrow + gap + arrow, 4096);
    setcolor("Б/С+"_cp);
    dstr where = itostr(level - 1);
    STRADDS(where, ".", itostr(lines[level - 1]));
    says(5, 17, where, 4096);
    dstr title = menu_title;
    PADR(title, 40, ' ');
    says(5, 23, title, 4096);
  }
  setcolor("Б/Г+,К/Б"_cp);
  strpick_menu_pages = 1;
  const int chosen = strpick(10, 5, 20, 45, texts, lines[level], 1, 0, 0, {}, 1);
  strpick_menu_pages = 0;
  lines[level] = static_cast<std::int16_t>(chosen != 0 ? chosen : 1);
  return chosen;
}

int menu(M_ARRAY& args) {
  const int n = M_ALEN(args);
  prog_path = n >= 1 ? args[1] : dstr();
  menu_clock = n >= 3 ? args[3] : dstr();
  pre_menu_scr = saves(0, 0, 24, 79);

  g_table = "MENU";
  dstr top = "MAIN";
  if (n >= 2 && !args[2].empty()) {
    const auto dot = args[2].find('.');
    g_table = args[2].substr(0, dot);
    if (dot != dstr::npos && dot + 1 < args[2].size()) top = args[2].substr(dot + 1);
  }

  paint_main_frame();
  if (period_init() != 0) {
    rests(pre_menu_scr);
    return -1;
  }
  paint_help_and_date();
  const bool clock_shown = atoin(menu_clock) == 0;
  if (clock_shown) clockon(19, 55, ':', kClockColour);
  set_clock_follower(follow_the_day);

  Levels levels;
  if (n > 3) {
    M_ARRAY ids, saved;
    M_SPLIT(args[4], ids, '*');
    if (n > 4) M_SPLIT(args[5], saved, '*');
    for (int i = 1; i <= M_ALEN(ids); ++i)
      levels.push(ids[i], i <= M_ALEN(saved) ? atoin(saved[i]) : 1, "");
  }
  if (levels.count() <= 0) levels.push(top, 1, "");

  open_menu_table();
  for (const MenuLine& l : read_menu_lines(levels.ids[1])) {
    if (stricmpb(l.tip, "DESC") != 0) continue;
    setcolor("Б/С+"_cp);
    says(3, 15, l.tekst, 50);
    break;
  }
  main_scr = saves(0, 0, 24, 79);
  // After a restart every level below the top gets back the text of the
  // line chosen above it as its title.
  for (int i = 2; i <= levels.count(); ++i) levels.titles[i] = choice_text(levels.ids[i - 1], levels.lines[i - 1]);
  menu_title = levels.count() > 1 ? levels.titles[levels.count()] : dstr();

  M_ARRAY texts, tips, komands;
  for (;;) {
    const int level = levels.count();
    const int r = menu_page(texts, tips, komands, level, levels.lines, levels.ids, levels.ids[level], main_scr);
    // No choice, or a page of titles only (shown again, it would wait for
    // nothing): Esc's way, or out with Shift+F10 or Alt+X.
    if (r <= 0) {
      if (last_key == kShiftF10 || last_key == kAltX) break;
      if (level > 1) {
        levels.pop();
        menu_title = levels.count() > 1 ? levels.titles[levels.count()] : dstr();
      }
      continue;
    }
    const dstr& tip = tips[r];
    if (stricmpb(tip, "MENU") == 0) {
      menu_title = texts[r];
      dstr id = komands[r];
      rtrim(id);
      upper(id);
      levels.push(id, 1, menu_title);
    } else if (stricmpb(tip, "EXIT") == 0) {
      break;
    } else if (stricmpb(tip, "DOSC") == 0) {
      start_in_place(komands[r]);
    } else if (stricmpb(tip, "PROC") == 0) {
      dispatch(komands[r], levels);
    }
  }

  close_menu_table();
  clockon(-1, 0, ':', "");
  set_clock_follower(nullptr);
  rests(pre_menu_scr);
  return 0;
}

int dirlist(M_ARRAY& list, std::string_view pattern) {
  const std::vector<std::string> names = platform::find_files(pattern);
  for (const std::string& name : names) M_AADD(list, name);
  return static_cast<int>(names.size());
}
