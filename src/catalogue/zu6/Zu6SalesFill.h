#pragma once
// The sales catalogue derived from the zu6_ tables: options and lens types
// merged into sales_option and sales_lenstype (insert, else update), ranges
// and combinations rebuilt. Every colour of an option becomes a sales option
// (or combination) of its own.
#include "platform/StatusWindow.h"

namespace orv::catalogue::zu6 {

// Runs the four stages on a connection of its own (section "SQL"), each in a
// transaction of its own: a stage that breaks off (a source row gone between
// the read and its key fetch) is rolled back and logged, the next one runs.
// Without a window one is opened, and closed with the closing message after
// every stage has committed. False only when no connection can be made
// ("No SQL Connection" is shown).
bool FILLSALESFROMSF6(platform::StatusWindow* oStatus = nullptr);

}  // namespace orv::catalogue::zu6
