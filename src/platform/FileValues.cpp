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

std::optional<double> fieldValue(std::string_view text, bool comma, std::string* why) {
  const std::string_view t = allTrimView(text);
  if (t.empty()) return 0.0;
  if (!isDecimalText(t, comma)) {
    if (why) *why = quotedField(t) + " is no number";
    return std::nullopt;
  }
  std::string point(t);
  for (char& c : point)
    if (c == ',') c = '.';
  const double value = leadingNumber(point);
  if (!isFileNumber(value)) {
    if (why) *why = quotedField(t) + " is out of range";
    return std::nullopt;
  }
  return value;
}

std::string quotedField(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F)
      out += "<byte " + std::to_string(u) + ">";
    else
      out += c;
  }
  return out + "\"";
}

}  // namespace orv::platform
