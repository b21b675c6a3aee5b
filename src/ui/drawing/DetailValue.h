#pragma once
// Reading the drawing's by-name values: a missing element reads as NIL, and
// "empty" is the runtime's (NIL, blank text, 0, false, an empty list).
#include <cmath>
#include <cstddef>

#include "platform/Text.h"
#include "platform/runtime/Value.h"

namespace orv::ui::drawing {

inline const platform::Value& elementOf(const platform::Value& list, size_t i) {
  static const platform::Value nil;
  if (!list.isArray() || !list.array() || i >= list.array()->size()) return nil;
  return (*list.array())[i];
}

inline size_t sizeOf(const platform::Value& list) {
  return list.isArray() && list.array() ? list.array()->size() : 0;
}

inline bool emptyValue(const platform::Value& v) {
  if (v.isNil()) return true;
  if (v.isText()) return platform::allTrim(v.text()).empty();
  if (v.isNumber()) return v.number() == 0;
  if (v.isLogical()) return !v.logical();
  if (v.isArray()) return !v.array() || v.array()->empty();
  return false;
}

}  // namespace orv::ui::drawing
