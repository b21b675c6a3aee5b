#pragma once
// The one call of the cipher library "XBTBASE4.DLL" (our own library, mapped
// in the settings to its file in the program folder), loaded by full path on
// the first call that finds it and kept loaded for the run, its export
// checked before each call. Used by the VCA record writer (encipher) and the
// tracer decoder (decipher).
#include <string>
#include <string_view>

namespace orv::util {

// The library's own results: the number of bytes written, or one of these.
constexpr int kCipherBadArgument = -1;
constexpr int kCipherOutputTooShort = -2;
constexpr int kCipherNotEnciphered = -3;
// Results of the call itself, each logged in one line without key or text.
constexpr int kCipherNotInstalled = -101;   // no library file, or one that does not load
constexpr int kCipherMissingExport = -102;  // the library lacks the function
constexpr int kCipherBadLength = -103;      // a length below 0 or above kMaxCipherLength
constexpr int kCipherNulByte = -104;        // key or input holds a NUL byte, which a C text cannot carry

constexpr long long kMaxCipherLength = 16LL * 1024 * 1024;

// Calls exportName ("Crypt_Encrypt", "Crypt_Decrypt") with key, input and an
// output buffer of exactly length bytes (the caller's buffer, blank-padded or
// cut to that length, plus a terminator the library never reaches). On
// success buffer becomes that output buffer; on failure it is unchanged.
// Returns the library's number: bytes written, or negative.
int callCipherLibrary(std::string_view exportName, std::string_view key, std::string_view input,
                      std::string& buffer, long long length);

}  // namespace orv::util
