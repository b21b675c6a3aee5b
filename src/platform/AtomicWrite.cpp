#include "platform/AtomicWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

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

constexpr std::string_view kTemporaryMark = ".tmp";

// A new file in folder with a name no one else uses; created with 0666 so the
// umask applies as for any new file.
int createTemporary(const std::filesystem::path& folder, const std::string& base, std::string& name) {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "%.*s%u-%08x", static_cast<int>(kTemporaryMark.size()),
                  kTemporaryMark.data(), static_cast<unsigned>(getpid()), rd() ^ counter++);
    name = (folder / ("." + base + suffix)).string();
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

template <typename Is>
bool allOf(std::string_view text, Is is) {
  for (const char c : text)
    if (!is(static_cast<unsigned char>(c))) return false;
  return !text.empty();
}

}  // namespace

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

std::error_code writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string tmpl;
  int fd = createTemporary(folder, target.filename().string(), tmpl);
  if (fd < 0) return lastError();

  std::error_code ec;
  struct stat st {};
  if (stat(target.c_str(), &st) == 0 && fchmod(fd, st.st_mode & 07777) != 0) ec = lastError();
  if (!ec && (!writeAll(fd, bytes) || fsync(fd) != 0)) ec = lastError();
  if (close(fd) != 0 && !ec) ec = lastError();
  if (!ec && rename(tmpl.c_str(), target.c_str()) != 0) ec = lastError();
  if (ec) {
    unlink(tmpl.c_str());
    return ec;
  }
  // Make the rename itself durable.
  int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return {};
}

}  // namespace orv::platform
