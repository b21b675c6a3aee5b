#include "config/IniFileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/AtomicWrite.h"
#include "platform/FileLock.h"

namespace fs = std::filesystem;

namespace orv::config {
namespace {

bool readAll(int fd, std::string& out) {
  out.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buf, static_cast<size_t>(n));
  }
}

// The one byte in which after differs from before, when they are alike
// in length and in every other byte.
std::optional<size_t> singleChangedByte(const std::string& before, const std::string& after) {
  if (before.size() != after.size()) return std::nullopt;
  std::optional<size_t> at;
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    if (at) return std::nullopt;
    at = i;
  }
  return at;
}

bool writeByteInPlace(int fd, size_t at, char byte) {
  ssize_t n;
  do {
    n = ::pwrite(fd, &byte, 1, static_cast<off_t>(at));
  } while (n < 0 && errno == EINTR);
  return n == 1 && ::fdatasync(fd) == 0;
}

}  // namespace

std::optional<std::string> readFileBytes(const fs::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  std::string bytes;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && readAll(fd, bytes);
  ::close(fd);
  if (!ok) return std::nullopt;
  return bytes;
}

bool editFileLocked(const fs::path& given, const std::function<EditResult(std::string&)>& edit,
                    WriteWay way) {
  // Replace the target of a link, not the link.
  fs::path file = given;
  struct stat st;
  const bool existed = ::lstat(given.c_str(), &st) == 0;
  if (existed && S_ISLNK(st.st_mode)) {
    std::error_code ec;
    file = fs::weakly_canonical(given, ec);
    if (ec) return false;
  }

  platform::FileLock lock =
      platform::FileLock::lock(file, platform::LockMode::Exclusive, platform::FileLock::kWaitForever);
  if (!lock) return false;
  std::string bytes;
  if (::fstat(lock.descriptor(), &st) != 0 || !S_ISREG(st.st_mode) || !readAll(lock.descriptor(), bytes))
    return false;

  const std::string before = way == WriteWay::ByteInPlace ? bytes : std::string();
  EditResult r = edit(bytes);
  bool written = false;
  if (r == EditResult::Changed) {
    const std::optional<size_t> at =
        way == WriteWay::ByteInPlace ? singleChangedByte(before, bytes) : std::nullopt;
    written = at ? writeByteInPlace(lock.descriptor(), *at, bytes[*at])
                 : !platform::writeFileAtomically(file, bytes);
  }
  // Locking creates a missing file; take it away again when nothing was
  // written into it.
  if (!existed && !written && ::fstat(lock.descriptor(), &st) == 0 && st.st_size == 0) ::unlink(file.c_str());
  return r == EditResult::Unchanged || written;
}

}  // namespace orv::config
