#include "platform/AtomicWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include "platform/FileLock.h"
#include "platform/FileRights.h"
#include "platform/PlainFile.h"

namespace orv::platform {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool writeAt(int fd, std::string_view bytes, off_t at) {
  while (!bytes.empty()) {
    const ssize_t n = pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
    at += n;
  }
  return true;
}

// Makes a rename in the folder held open (O_PATH) itself durable.
void syncFolder(int folder) {
  const int dirFd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
}

struct Closer {
  int fd;
  ~Closer() {
    if (fd >= 0) close(fd);
  }
};

constexpr std::string_view kTemporaryMark = ".tmp";

// A leftover is removed only this much older than the file just written,
// both times by the file server's clock: the instants a writer holds no lock
// on its temporary file (after creating it, after closing it) are far
// shorter.
constexpr time_t kLeftoverSeconds = 10;

template <typename Is>
bool allOf(std::string_view text, Is is) {
  for (const char c : text)
    if (!is(static_cast<unsigned char>(c))) return false;
  return !text.empty();
}

}  // namespace

namespace {

// A name no one else uses in the folder held open; created with 0666 so the
// umask applies as for any new file. The writer holds a lock on it while it
// writes, so the next writer can tell it from a killed writer's leftover.
int createLockedIn(int folder, const std::string& base, std::string& name, FileLock& held) {
  static std::atomic<unsigned> counter{0};
  // Made once per thread: each draw still asks the system afresh.
  thread_local std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "%.*s%u-%08x", static_cast<int>(kTemporaryMark.size()),
                  kTemporaryMark.data(), static_cast<unsigned>(getpid()), rd() ^ counter++);
    name = "." + base + suffix;
    int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) held = FileLock::tryLockDescriptor(fd, LockMode::Exclusive);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

// Made in the folder as the walk reaches it: a folder of the path another
// user swapped for a link leads nowhere.
int createLockedTemporary(const std::filesystem::path& folder, const std::string& base, std::string& name,
                          FileLock& held) {
  const int dir = openWalkedFd(folder.empty() ? "." : folder, O_PATH | O_DIRECTORY);
  if (dir < 0) return -1;
  const Closer closer{dir};
  std::string made;
  const int fd = createLockedIn(dir, base, made, held);
  if (fd >= 0) name = (folder / made).string();
  return fd;
}

std::optional<std::string> atomicTemporaryOf(std::string_view fileName) {
  // "." + name + ".tmp" + process number + "-" + eight hex digits.
  const std::size_t dash = fileName.rfind('-');
  const std::size_t mark = fileName.rfind(kTemporaryMark);
  if (fileName.size() < 2 || fileName[0] != '.' || dash == std::string_view::npos ||
      mark == std::string_view::npos || mark < 2 || mark > dash)
    return std::nullopt;
  const std::string_view process =
      fileName.substr(mark + kTemporaryMark.size(), dash - mark - kTemporaryMark.size());
  const std::string_view serial = fileName.substr(dash + 1);
  if (!allOf(process, [](unsigned char c) { return std::isdigit(c) != 0; }) || serial.size() != 8 ||
      !allOf(serial, [](unsigned char c) { return std::isxdigit(c) != 0; }))
    return std::nullopt;
  return std::string(fileName.substr(1, mark - 1));
}

