#include "production/ProductionFunctions.h"

#include "platform/FunctionRegistry.h"
#include "production/calendar/CalendarFunctions.h"

namespace orv {

void registerProductionFunctions(platform::FunctionRegistry& r) {
  production::calendar::registerCalendarFunctions(r);
}

}  // namespace orv
