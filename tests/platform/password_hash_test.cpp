// Password hashes: salted, one-way, checked only by the password they came from.
#include "platform/password_hash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::hash_password;
using platform::password_matches;

TEST(PasswordHash, SaltedHashesVerifyOnlyTheirOwnPassword) {
  // The last two cases hold bytes above 0x7F that are not UTF-8; passwords are taken as plain
  // bytes.
  const std::string cases[] = {"abc", "a b", "12345678", std::string("\xAF\xA0\xE0\xAE\xAB\xEC", 6), "\xFF"};
  for (const std::string& password : cases) {
    const std::string h1 = hash_password(password);
    const std::string h2 = hash_password(password);
    ASSERT_FALSE(h1.empty()) << password;
    // These are the crypt prefixes of yescrypt and SHA-512.
    EXPECT_TRUE(h1.rfind("$y$", 0) == 0 || h1.rfind("$6$", 0) == 0) << h1;
    EXPECT_NE(h1, h2) << "a fresh salt for every hash";
    EXPECT_NE(h1, password);
    EXPECT_EQ(h1.find(' '), std::string::npos) << "the blank fill of the field cannot be taken for part of it";
    EXPECT_TRUE(password_matches(password, h1));
    EXPECT_TRUE(password_matches(password, h2));
    // The near misses are an added blank, a lost first byte, the empty password and a changed last
    // letter.
    for (const std::string& other : {password + " ", password.substr(1), std::string(), std::string("abd")})
      EXPECT_FALSE(password_matches(other, h1)) << password << " / " << other;
  }
}

TEST(PasswordHash, TextsThatAreNoHashNeverMatch) {
  const std::string empty_hash = hash_password("");
  ASSERT_FALSE(empty_hash.empty());
  EXPECT_TRUE(password_matches("", empty_hash));
  // The pair "$x$nonsense" with itself shows that equal text is not a match, and an empty field
  // does not admit the empty password, although that password has a real hash.
  for (const char* stored : {"", "        ", "abc", "$x$nonsense", "*0", "$6$"}) {
    for (const char* password : {"", "abc", "$x$nonsense"})
      EXPECT_FALSE(password_matches(password, stored)) << "'" << stored << "' / '" << password << "'";
  }
}

TEST(PasswordHash, ANulByteIsRefused) {
  // The length is explicit because the conversion from a plain literal would stop at the zero
  // byte.
  const std::string with_nul("ab\0cd", 5);
  EXPECT_EQ(hash_password(with_nul), "");
  // A C string ends at the zero byte, so without the refusal this password would count as "ab".
  EXPECT_FALSE(password_matches(with_nul, hash_password("ab")));
}

}  // namespace
