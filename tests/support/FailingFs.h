#pragma once
// Places where writing fails on purpose, also for root (the CI runs tests as
// root, so permission bits alone would not stop a write).
#include <filesystem>

#include "support/TempDir.h"

namespace orv::test {

// A path whose folder is a regular file: creating or replacing the file
// fails with "not a directory".
std::filesystem::path unwritablePath(const TempDir& dir, const char* name = "target.ini");

// A device on which every write fails with "no space left on device".
inline const std::filesystem::path kFullDevice = "/dev/full";

}  // namespace orv::test
