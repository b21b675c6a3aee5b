#pragma once
// The one-line description of the program for the log start blocks.
#include <string>
#include <utility>
#include <vector>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv {

// The program's version pairs ("ProductName", "FileVersion", "ProductVersion"
// as "date - version - build"). Built in from the build; start-up may replace them.
void setVersionResource(std::vector<std::pair<std::string, std::string>> pairs);

// "ProductName: x | FileVersion: y | ProductVersion: v | Build: b | Date: d";
// parts whose name the pairs lack are left out.
std::string GETVERSIONINFO();

// Registers the functions above by name.
void registerVersionTextFunctions(platform::FunctionRegistry& registry);

}  // namespace orv
