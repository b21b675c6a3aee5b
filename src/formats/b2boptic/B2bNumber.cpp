#include "formats/b2boptic/B2bNumber.h"

#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"

namespace orv::formats::b2boptic {

std::string b2bNumberPadded(double value, int width, int decimals, std::string_view where) {
  std::string text = platform::numberToText(value, width, decimals);
  if (text.find('*') == std::string::npos) return text;
  text = platform::fixedText(value, decimals);
  platform::runtimeLog("b2bOptic " + std::string(where) + ": " + text + " does not fit " +
                       std::to_string(width) + "." + std::to_string(decimals) + ", written at its own width");
  return text;
}

std::string b2bNumber(double value, int width, int decimals, std::string_view where) {
  return platform::allTrim(b2bNumberPadded(value, width, decimals, where));
}

}  // namespace orv::formats::b2boptic
