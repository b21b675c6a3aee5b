// Loaded before the C library into a test run: a share that cannot do
// what ORV_TEST_SHARE names. "no-link": neither move a file into place
// without replacing (renameat2) nor give it a second name (link), as a FAT
// file system or a plain network share. "no-exchange": renameat2 swaps no
// two names (RENAME_EXCHANGE), as some shares answer. "no-folder-flock":
// flock on a folder fails, as a network share answers; "no-flock": flock
// fails on every file; "no-ofd": open-file-description locks are refused,
// as an older kernel answers. ORV_TEST_STOP_AT=N stops the process
// (SIGSTOP) before its Nth step of locking, giving rights, linking, renaming
// or removing, for a test to kill it there or let it go on.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

bool refuses(const char* what) {
  const char* share = getenv("ORV_TEST_SHARE");
  return share != nullptr && strcmp(share, what) == 0;
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// One step more; the one asked for stops here.
void step() {
  static long steps = 0;
  const char* at = getenv("ORV_TEST_STOP_AT");
  if (at != nullptr && ++steps == atol(at)) raise(SIGSTOP);
}

int lockCall(const char* name, int fd, int cmd, void* arg) {
  if (cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW || cmd == F_OFD_GETLK) {
    step();
    if (refuses("no-ofd")) {
      errno = EINVAL;
      return -1;
    }
  }
  return next<int (*)(int, int, void*)>(name)(fd, cmd, arg);
}

}  // namespace

extern "C" {

int unlinkat(int dir, const char* path, int flags) {
  step();
  return next<int (*)(int, const char*, int)>("unlinkat")(dir, path, flags);
}

int fchmod(int fd, mode_t mode) {
  step();
  return next<int (*)(int, mode_t)>("fchmod")(fd, mode);
}

int fcntl(int fd, int cmd, ...) {
  va_list args;
  va_start(args, cmd);
  void* arg = va_arg(args, void*);
  va_end(args);
  return lockCall("fcntl", fd, cmd, arg);
}

int fcntl64(int fd, int cmd, ...) {
  va_list args;
  va_start(args, cmd);
  void* arg = va_arg(args, void*);
  va_end(args);
  return lockCall("fcntl64", fd, cmd, arg);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
  step();
  if (!refuses("no-link") && !(refuses("no-exchange") && (flags & RENAME_EXCHANGE) != 0))
    return next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2")(fromDir, from, toDir,
                                                                                        to, flags);
  errno = EINVAL;
  return -1;
}

int link(const char* from, const char* to) {
  if (!refuses("no-link")) return next<int (*)(const char*, const char*)>("link")(from, to);
  errno = EPERM;
  return -1;
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  step();
  if (!refuses("no-link"))
    return next<int (*)(int, const char*, int, const char*, int)>("linkat")(fromDir, from, toDir, to, flags);
  errno = EPERM;
  return -1;
}

int flock(int fd, int operation) {
  step();
  struct stat st {};
  if (refuses("no-flock") || (refuses("no-folder-flock") && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))) {
    errno = ENOLCK;
    return -1;
  }
  return next<int (*)(int, int)>("flock")(fd, operation);
}
}
