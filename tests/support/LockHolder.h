#pragma once
// A lock held by another process, for tests of code that must wait for, or
// give up on, a file someone else has locked.
#include <sys/types.h>

#include <filesystem>

#include "platform/FileLock.h"

namespace orv::test {

class LockHolder {
 public:
  // How the child locks: a byte range (fcntl), or the whole file with a BSD
  // flock() as some other programs do.
  enum class Kind { ByteRange, WholeFile };

  // Returns once the child process holds the lock.
  LockHolder(const std::filesystem::path& file, platform::LockMode mode, platform::LockRange range = {});
  LockHolder(const std::filesystem::path& file, platform::LockMode mode, Kind kind);
  ~LockHolder();
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool holding() const { return pid_ > 0; }
  // Ends the child, which drops the lock; returns when it has gone.
  void release();

 private:
  void start(const std::filesystem::path& file, platform::LockMode mode, platform::LockRange range,
             Kind kind);
  pid_t pid_ = -1;
  int releaseFd_ = -1;
};

// A run stopped (SIGSTOP) inside a folder's turn, the flock on the folder
// that takers of the program's own lock files there take one at a time.
class StoppedTurn {
 public:
  // Returns once the child holds the folder's turn and is stopped.
  explicit StoppedTurn(const std::filesystem::path& folder);
  ~StoppedTurn();
  StoppedTurn(const StoppedTurn&) = delete;
  StoppedTurn& operator=(const StoppedTurn&) = delete;

  bool stopped() const { return pid_ > 0; }
  // Kills the child, which ends the turn; returns when it has gone.
  void end();

 private:
  pid_t pid_ = -1;
};

}  // namespace orv::test
