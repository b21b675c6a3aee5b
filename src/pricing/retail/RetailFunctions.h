#pragma once
// The retail calculation's public functions by name.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::pricing::retail {

void registerRetailPricingFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::pricing::retail
