#include "util/SingleInstance.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "util/StartupChecks.h"
#include "util/WindowsCalls.h"

namespace fs = std::filesystem;

namespace orv::util {
namespace {

constexpr char kRequest[] = "RAISE\n";

std::string hashText(std::string_view s) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

fs::path runtimeFolder() {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  if (xdg && *xdg && fs::is_directory(xdg, ec)) return xdg;
  return fs::temp_directory_path(ec);
}

// An abstract socket address: no file to clean up after a crash.
sockaddr_un socketAddress(const std::string& key, socklen_t& len) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string name = "orvessa-" + key;
  addr.sun_path[0] = '\0';
  std::memcpy(addr.sun_path + 1, name.data(), std::min(name.size(), sizeof addr.sun_path - 2));
  len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 +
                               std::min(name.size(), sizeof addr.sun_path - 2));
  return addr;
}

// The running copy's side of a request: the window search of the start-up check.
bool raiseMatchingWindow(const std::string& title) {
  for (long h = GETTOPWINDOW(GETDESKTOPWINDOW()); h != 0; h = GETWINDOW(h, 2))
    if (CHECKWINDOW(GETWINDOWTEXT(h), static_cast<int>(title.size()), title, h)) return true;
  return false;
}

}  // namespace

SingleInstance::SingleInstance(std::string title, const fs::path& dataFolder) : title_(std::move(title)) {
  std::error_code ec;
  fs::path folder = fs::weakly_canonical(dataFolder, ec);
  if (ec) folder = dataFolder;
  key_ = std::to_string(::getuid()) + "-" + hashText(title_ + '\n' + folder.string());
  lockPath_ = runtimeFolder() / ("orvessa-" + key_ + ".lock");
}

SingleInstance::~SingleInstance() {
  stop_ = true;
  if (listener_.joinable()) listener_.join();
  if (listenFd_ >= 0) ::close(listenFd_);
}

bool SingleInstance::claim() {
  lock_ = platform::FileLock::tryLock(lockPath_, platform::LockMode::Exclusive);
  if (!lock_.locked()) return false;
  listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  socklen_t len = 0;
  sockaddr_un addr = socketAddress(key_, len);
  if (listenFd_ >= 0 && ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
      ::listen(listenFd_, 4) == 0) {
    listener_ = std::thread([this] { listen(); });
  } else if (listenFd_ >= 0) {
    // The lock alone still keeps a second copy out; only the raise is lost.
    ::close(listenFd_);
    listenFd_ = -1;
  }
  return true;
}

void SingleInstance::listen() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    char buf[16] = {};
    pollfd r{fd, POLLIN, 0};
    ssize_t n = ::poll(&r, 1, 1000) > 0 ? ::read(fd, buf, sizeof buf - 1) : -1;
    if (n > 0 && std::string_view(buf, static_cast<size_t>(n)) == kRequest) {
      const char* answer = raiseMatchingWindow(title_) ? "1\n" : "0\n";
      (void)!::write(fd, answer, 2);
    }
    ::close(fd);
  }
}

bool SingleInstance::askRunningCopyToRaise() const {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  socklen_t len = 0;
  sockaddr_un addr = socketAddress(key_, len);
  bool raised = false;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
      ::write(fd, kRequest, sizeof kRequest - 1) == static_cast<ssize_t>(sizeof kRequest - 1)) {
    char buf[4] = {};
    pollfd r{fd, POLLIN, 0};
    if (::poll(&r, 1, 3000) > 0 && ::read(fd, buf, sizeof buf) > 0) raised = buf[0] == '1';
  }
  ::close(fd);
  return raised;
}

}  // namespace orv::util
