#pragma once
// The program's version resource, our own form of the version block of the
// program file: name/value pairs such as "ProductName", "FileVersion" and
// "ProductVersion" ("date - version - build"). Start-up sets it; the log
// start blocks and the system-information box read it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orv::platform {

using VersionPairs = std::vector<std::pair<std::string, std::string>>;

void setVersionResource(VersionPairs pairs);
// Nothing until start-up has set it (readers then fall back as they must).
std::optional<VersionPairs> versionResource();

}  // namespace orv::platform
