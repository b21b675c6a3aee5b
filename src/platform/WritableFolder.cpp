#include "platform/WritableFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

#include "platform/Paths.h"
#include "platform/PlainFile.h"

namespace fs = std::filesystem;

namespace orv::platform {

WritableFolder writableFolder(std::string_view programPath) {
  WritableFolder out;
  std::error_code ec;
  const fs::path host = programPath.empty() ? fs::path(".") : hostPath(programPath);
  out.folder = fs::absolute(host, ec).lexically_normal();
  if (!out.folder.empty() && !out.folder.has_filename()) out.folder = out.folder.parent_path();
  if (const int err = makeFolders(host); err != 0) {
    out.code = std::error_code(err, std::generic_category());
    out.error = out.code.message();
    return out;
  }
  // Permissions alone do not tell (a root process, a read-only mount): a
  // file is made and removed again, and the system's answer kept.
  // The probe is made anew under a name nobody can have placed a link at
  // beforehand: the folder may be one other users write too.
  // Tried in the folder as the walk reaches it: one swapped for a link by
  // another user is not the folder the program writes into.
  const int dir = openWalkedFd(host, O_PATH | O_DIRECTORY);
  std::random_device seed;
  std::string probe;
  int fd = -1;
  for (int round = 0; dir >= 0 && round < 8 && fd < 0; ++round) {
    probe = ".write-check-" + std::to_string(::getpid()) + "-" + std::to_string(seed());
    fd = ::openat(dir, probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int why = errno;
    if (dir >= 0) ::close(dir);
    out.code = !fs::is_directory(host, ec) ? std::make_error_code(std::errc::not_a_directory)
                                           : std::error_code(why, std::generic_category());
    out.error = out.code.message();
    return out;
  }
  ::close(fd);
  ::unlinkat(dir, probe.c_str(), 0);
  ::close(dir);
  return out;
}

}  // namespace orv::platform
