/*
 * Puts a byte budget in front of write and writev for files below one folder. While a FullDisk is
 * alive, take() decides how much of a write fits, the real call gets that much, and stoppedAfter()
 * may stop the process before the result is returned. truncate and ftruncate add the bytes they
 * free to the same budget. The state is global to the process, so one FullDisk can be in force at
 * a time.
 */
#include "support/FullDisk.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

std::atomic<bool> armed{false};
// Guards folder, left and stopOnce; armed is atomic so that calls made with no FullDisk skip the
// lock.
std::mutex guard;
std::string folder;  // absolute, with a trailing "/"
std::size_t left = 0;
bool stopOnce = false;

template <class Call>
Call next(const char* name) {
  return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

bool inFolder(int fd) {
  char link[PATH_MAX];
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(self.c_str(), link, sizeof link - 1);
  if (n <= 0) return false;
  // The trailing "/" in folder keeps "/tmp/ab/x" from matching "/tmp/a/".
  return std::string(link, static_cast<std::size_t>(n)).rfind(folder, 0) == 0;
}

// For callers without the lock; take() already holds it and calls inFolder directly, as locking a
// std::mutex twice would hang.
bool inFolderLocked(int fd) {
  const std::lock_guard<std::mutex> lock(guard);
  return inFolder(fd);
}

// How many of `wanted` bytes the disk takes now; 0 sets ENOSPC. With stop
// set, the process stops once the bytes that fit are written.
std::size_t take(int fd, std::size_t wanted, bool& stop) {
  stop = false;
  if (!armed.load() || wanted == 0) return wanted;
  std::size_t put = 0;
  {
    const std::lock_guard<std::mutex> lock(guard);
    if (!inFolder(fd)) return wanted;
    // With 10 bytes left, a write of 16 puts 10 and leaves 0; the next one puts 0 and gets ENOSPC.
    put = std::min(wanted, left);
    left -= put;
    // The exchange runs only for a write cut short, so writes that fit leave the flag set for the
    // first that does not.
    stop = put < wanted && std::exchange(stopOnce, false);
  }
  if (put == 0) errno = ENOSPC;
  return put;
}

ssize_t stoppedAfter(ssize_t written, bool stop) {
  // The writer must see the errno of its write, not one changed around the stop.
  const int kept = errno;
  if (stop) ::raise(SIGSTOP);
  errno = kept;
  return written;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
  static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  bool stop = false;
  const std::size_t put = take(fd, count, stop);
  if (count > 0 && put == 0) return stoppedAfter(-1, stop);
  return stoppedAfter(real(fd, buffer, put), stop);
}

extern "C" ssize_t writev(int fd, const struct iovec* iov, int count) {
  static const auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
  std::size_t wanted = 0;
  for (int i = 0; i < count; ++i) wanted += iov[i].iov_len;
  bool stop = false;
  std::size_t put = take(fd, wanted, stop);
  if (wanted > 0 && put == 0) return stoppedAfter(-1, stop);
  if (put == wanted) return real(fd, iov, count);
  std::vector<struct iovec> part;
  for (int i = 0; i < count && put > 0; ++i) {
    // With 6 bytes to put, buffers of 4 and 8 become 4 and 2.
    const std::size_t n = std::min(put, iov[i].iov_len);
    part.push_back({iov[i].iov_base, n});
    put -= n;
  }
  return stoppedAfter(real(fd, part.data(), static_cast<int>(part.size())), stop);
}

extern "C" int truncate(const char* path, off_t length) {
  static const auto real = next<int (*)(const char*, off_t)>("truncate");
  if (!armed.load()) return real(path, length);
  // The size and the real location have to be read before the cut; the descriptor gives both, with
  // symbolic links resolved.
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  struct stat before {};
  const bool counted = fd >= 0 && ::fstat(fd, &before) == 0 && inFolderLocked(fd);
  if (fd >= 0) ::close(fd);
  const int rc = real(path, length);
  // Only a successful cut gives bytes back: from 100 to 30 adds 70, while growing a file changes
  // nothing.
  if (rc == 0 && counted && before.st_size > length) {
    const std::lock_guard<std::mutex> lock(guard);
    left += static_cast<std::size_t>(before.st_size - length);
  }
  return rc;
}

extern "C" int ftruncate(int fd, off_t length) {
  static const auto real = next<int (*)(int, off_t)>("ftruncate");
  if (!armed.load()) return real(fd, length);
  struct stat before {};
  const bool counted = ::fstat(fd, &before) == 0 && inFolderLocked(fd);
  const int rc = real(fd, length);
  if (rc == 0 && counted && before.st_size > length) {
    const std::lock_guard<std::mutex> lock(guard);
    left += static_cast<std::size_t>(before.st_size - length);
  }
  return rc;
}

namespace orv::test {

FullDisk::FullDisk(const std::filesystem::path& where, std::size_t bytesLeft, bool stopAtFirstRefusal) {
  const std::lock_guard<std::mutex> lock(guard);
  // /proc shows resolved paths, so the folder is resolved too, or a symbolic link in it would stop
  // the prefix from matching.
  folder = std::filesystem::weakly_canonical(std::filesystem::absolute(where)).string() + "/";
  left = bytesLeft;
  stopOnce = stopAtFirstRefusal;
  armed = true;
}

FullDisk::~FullDisk() {
  const std::lock_guard<std::mutex> lock(guard);
  armed = false;
  stopOnce = false;
}

}  // namespace orv::test
