// Leaving the main program for an outside command and coming back at the
// same menu place.
//
// "tmp_dos.bat" in the working directory records the hand-off as the system
// always wrote it (lines ended CR LF):
//   @echo off
//   call <command text>
//   <program path> <menu path> <chosen lines>
// The program itself then runs the command (an argument vector, never a
// shell), waits for it, and starts itself again with the menu path and the
// lines as its two arguments, so that the menu reopens the same page.
#pragma once

#include "base/dstr.h"

// The menu command: saves the month's data with "copydquv MM YY" and comes
// back. Does not return.
int copydisk(const dstr& args);

// Writes "tmp_dos.bat" for the command text, runs the command and restarts
// the program with menu_path and menu_lines. Does not return.
[[noreturn]] void tmp_dos(const dstr& command);

// The text of "tmp_dos.bat" for a command text (lines ended by LF; the file
// has CR LF).
dstr tmp_dos_text(const dstr& command);
