#pragma once
// Fixed-width numbers of the b2bOptic writers.
#include <string>
#include <string_view>

namespace orv::formats::b2boptic {

// The number rounded to d decimals, right-aligned in w characters. A value
// too wide for w is written with the digits it needs and a line goes to the
// program's log (naming where), never as asterisks: a receiver would read
// asterisks as a wrong value or reject the document. A value no file may
// hold (not finite, or more than platform::kMaxFileNumberDigits whole
// digits) is no measure of a lens: it is refused by where it stands
// (platform::FieldCheck), and write_XML_B2B writes no document.
std::string b2bNumberPadded(double value, int width, int decimals, std::string_view where);
// The same with the blanks around it removed.
std::string b2bNumber(double value, int width, int decimals, std::string_view where);
// The plain decimal form (no blanks, a point, no trailing zeros); a value no
// file may hold is refused.
std::string b2bPlain(double value, std::string_view where);

}  // namespace orv::formats::b2boptic
