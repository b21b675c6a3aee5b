#pragma once
// The dBase open and index functions by name, for code that reaches them
// through the function registry.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::data {

void registerDbfFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::data
