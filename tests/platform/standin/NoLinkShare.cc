// Loaded before the C library into a test run: a share that can neither
// move a file into place without replacing (renameat2) nor give it a
// second name (link), as a FAT file system or a plain network share.
#include <errno.h>

extern "C" {

int renameat2(int, const char*, int, const char*, unsigned int) {
  errno = EINVAL;
  return -1;
}

int link(const char*, const char*) {
  errno = EPERM;
  return -1;
}

int linkat(int, const char*, int, const char*, int) {
  errno = EPERM;
  return -1;
}
}
