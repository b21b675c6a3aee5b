#include "util/SideCodePorts.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/SerialPorts.h"

namespace orv {
namespace {

constexpr std::string_view kAllowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_+-";

std::string trimBlanks(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

bool CHECKVQRCODE(std::string& code, bool repair) {
  if (repair) {
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    code = trimBlanks(code);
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
    code = trimBlanks(code);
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
