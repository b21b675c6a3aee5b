#pragma once
// The public functions of the tables area that settings call by name.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::tables {

void registerTablesFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::tables
