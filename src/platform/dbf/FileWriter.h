#pragma once
// Every write to a table, memo or index file goes through pwriteAll, so
// that tests can make writes fail the ways a killed process or a full disk
// does, at a chosen write.
#include <sys/types.h>

#include <cstddef>

namespace orv::platform::dbf {

enum class WriteFault {
  Stop,        // nothing more reaches the file, yet writes report success: a killed process
  ShortWrite,  // the write puts the first half of its bytes and fails; later writes fail as DiskFull
  DiskFull,    // writes put nothing and fail with ENOSPC
};

// For tests: the next `writesBefore` writes go through, then every write
// meets the fault. One plan may be given to several files (a table, its memo
// and its indexes), so that the count runs across them as one process's
// writes would.
class WriteFaults {
 public:
  WriteFaults(long writesBefore, WriteFault fault) : left_(writesBefore), fault_(fault) {}
  // One write of `length` bytes is due: how many of them reach the file
  // and whether it reports success.
  struct Outcome {
    size_t put;
    bool ok;
  };
  Outcome next(size_t length);

 private:
  long left_;
  WriteFault fault_;
};

// Full write at an offset, riding out short transfers and EINTR; with a
// plan, fails as it says (errno ENOSPC).
bool pwriteAll(int fd, const char* buffer, size_t length, off_t at, WriteFaults* faults = nullptr);
// Cuts the file to a length; counts as one write of the plan.
bool truncateFile(int fd, off_t length, WriteFaults* faults = nullptr);

}  // namespace orv::platform::dbf
