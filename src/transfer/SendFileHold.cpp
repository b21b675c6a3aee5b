#include "transfer/SendFileHold.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "config/LanguageText.h"
#include "platform/PlainFile.h"
#include "platform/StatusWindow.h"
#include "util/WindowsCalls.h"

namespace orv::transfer {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kLookAgain{50};

// This run as a waiting run names it: user, workstation, process.
std::string thisRun() {
  std::string user = util::GETUSERNAME();
  if (user.empty()) user = "uid " + std::to_string(::geteuid());  // a user the system does not name
  return user + "\n" + util::GETCOMPUTERNAME() + "\n" + std::to_string(::getpid()) + "\n";
}

std::string holderOf(const fs::path& lockFile) {
  const platform::PlainOpen opened = platform::openPlainFile(lockFile, O_RDONLY);
  if (!opened.ok()) return {};
  const int fd = opened.fd;
  std::array<char, 512> buf{};
  const ssize_t n = ::read(fd, buf.data(), buf.size());
  ::close(fd);
  if (n <= 0) return {};
  std::istringstream in(std::string(buf.data(), static_cast<std::size_t>(n)));
  std::vector<std::string> parts;
  for (std::string line; parts.size() < 3 && std::getline(in, line);) parts.push_back(line);
  if (parts.size() < 3 || parts[0].empty() || parts[2].empty()) return {};
  return config::text(12422, {parts[0], parts[1], parts[2]});
}

}  // namespace

// One look without a wait: held, or busy, or failed with the error.
void SendFileHold::lookOnce() {
  busy_ = false;
  lock_ = platform::FileLock::tryLockOwn(lockFile_, platform::LockMode::Exclusive);
  if (lock_.locked()) {
    const int fd = lock_.descriptor();
    const std::string me = thisRun();
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, me.data(), me.size(), 0) < 0) {
      // Unnamed, it is held all the same.
    }
    return;
  }
  busy_ = lock_.status() == platform::LockStatus::Busy;
  turnHeld_ = busy_ && lock_.turnHeld();
  error_ = lock_.error();
}

std::string SendFileHold::shownFolder(const std::string& shownAs) {
  const std::size_t cut = shownAs.find_last_of("\\/:");
  return cut == std::string::npos ? std::string(".") : shownAs.substr(0, cut == 0 ? 1 : cut);
}

std::string SendFileHold::busyText(const std::string& shownAs) const {
  if (turnHeld_) return config::text(99281, {shownAs, shownFolder(shownAs)});
  return holder_.empty() ? config::text(12420, {shownAs}) : config::text(12421, {shownAs, holder_});
}

std::string SendFileHold::shownLock(const std::string& shownAs) {
  const std::size_t cut = shownAs.find_last_of("\\/:");
  const std::size_t name = cut == std::string::npos ? 0 : cut + 1;
  return shownAs.substr(0, name) + "." + shownAs.substr(name) + ".lock";
}

SendFileHold SendFileHold::take(const fs::path& file, std::chrono::milliseconds wait,
                                const std::string& shownAs) {
  SendFileHold h;
  h.lockFile_ = file.parent_path() / ("." + file.filename().string() + ".lock");
  // The wait counts from the first look, which a folder held by a stopped
  // run makes last a moment, so the window comes within a quarter second.
  const auto until = std::chrono::steady_clock::now() + wait;
  h.lookOnce();
  if (h.busy_ && wait.count() > 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    const std::string seconds = std::to_string(std::max<long long>(1, (left.count() + 999) / 1000));
    const std::string who = h.turnHeld_ ? std::string() : holderOf(h.lockFile_);
    const std::string title = h.turnHeld_   ? config::text(99280, {shownAs, shownFolder(shownAs), seconds})
                              : who.empty() ? config::text(12423, {shownAs, seconds})
                                            : config::text(12424, {shownAs, who, seconds});
    platform::waitResponsively(title, [&](const std::function<bool()>& cancelled) {
      while (h.busy_ && !cancelled() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(kLookAgain);
        h.lookOnce();
      }
      return h.held();
    });
  }
  if (h.busy_ && !h.turnHeld_) h.holder_ = holderOf(h.lockFile_);
  return h;
}

SendFileHold& SendFileHold::operator=(SendFileHold&& other) noexcept {
  if (this != &other) {
    release();
    lockFile_ = std::move(other.lockFile_);
    lock_ = std::move(other.lock_);
    holder_ = std::move(other.holder_);
    busy_ = other.busy_;
    turnHeld_ = other.turnHeld_;
    error_ = other.error_;
  }
  return *this;
}

SendFileHold::~SendFileHold() { release(); }

void SendFileHold::release() {
  // Removed while still held: a run waiting on it then finds it gone and
  // locks the one it makes anew.
  if (lock_.locked()) platform::removeName(lockFile_);
  lock_.unlock();
}

}  // namespace orv::transfer
