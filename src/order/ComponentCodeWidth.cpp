/*
 * Turns a configured number into a usable column width, or into a refusal text that quotes the
 * number.
 */
#include "order/ComponentCodeWidth.h"

#include <cmath>

#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::order {

std::optional<std::size_t> codeWidth(double n) {
  // The checks must precede the cast, and NaN fails the first. 0 and 65535 pass; 2.5, -1 and 65536
  // do not.
  if (!std::isfinite(n) || n < 0 || n > static_cast<double>(kMaxCodeWidth) || n != std::floor(n))
    return std::nullopt;
  return static_cast<std::size_t>(n);
}

std::optional<std::size_t> compCodeExWidth(const Order_Side& side) { return codeWidth(side.nLenCompCodeEx); }

std::string compCodeExWidthRefusal(const Order_Side& side) {
  if (compCodeExWidth(side)) return {};
  return "COMPCODEEX_LEN " + platform::allTrim(platform::numberToText(side.nLenCompCodeEx)) +
         " of TABLE.INI [ORDER_COMPONENT] is no width (a whole number from 0 to " +
         std::to_string(kMaxCodeWidth) + ")";
}

}  // namespace orv::order
