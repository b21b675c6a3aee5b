#pragma once
// The production calendar's functions reached by name.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::production::calendar {

void registerCalendarFunctions(platform::FunctionRegistry& r);

}  // namespace orv::production::calendar
