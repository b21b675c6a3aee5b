#pragma once
// The order list's own decisions by edition, one named rule each, so that
// the rules read and test apart from the window.
#include "config/Edition.h"

namespace orv::windows::orderlist {

// A marked prepared or checked order is changed to ordered by default
// (CONFIGURATION TYPE).
bool changesPreparedToOrdered(const config::Edition& edition);
// The rows show the suppliers "QO" and "JUX" by their display names (PRODUCT
// CHECK).
bool rowsNameSuppliers(const config::Edition& edition);
// The interface is given the chosen orders' numbers to send, as ORDER
// SENDSELECTED=YES does (MEROVANT TYPE).
bool sendsChosenOrders(const config::Edition& edition);

}  // namespace orv::windows::orderlist
