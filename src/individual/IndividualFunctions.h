#pragma once
// The individual parameter records by name.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::individual {

void registerIndividualFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::individual
