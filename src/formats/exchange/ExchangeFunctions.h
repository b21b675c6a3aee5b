#pragma once
// Registers the functions of the edition and device interfaces by name.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::formats::exchange {

void registerExchangeFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::formats::exchange
