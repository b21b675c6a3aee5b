#include "util/SideCodePorts.h"

#include <algorithm>
#include <string_view>

#include "platform/NoCase.h"
#include "platform/SerialPorts.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::util {
namespace {

constexpr std::string_view kAllowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_+-";

}  // namespace

bool CHECKVQRCODE(std::string& code, bool repair) {
  if (repair) {
    code = platform::allTrim(platform::upperAscii(code));
  }
  bool valid = true;
  for (char& c : code) {
    if (kAllowed.find(c) != std::string_view::npos) continue;
    valid = false;
    if (!repair) break;
    c = '#';
  }
  if (repair) {
    code.erase(std::remove(code.begin(), code.end(), '#'), code.end());
    code = platform::allTrim(code);
  }
  return valid;
}

std::vector<std::pair<std::string, std::string>> GETCOMPORTS() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const platform::SerialPort& p : platform::listSerialPorts())
    out.emplace_back(std::to_string(p.number), p.name);
  return out;
}

}  // namespace orv::util

namespace orv::util {

void registerSideCodePortFunctions(platform::FunctionRegistry& r) {
  // Only a repair writes the code back.
  r.bind("CHECKVQRCODE",
         [](platform::Value& code, bool repair) {
           std::string text = code.text();
           const bool ok = CHECKVQRCODE(text, repair);
           if (repair) code = text;
           return ok;
         },
         {"cCode", {"lRepair", false}});
  r.bind("GETCOMPORTS", &GETCOMPORTS);
}

}  // namespace orv::util
