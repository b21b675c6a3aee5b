#pragma once
// Names of the runtime (functions, variables, classes, members, methods) match
// without regard to letter case. Names are ASCII; other bytes compare as they are.
#include <cstddef>
#include <string>
#include <string_view>

namespace orv::platform {

constexpr char upperAscii(char c) noexcept { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string upperAscii(std::string_view s);
bool equalsNoCase(std::string_view a, std::string_view b) noexcept;

// Hash and equality for unordered maps keyed by name; transparent, so a
// std::string_view finds without building a std::string.
struct NoCaseHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept;
};
struct NoCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return equalsNoCase(a, b); }
};

}  // namespace orv::platform
