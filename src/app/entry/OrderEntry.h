#pragma once
// OrderEntry opens the order window for a new, edited, copied or given
// order. With WINDOWMODE "SINGLE" the window takes the order list's place in
// the main window and OrderEntry runs its loop until the order is closed;
// otherwise every order gets a shell window of its own in the cascade of
// entry windows, which the main loop serves after OrderEntry has returned.
#include <string>

#include "order/OrderStorage.h"
#include "platform/runtime/Value.h"

namespace orv::windows::orderlist {
class List;
}

namespace orv::app {

// mode: "U" edit and "C" copy the order of the number (from the archive
// tables with archive), "R" take the given order object, anything else a new
// order.
// lock: the order's lock for "U", which the window holds from then on.
void OrderEntry(windows::orderlist::List* list, const std::string& mode, const std::string& number = {},
                const platform::Value& order = {}, bool archive = false, orv::order::OrderLock lock = {});

// The main window's close while a "SINGLE" order is open: true when there is
// none, or its unsaved changes may go (checkUpd).
bool singleOrderMayClose();

}  // namespace orv::app
