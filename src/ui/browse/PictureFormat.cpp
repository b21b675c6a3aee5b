/*
 * Turns numbers, texts, dates and logicals into display text under a picture. transform picks the
 * path by the value's type; numbers and texts go through splitPicture and then through a template
 * walk of their own. Dates ignore the picture, and a logical looks only for a "Y" in the template.
 * The thousands separator and the yes and no letters come from the shared runtimeLocale, while the
 * decimal point is written as a plain point.
 */
#include "ui/browse/PictureFormat.h"

#include <cmath>

#include "platform/Date.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "ui/browse/RuntimeLocale.h"

namespace orv::ui::browse {

namespace {

bool isDataPosition(char m) { return std::string_view("ANX9#!LY").find(m) != std::string_view::npos; }

char upperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

PictureParts splitPicture(std::string_view picture) {
  PictureParts parts;
  const size_t at = picture.find('@');
  if (at == std::string_view::npos) {
    parts.mask = std::string(picture);
    return parts;
  }
  // The limit to the size keeps a picture that ends in a bare "@" within bounds; its template is
  // then empty.
  const size_t end = std::min(picture.size(), at + 2);
  parts.function = platform::trimRight(picture.substr(0, end));
  parts.mask = platform::trimLeft(picture.substr(end));
  return parts;
}

std::string formatNumber(double value, std::string_view picture) {
  const PictureParts parts = splitPicture(picture);
  const std::string& mask = parts.mask;
  if (mask.empty()) return platform::numberToText(value);
  const size_t point = mask.find('.');
  int decimals = 0;
  if (point != std::string::npos) {
    for (size_t i = point + 1; i < mask.size(); ++i) {
      if (mask[i] == '9' || mask[i] == '#') ++decimals;
    }
  }
  // The sign is taken after rounding, so -0.001 with two decimals counts as zero and gets no
  // minus.
  const double rounded = platform::roundHalfAway(value, decimals);
  const bool negative = rounded < 0;
  const std::string digits = platform::fixedText(std::fabs(rounded), decimals);
  const size_t dot = digits.find('.');
  std::string whole = digits.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : digits.substr(dot + 1);

  std::string out(mask);
  const size_t wholeEnd = point == std::string::npos ? mask.size() : point;
  int next = static_cast<int>(whole.size()) - 1;
  bool signPlaced = !negative;
  bool overflow = false;
  // Digits are laid in from the right, and the first free position left of them takes the minus.
  // Under "9,999.99" the value 1234.5 gives "1,234.50", and -12.5 gives "-12.50" after two blanks.
  for (int i = static_cast<int>(wholeEnd) - 1; i >= 0; --i) {
    const char m = mask[i];
    if (m == '9' || m == '#') {
      if (next >= 0) {
        out[i] = whole[next--];
      } else if (!signPlaced) {
        out[i] = '-';
        signPlaced = true;
      } else {
        out[i] = ' ';
      }
    } else if (m == ',') {
      out[i] = next >= 0 ? runtimeLocale().thousand[0] : ' ';
    }
  }
  // Digits left over or a minus without a position both mean overflow: -12 under "99" becomes
  // "**".
  if (next >= 0 || !signPlaced) overflow = true;
  if (point != std::string::npos) {
    out[point] = '.';
    size_t f = 0;
    for (size_t i = point + 1; i < mask.size(); ++i) {
      if (mask[i] == '9' || mask[i] == '#') out[i] = f < fraction.size() ? fraction[f++] : '0';
    }
  }
  if (overflow) {
    for (size_t i = 0; i < mask.size(); ++i) {
      if (mask[i] == '9' || mask[i] == '#' || mask[i] == ',') out[i] = '*';
    }
  }
  return out;
}

std::string formatText(std::string_view text, std::string_view picture) {
  const PictureParts parts = splitPicture(picture);
  const bool upper = parts.function == "@!";
  const bool atR = parts.function == "@R";
  if (parts.mask.empty()) return upper ? platform::upper(text) : std::string(text);
  std::string out;
  size_t vi = 0;
  for (const char m : parts.mask) {
    if (isDataPosition(m)) {
      char c = vi < text.size() ? text[vi] : ' ';
      ++vi;
      if (m == '!' || upper) c = upperChar(c);
      out += c;
    } else {
      out += m;
      // Without "@R" the literal uses up a character of the text: "12-34" under "99-99" stays as
      // it is, while "@R 99-99" makes "12-34" out of "1234".
      if (!atR) ++vi;
    }
  }
  return out;
}

std::string transform(const platform::Value& value, std::string_view picture) {
  if (value.isNumber()) return formatNumber(value.number(), picture);
  if (value.isDate()) return platform::dateToText(value.date());
  if (value.isLogical()) {
    const PictureParts parts = splitPicture(picture);
    if (parts.mask.find('Y') != std::string::npos) {
      const std::string& t = value.logical() ? runtimeLocale().yesText : runtimeLocale().noText;
      return t.empty() ? std::string(" ") : t.substr(0, 1);
    }
    return value.logical() ? "T" : "F";
  }
  if (value.isText()) return formatText(value.text(), picture);
  return {};
}

}  // namespace orv::ui::browse
