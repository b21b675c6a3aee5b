// The cipher library that stands for the program's outside "XBTBASE4.DLL":
// two C exports, loaded by name from the program folder. No state outlives a
// call, so the library unloads cleanly after each. Layout: docs/formats/vca-cipher.md.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kBadArgument = -1;
constexpr int kOutputTooShort = -2;
constexpr int kNotEnciphered = -3;

// Key stream: FNV-1a of the key as seed, then splitmix64, eight bytes a step.
class KeyStream {
 public:
  explicit KeyStream(const char* key) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p; ++p) {
      h ^= *p;
      h *= 0x100000001b3ull;
    }
    state_ = h;
  }
  unsigned char next() {
    if (left_ == 0) {
      state_ += 0x9e3779b97f4a7c15ull;
      std::uint64_t z = state_;
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
      block_ = z ^ (z >> 31);
      left_ = 8;
    }
    const unsigned char b = static_cast<unsigned char>(block_);
    block_ >>= 8;
    --left_;
    return b;
  }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t block_ = 0;
  int left_ = 0;
};

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

extern "C" {

// Writes the enciphered input as upper-case hexadecimal text (two characters
// a byte) into output, at most outputLength bytes and no terminator; returns
// the number written, or a negative number and writes nothing.
__attribute__((visibility("default"))) int Crypt_Encrypt(const char* key, const char* input, char* output,
                                                         int outputLength) {
  if (!key || !input || !output || outputLength < 0) return kBadArgument;
  const std::size_t n = std::strlen(input);
  if (n > static_cast<std::size_t>(outputLength) / 2) return kOutputTooShort;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  KeyStream ks(key);
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(input[i]) ^ ks.next();
    output[2 * i] = kDigits[c >> 4];
    output[2 * i + 1] = kDigits[c & 15];
  }
  return static_cast<int>(2 * n);
}

// The reverse: hexadecimal text from Crypt_Encrypt under the same key back to
// the plain bytes.
__attribute__((visibility("default"))) int Crypt_Decrypt(const char* key, const char* input, char* output,
                                                         int outputLength) {
  if (!key || !input || !output || outputLength < 0) return kBadArgument;
  const std::size_t n = std::strlen(input);
  if (n % 2 != 0) return kNotEnciphered;
  for (std::size_t i = 0; i < n; ++i)
    if (hexValue(input[i]) < 0) return kNotEnciphered;
  if (n / 2 > static_cast<std::size_t>(outputLength)) return kOutputTooShort;
  KeyStream ks(key);
  for (std::size_t i = 0; i < n / 2; ++i)
    output[i] = static_cast<char>(((hexValue(input[2 * i]) << 4) | hexValue(input[2 * i + 1])) ^ ks.next());
  return static_cast<int>(n / 2);
}
}
