#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <thread>

namespace orv::platform {
namespace {

using Clock = std::chrono::steady_clock;

// How long a try waits for another taker's turn in the folder of an own
// lock file: a turn lasts microseconds, one longer is a stopped run's.
constexpr std::chrono::milliseconds kTryTurn{200};

struct flock makeLock(short type, LockRange range) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = range.start;
  fl.l_len = range.length;
  fl.l_pid = 0;  // must be 0 for OFD locks
  return fl;
}

// One attempt (or a blocking wait without limit). Returns 0, or the errno.
int place(int fd, LockMode mode, LockRange range, bool block) {
  struct flock fl = makeLock(mode == LockMode::Shared ? F_RDLCK : F_WRLCK, range);
  for (;;) {
    if (fcntl(fd, block ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

bool isBusy(int err) { return err == EAGAIN || err == EACCES; }

// Waits for the lock until the deadline, polling with a growing pause (no
// kernel call waits for a lock with a time limit).
int placeUntil(int fd, LockMode mode, LockRange range, std::chrono::milliseconds timeout,
               Clock::time_point deadline) {
  if (timeout == FileLock::kWaitForever) return place(fd, mode, range, true);
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    int err = place(fd, mode, range, false);
    if (!isBusy(err)) return err;
    auto now = Clock::now();
    if (now >= deadline) return err;
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(25));
  }
}

// The lock placed through a descriptor a path's lock opened: 0, or the
// errno, and then the descriptor is closed.
int placeOrClose(int fd, LockMode mode, LockRange range, bool wait, std::chrono::milliseconds timeout,
                 Clock::time_point deadline) {
  const int err = wait ? placeUntil(fd, mode, range, timeout, deadline) : place(fd, mode, range, false);
  if (err != 0) close(fd);
  return err;
}

bool samePathAndFile(const std::filesystem::path& file, int fd) {
  struct stat a {
  }, b{};
  if (fstat(fd, &a) != 0 || stat(file.c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string besideName(const std::filesystem::path& file, const char* kind) {
  std::random_device seed;
  return file.string() + "." + std::to_string(getpid()) + "-" + std::to_string(seed()) + kind;
}

// A lock file made where there is none is one every user of the folder may
// open: made under a name of its own and moved into place without
// replacing one made meanwhile, so nobody meets it before it is open to all
// (the umask would leave it to its maker) nor sees it with two names. The
// errno of a failed making, 0 when there is a name now.
int makeOpenToAll(const std::filesystem::path& file) {
  struct stat st {};
  if (lstat(file.c_str(), &st) == 0) return 0;
  if (errno != ENOENT) return errno;
  const std::string fresh = besideName(file, ".new");
  const int fd = open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  fchmod(fd, 0666);
  close(fd);
  bool placed = renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0;
  // A file system without it: a second name for a moment.
  if (!placed && (errno == EINVAL || errno == ENOSYS)) placed = link(fresh.c_str(), file.c_str()) == 0;
  const bool there = placed || errno == EEXIST;
  unlink(fresh.c_str());
  if (there) return 0;
  // Nor that (a share without links): made at its name, open to all at once.
  const int made = open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (made < 0) return errno == EEXIST ? 0 : errno;
  fchmod(made, 0666);
  close(made);
  return 0;
}

// What stood at a name, held open (O_PATH: no right to read it is needed)
// so that its inode cannot pass to a file made later: an inode number alone
// names nothing once its file is gone.
class Pinned {
 public:
  explicit Pinned(const std::filesystem::path& file)
      : fd_(open(file.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC)) {
    if (fd_ >= 0 && fstat(fd_, &st_) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~Pinned() {
    if (fd_ >= 0) close(fd_);
  }
  Pinned(const Pinned&) = delete;
  Pinned& operator=(const Pinned&) = delete;
  bool there() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const struct stat& seen() const { return st_; }

 private:
  int fd_ = -1;
  struct stat st_ {};
};

bool sameInode(const std::filesystem::path& at, int pinnedFd) {
  struct stat a {
  }, b{};
  return fstat(pinnedFd, &a) == 0 && lstat(at.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// Removes what stands at the name if it is still the thing pinned (a
// descriptor of it, held by the caller) and mayGo() still says so once it
// is off the name: a lock file another took meanwhile stays its holder's.
// It is swapped with a lock file of ours, held, so the name is never empty
// for another taker to make a file at while it is looked at; where the
// folder cannot swap (a share), it is moved aside and put back. The errno
// of a refused removal, else 0.
int removeIfSame(const std::filesystem::path& file, int pinnedFd, const std::function<bool()>& mayGo) {
  const std::string aside = besideName(file, ".old");
  const int ours = open(aside.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (ours >= 0) {
    fchmod(ours, 0666);
    if (place(ours, LockMode::Exclusive, {}, false) == 0 &&
        renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) == 0) {
      if (!sameInode(aside, pinnedFd) || !mayGo()) {
        if (renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) != 0)
          rename(aside.c_str(), file.c_str());
      }
      unlink(aside.c_str());
      close(ours);
      return 0;
    }
    const int err = errno;
    unlink(aside.c_str());
    close(ours);
    if (err == ENOENT) return 0;
    if (err != EINVAL && err != ENOSYS && err != EOPNOTSUPP) return err;
  }
  if (rename(file.c_str(), aside.c_str()) != 0) return errno == ENOENT ? 0 : errno;
  if (sameInode(aside, pinnedFd) && mayGo()) {
    unlink(aside.c_str());
    return 0;
  }
  if (renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) != 0 &&
      (errno == EINVAL || errno == ENOSYS))
    rename(aside.c_str(), file.c_str());
  return 0;
}

bool always() { return true; }

bool samePlainFile(const std::filesystem::path& file, int fd) {
  struct stat a {
  }, b{};
  return fstat(fd, &a) == 0 && lstat(file.c_str(), &b) == 0 && S_ISREG(a.st_mode) && a.st_nlink == 1 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

enum class Look { Held, Busy, Gone, Refused };

// A plain lock file this user may not open for locking (another user made
// it for its owner alone, with an older program or under a strict umask):
// held, it is waited for; left by a run that ended, it is removed. Called
// in the folder's turn where it has one. One this user may not even read
// is removed only where nobody but its owner may open it: a run holding
// it has made it open to all before counting it held, so such a file is
// no live run's. What others may open but this user may not is left and
// named.
Look takeOver(const std::filesystem::path& file, int& error) {
  const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat seen {};
  if (fd < 0) {
    if (errno == ENOENT) return Look::Gone;
    if (errno != EACCES && errno != EPERM) {
      error = errno;
      return Look::Refused;
    }
    const Pinned at(file);
    if (!at.there()) return Look::Gone;
    if (!S_ISREG(at.seen().st_mode) || (at.seen().st_mode & 077) != 0) return Look::Refused;
    // Looked at again once off the name: a taker who locked it meanwhile
    // has opened it to all before counting it held.
    error = removeIfSame(file, at.fd(), [&] {
      struct stat now {};
      return fstat(at.fd(), &now) == 0 && (now.st_mode & 077) == 0;
    });
    return error == 0 ? Look::Gone : Look::Refused;
  }
  Look look = Look::Refused;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    look = errno == EWOULDBLOCK ? Look::Busy : Look::Refused;
    error = errno;
  } else if (!samePathAndFile(file, fd) || fstat(fd, &seen) != 0) {
    look = Look::Gone;
  } else if (FileLock::heldElsewhere(fd, LockMode::Exclusive, {})) {
    look = Look::Busy;
  } else {
    error = removeIfSame(file, fd, [&] {
      struct stat now {};
      return fstat(fd, &now) == 0 && now.st_mode == seen.st_mode &&
             !FileLock::heldElsewhere(fd, LockMode::Exclusive, {});
    });
    look = error == 0 ? Look::Gone : Look::Refused;
  }
  close(fd);
  return look;
}

// The turn of one taker among the program's own lock files of a folder (a
// flock on the folder, which every user who may list it can take): a lock
// file is made, locked and checked, or looked at and removed, by one taker
// at a time, so nobody removes a file another takes meanwhile, nor takes
// one another is removing. The lock itself is held past the turn. A folder
// that cannot be opened for it (not listable, or a share without flock on
// folders) gives no turn: there removeIfSame alone keeps one holder.
class FolderTurn {
 public:
  // Each turn is short; one that does not end by until (a stopped run) is
  // waited out.
  FolderTurn(const std::filesystem::path& file, Clock::time_point until) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    auto pause = std::chrono::microseconds(50);
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || Clock::now() >= until) {
        waited_ = errno == EWOULDBLOCK;
        close(fd_);
        fd_ = -1;
        return;
      }
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::microseconds(5000));
    }
  }
  ~FolderTurn() {
    if (fd_ >= 0) close(fd_);
  }
  FolderTurn(const FolderTurn&) = delete;
  FolderTurn& operator=(const FolderTurn&) = delete;
  // Another taker's turn did not end.
  bool waitedOut() const { return waited_; }

 private:
  int fd_ = -1;
  bool waited_ = false;
};

}  // namespace

FileLock::~FileLock() { unlock(); }

FileLock::FileLock(FileLock&& o) noexcept
    : fd_(o.fd_),
      ownsFd_(o.ownsFd_),
      wholeFile_(o.wholeFile_),
      range_(o.range_),
      status_(o.status_),
      error_(o.error_),
      turnHeld_(o.turnHeld_),
      found_(o.found_) {
  o.fd_ = -1;
  o.ownsFd_ = false;
  o.status_ = LockStatus::Unlocked;
}

FileLock& FileLock::operator=(FileLock&& o) noexcept {
  if (this != &o) {
    unlock();
    fd_ = o.fd_;
    ownsFd_ = o.ownsFd_;
    wholeFile_ = o.wholeFile_;
    range_ = o.range_;
    status_ = o.status_;
    error_ = o.error_;
    turnHeld_ = o.turnHeld_;
    found_ = o.found_;
    o.fd_ = -1;
    o.ownsFd_ = false;
    o.status_ = LockStatus::Unlocked;
  }
  return *this;
}

void FileLock::unlock() {
  if (status_ == LockStatus::Locked && fd_ >= 0) {
    if (wholeFile_) {
      ::flock(fd_, LOCK_UN);
    } else {
      struct flock fl = makeLock(F_UNLCK, range_);
      fcntl(fd_, F_OFD_SETLK, &fl);
    }
  }
  if (ownsFd_ && fd_ >= 0) close(fd_);
  fd_ = -1;
  ownsFd_ = false;
  if (status_ == LockStatus::Locked) status_ = LockStatus::Unlocked;
}

void FileLock::forget() {
  if (ownsFd_ && fd_ >= 0) close(fd_);
  fd_ = -1;
  ownsFd_ = false;
  if (status_ == LockStatus::Locked) status_ = LockStatus::Unlocked;
}

std::vector<FileLock> FileLock::split() && {
  std::vector<FileLock> out;
  if (!locked() || wholeFile_ || ownsFd_ || range_.length <= 1) {
    out.push_back(std::move(*this));
    return out;
  }
  out.reserve(static_cast<size_t>(range_.length));
  for (off_t i = 0; i < range_.length; ++i) {
    FileLock part;
    part.fd_ = fd_;
    part.range_ = {range_.start + i, 1};
    part.status_ = LockStatus::Locked;
    out.push_back(std::move(part));
  }
  fd_ = -1;
  status_ = LockStatus::Unlocked;
  return out;
}

void FileLock::unlockAll(std::vector<FileLock>& locks) {
  std::vector<FileLock*> ranged;
  for (FileLock& l : locks) {
    if (l.locked() && !l.wholeFile_ && !l.ownsFd_ && l.range_.length > 0)
      ranged.push_back(&l);
    else
      l.unlock();
  }
  std::sort(ranged.begin(), ranged.end(), [](const FileLock* a, const FileLock* b) {
    return a->fd_ != b->fd_ ? a->fd_ < b->fd_ : a->range_.start < b->range_.start;
  });
  for (size_t i = 0; i < ranged.size();) {
    // A run: each lock begins where the one before it ends.
    size_t j = i + 1;
    off_t end = ranged[i]->range_.start + ranged[i]->range_.length;
    while (j < ranged.size() && ranged[j]->fd_ == ranged[i]->fd_ && ranged[j]->range_.start == end) {
      end += ranged[j]->range_.length;
      ++j;
    }
    struct flock fl = makeLock(F_UNLCK, {ranged[i]->range_.start, end - ranged[i]->range_.start});
    fcntl(ranged[i]->fd_, F_OFD_SETLK, &fl);
    for (size_t k = i; k < j; ++k) {
      ranged[k]->fd_ = -1;
      ranged[k]->status_ = LockStatus::Unlocked;
    }
    i = j;
  }
}

FileLock FileLock::tryLock(const std::filesystem::path& file, LockMode mode, LockRange range) {
  return onPath(file, mode, std::chrono::milliseconds(0), false, range);
}

FileLock FileLock::lock(const std::filesystem::path& file, LockMode mode, std::chrono::milliseconds timeout,
                        LockRange range) {
  return onPath(file, mode, timeout, true, range);
}

FileLock FileLock::tryLockOwn(const std::filesystem::path& file, LockMode mode, LockRange range) {
  return onOwnPath(file, mode, std::chrono::milliseconds(0), false, range);
}

FileLock FileLock::lockOwn(const std::filesystem::path& file, LockMode mode,
                           std::chrono::milliseconds timeout, LockRange range) {
  return onOwnPath(file, mode, timeout, true, range);
}

FileLock FileLock::tryLockDescriptor(int fd, LockMode mode, LockRange range) {
  return onDescriptor(fd, mode, std::chrono::milliseconds(0), false, range);
}

FileLock FileLock::lockDescriptor(int fd, LockMode mode, std::chrono::milliseconds timeout, LockRange range) {
  return onDescriptor(fd, mode, timeout, true, range);
}

FileLock FileLock::tryLockWholeFile(int fd, LockMode mode) {
  FileLock out;
  out.wholeFile_ = true;
  int rc;
  do {
    rc = ::flock(fd, (mode == LockMode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    out.fd_ = fd;
    out.status_ = LockStatus::Locked;
  } else {
    out.error_ = errno;
    out.status_ = errno == EWOULDBLOCK ? LockStatus::Busy : LockStatus::Failed;
  }
  return out;
}

bool FileLock::heldElsewhere(int fd, LockMode mode, LockRange range) {
  struct flock fl = makeLock(mode == LockMode::Shared ? F_RDLCK : F_WRLCK, range);
  return fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

FileLock FileLock::onDescriptor(int fd, LockMode mode, std::chrono::milliseconds timeout, bool wait,
                                LockRange range) {
  FileLock out;
  out.range_ = range;
  int err = wait
                ? placeUntil(fd, mode, range, timeout, Clock::now() + std::max(timeout, decltype(timeout)(0)))
                : place(fd, mode, range, false);
  if (err == 0) {
    out.fd_ = fd;
    out.status_ = LockStatus::Locked;
  } else {
    out.error_ = err;
    out.status_ = isBusy(err) ? (wait ? LockStatus::TimedOut : LockStatus::Busy) : LockStatus::Failed;
  }
  return out;
}

FileLock FileLock::onPath(const std::filesystem::path& file, LockMode mode, std::chrono::milliseconds timeout,
                          bool wait, LockRange range) {
  const auto deadline = Clock::now() + std::max(timeout, decltype(timeout)(0));
  FileLock out;
  out.range_ = range;
  for (;;) {
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && mode == LockMode::Shared && (errno == EACCES || errno == EROFS))
      fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      out.error_ = errno;
      out.status_ = LockStatus::Failed;
      return out;
    }
    if (const int err = placeOrClose(fd, mode, range, wait, timeout, deadline); err != 0) {
      out.error_ = err;
      out.status_ = isBusy(err) ? (wait ? LockStatus::TimedOut : LockStatus::Busy) : LockStatus::Failed;
      return out;
    }
    if (samePathAndFile(file, fd)) {
      out.fd_ = fd;
      out.ownsFd_ = true;
      out.status_ = LockStatus::Locked;
      return out;
    }
    // The file was replaced or removed while we waited: lock the new one.
    close(fd);
    if (wait && timeout != kWaitForever && Clock::now() >= deadline) {
      out.error_ = EAGAIN;
      out.status_ = LockStatus::TimedOut;
      return out;
    }
  }
}

FileLock FileLock::onOwnPath(const std::filesystem::path& file, LockMode mode,
                             std::chrono::milliseconds timeout, bool wait, LockRange range) {
  const auto deadline = Clock::now() + std::max(timeout, decltype(timeout)(0));
  FileLock out;
  out.range_ = range;
  const auto fail = [&](int error, NameLook found) {
    out.error_ = error;
    out.found_ = found;
    out.found_.error = error;
    out.status_ = LockStatus::Failed;
    return std::move(out);
  };
  // Held by another: false when the caller is to stop (busy, or the wait
  // ended), else after a pause outside the folder's turn.
  auto pause = std::chrono::milliseconds(1);
  const auto waitedFor = [&](int error, bool turn) {
    if (!wait || (timeout != kWaitForever && Clock::now() >= deadline)) {
      out.error_ = error;
      out.status_ = wait ? LockStatus::TimedOut : LockStatus::Busy;
      out.turnHeld_ = turn;
      return false;
    }
    std::this_thread::sleep_for(
        timeout == kWaitForever ? pause : std::min<Clock::duration>(pause, deadline - Clock::now()));
    pause = std::min(pause * 2, std::chrono::milliseconds(25));
    return true;
  };
  // Each round removes one thing that stood in the way, or meets a lock
  // file another taker made or removed meanwhile.
  for (int round = 0; round < 16; ++round) {
    {
      // A try waits a moment for another taker's turn, a wait at most
      // until its deadline (a wait without one looks again now and then).
      const Clock::time_point turnUntil =
          !wait ? Clock::now() + kTryTurn
                : (timeout == kWaitForever ? Clock::now() + std::chrono::seconds(5)
                                           : std::max(deadline, Clock::now() + kTryTurn));
      const FolderTurn turn(file, turnUntil);
      if (turn.waitedOut()) {
        if (waitedFor(EAGAIN, true)) {
          --round;
          continue;
        }
        return out;
      }
      if (const int made = makeOpenToAll(file); made != 0) return fail(made, lookAtName(file));
      int fd = open(file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0 && mode == LockMode::Shared && (errno == EACCES || errno == EROFS))
        fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      const int opened = errno;
      const NameLook look = lookAtName(file);
      if (fd < 0) {
        if (look.what == AtName::Nothing) {
          if (look.error != 0) return fail(look.error, look);
          continue;
        }
        if (look.what == AtName::Folder) return fail(EISDIR, look);
        if (look.plain() && (opened == EACCES || opened == EPERM)) {
          int error = opened;
          const Look taken = takeOver(file, error);
          if (taken == Look::Gone) continue;
          if (taken != Look::Busy) return fail(error, look);
        } else {
          if (!look.foreign()) return fail(opened, look);
          const Pinned at(file);
          if (!at.there()) continue;
          const auto stillForeign = [&] {
            struct stat now {};
            return fstat(at.fd(), &now) == 0 && (!S_ISREG(now.st_mode) || now.st_nlink > 1);
          };
          if (const int removed = removeIfSame(file, at.fd(), stillForeign); removed != 0)
            return fail(removed, look);
          continue;
        }
      } else {
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
          // A FIFO or a device: nobody's lock, never locked through.
          const int removed = look.foreign() ? removeIfSame(file, fd, always) : 0;
          close(fd);
          if (removed != 0) return fail(removed, look);
          continue;
        }
        // Locked before its names are counted: a second name of a file
        // nobody holds is removed, one a taker holds is waited for.
        if (const int err = place(fd, mode, range, false); err != 0) {
          close(fd);
          if (!isBusy(err)) {
            out.error_ = err;
            out.status_ = LockStatus::Failed;
            return out;
          }
        } else if (samePlainFile(file, fd)) {
          // Open to all before the turn ends, where the umask shut others
          // out (a user not its owner cannot and need not), so a taker
          // who comes later sees it held.
          fchmod(fd, 0666);
          if (samePlainFile(file, fd)) {
            out.fd_ = fd;
            out.ownsFd_ = true;
            out.status_ = LockStatus::Locked;
            return out;
          }
          close(fd);
          continue;
        } else {
          if (fstat(fd, &st) == 0 && st.st_nlink > 1) {
            const auto nobodyElse = [&] { return !heldElsewhere(fd, LockMode::Exclusive, {}); };
            if (const int removed = removeIfSame(file, fd, nobodyElse); removed != 0) {
              close(fd);
              return fail(removed, look);
            }
          }
          close(fd);  // replaced or removed while we waited: lock the new one
          continue;
        }
      }
    }
    // Held by another taker: waited for outside the turn.
    if (!waitedFor(EAGAIN, false)) return out;
    --round;
  }
  return fail(EAGAIN, lookAtName(file));
}

}  // namespace orv::platform
