#include "config/RemarkFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "config/SplitText.h"
#include "platform/Paths.h"

namespace orv::config {

bool isLanguageCode(std::string_view code) {
  return !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

std::vector<std::vector<std::string>> readRemarkFile(std::string_view languageCode) {
  std::vector<std::vector<std::string>> lines;
  if (!isLanguageCode(languageCode)) return lines;
  std::ifstream in(platform::hostPath("Remark_" + std::string(languageCode) + ".txt"), std::ios::binary);
  if (!in) return lines;
  std::stringstream whole;
  whole << in.rdbuf();
  for (const std::string& line : SPLITTEXT(whole.str(), "\r\n")) lines.push_back(SPLITTEXT(line, ";"));
  return lines;
}

}  // namespace orv::config
