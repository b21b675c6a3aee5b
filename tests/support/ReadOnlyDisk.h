#pragma once
// A folder on a disk mounted read-only, for this process: a program linking
// this file sees every open (open, fopen and their 64-bit forms) that would
// create or write a file there, and mkdir() there, fail with "read-only file
// system", as the kernel answers.
// Reading is as ever.
#include <filesystem>

namespace orv::test {

class ReadOnlyDisk {
 public:
  explicit ReadOnlyDisk(const std::filesystem::path& folder);
  ~ReadOnlyDisk();
  ReadOnlyDisk(const ReadOnlyDisk&) = delete;
  ReadOnlyDisk& operator=(const ReadOnlyDisk&) = delete;
};

}  // namespace orv::test
