#pragma once
// Side names, the code check and the serial port list.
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

// Mode "C2L": side code to the text of the active language (texts 7004 right,
// 7005 left, else the first character of 7160); any other mode: that text
// back to "R", "L" or "B". Comparisons are exact.
std::string TRANSLATESIDE(std::string_view mode, std::string_view value);

// Registers the functions above by name.
void registerSideCodePortFunctions(platform::FunctionRegistry& registry);

}  // namespace orv
