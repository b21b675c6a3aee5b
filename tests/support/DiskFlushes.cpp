/*
 * Defines fsync and fdatasync in front of the C library's, adds one to a shared atomic and passes
 * the call on.
 */
#include "support/DiskFlushes.h"

#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<long> flushes{0};

template <class Call>
Call next(const char* name) {
  // RTLD_NEXT skips the definition in this program, which would otherwise call itself.
  return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto real = next<int (*)(int)>("fsync");
  ++flushes;
  return real(fd);
}

extern "C" int fdatasync(int fd) {
  static const auto real = next<int (*)(int)>("fdatasync");
  ++flushes;
  return real(fd);
}

namespace orv::test {

long diskFlushes() { return flushes.load(); }

}  // namespace orv::test
