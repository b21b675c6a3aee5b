#include "config/CipherKey.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace orv::config {
namespace {

std::mutex keyMutex;
std::optional<std::string> currentKey;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string initialKey() {
  std::string key;
  if (const char* env = std::getenv("ORV_CIPHER_KEY"); env && config::hexToBytes(env, key) && !key.empty())
    return key;
  config::hexToBytes(kDefaultCipherKeyHex, key);
  return key;
}

}  // namespace

bool hexToBytes(std::string_view hex, std::string& out) {
  if (hex.size() % 2 != 0) return false;
  // Whole records pass through here as hex text: one table, no appends.
  static const std::array<short, 256> digits = [] {
    std::array<short, 256> t{};
    for (int c = 0; c < 256; ++c)
      t[static_cast<size_t>(c)] = static_cast<short>(hexDigit(static_cast<char>(c)));
    return t;
  }();
  std::string bytes(hex.size() / 2, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    const int hi = digits[static_cast<unsigned char>(hex[2 * i])],
              lo = digits[static_cast<unsigned char>(hex[2 * i + 1])];
    if (hi < 0 || lo < 0) return false;
    bytes[i] = static_cast<char>(hi * 16 + lo);
  }
  out = std::move(bytes);
  return true;
}

std::string bytesToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex(bytes.size() * 2, '0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    hex[2 * i] = kDigits[c >> 4];
    hex[2 * i + 1] = kDigits[c & 0x0F];
  }
  return hex;
}

std::string cipherKeyText() {
  std::lock_guard lock(keyMutex);
  if (!currentKey) currentKey = initialKey();
  return *currentKey;
}

bool setCipherKeyHex(std::string_view hex) {
  std::string key;
  if (!config::hexToBytes(hex, key) || key.empty()) return false;
  std::lock_guard lock(keyMutex);
  currentKey = std::move(key);
  return true;
}

void resetCipherKey() {
  std::lock_guard lock(keyMutex);
  currentKey.reset();
}

}  // namespace orv::config
