// The main program's password check and change over the library's screens.
#include "payroll/password_check.h"

#include "forms/password.h"

dstr pasw_user;
dstr pasw_verified;

int chkpasw(std::string_view name) {
  dstr hash;
  if (check_user_password(name, hash) != 0) return 1;
  STRCPY(pasw_user, name);
  pasw_verified = hash;
  return 0;
}

int chgpasw() {
  change_user_password(pasw_user, pasw_verified);
  return 0;
}
