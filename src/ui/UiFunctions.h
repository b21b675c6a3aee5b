#pragma once
// The public functions of the window layer that settings expressions reach
// by name (menu and button actions of "SHELL.INI"). The program registers
// them at start-up; tests call it for the functions they use.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::ui {

void registerUiFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::ui
