// Password hashes: the system's crypt(3) service with its strongest method.
//
// A hash is the crypt text "$id$...$salt$digest" (printable ASCII, no blanks),
// salted afresh for every hash, so that two hashes of one password differ and
// neither gives the password back. Passwords are CP866 byte texts; every byte
// except NUL counts.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// A new salted hash of the password in the strongest method the system
// offers (yescrypt, else SHA-512). "" when the system can make none, or when
// the password holds a NUL byte.
std::string hash_password(std::string_view password);

// true when the password hashes to the stored hash under the method and salt
// the hash names; false for any other password and for a text that is no hash
// (empty, blank, or a method the system does not know).
bool password_matches(std::string_view password, std::string_view hash);

}  // namespace platform
