/*
 * Stateless decisions on a side's tint, each made only from the arguments passed in, so the calls
 * need no fixed order.
 */
#include "windows/order/lens/rules/TintRules.h"

#include "platform/Text.h"

namespace orv::windows::order::lens::rules {

int colourTypeEntry(bool gradient10, bool gradient) { return gradient10 ? 4 : gradient ? 3 : 2; }

std::string filterOfEntry(int entry) {
  if (entry == 2) return "0";
  if (entry == 3) return "1";
  return {};
}

AbsorptionFields absorptionFor(const std::string& tint, bool gradient) {
  // Blanks alone count as no tint, so both fields come back disabled whatever gradient says.
  if (platform::allTrim(tint).empty()) return {};
  return {true, gradient};
}

std::string orderedTint(const std::string& tint, const std::string& variant, bool variants) {
  return variants && !platform::isEmptyText(variant) ? variant : tint;
}

bool transitionOffered(const std::string& colourTypeR, const std::string& colourTypeL) {
  return colourTypeR == "GRA" || colourTypeL == "GRA";
}

}  // namespace orv::windows::order::lens::rules