void removeLeftovers(const std::filesystem::path& folder,
                     const std::function<bool(std::string_view)>& isLeftover,
                     std::optional<std::time_t> changedBefore) {
  const int listed = openWalkedFd(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
  DIR* dir = listed >= 0 ? fdopendir(listed) : nullptr;
  if (!dir) {
    if (listed >= 0) close(listed);
    return;
  }
  const int dirFd = dirfd(dir);
  while (const dirent* e = readdir(dir)) {
    if (!isLeftover(e->d_name)) continue;
    const int fd = openat(dirFd, e->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st {};
    // No lock to be had: its maker still holds it, or this file system
    // cannot tell.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (!changedBefore || st.st_mtim.tv_sec < *changedBefore))
      if (FileLock::tryLockDescriptor(fd, LockMode::Shared)) unlinkat(dirFd, e->d_name, 0);
    close(fd);
  }
  closedir(dir);
}

void removeLeftoverTemporaries(const std::filesystem::path& fresh, std::string_view base) {
  struct stat now {};
  const int folder = openFolderOf(fresh);
  if (folder < 0) return;
  const bool seen = fstatat(folder, fresh.filename().c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0;
  close(folder);
  if (!seen) return;
  removeLeftovers(
      fresh.parent_path(), [&](std::string_view name) { return atomicTemporaryOf(name) == base; },
      now.st_mtim.tv_sec - kLeftoverSeconds);
}

void removeLeftoverTemporaries(const std::filesystem::path& target) {
  removeLeftoverTemporaries(target, target.filename().string());
}

namespace {

// The temporary file of target with bytes written (and flushed to the disk
// when asked) in the folder held open, locked in held while it is open: its
// descriptor, or -1 with ec set and nothing left behind.
int writtenTemporary(int folder, const std::filesystem::path& target, std::string_view bytes,
                     std::string& name, FileLock& held, std::error_code& ec,
                     DiskFlush flush = DiskFlush::Flushed, NewRights rights = NewRights::Usual) {
  const int fd = createLockedIn(folder, target.filename().string(), name, held);
  if (fd < 0) {
    ec = lastError();
    return -1;
  }
  if (!keepRightsOf(fd, target).mode) ec = lastError();
  if (!ec && rights == NewRights::ToTheFolder) openToTheFolderIn(folder, fd);
  if (!ec && (!writeAll(fd, bytes) || (flush == DiskFlush::Flushed && fsync(fd) != 0))) ec = lastError();
  if (!ec) return fd;
  held.unlock();
  close(fd);
  unlinkat(folder, name.c_str(), 0);
  return -1;
}

// The target's folder as the walk reaches it, so the temporary and the
// rename stay in it whatever another user swaps on the path meanwhile.
int folderOf(const std::filesystem::path& target, std::error_code& ec) {
  const int dir = openFolderOf(target);
  if (dir < 0) ec = lastError();
  return dir;
}

}  // namespace

std::error_code writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                    NewRights rights) {
  std::error_code ec;
  const int folder = folderOf(target, ec);
  if (folder < 0) return ec;
  const Closer closer{folder};
  std::string tmpl;
  FileLock held;
  const int fd = writtenTemporary(folder, target, bytes, tmpl, held, ec, DiskFlush::Flushed, rights);
  if (fd < 0) return ec;
  held.unlock();
  if (close(fd) != 0) ec = lastError();
  if (!ec && renameat(folder, tmpl.c_str(), folder, target.filename().c_str()) != 0) ec = lastError();
  if (ec) {
    unlinkat(folder, tmpl.c_str(), 0);
    return ec;
  }
  syncFolder(folder);
  return {};
}

int writeFileAtomicallyHeld(const std::filesystem::path& target, std::string_view bytes, FileLock& held,
                            std::error_code& error, DiskFlush flush) {
  error.clear();
  const int folder = folderOf(target, error);
  if (folder < 0) return -1;
  const Closer closer{folder};
  std::string tmpl;
  FileLock lock;
  const int fd = writtenTemporary(folder, target, bytes, tmpl, lock, error, flush);
  if (fd < 0) return -1;
  // Renamed while locked: no one sees the file unheld before its writer ends.
  if (!lock)
    error = std::make_error_code(std::errc::no_lock_available);
  else if (renameat(folder, tmpl.c_str(), folder, target.filename().c_str()) != 0)
    error = lastError();
  if (error) {
    unlinkat(folder, tmpl.c_str(), 0);
    lock.unlock();
    close(fd);
    return -1;
  }
  if (flush == DiskFlush::Flushed) syncFolder(folder);
  held = std::move(lock);
  return fd;
}

HeldFile::HeldFile(HeldFile&& other) noexcept
    : fd_(other.fd_),
      lock_(std::move(other.lock_)),
      target_(std::move(other.target_)),
      owner_(other.owner_),
      shown_(other.shown_) {
  other.fd_ = -1;
}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
  if (this != &other) {
    remove();
    fd_ = other.fd_;
    lock_ = std::move(other.lock_);
    target_ = std::move(other.target_);
    owner_ = other.owner_;
    shown_ = other.shown_;
    other.fd_ = -1;
  }
  return *this;
}

void HeldFile::letGo() {
  if (fd_ < 0) return;
  if (owner_ == getpid())
    lock_.unlock();
  else
    lock_.forget();
  close(fd_);
  fd_ = -1;
  shown_ = false;
  target_.clear();
}

void HeldFile::remove() {
  if (fd_ < 0) return;
  // A forked child's copy: the file is its parent's.
  if (owner_ == getpid()) removeName(target_);
  letGo();
}

bool HeldFile::put(const std::filesystem::path& target, std::string_view bytes, std::error_code& error) {
  error.clear();
  // Such bytes would read as none.
  if (bytes.empty() || bytes.front() == kNone) {
    error = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  if (fd_ >= 0 && (owner_ != getpid() || shown_ || target.native() != target_)) remove();
  if (fd_ >= 0) {
    // Still under its name (its folder may have been taken away since):
    // written in place, its first byte last.
    struct stat st {};
    if (fstat(fd_, &st) == 0 && st.st_nlink > 0 && writeAt(fd_, bytes.substr(1), 1) &&
        writeAt(fd_, bytes.substr(0, 1), 0)) {
      shown_ = true;
      return true;
    }
    // Half written or gone: a new file.
    remove();
  }
  fd_ = writeFileAtomicallyHeld(target, bytes, lock_, error, DiskFlush::Unflushed);
  if (fd_ < 0) return false;
  target_ = target.native();
  owner_ = getpid();
  shown_ = true;
  return true;
}

void HeldFile::withdraw() {
  if (!shown()) return;
  if (owner_ != getpid()) return remove();
  if (writeAt(fd_, std::string_view(&kNone, 1), 0))
    shown_ = false;
  else
    remove();
}

}  // namespace orv::platform
