#pragma once
// The tint rules of the lens page: the colour-type entry a loaded tint
// selects, the absorption fields a tint allows, the code a side orders and
// when the transition button shows.
#include <string>

namespace orv::windows::order::lens::rules {

// The colour-type list's entry (from 1) for a tint: 4 for a gradient in
// tenths, 3 for a gradient, 2 for a plain one.
int colourTypeEntry(bool gradient10, bool gradient);

// The filter the catalogue reads for a colour-type entry of the lists
// without colour types of their own ("" for none).
std::string filterOfEntry(int entry);

// The absorption fields for a side's tint: without a tint both are emptied
// and disabled; the bottom one only for a gradient.
struct AbsorptionFields {
  bool top = false, bottom = false;  // enabled

  bool operator==(const AbsorptionFields&) const = default;
};
AbsorptionFields absorptionFor(const std::string& tint, bool gradient);

// The tint code a side orders: a chosen variant wins over its tint where
// variants are in use.
std::string orderedTint(const std::string& tint, const std::string& variant, bool variants);

// The transition of a gradient tint is asked for while either side's
// colour type is "GRA".
bool transitionOffered(const std::string& colourTypeR, const std::string& colourTypeL);

}  // namespace orv::windows::order::lens::rules
