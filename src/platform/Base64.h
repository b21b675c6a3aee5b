#pragma once
// Standard Base64 (RFC 4648 alphabet, no line breaks): the one coder of the
// program, on the lowest level so that the settings cipher uses it too.
#include <optional>
#include <string>
#include <string_view>

namespace orv::platform {

// With "=" padding unless padded is false (the settings cipher's stored form).
std::string base64Encode(std::string_view bytes, bool padded = true);
// Nothing when the text holds a character outside the alphabet or has a
// length no Base64 text can have; the padding may be left off.
std::optional<std::string> base64Decode(std::string_view text);
// Never fails: characters outside the alphabet (padding included) are
// skipped and a last group of a single character is dropped. Only for
// stored values that have always been read this way.
std::string base64DecodeLenient(std::string_view text);

}  // namespace orv::platform
