#pragma once
// Registers the production calendar's public functions by name (the report
// runner and settings expressions call them so) and the area's classes.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::production {

void registerProductionFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::production
