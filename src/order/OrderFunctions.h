#pragma once
// What the order area offers by name: the classes of the order tree, so
// settings, copies (OCLONE) and stored orders can create them.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv {

void registerOrderFunctions(platform::FunctionRegistry& registry);

}  // namespace orv
