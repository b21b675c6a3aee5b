#pragma once
// Print fonts by compound name from the fixed font table, in the code page
// of the moment (used when the installation configures a font code page).
#include <memory>
#include <string_view>

#include "ui/PrintFont.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::print {

// Face "Arial" with the table's height and width in 0.1 mm and its style
// flags, code page nPubCodePage. A name outside the table (compared exactly
// with the name upper-cased) gets height 38, width 16, regular, and is
// appended as a line to "notFound.txt" in the current folder. Every call
// makes a new font.
std::shared_ptr<ui::PrintFont> GETFONT(std::string_view cFont);

// Binds GETFONT by name.
void registerFontFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::print
