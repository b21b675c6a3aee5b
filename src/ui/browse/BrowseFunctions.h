#pragma once
// The public functions of the browse family, reachable by name.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::ui::browse {

// GETBROWSERSTYLE, SLEVALIDATEDATE and COUNTCHR; also settles the runtime's
// number separators once for the program.
void registerBrowseFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::ui::browse
