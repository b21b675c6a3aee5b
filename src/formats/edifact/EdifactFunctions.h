#pragma once
// Registers the EDIFACT segment functions and the option-code conversion by
// name.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::formats::edifact {

void registerEdifactFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::formats::edifact
