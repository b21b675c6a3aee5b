#pragma once
// Base64 (standard alphabet) for texts carried inside other formats.
#include <optional>
#include <string>
#include <string_view>

namespace orv::util {

// Strict: only the alphabet, "=" padding at the end only, a length whose
// remainder is not 1. Unpadded text is accepted. nullopt for anything else.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace orv::util
