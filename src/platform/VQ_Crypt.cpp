#include "platform/VQ_Crypt.h"

#include <array>

namespace orv::platform {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64Unpadded(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() * 4 + 2) / 3);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                 (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    if (rest == 2) out += kAlphabet[(v >> 6) & 63];
  }
  return out;
}

std::string base64Decode(std::string_view text) {
  static const std::array<int, 256> table = [] {
    std::array<int, 256> t{};
    t.fill(-1);
    for (size_t i = 0; i < kAlphabet.size(); ++i)
      t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    return t;
  }();
  std::string out;
  out.reserve(text.size() * 3 / 4);
  unsigned acc = 0;
  int bits = 0;
  for (char c : text) {
    int v = table[static_cast<unsigned char>(c)];
    if (v < 0) continue;
    acc = (acc << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  return out;
}

}  // namespace

int VQ_CRYPT_VIRTPOS(long position, std::string_view key) {
  if (key.empty() || position < 1) return 0;
  long len = static_cast<long>(key.size());
  return static_cast<unsigned char>(key[static_cast<size_t>((position - 1) % len)]);
}

int VQ_CRYPT_ADDTOINDEX(int textCode, int keyCode) {
  int s = textCode + keyCode;
  return s > 255 ? s - 255 : s;
}

int VQ_CRYPT_GETOFINDEX(int textCode, int keyCode) {
  int d = textCode - keyCode;
  return d < 0 ? d + 255 : d;
}

std::string VQ_CRYPT(std::string_view text, std::string_view key, std::string_view mode) {
  std::string decoded;
  if (mode == "D") {
    decoded = base64Decode(text);
    text = decoded;
  }
  const bool up = !mode.empty() && mode.front() == 'E';
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    int c = static_cast<unsigned char>(text[i]);
    int k = VQ_CRYPT_VIRTPOS(static_cast<long>(i + 1), key);
    out += static_cast<char>(up ? VQ_CRYPT_ADDTOINDEX(c, k) : VQ_CRYPT_GETOFINDEX(c, k));
  }
  if (mode == "E") return base64Unpadded(out);
  return out;
}

}  // namespace orv::platform
