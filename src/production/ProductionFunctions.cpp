#include "production/ProductionFunctions.h"

#include "platform/FunctionRegistry.h"
#include "production/calendar/CalendarFunctions.h"

namespace orv::production {

void registerProductionFunctions(platform::FunctionRegistry& r) {
  production::calendar::registerCalendarFunctions(r);
}

}  // namespace orv::production
