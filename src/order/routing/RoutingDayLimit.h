#pragma once
// Per-weekday job limits of a routing target (LIMITPERWEEKDAYnn of ROUTING).
#include <string>

#include "order/routing/RoutingSupport.h"
#include "platform/Date.h"

namespace orv::order::routing {

// True when one more order entered on the date may go to the target. A
// target that no list names passes without a query; a limit of 0, no query
// or a count query without a row refuses.
bool checkRoutingEntryDayLimit(const RoutingQuery& query, const std::string& target, platform::Date date);

}  // namespace orv::order::routing
