// Password hashes through libcrypt's reentrant calls. The work area of
// crypt_rn is large (tens of kilobytes), so it lives on the heap and is wiped
// after every use, as it has held the password.
#include "platform/password_hash.h"

#include <cstring>
#include <memory>

#if __has_include(<crypt.h>)
#include <crypt.h>
#define QUV_HAVE_CRYPT 1
#endif

namespace platform {

#ifdef QUV_HAVE_CRYPT
namespace {

// crypt_rn's result, or "" on failure. Failures come back as a null pointer
// or, with some methods, as a text beginning with "*".
std::string crypt_with(const std::string& password, const char* setting) {
  auto data = std::make_unique<crypt_data>();
  std::memset(data.get(), 0, sizeof(crypt_data));
  const char* out = crypt_rn(password.c_str(), setting, data.get(), sizeof(crypt_data));
  std::string result = (out && out[0] != '*') ? std::string(out) : std::string();
  explicit_bzero(data.get(), sizeof(crypt_data));
  return result;
}

// A fresh setting (method, cost, salt) for the prefix; entropy from the
// system. "" when the method is not available.
std::string new_setting(const char* prefix) {
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  if (!crypt_gensalt_rn(prefix, 0, nullptr, 0, setting, sizeof setting)) return "";
  if (setting[0] == '*') return "";
  return setting;
}

}  // namespace

std::string hash_password(std::string_view password) {
  if (password.find('\0') != std::string_view::npos) return "";
  const std::string phrase(password);
  // yescrypt where the library has it, else SHA-512 crypt.
  for (const char* prefix : {"$y$", "$6$"}) {
    const std::string setting = new_setting(prefix);
    if (setting.empty()) continue;
    std::string hash = crypt_with(phrase, setting.c_str());
    if (!hash.empty()) return hash;
  }
  return "";
}

bool password_matches(std::string_view password, std::string_view hash) {
  if (hash.empty() || hash[0] != '$' || password.find('\0') != std::string_view::npos ||
      hash.find('\0') != std::string_view::npos)
    return false;
  const std::string stored(hash);
  const std::string computed = crypt_with(std::string(password), stored.c_str());
  if (computed.size() != stored.size()) return false;
  // Every byte is looked at, so the time taken does not tell how much matched.
  unsigned char diff = 0;
  for (std::size_t i = 0; i < stored.size(); ++i)
    diff |= static_cast<unsigned char>(computed[i] ^ stored[i]);
  return diff == 0;
}

#else  // no crypt library: no hash can be made or checked

std::string hash_password(std::string_view) { return ""; }
bool password_matches(std::string_view, std::string_view) { return false; }

#endif

}  // namespace platform
