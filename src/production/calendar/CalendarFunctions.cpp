/*
 * Passes the registry on to registerDateFunctions, which binds the calendar's by-name functions.
 */
#include "production/calendar/CalendarFunctions.h"

#include "production/calendar/DateFunctions.h"

namespace orv::production::calendar {

void registerCalendarFunctions(platform::FunctionRegistry& r) { registerDateFunctions(r); }

}  // namespace orv::production::calendar
