/*
 * Tests codes by exact comparison or by substring search; EmptyNeedle::NotContained makes an empty
 * searched text fail, while codeIs still finds two empty texts equal.
 */
#include "windows/order/lens/LensCodes.h"

#include "platform/Text.h"

namespace orv::windows::order::lens {

using platform::EmptyNeedle;

bool codeIs(std::string_view value, std::string_view code) { return value == code; }

bool codeIsIn(std::string_view value, std::string_view list) {
  return platform::containsText(list, value, EmptyNeedle::NotContained);
}

bool codeContains(std::string_view value, std::string_view part) {
  return platform::containsText(value, part, EmptyNeedle::NotContained);
}

}  // namespace orv::windows::order::lens
