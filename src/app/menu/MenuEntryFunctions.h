#pragma once
// Registers the functions of the menu entries by name: the settings and tool
// windows, the outside programs, the comment window, the stand-bys and the
// print and sales library wrappers.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::app {

void registerMenuEntryFunctions(platform::FunctionRegistry& r);

}  // namespace orv::app
