#pragma once
// Barcode texts of order numbers and the check digit used in file names.
#include <string>
#include <string_view>

namespace orv {

// The text with its last character replaced by a mod-10 check digit; doubled
// positions are counted from the left (the Luhn digit for texts of even length).
std::string CALCCHECKSUMLUHN(std::string_view text);

}  // namespace orv
