#pragma once
// The one-line description of the program for the log start blocks.
#include <optional>
#include <string>
#include <string_view>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util {

// "ProductName: x | FileVersion: y | ProductVersion: v | Build: b | Date: d"
// from the program's version resource (platform/VersionResource.h), or from
// the build's name and version while start-up has set none; parts whose name
// the pairs lack are left out.
std::string GETVERSIONINFO();

// One entry of the program's version resource by name ("ProductName",
// "FileVersion"), trimmed; nothing while start-up has set none or the entry
// is missing.
std::optional<std::string> versionEntry(std::string_view name);

// Registers the functions above by name.
void registerVersionTextFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util
