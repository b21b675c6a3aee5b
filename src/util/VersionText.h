#pragma once
// The one-line description of the program for the log start blocks.
#include <string>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv {

// "ProductName: x | FileVersion: y | ProductVersion: v | Build: b | Date: d"
// from the program's version resource (platform/VersionResource.h), or from
// the build's name and version while start-up has set none; parts whose name
// the pairs lack are left out.
std::string GETVERSIONINFO();

// Registers the functions above by name.
void registerVersionTextFunctions(platform::FunctionRegistry& registry);

}  // namespace orv
