#include "transfer/SendFileHold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <random>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "config/LanguageText.h"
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
  const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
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

bool samePathAndFile(const fs::path& path, int fd) {
  struct stat a {};
  struct stat b {};
  return ::stat(path.c_str(), &a) == 0 && ::fstat(fd, &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// A lock file made where there is none is one every user of the outbox may
// write: made under a name of its own and linked into place, so nobody
// meets it before it is open to all (the umask would leave it to its maker).
void makeOpenToAll(const fs::path& lockFile) {
  struct stat st {};
  if (::lstat(lockFile.c_str(), &st) == 0 || errno != ENOENT) return;
  std::random_device seed;
  const fs::path fresh =
      lockFile.string() + "." + std::to_string(::getpid()) + "-" + std::to_string(seed()) + ".new";
  const int fd = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return;  // the lock's own open says why
  ::fchmod(fd, 0666);
  ::close(fd);
  ::link(fresh.c_str(), lockFile.c_str());  // one made meanwhile stays; no link: the lock makes it
  ::unlink(fresh.c_str());
}

enum class Look { Held, Busy, Gone, Refused };

// A lock file only its owner may write (another user's older program made
// it so): held, it is waited for; left by a run that ended, it is removed.
// Takers go one at a time (flock, which a descriptor open for reading can
// take), and only the file that was looked at is removed.
Look takeOver(const fs::path& lockFile) {
  const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Look::Gone : Look::Refused;
  Look look = Look::Refused;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    look = errno == EWOULDBLOCK ? Look::Busy : Look::Refused;
  else if (!samePathAndFile(lockFile, fd))
    look = Look::Gone;
  else if (platform::FileLock::heldElsewhere(fd, platform::LockMode::Exclusive, {}))
    look = Look::Busy;
  else if (::unlink(lockFile.c_str()) == 0)
    look = Look::Gone;
  ::close(fd);
  return look;
}

}  // namespace

// One look without a wait: held, or busy, or failed with the error.
void SendFileHold::lookOnce() {
  busy_ = false;
  for (int round = 0; round < 4; ++round) {
    makeOpenToAll(lockFile_);
    lock_ = platform::FileLock::tryLock(lockFile_, platform::LockMode::Exclusive);
    if (lock_.locked()) {
      const int fd = lock_.descriptor();
      ::fchmod(fd, 0666);  // where the umask shut others out; a user not its owner cannot and need not
      const std::string me = thisRun();
      if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, me.data(), me.size(), 0) < 0) {
        // Unnamed, it is held all the same.
      }
      return;
    }
    if (lock_.status() == platform::LockStatus::Busy) {
      busy_ = true;
      return;
    }
    const int e = lock_.error();
    if (e != EACCES && e != EPERM) break;
    const Look look = takeOver(lockFile_);
    if (look == Look::Busy) {
      busy_ = true;
      return;
    }
    if (look != Look::Gone) break;
  }
  error_ = lock_.error();
}

SendFileHold SendFileHold::take(const fs::path& file, std::chrono::milliseconds wait,
                                const std::string& shownAs) {
  SendFileHold h;
  h.lockFile_ = file.parent_path() / ("." + file.filename().string() + ".lock");
  h.lookOnce();
  if (h.busy_ && wait.count() > 0) {
    const auto until = std::chrono::steady_clock::now() + wait;
    const std::string who = holderOf(h.lockFile_);
    const std::string seconds = std::to_string((wait.count() + 999) / 1000);
    const std::string title =
        who.empty() ? config::text(12423, {shownAs, seconds}) : config::text(12424, {shownAs, who, seconds});
    platform::waitResponsively(title, [&](const std::function<bool()>& cancelled) {
      while (h.busy_ && !cancelled() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(kLookAgain);
        h.lookOnce();
      }
      return h.held();
    });
  }
  if (h.busy_) h.holder_ = holderOf(h.lockFile_);
  return h;
}

SendFileHold& SendFileHold::operator=(SendFileHold&& other) noexcept {
  if (this != &other) {
    release();
    lockFile_ = std::move(other.lockFile_);
    lock_ = std::move(other.lock_);
    holder_ = std::move(other.holder_);
    busy_ = other.busy_;
    error_ = other.error_;
  }
  return *this;
}

SendFileHold::~SendFileHold() { release(); }

void SendFileHold::release() {
  // Removed while still held: a run waiting on it then finds it gone and
  // locks the one it makes anew.
  if (lock_.locked()) {
    std::error_code ec;
    fs::remove(lockFile_, ec);
  }
  lock_.unlock();
}

}  // namespace orv::transfer
