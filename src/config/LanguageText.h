#pragma once
// A text of the language table (pub().oLang) by its number.
#include <string>
#include <vector>

#include "config/VQ_Language.h"

namespace orv::config {

// What text() gives while no language table is loaded (tests, an early
// start-up error): nothing, or the "L_<number>" form the table itself gives
// for a number it lacks.
enum class NoLanguage { Empty, Number };

std::string text(long number, NoLanguage without = NoLanguage::Empty);
// The same with the #1#, #2# ... and #name# places filled.
std::string text(long number, const std::vector<LangParam>& params, NoLanguage without = NoLanguage::Empty);

}  // namespace orv::config
