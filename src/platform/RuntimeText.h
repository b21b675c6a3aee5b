#pragma once
// The text and number rules the evaluator and the runtime functions apply.
// Internal to the runtime.
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace orv::platform::rt {

// The runtime's plain text comparison: only as many characters as the right
// text has count, so "ABC" = "AB" and every text = "". Returns <0, 0, >0
// (bytes compare unsigned).
int compareNonExact(std::string_view left, std::string_view right) noexcept;

// STR(n, width, decimals): right-aligned in width, rounded half away from
// zero, asterisks when it does not fit. width < 0: the default width (10 for
// the integral part); decimals < 0: 0 for whole numbers, else 2.
std::string numberText(double n, int width = -1, int decimals = -1);

// The number at the start of a text (VAL): leading blanks, a sign, digits and
// one decimal point; 0 when there is none.
double leadingNumber(std::string_view text) noexcept;

// The runtime's empty test: NIL, blank text, 0, .F., the empty date, an
// empty array.
bool isEmpty(const Value& v) noexcept;

}  // namespace orv::platform::rt
