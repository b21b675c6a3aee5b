#pragma once
// The version of the program installed in a program folder, as the update
// installer and the main program's hand-over both keep it: "INSTALLED.VER"
// holds the highest version either of them installed there (decimal text),
// and lasts; "CURR.VER", which an online update leaves for the installer,
// counts as well. An update is taken only when its signed version is newer.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace orv::util {

constexpr const char* kInstalledVersionFile = "INSTALLED.VER";

// Decimal text (blanks and line ends around it aside) as a number; anything
// else, or nothing, counts as 0.
int64_t versionValue(std::string_view text);

// The installed version of the folder: the larger of "INSTALLED.VER" and
// "CURR.VER"; 0 when neither names one.
int64_t installedVersion(const std::filesystem::path& folder);

// Records version as installed in the folder unless a larger one is
// recorded; false when the file could not be written.
bool recordInstalledVersion(const std::filesystem::path& folder, std::string_view version);

}  // namespace orv::util
