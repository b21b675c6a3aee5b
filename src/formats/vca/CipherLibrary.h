#pragma once
// Calls of the cipher library "XBTBASE4.DLL" (our own library, mapped in the
// settings to its file in the program folder), loaded for each call.
#include <string>
#include <string_view>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::formats::vca {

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

// Enciphers input under key into buffer; the result is the number of bytes
// written at the start of buffer (use it instead of trimming blanks).
int CRYPT_ENCRYPT(std::string_view key, std::string_view input, std::string& buffer, long long length);

void registerCipherFunctions(platform::FunctionRegistry& r);

}  // namespace orv::formats::vca
