#pragma once
// The system-information box: the program's name and version from its
// version resource and the operating system's name, in a designed message box.
// Reached by name from menu and button expressions of the settings.
#include <map>
#include <string>

namespace orv {

// The program's version resource (platform/VersionResource.h) as a map, the
// first pair of a name counting.
using VersionResource = std::map<std::string, std::string>;

// The operating system's name and version as the GUI reports them.
std::string operatingSystemName();

// The box's text for a version resource (null: none) and a system name.
std::string systemInfoText(const VersionResource* resource, const std::string& system);

void SHOWSYSTINFO();

}  // namespace orv
