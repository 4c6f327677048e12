// The menu interpreter: the main loop of every program.
//
// It draws the main screen, has the program's period_init set the period,
// shows the pages of a menu table (lines read in the order "Imnu+Nstrok")
// in a pick list and carries out the chosen line:
//   DESC  the page's title (not a choice)
//   MENU  opens the submenu whose id is `Komand`
//   EXIT  leaves the menu
//   DOSC  starts the program named by `Komand` in place of this one
//   PROC  calls the command named by the first word of `Komand` with the
//         rest of it: the library's commands first, then the program's
// Esc goes up one level, Shift+F10 and Alt+X leave from any page. Before a
// command it records the open menu ids and the chosen lines, so that a
// program restarted with them as its two arguments opens the same page.
#pragma once

#include <string_view>

#include "base/arrays.h"
#include "base/dstr.h"
#include "base/screen.h"

// The program's path (element 1 of the argument list).
extern dstr prog_path;
// The clock flag (element 3): a text reading as 0 shows the running clock.
extern dstr menu_clock;
// The whole screen as the interpreter found it; put back when it ends.
extern scrsave pre_menu_scr;
// The finished main screen, put back before every page; the program's
// chgdate renews it when the period changes.
extern scrsave main_scr;
// The text of the line that opened the current submenu.
extern dstr menu_title;
// The ids of the open levels joined by "*", and the chosen line of each
// level joined by "*"; rebuilt right before every command call.
extern dstr menu_path;
extern dstr menu_lines;

// Runs the menu. args: 1 the program path, 2 the menu table's name with an
// optional "." and top id (absent: "MENU", "MAIN"), 3 the clock flag, and
// after a restart 4 the saved menu path and 5 the saved lines. Returns 0
// when the menu is left, -1 when period_init refused (nothing else done).
// A missing menu table is fatal in the table engine.
int menu(M_ARRAY& args);

// Shows the page of id at the given level (1 at the top): fills the three
// lists with `Tekst`, `Tip` and `Komand` of its non-DESC lines and lets the
// user pick, starting on the level's chosen line (lines[level]), which
// becomes the choice (1 for none). Returns the 1-based choice, 0 for no
// choice (Esc, Shift+F10, Alt+X; an id without lines after a key prompt),
// -1 for an id with only DESC lines (after the same prompt; the menu then
// goes up a level as after Esc).
int menu_page(M_ARRAY& texts, M_ARRAY& tips, M_ARRAY& komands, int level, I_ARRAY& lines,
              const M_ARRAY& ids, std::string_view id, const scrsave& main_screen);

// Appends to list the names (as stored) of the ordinary files that match the
// DOS pattern; returns how many it found.
int dirlist(M_ARRAY& list, std::string_view pattern);

// Supplied by each program: sets the period of processing and paints its box
// on the main screen; 0 goes on, anything else ends the menu at once.
int period_init();
