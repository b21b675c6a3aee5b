#include "util/SideCodePorts.h"

#include <algorithm>
#include <string_view>

#include "platform/NoCase.h"
#include "platform/SerialPorts.h"
#include "platform/Text.h"

namespace orv {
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

}  // namespace orv

#include "config/VQ_Language.h"
#include "platform/Pub.h"

namespace orv {

std::string TRANSLATESIDE(std::string_view mode, std::string_view value) {
  auto text = [](long n) { return pub().oLang ? pub().oLang->getText(n) : std::string(); };
  if (mode == "C2L") {
    if (value == "R") return text(7004);
    if (value == "L") return text(7005);
    return text(7160).substr(0, 1);
  }
  if (value == text(7004)) return "R";
  if (value == text(7005)) return "L";
  return "B";
}

}  // namespace orv
