#include "util/StrToHex.h"

#include "platform/runtime/FunctionRegistry.h"

namespace orv::util {

std::string STRTOHEX(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(text.size() * 2);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

void registerStrToHexFunctions(platform::FunctionRegistry& r) {
  r.bind("STRTOHEX", [](const std::string& text) { return STRTOHEX(text); }, {"cString"});
}

}  // namespace orv::util
