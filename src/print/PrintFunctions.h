#pragma once
// The public functions of the print layer that settings reach by name.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::print {

void registerPrintFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::print
