#pragma once
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::order::routing {

// checkRoutingRules, checkRoutingRulesSide and checkRoutingEntryDayLimit by name.
void registerRoutingFunctions(platform::FunctionRegistry& r);

}  // namespace orv::order::routing
