#include "platform/VQ_Crypt.h"

#include "platform/Base64.h"

namespace orv::platform {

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
    decoded = base64DecodeLenient(text);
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
  if (mode == "E") return base64Encode(out, false);
  return out;
}

}  // namespace orv::platform
