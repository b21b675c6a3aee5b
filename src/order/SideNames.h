#pragma once
// The names of an order's sides ("R", "L", "B") in the active language.
#include <string>
#include <string_view>

namespace orv::order {

// Mode "C2L": side code to the text of the active language (texts 7004 right,
// 7005 left, else the first character of 7160); any other mode: that text
// back to "R", "L" or "B". Comparisons are exact.
std::string TRANSLATESIDE(std::string_view mode, std::string_view value);

}  // namespace orv::order
