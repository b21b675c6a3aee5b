#include "platform/FileValues.h"

#include <cmath>

#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::platform {

std::string recordText(std::string_view text, bool keepLineEnds) {
  std::string out(text);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 || u == 0x7F) && !(keepLineEnds && (c == '\r' || c == '\n'))) c = ' ';
  }
  return out;
}

bool isFileNumber(double value) { return std::isfinite(value) && std::fabs(value) < 1e15; }

std::string fileNumberText(double value) {
  if (!isFileNumber(value)) return std::string(static_cast<std::size_t>(kDefaultNumberWidth), '*');
  return allTrim(numberToText(value));
}

}  // namespace orv::platform
