#pragma once
// Fixed-width numbers of the b2bOptic writers.
#include <string>
#include <string_view>

namespace orv::formats::b2boptic {

// The number rounded to d decimals, right-aligned in w characters. A value
// too wide for w is written with the digits it needs and a line goes to the
// program's log (naming where), never as asterisks: a receiver would read
// asterisks as a wrong value or reject the document.
std::string b2bNumberPadded(double value, int width, int decimals, std::string_view where);
// The same with the blanks around it removed.
std::string b2bNumber(double value, int width, int decimals, std::string_view where);

}  // namespace orv::formats::b2boptic
