#pragma once
// The writer's call of the cipher library (util/CipherCall.h).
#include <string>
#include <string_view>

#include "util/CipherCall.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::formats::vca {

using util::callCipherLibrary;
using util::kCipherBadArgument;
using util::kCipherBadLength;
using util::kCipherMissingExport;
using util::kCipherNotEnciphered;
using util::kCipherNotInstalled;
using util::kCipherNulByte;
using util::kCipherOutputTooShort;
using util::kMaxCipherLength;

// Enciphers input under key into buffer; the result is the number of bytes
// written at the start of buffer (use it instead of trimming blanks).
int CRYPT_ENCRYPT(std::string_view key, std::string_view input, std::string& buffer, long long length);

void registerCipherFunctions(platform::FunctionRegistry& r);

}  // namespace orv::formats::vca
