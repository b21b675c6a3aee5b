#include "util/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <charconv>
#include <vector>

namespace orv::util {
namespace {

constexpr std::string_view kMarker = "$pbkdf2-sha256$";
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;
// A settings file may hold any number; a huge one must not stall the check.
constexpr int kMostIterations = 10000000;

std::string toHex(const unsigned char* bytes, size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

bool fromHex(std::string_view hex, std::vector<unsigned char>& out) {
  if (hex.size() % 2 != 0) return false;
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    const auto r = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    if (r.ec != std::errc() || r.ptr != hex.data() + i + 2) return false;
    out.push_back(static_cast<unsigned char>(value));
  }
  return true;
}

bool derive(std::string_view password, const unsigned char* salt, size_t saltSize, int iterations,
            unsigned char* out) {
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt,
                           static_cast<int>(saltSize), iterations, EVP_sha256(), static_cast<int>(kHashBytes),
                           out) == 1;
}

}  // namespace

std::string hashPassword(std::string_view password, int iterations) {
  iterations = std::clamp(iterations, 1, kMostIterations);
  unsigned char salt[kSaltBytes];
  unsigned char hash[kHashBytes];
  if (RAND_bytes(salt, sizeof salt) != 1 || !derive(password, salt, sizeof salt, iterations, hash)) return {};
  return std::string(kMarker) + std::to_string(iterations) + "$" + toHex(salt, sizeof salt) + "$" +
         toHex(hash, sizeof hash);
}

bool isPasswordHash(std::string_view stored) { return stored.substr(0, kMarker.size()) == kMarker; }

bool verifyPassword(std::string_view password, std::string_view stored) {
  if (!isPasswordHash(stored)) return false;
  std::string_view rest = stored.substr(kMarker.size());
  const size_t a = rest.find('$');
  if (a == std::string_view::npos) return false;
  const size_t b = rest.find('$', a + 1);
  if (b == std::string_view::npos) return false;
  int iterations = 0;
  const auto r = std::from_chars(rest.data(), rest.data() + a, iterations);
  if (r.ec != std::errc() || r.ptr != rest.data() + a || iterations < 1 || iterations > kMostIterations)
    return false;
  std::vector<unsigned char> salt, expected;
  if (!fromHex(rest.substr(a + 1, b - a - 1), salt) || salt.empty() ||
      !fromHex(rest.substr(b + 1), expected) || expected.size() != kHashBytes)
    return false;
  unsigned char actual[kHashBytes];
  if (!derive(password, salt.data(), salt.size(), iterations, actual)) return false;
  return CRYPTO_memcmp(actual, expected.data(), kHashBytes) == 0;
}

bool equalsConstantTime(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace orv::util
