#pragma once
// Functions other editions fill with a panel, a class, a calculation or a
// check. Here each takes any arguments, ignores them, changes nothing and
// answers NIL; CHECKPERMISSIONMV answers true. A caller that treats the NIL
// as a class, an array or a text skips its branch (docs/runtime-services.md).
#include <string_view>
#include <vector>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::app {

// The names, in the order of the program's table.
const std::vector<std::string_view>& standByFunctionNames();

void registerStandByFunctions(platform::FunctionRegistry& r);

}  // namespace orv::app
