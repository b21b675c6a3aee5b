#pragma once
// Label sets: which labels a written VCA record carries and in which order.
// An entry's parameter is the two-sided flag (a logical), the shape
// parameters of a shape block (a list), or NIL (the writer's own choice).
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::formats::vca {

struct VcaTag {
  std::string label;
  platform::Value param;
};
using VcaTagSet = std::vector<VcaTag>;

// The label set of a record kind ("ORDER", "ORDER_STD", ...); empty for a
// kind that matches no row. Every shape entry holds its own copy of
// shapeParam, so changing one reaches neither the caller's list nor another
// entry.
VcaTagSet tagArrayOfKind(std::string_view kind, const platform::ArrayPtr& shapeParam);

// By-name form: an array of {label, param} arrays, and back. Entries that are
// no array or hold no text label are skipped.
platform::ArrayPtr tagSetValue(const VcaTagSet& set);
VcaTagSet tagSetFrom(const platform::Value& value);

// A new list with the elements of a shape parameter list (NIL gives an
// empty list).
platform::ArrayPtr copyParams(const platform::ArrayPtr& params);

}  // namespace orv::formats::vca
