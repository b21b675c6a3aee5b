#pragma once
// The production calendar's date functions that need no calendar object.
#include <string>
#include <string_view>

namespace orv::production {

// A relative-date token of a report setting as a yyyymmdd text, relative to
// today: "FDOM"/"LDOM" the first/last day of this month, "FDOM-1D"/"LDOM-1D"
// those of yesterday's month, "TDY..." today minus the number from the fifth
// character on. Anything else (lower case, trailing blanks, a date text)
// comes back unchanged.
std::string GENERATEDATE(std::string_view token);

}  // namespace orv::production
