#pragma once
// The key of enciphered settings values and memo values (VQ_CRYPT).
//
// It is a setting, not a constant of the code: written as hexadecimal digits
// (two per key character), by default the historic key "A7E2093DB15F6C48E0",
// so that values stored by earlier installations still decipher. At the
// first use the environment variable ORV_CIPHER_KEY, when it holds a valid
// key, replaces the default; start-up or tests may set it with
// setCipherKeyHex(). The key is never written to a log.
#include <string>
#include <string_view>

namespace orv::config {

inline constexpr std::string_view kDefaultCipherKeyHex = "A7E2093DB15F6C48E0";

// The key characters (the hexadecimal text converted, each pair one byte).
std::string cipherKeyText();

// Sets the key from its hexadecimal text: an even, non-zero count of hex
// digits. Returns false and keeps the key when the text is not one.
bool setCipherKeyHex(std::string_view hex);

// Back to the default (and ORV_CIPHER_KEY, read again).
void resetCipherKey();

// "414243" -> "ABC"; nothing when the text is not an even count of hex digits.
bool hexToBytes(std::string_view hex, std::string& out);
// "ABC" -> "414243": two upper-case digits per byte, first byte first.
std::string bytesToHex(std::string_view bytes);

}  // namespace orv::config
