#pragma once
// Operating-system file locks between processes and between threads.
//
// These are Linux open-file-description locks (F_OFD_SETLK): a lock belongs
// to the descriptor that took it, so two FileLock objects of one process
// exclude each other like two processes do, and closing some other
// descriptor of the same file does not drop the lock (as it would with
// classic POSIX record locks). They are advisory: they bind only the code
// that asks for them.
//
// A lock on a path re-checks after locking that the path still names the
// locked file: a writer that replaces a file by rename (writeFileAtomically)
// while holding its lock makes waiting lockers retry on the new file, so the
// lock can sit on the settings file itself without a companion lock file.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/PlainFile.h"

namespace orv::platform {

enum class LockMode { Shared, Exclusive };

// Byte range; length 0 means "to the end of the file, however long it
// grows", so the default range is the whole file.
struct LockRange {
  off_t start = 0;
  off_t length = 0;
};

enum class LockStatus {
  Locked,    // held
  Busy,      // another holder has a conflicting lock (try only)
  TimedOut,  // still held by another when the wait ended
  Failed,    // the file could not be opened or locked (see error())
  Unlocked,  // released, or never taken
};

class FileLock {
 public:
  static constexpr std::chrono::milliseconds kWaitForever{-1};

  FileLock() = default;
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Locks a file by path, creating it (empty) when it does not exist. The
  // lock keeps its own descriptor open while held.
  static FileLock tryLock(const std::filesystem::path& file, LockMode mode, LockRange range = {});
  static FileLock lock(const std::filesystem::path& file, LockMode mode, std::chrono::milliseconds timeout,
                       LockRange range = {});

  // The same for a lock file of the program's own in a folder other users
  // may write (a mark of exclusive use, a send file's hold): it is made open
  // to every user, and locked only as a plain file with one name, never
  // through a link nor at a FIFO; its folder is reached without a link
  // another user placed (openWalked). Its holder locks the file itself (a
  // byte-range lock on the whole file; one who may only read it, or takes
  // it shared, a flock of the mode too), so one this user may only read is
  // held too. Anything else at its name (a link, a second name of
  // another file, a FIFO, one that nobody but its owner may open) is
  // swapped with a held stand-in and made anew, never taken from under a
  // holder; where the folder cannot swap names (a share), it is refused. A
  // folder, or what this user may not remove, fails with found() saying
  // what stands there. Always the whole file: range is not used.
  static FileLock tryLockOwn(const std::filesystem::path& file, LockMode mode, LockRange range = {});
  static FileLock lockOwn(const std::filesystem::path& file, LockMode mode, std::chrono::milliseconds timeout,
                          LockRange range = {});

  // Locks through a descriptor the caller owns and keeps open while the lock
  // lives. A shared lock needs a descriptor open for reading, an exclusive
  // one for writing.
  static FileLock tryLockDescriptor(int fd, LockMode mode, LockRange range = {});
  static FileLock lockDescriptor(int fd, LockMode mode, std::chrono::milliseconds timeout,
                                 LockRange range = {});
  // A BSD flock() on the whole file through the caller's descriptor, as
  // other dBase engines take it for their open mode. flock() and the
  // byte-range locks above never conflict with each other on Linux, so a
  // file shared with such programs needs both.
  static FileLock tryLockWholeFile(int fd, LockMode mode);
  // Whether a lock of another descriptor (of any process, this one too)
  // stands in the way of mode on the range; nothing is locked. Any
  // descriptor of the file will do, one open for reading too.
  static bool heldElsewhere(int fd, LockMode mode, LockRange range);

  bool locked() const { return status_ == LockStatus::Locked; }
  explicit operator bool() const { return locked(); }
  LockStatus status() const { return status_; }
  int error() const { return error_; }  // errno of a failure
  int descriptor() const { return fd_; }
  // What stood at a lock file's name when it failed (tryLockOwn, lockOwn).
  const NameLook& found() const { return found_; }
  // Busy or timed out not for a holder of the lock but because another
  // taker's turn in the lock file's folder did not end (a run stopped or
  // hanging while it made or removed a lock file there; tryLockOwn waits
  // 200 ms for it, lockOwn until its timeout).
  bool turnHeld() const { return turnHeld_; }

  // Releases the lock (and the descriptor the lock opened); also done by
  // the destructor.
  void unlock();
  // Lets go without releasing: for a forked child's copy of its parent's
  // lock, which the two share (releasing it would release the parent's).
  void forget();

  // A held byte-range lock of n bytes (through the caller's descriptor) as
  // n one-byte locks, each released on its own; no system call. Anything
  // else comes back whole, as the only element.
  std::vector<FileLock> split() &&;
  // Releases the locks, one system call for each run of adjacent bytes of
  // one descriptor (as if each were released on its own).
  static void unlockAll(std::vector<FileLock>& locks);

 private:
  static FileLock onPath(const std::filesystem::path& file, LockMode mode, std::chrono::milliseconds timeout,
                         bool wait, LockRange range);
  static FileLock onOwnPath(const std::filesystem::path& file, LockMode mode,
                            std::chrono::milliseconds timeout, bool wait, LockRange range);
  static FileLock onDescriptor(int fd, LockMode mode, std::chrono::milliseconds timeout, bool wait,
                               LockRange range);

  int fd_ = -1;
  bool ownsFd_ = false;
  bool wholeFile_ = false;  // flock() rather than a byte range
  LockRange range_;
  LockStatus status_ = LockStatus::Unlocked;
  int error_ = 0;
  bool turnHeld_ = false;
  NameLook found_;
};

}  // namespace orv::platform
