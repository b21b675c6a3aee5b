#pragma once
// The code check and the serial port list.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv {

// True when the code holds only "A".."Z", "0".."9", "_", "+", "-". With repair
// the code is first upper-cased and trimmed, and its invalid characters are
// removed from it (the result still tells whether there were any).
bool CHECKVQRCODE(std::string& code, bool repair = false);

// The serial ports present: pairs (number as text, "COMn"), by number.
std::vector<std::pair<std::string, std::string>> GETCOMPORTS();

}  // namespace orv

namespace orv {

// Registers the functions above by name.
void registerSideCodePortFunctions(platform::FunctionRegistry& registry);

}  // namespace orv
