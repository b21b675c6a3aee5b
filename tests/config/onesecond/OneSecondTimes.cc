// This test program runs as a workstation whose clock is three seconds
// ahead of the file server, on a file system that keeps whole seconds: the
// clock and the file times the program asks for are replaced here, for the
// whole process (a real one-second file system would need a mount).
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

namespace {

constexpr time_t kAheadSeconds = 3;

int wholeSeconds(int result, struct stat* st) {
  if (result == 0) {
    st->st_atim.tv_nsec = 0;
    st->st_mtim.tv_nsec = 0;
    st->st_ctim.tv_nsec = 0;
  }
  return result;
}

}  // namespace

extern "C" {

time_t time(time_t* out) noexcept {
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  const time_t t = now.tv_sec + kAheadSeconds;
  if (out) *out = t;
  return t;
}

int stat(const char* __restrict path, struct stat* __restrict st) noexcept {
  return wholeSeconds(fstatat(AT_FDCWD, path, st, 0), st);
}

int lstat(const char* __restrict path, struct stat* __restrict st) noexcept {
  return wholeSeconds(fstatat(AT_FDCWD, path, st, AT_SYMLINK_NOFOLLOW), st);
}

int fstat(int fd, struct stat* st) noexcept { return wholeSeconds(fstatat(fd, "", st, AT_EMPTY_PATH), st); }
}
