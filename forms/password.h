// Passwords: the table `passwd` of the working directory and the screens that
// set, check and change a password.
//
// `passwd` ("passwd.dbf", no index) holds one record per user: `Name`, the
// user's name (compared ignoring case and trailing blanks), and `Pasw`, the
// salted one-way hash of the user's password, blank-filled; a blank `Pasw`
// means no password is stored. A password is typed in eight places of masked
// entry; the places not typed are blanks, and trailing blanks do not count.
// A password entered as all blanks stores a blank `Pasw`. No password is ever
// written, shown or kept in the clear.
#pragma once

#include <string_view>

#include "base/dstr.h"

struct frm_rec;  // the form record of the form engine

// The library command of the menus' PROC line "updpasw": sets the password of
// the first user of `passwd`. When a password is stored it first asks for it
// and refuses a wrong one; then it asks for the new password twice and stores
// its hash only when both entries agree, appending a record when the table
// has none. Mismatches show a box and write nothing; Esc at any question
// cancels, writes nothing and shows "Пароль не изменился ! ". The screen and colours
// are left as found. A missing table is the table engine's fatal open error.
// The argument text and the form are not used. Returns 1.
int updpasw(const dstr& arg, frm_rec** io);

// The password check of a named user: 0 when the user typed, in up to three
// tries, the password whose hash `passwd` holds for that name; verified then
// receives the stored hash. 1 (verified untouched) when there is no
// "passwd.dbf", no such user, no password stored, or three wrong tries.
int check_user_password(std::string_view user, dstr& verified);

// The change of a named user's own password: asks for the old password, which
// must match the hash stored for the user (any entry passes when none is
// stored), then for the new one and up to two repetitions of it. 0 when the
// new hash was written into the user's record (verified receives it), 1 when
// nothing was written: a wrong old password, two wrong repetitions, Esc at
// any question ("Пароль не изменился ! "), or no record of the user. A missing table is the table engine's fatal open error.
int change_user_password(std::string_view user, dstr& verified);
