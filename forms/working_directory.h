// The start every program of the system shares: the working directory taken
// for the program's whole run, and the services every key wait serves.
#pragma once

#include <string_view>

// Takes the current directory as the working directory of the program named
// `program`: it must hold `grafru.dbf`, and its lock (passed on when one
// program of the system starts another in its place) must not be held by
// another process. Then a termination request (SIGTERM, SIGHUP) closes the
// open tables at the next key wait, and the pop-ups are bound. False when
// refused: one line "<program>: reason" on the console, nothing created.
bool take_working_directory(std::string_view program);
