#include "formats/vca/CipherLibrary.h"

#include "platform/runtime/FunctionRegistry.h"

namespace orv::formats::vca {

int CRYPT_ENCRYPT(std::string_view key, std::string_view input, std::string& buffer, long long length) {
  return callCipherLibrary("Crypt_Encrypt", key, input, buffer, length);
}

void registerCipherFunctions(platform::FunctionRegistry& r) {
  r.bind("CRYPT_ENCRYPT", &CRYPT_ENCRYPT, {"cKey", "cInput", "cOutput", "nLength"});
}

}  // namespace orv::formats::vca
