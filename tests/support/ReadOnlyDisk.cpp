/*
 * Puts its own open, fopen and mkdir functions in front of the C library's and answers EROFS for
 * writes below one folder. Each wrapper asks refused() or refusedAt() first and otherwise passes
 * the call to the real function found through next(). A ReadOnlyDisk object sets the folder and
 * the armed flag for its lifetime. Both are shared by the whole process, so two objects must not
 * overlap: the later folder would replace the earlier one, and the first destructor would disarm
 * both.
 */
#include "support/ReadOnlyDisk.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/stat.h>

#include <atomic>
#include <mutex>
#include <string>

namespace {

std::atomic<bool> armed{false};
std::mutex guard;
std::string folder;  // absolute, with a trailing "/"

// RTLD_NEXT finds the definition after this one in the search order; a default lookup could return
// the wrapper itself and recurse without end. Call must match the real signature, since the cast
// checks nothing.
template <class Call>
Call next(const char* name) {
  return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

// The flag is tested first, so no path is resolved while no folder is set.
bool refused(const char* path, bool writes) {
  if (!armed.load() || !writes || !path) return false;
  std::error_code ec;
  // weakly_canonical() follows links and accepts a path whose end does not exist yet, such as a
  // file about to be created.
  const std::string at = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec).string();
  const std::lock_guard<std::mutex> lock(guard);
  // Both sides end in a slash: with the folder "/tmp/ro/", the paths /tmp/ro and /tmp/ro/a are
  // refused, but /tmp/ro2/a is not.
  if ((at + "/").rfind(folder, 0) != 0) return false;
  // Set after the path lookup, whose own system calls may change errno.
  errno = EROFS;
  return true;
}

// A name opened in a folder held open (openat) is judged by the folder's path.
bool refusedAt(int dirfd, const char* path, bool writes) {
  if (!armed.load() || !writes || !path) return false;
  // openat() ignores the descriptor for an absolute path, and AT_FDCWD stands for the working
  // directory, which refused() applies itself.
  if (path[0] == '/' || dirfd == AT_FDCWD) return refused(path, writes);
  std::error_code ec;
  const std::filesystem::path held =
      std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(dirfd), ec);
  // A descriptor that cannot be looked up is left to the real call, which gives its own error.
  if (ec) return false;
  return refused((held / path).c_str(), writes);
}

bool writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

// "r" and "rb" pass as reading; "r+" counts as writing because of the plus.
bool writesMode(const char* mode) {
  return mode && (std::string(mode).find_first_of("wa+") != std::string::npos);
}

}  // namespace

// Every road a file is opened by: the system calls and the C library's
// streams (which the C++ streams use).
#define ORV_READ_ONLY_OPEN(name)                                          \
  extern "C" int name(const char* path, int flags, ...) {                 \
    static const auto real = next<int (*)(const char*, int, ...)>(#name); \
    mode_t mode = 0;                                                      \
    if (flags & (O_CREAT | O_TMPFILE)) {                                  \
      va_list args;                                                       \
      va_start(args, flags);                                              \
      mode = static_cast<mode_t>(va_arg(args, int));                      \
      va_end(args);                                                       \
    }                                                                     \
    if (refused(path, writes(flags))) return -1;                          \
    return real(path, flags, mode);                                       \
  }
ORV_READ_ONLY_OPEN(open)
ORV_READ_ONLY_OPEN(open64)

#define ORV_READ_ONLY_OPENAT(name)                                             \
  extern "C" int name(int dirfd, const char* path, int flags, ...) {           \
    static const auto real = next<int (*)(int, const char*, int, ...)>(#name); \
    mode_t mode = 0;                                                           \
    if (flags & (O_CREAT | O_TMPFILE)) {                                       \
      va_list args;                                                            \
      va_start(args, flags);                                                   \
      mode = static_cast<mode_t>(va_arg(args, int));                           \
      va_end(args);                                                            \
    }                                                                          \
    if (refusedAt(dirfd, path, writes(flags))) return -1;                      \
    return real(dirfd, path, flags, mode);                                     \
  }
ORV_READ_ONLY_OPENAT(openat)
ORV_READ_ONLY_OPENAT(openat64)

#define ORV_READ_ONLY_FOPEN(name)                                              \
  extern "C" FILE* name(const char* path, const char* mode) {                  \
    static const auto real = next<FILE* (*)(const char*, const char*)>(#name); \
    if (refused(path, writesMode(mode))) return nullptr;                       \
    return real(path, mode);                                                   \
  }
ORV_READ_ONLY_FOPEN(fopen)
ORV_READ_ONLY_FOPEN(fopen64)

extern "C" int mkdir(const char* path, mode_t mode) {
  static const auto real = next<int (*)(const char*, mode_t)>("mkdir");
  if (refused(path, true)) return -1;
  return real(path, mode);
}

extern "C" int mkdirat(int dirfd, const char* path, mode_t mode) {
  static const auto real = next<int (*)(int, const char*, mode_t)>("mkdirat");
  if (refusedAt(dirfd, path, true)) return -1;
  return real(dirfd, path, mode);
}

namespace orv::test {

ReadOnlyDisk::ReadOnlyDisk(const std::filesystem::path& where) {
  const std::lock_guard<std::mutex> lock(guard);
  folder = std::filesystem::weakly_canonical(std::filesystem::absolute(where)).string() + "/";
  // Raised after folder is complete and under the lock that refused() takes, so no call compares
  // with a half-written path.
  armed = true;
}

ReadOnlyDisk::~ReadOnlyDisk() {
  const std::lock_guard<std::mutex> lock(guard);
  armed = false;
}

}  // namespace orv::test
