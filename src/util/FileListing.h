#pragma once
// The files of a folder whose names match a pattern: letters without regard
// to case, the answer sorted by name.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orv::util {

// "*" any run of characters, "?" one character; letters without regard to case.
bool matchesPattern(std::string_view pattern, std::string_view name);

// The regular files of the program folder (empty: the working folder) whose
// names match the mask, sorted by name without regard to case. A missing or
// unreadable folder gives none.
std::vector<std::filesystem::path> matchingFiles(const std::string& folder, const std::string& mask);

}  // namespace orv::util
