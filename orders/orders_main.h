// The work-order program's start and end.
#pragma once

// The title and the period from the control tables: clears the screen, shows
// `ustan`'s title centred at row 1, sets the period globals from the last
// record of `grafr` and `ref_prefix` from `rpath` when it is there.
void start_init();

// The program up to its menu's end: takes the working directory, runs
// start_init and the menu "MENUN" (clock shown) with the further command-line
// arguments. 0 when the menu was left; 1, with one line on the console and
// nothing created, when the directory was refused.
int orders_menu(int argc, char** argv);

// The program: orders_menu, then the main program "quv.exe" started in place
// of this one. Returns 1 when the directory was refused, 0 when the main
// program could not be started.
int orders_main(int argc, char** argv);
