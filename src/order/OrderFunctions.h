#pragma once
// Registers the order functions by name (settings expressions call them).
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::order {

void registerOrderFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::order
