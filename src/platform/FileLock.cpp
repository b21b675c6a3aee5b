#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace orv::platform {
namespace {

using Clock = std::chrono::steady_clock;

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

bool samePathAndFile(const std::filesystem::path& file, int fd) {
  struct stat a {
  }, b{};
  if (fstat(fd, &a) != 0 || stat(file.c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

FileLock::~FileLock() { unlock(); }

FileLock::FileLock(FileLock&& o) noexcept
    : fd_(o.fd_),
      ownsFd_(o.ownsFd_),
      wholeFile_(o.wholeFile_),
      range_(o.range_),
      status_(o.status_),
      error_(o.error_) {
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
    int err = wait ? placeUntil(fd, mode, range, timeout, deadline) : place(fd, mode, range, false);
    if (err != 0) {
      close(fd);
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

}  // namespace orv::platform
