// The main program's password check of a named user and the change of that
// user's own password (no screen of the program calls them yet).
#pragma once

#include <string_view>

#include "base/dstr.h"

// The user whose password chkpasw verified last ("" before that).
extern dstr pasw_user;
// The stored hash of that user's verified password ("" before a check); the
// password itself is never kept.
extern dstr pasw_verified;

// 0 when the user typed the password stored for the name (up to three tries);
// then pasw_user and pasw_verified name the user and the hash. 1 otherwise:
// no "passwd.dbf", no such user, no password stored, or three wrong tries.
int chkpasw(std::string_view name);

// The change of pasw_user's own password, with the old password checked
// against the stored hash; nothing is written for an unknown user. On a change
// pasw_verified receives the new hash. Returns 0.
int chgpasw();
