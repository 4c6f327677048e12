// The main program's start and end.
#pragma once

// The program: takes the working directory's lock, reads the title, runs the
// menu "MENU" with the command-line arguments (after a restart the saved menu
// path and lines) and, when the menu is left, blanks the month in `grafru`
// so that the next start opens the latest period. Returns the exit code: 0,
// or 1, with one line on the console and nothing created, when the current
// directory is not a working directory (no `grafru.dbf`), another program of
// the system holds it, or its lock file cannot be created or opened.
int quv_main(int argc, char** argv);
