#pragma once
// The public functions of the data layer that other code and settings call
// by name.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::data {

void registerDataFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::data
