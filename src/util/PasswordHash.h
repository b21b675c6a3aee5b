#pragma once
// Passwords kept in settings files: a salted, slow hash (PBKDF2 with
// SHA-256) behind a marker, so that a copy of the file does not give the
// password away, and a comparison that takes the same time wherever the
// texts differ.
#include <string>
#include <string_view>

namespace orv::util {

constexpr int kPasswordIterations = 600000;

// "$pbkdf2-sha256$<iterations>$<salt, hex>$<hash, hex>" with a fresh salt.
std::string hashPassword(std::string_view password, int iterations = kPasswordIterations);
// Whether the stored text is such a hash (its marker).
bool isPasswordHash(std::string_view stored);
// True when the password gives the stored hash; false for any stored text
// that is not a well-formed hash.
bool verifyPassword(std::string_view password, std::string_view stored);
// Equal texts, compared in a time that depends only on their lengths.
bool equalsConstantTime(std::string_view a, std::string_view b);

}  // namespace orv::util
