#include "ui/NumberTemplate.h"

#include <cctype>

#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::ui {

std::optional<double> typedNumber(std::string_view text) {
  std::string s = platform::allTrim(text);
  bool point = false;
  int digits = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    char& c = s[i];
    if ((c == '-' || c == '+') && i == 0) continue;
    if (c == ',' || c == '.') {
      if (point) return std::nullopt;
      point = true;
      c = '.';
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  return platform::leadingNumber(s);
}

std::optional<std::string> NumberTemplate::apply(std::string_view entered) const {
  std::optional<double> number = typedNumber(entered);
  if (!number && notANumber == NotANumber::LeadingNumber && !platform::allTrim(entered).empty()) {
    std::string s = platform::allTrim(entered);
    for (char& c : s)
      if (c == ',') c = '.';
    number = platform::leadingNumber(s);
  }
  if (!number) return std::nullopt;
  std::string shown = zeroFill ? platform::numberToTextZero(*number, width, decimals)
                               : platform::numberToText(*number, width, decimals);
  // The runtime showed asterisks for a number too wide and read them back as
  // 0, so the typed value was lost; the typed text, or the number whole, is
  // kept instead.
  if (shown.find('*') != std::string::npos) {
    if (tooWide == TooWide::KeepTyped) return std::nullopt;
    if (tooWide == TooWide::Asterisks) return shown;
    shown = platform::fixedText(*number, decimals);
  }
  return trimmed ? platform::allTrim(shown) : shown;
}

}  // namespace orv::ui
