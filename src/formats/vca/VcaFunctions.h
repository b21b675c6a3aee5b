#pragma once
// Registers the VCA record functions by name (settings expressions call them)
// and the record classes VCA_Header and VCA_Side.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::formats::vca {

void registerVcaFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::formats::vca
