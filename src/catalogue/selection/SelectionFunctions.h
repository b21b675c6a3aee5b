#pragma once
// Registers the lens selection classes by name.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::catalogue::selection {

void registerLensSelectionFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::catalogue::selection
