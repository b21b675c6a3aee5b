#pragma once
// A folder on a disk with only a few bytes left, for this process's writes:
// a program linking this file sees its write() and writev() calls on files
// in the folder take what is left and then fail with "no space left on
// device", as the kernel answers on a full disk (the write that crosses the
// end puts what fits; the next one puts nothing). A file cut back by
// truncate() or ftruncate() gives its bytes back. Other files are written as ever.
// With stopAtFirstRefusal the first write the disk cuts short stops this
// process (SIGSTOP) once the bytes that fit are written, before the writer
// learns of it, so a test can let
// another process act at that very moment and then continue it (SIGCONT).
#include <cstddef>
#include <filesystem>

namespace orv::test {

class FullDisk {
 public:
  FullDisk(const std::filesystem::path& folder, std::size_t bytesLeft, bool stopAtFirstRefusal = false);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
};

}  // namespace orv::test
