#pragma once
// Registers the order functions by name (settings expressions call them) and
// the classes of the order tree (so settings, copies and stored orders can
// create them).
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::order {

void registerOrderFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::order
