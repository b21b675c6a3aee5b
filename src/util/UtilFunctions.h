#pragma once
// Registers the general utilities by name (settings expressions call them)
// and the classes they offer by name.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util {

void registerUtilFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util
