#pragma once
// Packing of old log files into a zip archive for the log housekeeping.
#include <filesystem>
#include <string>
#include <vector>

namespace orv::config {

// Adds the files (host paths) to the archive under their bare names,
// replacing entries of the same name (letter case not counting). The archive
// is built in a temporary file beside it and renamed over it only when every
// new entry reads back with its file's size, so an existing archive is never
// left half-written. Returns the files that are now safely in the archive
// and unchanged since they were packed (only these may be deleted); on
// failure an empty list and the reason in error.
std::vector<std::filesystem::path> packLogFiles(const std::filesystem::path& archive,
                                                const std::vector<std::filesystem::path>& files,
                                                std::string& error);

}  // namespace orv::config
