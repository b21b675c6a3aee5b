/*
 * Masks the digits of remarks and turns amounts held in small units into price text; the two
 * functions keep no state and do not use each other.
 */
#include "pricing/PriceText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orv::pricing {

std::string CHECKREMARK(std::string_view text) {
  std::string out(text);
  if (std::count_if(out.begin(), out.end(), [](char c) { return c >= '0' && c <= '9'; }) <= 3) return out;
  for (char& c : out)
    if (c >= '0' && c <= '9') c = '*';
  return out;
}

std::string FORMATPRICE(double amount, int width, std::optional<int> padWidth, double divisor,
                        std::optional<double> secondDivisor) {
  if (divisor == 0) divisor = 1;
  // A divisor of 100 gives 2 decimals; 1, or anything below it, gives none.
  int decimals = std::max(0, static_cast<int>(std::lround(std::log10(std::fabs(divisor)))));
  // Makes room for the minus sign and the point. The trim further down removes surplus blanks, so
  // only padWidth shows in the result.
  int w = width + (amount < 0 ? 1 : 0) + (decimals > 0 ? 1 : 0);
  double value = amount;
  if (secondDivisor && *secondDivisor != 0)
    value /= *secondDivisor;
  else
    w += decimals;
  // With divisor 100, 12345 becomes 123.45.
  value /= divisor;
  double scale = std::pow(10.0, decimals);
  value = std::round(value * scale) / scale;  // halves away from zero
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", w, decimals, value);
  std::string text(buf);
  size_t b = text.find_first_not_of(' ');
  text = b == std::string::npos ? std::string() : text.substr(b, text.find_last_not_of(' ') - b + 1);
  if (padWidth && static_cast<int>(text.size()) < *padWidth)
    text.insert(0, static_cast<size_t>(*padWidth) - text.size(), ' ');
  return text;
}

}  // namespace orv::pricing
