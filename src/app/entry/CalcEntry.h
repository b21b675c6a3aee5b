#pragma once
// CalcEntry opens the thickness calculation window for one order, from the
// order list (an order number) or from the order window (the order object).
// With WINDOWMODE "SINGLE" the calculation takes the place of the list (or
// of the order window) in the main window and CalcEntry runs its loop until
// the calculation is closed; otherwise it gets a shell window of its own in
// the cascade of entry windows and CalcEntry returns at once.
#include <optional>
#include <string>

#include "platform/runtime/Value.h"

namespace orv::windows::orderlist {
class List;
}

namespace orv::app {

// A non-empty number decides which order is loaded; the object is taken
// only without one. mode: the calculation's cMode, "C" when absent.
void CalcEntry(windows::orderlist::List* list, const std::string& number, const platform::Value& order = {},
               const std::optional<std::string>& mode = std::nullopt);

}  // namespace orv::app
