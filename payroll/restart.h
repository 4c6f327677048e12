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
// back at the same menu place. Returns (1) only when "tmp_dos.bat" could not
// be written: then nothing ran and the menu goes on.
int copydisk(const dstr& args);

// Writes "tmp_dos.bat" for the command text; true when it is in place. On a
// failure the message ("tmp_dos - Ошибка записи tmp_dos.bat" and the cause)
// waits for a key and false comes back.
bool write_tmp_dos(const dstr& command);

// Runs the command while a box says that the month's data are being saved,
// tells the user how it ended (the archive it wrote, or "Данные месяца не
// сохранены" with the partial archive removed) and restarts the program with
// menu_path and menu_lines. A termination request during the command ends
// the program after it instead. Does not return.
[[noreturn]] void run_and_restart(const dstr& command);

// write_tmp_dos, then run_and_restart; returns only when the batch file could
// not be written.
void tmp_dos(const dstr& command);

// The text of "tmp_dos.bat" for a command text (lines ended by LF; the file
// has CR LF).
dstr tmp_dos_text(const dstr& command);
