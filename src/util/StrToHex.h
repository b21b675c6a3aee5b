#pragma once
// Text as hexadecimal text, as the tool library of the older program offered
// it: two upper-case digits per byte.
#include <string>
#include <string_view>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util {

std::string STRTOHEX(std::string_view text);

void registerStrToHexFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util
