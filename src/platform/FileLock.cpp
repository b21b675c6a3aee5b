#include "platform/FileLock.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace orv::platform {
namespace {

using Clock = std::chrono::steady_clock;

// How long a try waits for another taker's turn in the folder of an own
// lock file: a turn lasts microseconds, one longer is a stopped run's.
constexpr std::chrono::milliseconds kTryTurn{200};

struct flock makeLock(short type, LockRange range) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = range.start;
  fl.l_len = range.length;
  fl.l_pid = 0;  // must be 0 for OFD locks
  return fl;
}

// One attempt (or a blocking wait without limit). Returns 0, or the errno.
int place(int fd, LockMode mode, LockRange range, bool block) {
  struct flock fl = makeLock(mode == LockMode::Shared ? F_RDLCK : F_WRLCK, range);
  for (;;) {
    if (fcntl(fd, block ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

bool isBusy(int err) { return err == EAGAIN || err == EACCES; }

// Waits for the lock until the deadline, polling with a growing pause (no
// kernel call waits for a lock with a time limit).
int placeUntil(int fd, LockMode mode, LockRange range, std::chrono::milliseconds timeout,
               Clock::time_point deadline) {
  if (timeout == FileLock::kWaitForever) return place(fd, mode, range, true);
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    int err = place(fd, mode, range, false);
    if (!isBusy(err)) return err;
    auto now = Clock::now();
    if (now >= deadline) return err;
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(25));
  }
}

// The lock placed through a descriptor a path's lock opened: 0, or the
// errno, and then the descriptor is closed.
int placeOrClose(int fd, LockMode mode, LockRange range, bool wait, std::chrono::milliseconds timeout,
                 Clock::time_point deadline) {
  const int err = wait ? placeUntil(fd, mode, range, timeout, deadline) : place(fd, mode, range, false);
  if (err != 0) close(fd);
  return err;
}

// Whether the name still leads to the file held. One look at the name, its
// own link not followed: a folder of the path swapped since for a link
// matches only where it leads to the very file held, which the lock is on.
// Only a link at the name is walked as the open walked it.
bool samePathAndFile(const std::filesystem::path& file, int fd) {
  struct stat held {
  }, named{};
  if (fstat(fd, &held) != 0 || fstatat(AT_FDCWD, file.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
    return false;
  if (S_ISLNK(named.st_mode)) {
    const WalkedOpen now = openWalked(file, O_PATH);
    if (!now.ok()) return false;
    const bool reached = fstat(now.fd, &named) == 0;
    close(now.fd);
    if (!reached) return false;
  }
  return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// An own lock file's folder (reached without a link another user placed)
// and its name in it: every look, making and swap is made in that folder,
// whatever becomes of the path meanwhile.
struct Place {
  int dir = -1;
  std::string name;
  const char* at() const { return name.c_str(); }
};

// A small file of the system's (of /proc) whole; nothing where it cannot
// be opened or read, with errno saying why. Read without streams: a read
// that fails (a process's file as the process is reaped) is an answer.
std::optional<std::string> systemFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buf[1024];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      text.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      const int err = errno;
      close(fd);
      errno = err;
      return std::nullopt;
    }
  }
  close(fd);
  return text;
}

// This boot of this machine, as a helper name notes it: a process number
// tells a live taker only where both match (a share's other workstations
// have processes of the same numbers).
const std::string& bootTag() {
  static const std::string tag = [] {
    const std::string id = systemFile("/proc/sys/kernel/random/boot_id").value_or("");
    std::string hex;
    for (const char c : id.substr(0, id.find('\n')))
      if (std::isxdigit(static_cast<unsigned char>(c)) != 0 && hex.size() < 12) hex += c;
    return hex;
  }();
  return tag;
}

// "NAME.<pid>-<n>@<boot>.old": the taker's process and boot, for the next
// taker to tell a killed one's leftover.
std::string besideName(const std::string& name, const char* kind) {
  std::random_device seed;
  return name + "." + std::to_string(getpid()) + "-" + std::to_string(seed()) +
         (bootTag().empty() ? std::string() : "@" + bootTag()) + kind;
}

// Nor that (a share without links): made at its name, open to all at once.
int madeAtItsName(const Place& p) {
  const int made = openat(p.dir, p.at(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (made < 0) return errno == EEXIST ? 0 : errno;
  fchmod(made, 0666);
  close(made);
  return 0;
}

// A lock file made where there is none is one every user of the folder may
// open: made under a name of its own and moved into place without
// replacing one made meanwhile, so nobody meets it before it is open to all
// (the umask would leave it to its maker) nor sees it with two names. The
// errno of a failed making, 0 when there is a name now.
int makeOpenToAll(const Place& p) {
  struct stat st {};
  if (fstatat(p.dir, p.at(), &st, AT_SYMLINK_NOFOLLOW) == 0) return 0;
  if (errno != ENOENT) return errno;
  // Made without a name and given one once open to all: a maker killed
  // meanwhile leaves nothing behind, in a folder nobody may list too.
  if (const int unnamed = openat(p.dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666); unnamed >= 0) {
    fchmod(unnamed, 0666);
    const std::string self = "/proc/self/fd/" + std::to_string(unnamed);
    const int linked = linkat(AT_FDCWD, self.c_str(), p.dir, p.at(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    close(unnamed);
    if (linked == 0 || linked == EEXIST) return 0;
    if (linked != ENOENT) return madeAtItsName(p);  // a share without links
  }
  const std::string fresh = besideName(p.name, ".new");
  const int fd = openat(p.dir, fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  fchmod(fd, 0666);
  close(fd);
  bool placed = renameat2(p.dir, fresh.c_str(), p.dir, p.at(), RENAME_NOREPLACE) == 0;
  // A file system without it: a second name for a moment.
  if (!placed && (errno == EINVAL || errno == ENOSYS))
    placed = linkat(p.dir, fresh.c_str(), p.dir, p.at(), 0) == 0;
  const bool there = placed || errno == EEXIST;
  unlinkat(p.dir, fresh.c_str(), 0);
  if (there) return 0;
  return madeAtItsName(p);
}

bool samePlainFile(const Place& p, int fd) {
  struct stat a {
  }, b{};
  return fstat(fd, &a) == 0 && fstatat(p.dir, p.at(), &b, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(a.st_mode) &&
         a.st_nlink == 1 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A holder locks the whole file; a lock file of ours swapped onto a name in
// place of what stood there is locked short of this byte while it stands
// in, so a look tells one from the other.
constexpr off_t kHolderByte = off_t{1} << 40;

enum class Held { Free, StandIn, Holder };

// Whether someone holds what stands at a name: a holder, or another
// taker's stand-in. What this user may not open is nobody's: a holder has
// made its lock file open to all before counting it held.
Held heldAt(const Place& p, const char* at) {
  const int fd = openat(p.dir, at, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Held::Free;
  struct stat st {};
  Held held = Held::Free;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    if (FileLock::heldElsewhere(fd, LockMode::Exclusive, {kHolderByte, 1}))
      held = Held::Holder;
    else if (FileLock::heldElsewhere(fd, LockMode::Exclusive, {}))
      held = Held::StandIn;
  }
  close(fd);
  return held;
}

// Where a taker keeps what it took off the name: one name for every taker,
// as only the taker whose turn it is takes anything off, so that a taker
// killed after its swap leaves it where every other looks without listing
// the folder.
std::string asideName(const Place& p) { return p.name + ".aside"; }

// What a taker killed in its turn left aside goes back or goes, by the next
// taker in its turn: a holder's lock file it had taken off the name is
// swapped back in place of the stand-in left there (nobody holds that), and
// what nobody holds is removed. 0, or the errno of what cannot be removed
// (EBUSY: it is held, and so is what stands at the name).
int repairAside(const Place& p) {
  const std::string aside = asideName(p);
  struct stat st {};
  if (fstatat(p.dir, aside.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? 0 : errno;
  if (heldAt(p, aside.c_str()) == Held::Holder && heldAt(p, p.at()) == Held::Free &&
      renameat2(p.dir, aside.c_str(), p.dir, p.at(), RENAME_EXCHANGE) != 0 && errno == ENOENT)
    renameat2(p.dir, aside.c_str(), p.dir, p.at(), RENAME_NOREPLACE);
  if (fstatat(p.dir, aside.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return 0;
  if (heldAt(p, aside.c_str()) != Held::Free) return EBUSY;
  return unlinkat(p.dir, aside.c_str(), 0) == 0 || errno == ENOENT ? 0 : errno;
}

// Whether something stands at the aside name: a take-over under way, or one
// cut short that may have left a holder's lock file there.
bool asideTaken(const Place& p) {
  struct stat st {};
  return fstatat(p.dir, asideName(p).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

// Whether every user who may make a lock file in the folder may list it
// too, and so take its turn: where one may not, no taker takes anything
// off a name (a taker with a turn killed after its swap might be followed
// only by takers without one, who cannot put back what it took). Nor in a
// sticky folder, where another's helper name left by a killed taker could
// not be removed.
bool everyTakerHasATurn(const Place& p) {
  struct stat st {};
  if (fstat(p.dir, &st) != 0 || (st.st_mode & S_ISVTX) != 0) return false;
  const auto listsWhereWrites = [&](mode_t write, mode_t read) {
    return (st.st_mode & write) == 0 || (st.st_mode & read) != 0;
  };
  return listsWhereWrites(S_IWUSR, S_IRUSR) && listsWhereWrites(S_IWGRP, S_IRGRP) &&
         listsWhereWrites(S_IWOTH, S_IROTH);
}

// Errno of a folder that cannot swap two names (a share): nothing is taken
// off a name there, as the name would stand empty for another to make a
// lock file at beside the one taken off.
bool cannotSwap(int err) { return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP; }

// Takes off the name what stands in the way (a link, a FIFO, a second
// name, a lock file nobody may hold): it is swapped with a lock file of
// ours, held as a stand-in, so the name is never empty. What came off is
// removed once nobody holds it. A holder's (a taker locked it before the
// swap) is swapped back at once, so no lock file is taken from under its
// holder; another taker's stand-in (which may keep the place of a
// holder's) is waited for, and swapped back if it is held until `until`.
// 0, or the errno of a refused swap.
int takeOff(const Place& p, Clock::time_point until) {
  const std::string aside = asideName(p);
  const int ours = openat(p.dir, aside.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (ours < 0) return errno;
  fchmod(ours, 0666);
  if (place(ours, LockMode::Exclusive, {0, kHolderByte}, false) != 0 ||
      renameat2(p.dir, aside.c_str(), p.dir, p.at(), RENAME_EXCHANGE) != 0) {
    const int err = errno;
    unlinkat(p.dir, aside.c_str(), 0);
    close(ours);
    return err == ENOENT ? 0 : err;
  }
  auto pause = std::chrono::microseconds(20);
  for (;;) {
    const Held held = heldAt(p, aside.c_str());
    if (held == Held::Free) break;
    if (held == Held::Holder || Clock::now() >= until) {
      // What comes off the name now is ours, or the stand-in of a taker
      // who took ours off and waits for it: nothing it keeps a place for.
      renameat2(p.dir, aside.c_str(), p.dir, p.at(), RENAME_EXCHANGE);
      break;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(2000));
  }
  unlinkat(p.dir, aside.c_str(), 0);
  close(ours);
  return 0;
}

// flock() is refused (a share; one that does it by byte-range locks takes
// no exclusive one through a descriptor open for reading).
bool noFlock(int err) {
  return err == ENOLCK || err == EINVAL || err == EOPNOTSUPP || err == ENOSYS || err == EBADF;
}

// A lock file locked as its holder: a byte-range lock on the whole file (a
// write lock where it is open for writing, else a read lock). A shared
// holder, and one who may only read the file (another user's under the
// usual umask), also take a flock() of the mode first, which sets a reader
// holding it for itself apart from shared holders. 0, the errno of a
// conflict, or ENOLCK where it is open for reading only and flock() is
// refused: exclusive use cannot be had through it.
int holdLock(int fd, LockMode mode, bool readOnly) {
  bool flocked = false;
  if (mode == LockMode::Shared || readOnly) {
    int rc;
    do {
      rc = flock(fd, (mode == LockMode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    flocked = rc == 0;
    if (!flocked) {
      const int err = errno == EWOULDBLOCK ? EAGAIN : errno;
      if (!noFlock(err)) return err;
      if (mode == LockMode::Exclusive) return ENOLCK;
    }
  }
  const bool writeLock = mode == LockMode::Exclusive && !readOnly;
  const int err = place(fd, writeLock ? LockMode::Exclusive : LockMode::Shared, {}, false);
  if (err != 0 && flocked) flock(fd, LOCK_UN);
  return err;
}

// The turn of one taker among the program's own lock files of a folder (a
// flock on the folder, which every user who may list it can take): a lock
// file is made, locked and checked, or taken off, by one taker at a time.
// The lock itself is held past the turn. A folder that cannot be opened
// for it (not listable, or a share without flock on folders) gives no
// turn: there the swap with a stand-in alone keeps one holder.
class FolderTurn {
 public:
  // Each turn is short; one that does not end by until (a stopped run) is
  // waited out.
  FolderTurn(const Place& p, Clock::time_point until) {
    fd_ = openat(p.dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    auto pause = std::chrono::microseconds(50);
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || Clock::now() >= until) {
        waited_ = errno == EWOULDBLOCK;
        close(fd_);
        fd_ = -1;
        return;
      }
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::microseconds(5000));
    }
  }
  ~FolderTurn() {
    if (fd_ >= 0) close(fd_);
  }
  FolderTurn(const FolderTurn&) = delete;
  FolderTurn& operator=(const FolderTurn&) = delete;
  // Another taker's turn did not end.
  bool waitedOut() const { return waited_; }
  // This taker has the folder's turn; a descriptor of the folder open for
  // listing it, else -1.
  int folder() const { return fd_; }

 private:
  int fd_ = -1;
  bool waited_ = false;
};

NameLook lookAt(const Place& p) { return lookAtNameIn(p.dir, p.at()); }

// The taker a helper name notes ("NAME.<pid>-<n>@<boot>.old" or ".new").
struct Maker {
  pid_t pid = 0;  // 0: no such name of this lock file
  std::string boot;
};
Maker makerOf(const std::string& lockName, std::string_view entry) {
  if (entry.size() <= lockName.size() + 1 || entry.compare(0, lockName.size(), lockName) != 0 ||
      entry[lockName.size()] != '.')
    return {};
  std::string_view rest = entry.substr(lockName.size() + 1);
  if (rest.size() < 4 || (rest.substr(rest.size() - 4) != ".old" && rest.substr(rest.size() - 4) != ".new"))
    return {};
  rest.remove_suffix(4);
  Maker out;
  if (const std::size_t at = rest.find('@'); at != std::string_view::npos) {
    out.boot = std::string(rest.substr(at + 1));
    rest = rest.substr(0, at);
  }
  const std::size_t dash = rest.find('-');
  const auto digits = [](std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (dash == std::string_view::npos || dash > 9 || !digits(rest.substr(0, dash)) ||
      !digits(rest.substr(dash + 1)))
    return {};
  out.pid = static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
  return out;
}

// When a process started, in seconds since the epoch; nothing where its
// state cannot be read, and gone where the process is gone (as a killed
// taker being reaped) or dead and awaiting its reaping.
struct Started {
  bool gone = false;
  std::optional<long long> at;
};
Started startedAt(pid_t pid) {
  const std::optional<std::string> stat = systemFile("/proc/" + std::to_string(pid) + "/stat");
  // ESRCH: reaped between the open and the read. Any other failure tells
  // nothing (a /proc that hides others' processes), but the signal does.
  if (!stat) return {errno == ESRCH || (kill(pid, 0) != 0 && errno == ESRCH), std::nullopt};
  const std::size_t close = stat->rfind(')');
  if (close == std::string::npos || close + 2 >= stat->size()) return {};
  // The state is the 3rd field, the start time the 22nd: the 1st and 20th
  // after the name.
  std::vector<std::string_view> fields;
  std::string_view rest = std::string_view(*stat).substr(close + 2);
  while (!rest.empty() && fields.size() < 20) {
    const std::size_t end = std::min(rest.find(' '), rest.size());
    fields.push_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  if (!fields.empty() && (fields[0] == "Z" || fields[0] == "X")) return {true, std::nullopt};
  const std::optional<std::string> system = systemFile("/proc/stat");
  const std::size_t btime = system ? system->find("\nbtime ") : std::string::npos;
  const long ticks = sysconf(_SC_CLK_TCK);
  if (fields.size() < 20 || btime == std::string::npos || ticks <= 0) return {};
  const auto number = [](std::string_view t) -> std::optional<long long> {
    long long v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end == t.data()) return std::nullopt;
    return v;
  };
  const std::optional<long long> boot = number(std::string_view(*system).substr(btime + 7));
  const std::optional<long long> start = number(fields[19]);
  if (!boot || !start) return {};
  return {false, *boot + *start / ticks};
}

// A name of another boot or machine is no live taker's once it is far
// older than any take-over lasts.
constexpr long long kForeignLeftoverSeconds = 600;

// Whether the taker that made a helper name is gone: no such process, or
// the one of that number now started after the name last changed (a
// number used again); of another boot or machine, one long unchanged. One
// that cannot be told is taken as alive.
bool makerGone(const Maker& maker, const struct stat& st) {
  if (maker.boot.empty() || maker.boot != bootTag())
    return static_cast<long long>(std::time(nullptr)) - st.st_ctim.tv_sec > kForeignLeftoverSeconds;
  if (kill(maker.pid, 0) != 0 && errno == ESRCH) return true;
  const Started started = startedAt(maker.pid);
  if (started.gone) return true;
  // The boot time is whole seconds: a second's leeway.
  return started.at && *started.at > static_cast<long long>(st.st_ctim.tv_sec) + 1;
}

// A folder's state at a listing that found no helper name of a taker.
struct Listed {
  dev_t dev = 0;
  ino_t ino = 0;
  struct timespec changed {};
};

// What takers killed in their turn left in the folder (the name a lock
// file was made under, a stand-in's, or what one took off the name) is
// cleared by the next taker in its turn: a helper name whose taker is gone
// and that nobody holds is removed. One still holding a holder's lock file
// taken off the name goes back in place of the stand-in left there, where
// nobody holds that. A live taker's are left, as are all where the folder
// cannot be listed.
void clearLeftovers(const Place& p, int listing) {
  thread_local Listed quiet;
  struct stat folder {};
  if (listing < 0 || fstat(listing, &folder) != 0) return;
  if (quiet.dev == folder.st_dev && quiet.ino == folder.st_ino &&
      quiet.changed.tv_sec == folder.st_mtim.tv_sec && quiet.changed.tv_nsec == folder.st_mtim.tv_nsec)
    return;
  const int again = openat(listing, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = again >= 0 ? fdopendir(again) : nullptr;
  if (dir == nullptr) {
    if (again >= 0) close(again);
    return;
  }
  bool any = false;
  while (const dirent* e = readdir(dir)) {
    const Maker maker = makerOf(p.name, e->d_name);
    if (maker.pid <= 0) continue;
    any = true;
    struct stat st {};
    if (fstatat(p.dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !makerGone(maker, st)) continue;
    const Held held = heldAt(p, e->d_name);
    if (held == Held::Holder && heldAt(p, p.at()) == Held::Free &&
        renameat2(p.dir, e->d_name, p.dir, p.at(), RENAME_EXCHANGE) == 0 &&
        heldAt(p, e->d_name) == Held::Free)
      unlinkat(p.dir, e->d_name, 0);
    else if (held == Held::Free)
      unlinkat(p.dir, e->d_name, 0);
  }
  closedir(dir);
  if (!any) quiet = {folder.st_dev, folder.st_ino, folder.st_mtim};
}

}  // namespace

FileLock::~FileLock() { unlock(); }

FileLock::FileLock(FileLock&& o) noexcept
    : fd_(o.fd_),
      ownsFd_(o.ownsFd_),
      wholeFile_(o.wholeFile_),
      range_(o.range_),
      status_(o.status_),
      error_(o.error_),
      turnHeld_(o.turnHeld_),
      found_(o.found_) {
  o.fd_ = -1;
  o.ownsFd_ = false;
  o.status_ = LockStatus::Unlocked;
}

FileLock& FileLock::operator=(FileLock&& o) noexcept {
  if (this != &o) {
    unlock();
    fd_ = o.fd_;
    ownsFd_ = o.ownsFd_;
    wholeFile_ = o.wholeFile_;
    range_ = o.range_;
    status_ = o.status_;
    error_ = o.error_;
    turnHeld_ = o.turnHeld_;
    found_ = o.found_;
    o.fd_ = -1;
    o.ownsFd_ = false;
    o.status_ = LockStatus::Unlocked;
  }
  return *this;
}

void FileLock::unlock() {
  if (status_ == LockStatus::Locked && fd_ >= 0) {
    if (wholeFile_) {
      ::flock(fd_, LOCK_UN);
    } else {
      struct flock fl = makeLock(F_UNLCK, range_);
      fcntl(fd_, F_OFD_SETLK, &fl);
    }
  }
  if (ownsFd_ && fd_ >= 0) close(fd_);
  fd_ = -1;
  ownsFd_ = false;
  if (status_ == LockStatus::Locked) status_ = LockStatus::Unlocked;
}

void FileLock::forget() {
  if (ownsFd_ && fd_ >= 0) close(fd_);
  fd_ = -1;
  ownsFd_ = false;
  if (status_ == LockStatus::Locked) status_ = LockStatus::Unlocked;
}

std::vector<FileLock> FileLock::split() && {
  std::vector<FileLock> out;
  if (!locked() || wholeFile_ || ownsFd_ || range_.length <= 1) {
    out.push_back(std::move(*this));
    return out;
  }
  out.reserve(static_cast<size_t>(range_.length));
  for (off_t i = 0; i < range_.length; ++i) {
    FileLock part;
    part.fd_ = fd_;
    part.range_ = {range_.start + i, 1};
    part.status_ = LockStatus::Locked;
    out.push_back(std::move(part));
  }
  fd_ = -1;
  status_ = LockStatus::Unlocked;
  return out;
}

void FileLock::unlockAll(std::vector<FileLock>& locks) {
  std::vector<FileLock*> ranged;
  for (FileLock& l : locks) {
    if (l.locked() && !l.wholeFile_ && !l.ownsFd_ && l.range_.length > 0)
      ranged.push_back(&l);
    else
      l.unlock();
  }
  std::sort(ranged.begin(), ranged.end(), [](const FileLock* a, const FileLock* b) {
    return a->fd_ != b->fd_ ? a->fd_ < b->fd_ : a->range_.start < b->range_.start;
  });
  for (size_t i = 0; i < ranged.size();) {
    // A run: each lock begins where the one before it ends.
    size_t j = i + 1;
    off_t end = ranged[i]->range_.start + ranged[i]->range_.length;
    while (j < ranged.size() && ranged[j]->fd_ == ranged[i]->fd_ && ranged[j]->range_.start == end) {
      end += ranged[j]->range_.length;
      ++j;
    }
    struct flock fl = makeLock(F_UNLCK, {ranged[i]->range_.start, end - ranged[i]->range_.start});
    fcntl(ranged[i]->fd_, F_OFD_SETLK, &fl);
    for (size_t k = i; k < j; ++k) {
      ranged[k]->fd_ = -1;
      ranged[k]->status_ = LockStatus::Unlocked;
    }
    i = j;
  }
}

FileLock FileLock::tryLock(const std::filesystem::path& file, LockMode mode, LockRange range) {
  return onPath(file, mode, std::chrono::milliseconds(0), false, range);
}

FileLock FileLock::lock(const std::filesystem::path& file, LockMode mode, std::chrono::milliseconds timeout,
                        LockRange range) {
  return onPath(file, mode, timeout, true, range);
}

FileLock FileLock::tryLockOwn(const std::filesystem::path& file, LockMode mode, LockRange range) {
  return onOwnPath(file, mode, std::chrono::milliseconds(0), false, range);
}

FileLock FileLock::lockOwn(const std::filesystem::path& file, LockMode mode,
                           std::chrono::milliseconds timeout, LockRange range) {
  return onOwnPath(file, mode, timeout, true, range);
}

FileLock FileLock::tryLockDescriptor(int fd, LockMode mode, LockRange range) {
  return onDescriptor(fd, mode, std::chrono::milliseconds(0), false, range);
}

FileLock FileLock::lockDescriptor(int fd, LockMode mode, std::chrono::milliseconds timeout, LockRange range) {
  return onDescriptor(fd, mode, timeout, true, range);
}

FileLock FileLock::tryLockWholeFile(int fd, LockMode mode) {
  FileLock out;
  out.wholeFile_ = true;
  int rc;
  do {
    rc = ::flock(fd, (mode == LockMode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    out.fd_ = fd;
    out.status_ = LockStatus::Locked;
  } else {
    out.error_ = errno;
    out.status_ = errno == EWOULDBLOCK ? LockStatus::Busy : LockStatus::Failed;
  }
  return out;
}

bool FileLock::heldElsewhere(int fd, LockMode mode, LockRange range) {
  struct flock fl = makeLock(mode == LockMode::Shared ? F_RDLCK : F_WRLCK, range);
  return fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

FileLock FileLock::onDescriptor(int fd, LockMode mode, std::chrono::milliseconds timeout, bool wait,
                                LockRange range) {
  FileLock out;
  out.range_ = range;
  int err = wait
                ? placeUntil(fd, mode, range, timeout, Clock::now() + std::max(timeout, decltype(timeout)(0)))
                : place(fd, mode, range, false);
  if (err == 0) {
    out.fd_ = fd;
    out.status_ = LockStatus::Locked;
  } else {
    out.error_ = err;
    out.status_ = isBusy(err) ? (wait ? LockStatus::TimedOut : LockStatus::Busy) : LockStatus::Failed;
  }
  return out;
}

FileLock FileLock::onPath(const std::filesystem::path& file, LockMode mode, std::chrono::milliseconds timeout,
                          bool wait, LockRange range) {
  const auto deadline = Clock::now() + std::max(timeout, decltype(timeout)(0));
  FileLock out;
  out.range_ = range;
  for (;;) {
    WalkedOpen opened = openWalked(file, O_RDWR, 0666);
    // A lock file made here has the rights the folder gives its users
    // before its name shows it, whatever this user's umask.
    if (!opened.ok() && opened.error == ENOENT) {
      const PlainOpen made = makePlainFileForTheFolder(file, O_RDWR);
      opened = made.ok() ? WalkedOpen{made.fd, 0, false} : openWalked(file, O_RDWR | O_CREAT, 0666);
    }
    if (!opened.ok() && mode == LockMode::Shared && (opened.error == EACCES || opened.error == EROFS))
      opened = openWalked(file, O_RDONLY);
    const int fd = opened.fd;
    if (fd < 0) {
      out.error_ = opened.error;
      out.status_ = LockStatus::Failed;
      return out;
    }
    if (const int err = placeOrClose(fd, mode, range, wait, timeout, deadline); err != 0) {
      out.error_ = err;
      out.status_ = isBusy(err) ? (wait ? LockStatus::TimedOut : LockStatus::Busy) : LockStatus::Failed;
      return out;
    }
    if (samePathAndFile(file, fd)) {
      out.fd_ = fd;
      out.ownsFd_ = true;
      out.status_ = LockStatus::Locked;
      return out;
    }
    // The file was replaced or removed while we waited: lock the new one.
    close(fd);
    if (wait && timeout != kWaitForever && Clock::now() >= deadline) {
      out.error_ = EAGAIN;
      out.status_ = LockStatus::TimedOut;
      return out;
    }
  }
}

FileLock FileLock::onOwnPath(const std::filesystem::path& file, LockMode mode,
                             std::chrono::milliseconds timeout, bool wait, LockRange range) {
  const auto deadline = Clock::now() + std::max(timeout, decltype(timeout)(0));
  FileLock out;
  out.range_ = {};
  (void)range;  // an own lock file is always held whole
  const auto refuse = [&](int error, NameLook found) {
    out.error_ = error;
    out.found_ = found;
    out.found_.error = error;
    out.status_ = LockStatus::Failed;
  };
  const auto fail = [&](int error, NameLook found) {
    refuse(error, found);
    return std::move(out);
  };
  const WalkedOpen folder =
      openWalked(file.has_parent_path() ? file.parent_path() : ".", O_PATH | O_DIRECTORY);
  if (!folder.ok()) return fail(folder.error, lookAtName(file));
  Place p;
  p.dir = folder.fd;
  p.name = file.filename().string();
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } const closer{folder.fd};
  // Held by another: false when the caller is to stop (busy, or the wait
  // ended), else after a pause outside the folder's turn.
  auto pause = std::chrono::milliseconds(1);
  const auto waitedFor = [&](int error, bool turn) {
    if (!wait || (timeout != kWaitForever && Clock::now() >= deadline)) {
      out.error_ = error;
      out.status_ = wait ? LockStatus::TimedOut : LockStatus::Busy;
      out.turnHeld_ = turn;
      return false;
    }
    std::this_thread::sleep_for(
        timeout == kWaitForever ? pause : std::min<Clock::duration>(pause, deadline - Clock::now()));
    pause = std::min(pause * 2, std::chrono::milliseconds(25));
    return true;
  };
  // What stands in the way taken off the name; false with the failure set
  // where it may not be (a share that cannot swap names, a sticky folder).
  // Only a taker with the folder's turn takes anything off the name, where
  // every taker has one: a taker killed after its swap is then followed by
  // one that puts back what it took. Elsewhere (a folder some writer may
  // not list, a share without flock on folders) it is refused, never
  // risked.
  bool turnHere = false;
  const auto takenOff = [&](const NameLook& look, int whyNot) {
    if (!turnHere) {
      refuse(whyNot, look);
      return false;
    }
    const int err = takeOff(p, wait ? (timeout == kWaitForever ? Clock::now() + std::chrono::seconds(5)
                                                               : std::max(deadline, Clock::now() + kTryTurn))
                                    : Clock::now() + kTryTurn);
    if (err == 0) return true;
    refuse(cannotSwap(err) ? whyNot : err, look);
    return false;
  };
  // Each round takes one thing that stood in the way off the name, or
  // meets a lock file another taker made or took off meanwhile; after
  // many such rounds (takers coming and going) it is busy, as held.
  for (int round = 0;; ++round) {
    if (round == 16) {
      if (!waitedFor(EAGAIN, false)) return out;
      round = 0;
    }
    {
      // A try waits a moment for another taker's turn, a wait at most
      // until its deadline (a wait without one looks again now and then).
      const Clock::time_point turnUntil =
          !wait ? Clock::now() + kTryTurn
                : (timeout == kWaitForever ? Clock::now() + std::chrono::seconds(5)
                                           : std::max(deadline, Clock::now() + kTryTurn));
      const FolderTurn turn(p, turnUntil);
      if (turn.waitedOut()) {
        if (waitedFor(EAGAIN, true)) {
          --round;
          continue;
        }
        return out;
      }
      turnHere = turn.folder() >= 0 && everyTakerHasATurn(p);
      clearLeftovers(p, turn.folder());
      if (turnHere) {
        if (const int err = repairAside(p); err == EBUSY) {
          if (!waitedFor(EAGAIN, false)) return out;
          --round;
          continue;
        } else if (err != 0) {
          return fail(err, lookAtNameIn(p.dir, asideName(p).c_str()));
        }
      }
      if (const int made = makeOpenToAll(p); made != 0) return fail(made, lookAt(p));
      bool readOnly = false;
      int fd = openat(p.dir, p.at(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        readOnly = true;
        fd = openat(p.dir, p.at(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      }
      const int opened = errno;
      const NameLook look = lookAt(p);
      if (fd < 0) {
        if (look.what == AtName::Nothing) {
          if (look.error != 0) return fail(look.error, look);
          continue;
        }
        if (look.what == AtName::Folder) return fail(EISDIR, look);
        // Removed by its holder as it let go, and made anew by another
        // taker since: looked at again.
        if (opened == ENOENT) continue;
        if (look.plain() && opened != EACCES && opened != EPERM) return fail(opened, look);
        struct stat st {};
        // A plain file this user may not even read is nobody's held lock
        // where only its owner may open it (a holder opens it to all);
        // what others may open but this user may not is left and named.
        if (look.plain() &&
            (fstatat(p.dir, p.at(), &st, AT_SYMLINK_NOFOLLOW) != 0 || (st.st_mode & 077) != 0))
          return fail(opened, look);
        const int whyNot = look.plain()                      ? opened
                           : look.what == AtName::SecondName ? EMLINK
                           : look.what == AtName::Special    ? ENXIO
                                                             : ELOOP;
        if (!takenOff(look, whyNot)) return out;
        continue;
      }
      struct stat st {};
      if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink > 1) {
        // A FIFO, a device or a second name: nobody's lock, never locked
        // through.
        close(fd);
        if (!takenOff(look, look.what == AtName::SecondName ? EMLINK : ENXIO)) return out;
        continue;
      }
      const int err = holdLock(fd, mode, readOnly);
      if (err == ENOLCK) {
        // Readable only, where flock() is refused: a lock file nobody
        // holds is made anew, one a holder has is waited for.
        close(fd);
        if (heldAt(p, p.at()) == Held::Free) {
          if (!takenOff(look, EACCES)) return out;
          continue;
        }
      } else if (err != 0) {
        close(fd);
        if (!isBusy(err)) {
          out.error_ = err;
          out.status_ = LockStatus::Failed;
          return out;
        }
      } else if (asideTaken(p)) {
        // A take-over under way, or one cut short whose taker may have left
        // the holder's lock file aside: waited for, never held beside it.
        close(fd);
      } else if (samePlainFile(p, fd)) {
        // Open to all before it counts as held, where the umask shut
        // others out (a user not its owner cannot and need not), so a
        // taker who comes later sees it held, and checked again after.
        fchmod(fd, 0666);
        if (samePlainFile(p, fd)) {
          out.fd_ = fd;
          out.ownsFd_ = true;
          out.status_ = LockStatus::Locked;
          return out;
        }
        close(fd);
        continue;
      } else {
        close(fd);  // taken off or replaced while we locked: lock the new one
        continue;
      }
    }
    // Held by another taker: waited for outside the turn.
    if (!waitedFor(EAGAIN, false)) return out;
    --round;
  }
}

}  // namespace orv::platform
