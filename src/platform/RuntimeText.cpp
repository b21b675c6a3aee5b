#include "platform/RuntimeText.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace orv::platform::rt {

int compareNonExact(std::string_view left, std::string_view right) noexcept {
  const std::size_t n = std::min(left.size(), right.size());
  const int c = n ? std::memcmp(left.data(), right.data(), n) : 0;
  if (c != 0) return c;
  // Equal over the common length: a longer right text still makes left smaller.
  return left.size() < right.size() ? -1 : 0;
}

namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10,
                             1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21,
                             1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30};

// Rounds to dec decimals, half away from zero, on the decimal value the
// double stands for (2.675 is 2.67499.. in binary, but rounds to 2.68).
double roundHalfAway(double n, int dec) {
  const double p = kPow10[dec];
  const double scaled = n * p;
  const double frac = std::fabs(scaled - std::trunc(scaled));
  if (std::fabs(frac - 0.5) > 1e-6) return std::round(scaled) / p;
  // Near a half: decide on the shortest decimal text of the scaled value.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, scaled, std::chars_format::general, 15);
  double decimal = scaled;
  if (ec == std::errc()) std::from_chars(buf, end, decimal);
  return std::round(decimal) / p;
}

}  // namespace

std::string numberText(double n, int width, int decimals) {
  if (decimals < 0) decimals = (std::isfinite(n) && n == std::trunc(n)) ? 0 : 2;
  if (decimals > 30) decimals = 30;
  if (width < 0) width = 10 + (decimals > 0 ? decimals + 1 : 0);
  if (width > 255) width = 255;
  if (!std::isfinite(n)) return std::string(static_cast<std::size_t>(width), '*');
  double r = roundHalfAway(n, decimals);
  if (r == 0) r = 0;  // no "-0.00"
  // to_chars: the decimal point does not follow the C locale (Qt sets it from the environment).
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, decimals);
  const std::size_t len = ec == std::errc() ? static_cast<std::size_t>(end - buf) : sizeof buf;
  if (len > static_cast<std::size_t>(width)) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - len, ' ') + std::string(buf, len);
}

double leadingNumber(std::string_view s) noexcept {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  std::string digits;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) digits += s[i++];
  bool point = false, any = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      any = true;
    } else if (c == '.' && !point) {
      digits += c;
      point = true;
    } else {
      break;
    }
  }
  if (!any) return 0;
  const char* b = digits.data();
  if (*b == '+') ++b;
  double out = 0;
  std::from_chars(b, digits.data() + digits.size(), out);
  return out;
}

bool isEmpty(const Value& v) noexcept {
  switch (v.type()) {
    case ValueType::Nil: return true;
    case ValueType::Logical: return !v.logical();
    case ValueType::Number: return v.number() == 0;
    case ValueType::Text:
      for (char c : v.text())
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
      return true;
    case ValueType::Date: return v.date().isEmpty();
    case ValueType::Array: return v.array()->empty();
    case ValueType::Object:
    case ValueType::Block: return false;
  }
  return false;
}

}  // namespace orv::platform::rt
