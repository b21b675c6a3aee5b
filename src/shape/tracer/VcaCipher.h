#pragma once
// The reading side of enciphered VCA shape radii: the binding of the cipher
// library's "Crypt_Decrypt" and the decipher step the VCA decoder uses.
#include <optional>
#include <string>
#include <string_view>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::tracer {

// Deciphers input under key into buffer (length bytes); the library's result:
// bytes written, or negative (util/CipherCall.h).
int CRYPT_DECRYPT(std::string_view key, std::string_view input, std::string& buffer, long long length);

// The format-2 bytes of an enciphered radius line: key from the settings,
// deciphered, blanks trimmed, Base64 decoded. nullopt with one "T2A.log"
// line (never key or text) when any step fails.
std::optional<std::string> decipherVcaRadii(std::string_view cipherBytes, long long bufferLength);

void registerVcaCipherFunctions(platform::FunctionRegistry& r);

}  // namespace orv::shape::tracer
