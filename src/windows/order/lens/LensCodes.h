#pragma once
// The tests the lens page makes on its codes (edition, design, product
// check, panel): "is" compares exactly; "is in" looks for the value inside a
// literal list of codes separated by "#" or blanks, so a shorter piece of a
// listed code passes too; "contains" looks for the literal inside the value.
// An empty value is in no list and contains nothing: an installation
// without a code takes no listed code's rules.
#include <string_view>

namespace orv::windows::order::lens {

bool codeIs(std::string_view value, std::string_view code);
bool codeIsIn(std::string_view value, std::string_view list);
bool codeContains(std::string_view value, std::string_view part);

}  // namespace orv::windows::order::lens
