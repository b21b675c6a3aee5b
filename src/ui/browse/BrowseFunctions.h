#pragma once
// The public functions of the browse family, reachable by name.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::ui::browse {

// GETBROWSERSTYLE, SLEVALIDATEDATE and COUNTCHR. Start-up calls it once, so
// it also settles the locale of the entry fields: "." and "," as the number
// separators and the short-date items of the program's date format.
void registerBrowseFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::ui::browse
