#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#include <optional>
#include <string>
#include <string_view>

namespace orv::util {

std::string base64Encode(std::string_view bytes);
// Nothing when the text holds a character outside the alphabet or has a
// length no Base64 text can have; the padding may be left off.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace orv::util
