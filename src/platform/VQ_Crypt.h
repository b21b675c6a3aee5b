#pragma once
// The program's reversible cipher for short texts kept in settings, memo
// texts and product data: each byte is shifted by the key byte at its
// position (the key repeated), wrapping at 255, and the enciphered form is
// Base64 without "=" padding.
//
// The wrap at 255 (not 256) is part of the stored format: bytes 0 to 254
// round-trip, a byte 255 comes back as 0 unless its key byte is 0. Texts
// that are enciphered hold no byte 255.
//
// Every caller passes its own key; the functions hold no state. No step
// writes a log (a deciphered value must never reach one).
#include <string>
#include <string_view>

namespace orv::platform {

// mode "E" (the default) enciphers, "D" deciphers. Base64 is applied only for
// the exact modes "E" and "D"; any other mode shifts up when it begins with
// "E" and down otherwise, without Base64.
//
// An empty key shifts nothing. Deciphering skips characters outside the
// Base64 alphabet and drops a last group of a single character, so text
// that was never enciphered gives bytes, never an error.
std::string VQ_CRYPT(std::string_view text, std::string_view key, std::string_view mode = "E");

// The key's character code at position (from 1), the key repeated.
int VQ_CRYPT_VIRTPOS(long position, std::string_view key);

int VQ_CRYPT_ADDTOINDEX(int textCode, int keyCode);
int VQ_CRYPT_GETOFINDEX(int textCode, int keyCode);

}  // namespace orv::platform
