#pragma once
// What the lens selection does differently by edition beyond its panel
// rules and lens-list clauses, one named table each in SelectionEdition.cpp.
#include <string_view>

#include "config/Edition.h"

namespace orv::catalogue::selection {

// The lens list's stock filter asks each lens's info row 80001 (PRODUCT CHECK).
bool stockFilterByInfoRows(std::string_view productCheck);
// A lens's oval diameters come from its info row 84001, allowed by the
// combination table's elliptic code (PRODUCT CHECK).
bool ovalsFromInfoRows(std::string_view productCheck);
// The panel's eighths box (lAchtel) asks for lenses in 1/100 dioptre steps (PRODUCT CHECK).
bool hundredthStepsFromBox(std::string_view productCheck);
// The sales tables' lens ranges do not check the prescription (CONFIGURATION TYPE).
bool salesRangesUnchecked(const config::Edition& edition);

}  // namespace orv::catalogue::selection
