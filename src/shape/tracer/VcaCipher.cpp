#include "shape/tracer/VcaCipher.h"

#include "config/ShapeCipherKey.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/tracer/T2ALog.h"
#include "util/Base64.h"
#include "util/CipherCall.h"

namespace orv::shape::tracer {

int CRYPT_DECRYPT(std::string_view key, std::string_view input, std::string& buffer, long long length) {
  return util::callCipherLibrary("Crypt_Decrypt", key, input, buffer, length);
}

std::optional<std::string> decipherVcaRadii(std::string_view cipherBytes, long long bufferLength) {
  const std::optional<std::string> key = config::shapeCipherKey();
  if (!key) {
    writeT2ALog(": VCA: ERROR: No key for enciphered radii (setting SHAPEKEY)");
    return std::nullopt;
  }
  std::string buffer(static_cast<size_t>(std::max(bufferLength, 0LL)), ' ');
  const int result = CRYPT_DECRYPT(*key, cipherBytes, buffer, bufferLength);
  if (result < 0) {
    writeT2ALog(": VCA: ERROR: Enciphered radii not deciphered (" + std::to_string(result) + ")");
    return std::nullopt;
  }
  const size_t first = buffer.find_first_not_of(' ');
  const size_t last = buffer.find_last_not_of(' ');
  if (first == std::string::npos) {
    writeT2ALog(": VCA: ERROR: Enciphered radii deciphered to nothing");
    return std::nullopt;
  }
  std::optional<std::string> plain =
      util::base64Decode(std::string_view(buffer).substr(first, last - first + 1));
  if (!plain) {
    writeT2ALog(": VCA: ERROR: Enciphered radii are no Base64 text (another edition or key?)");
    return std::nullopt;
  }
  return plain;
}

void registerVcaCipherFunctions(platform::FunctionRegistry& r) {
  r.bind("CRYPT_DECRYPT", &CRYPT_DECRYPT, {"cKey", "cInput", "cOutput", "nLength"});
}

}  // namespace orv::shape::tracer
