/*
 * Reads a language's remark texts into rows of fields, and lets a code into the file name only
 * after isLanguageCode has passed it.
 */
#include "config/RemarkFile.h"

#include <algorithm>

#include "config/SplitText.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"

namespace orv::config {

bool isLanguageCode(std::string_view code) {
  // all_of is true for an empty range, so the empty code needs its own test.
  return !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

std::vector<std::vector<std::string>> readRemarkFile(std::string_view languageCode) {
  std::vector<std::vector<std::string>> lines;
  if (!isLanguageCode(languageCode)) return lines;
  const platform::PlainRead whole =
      platform::readPlainFile(platform::hostPath("Remark_" + std::string(languageCode) + ".txt"));
  if (!whole.bytes) return lines;
  for (const std::string& line : SPLITTEXT(*whole.bytes, "\r\n")) lines.push_back(SPLITTEXT(line, ";"));
  return lines;
}

}  // namespace orv::config
