#pragma once
// Registers the pricing functions by name (settings expressions call them).
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::pricing {

void registerPricingFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::pricing
