#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/AtomicWrite.h"
#include "platform/FileLock.h"
#include "platform/PlainFile.h"
#include "support/LockHolder.h"
#include "support/TempDir.h"

// Steps of a making the tests below cut a maker at: each call of these,
// counted in a child that ends at the step it is told, as a kill there
// would. Off unless a test sets the count; then they do what they always do.
namespace {
std::atomic<int> stepsToCut{0};
constexpr int kCut = 77;
void step() {
  if (stepsToCut.load() > 0 && stepsToCut.fetch_sub(1) == 1) ::_exit(kCut);
}
template <typename F>
F following(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" {
int fchmod(int fd, mode_t mode) {
  step();
  return following<int (*)(int, mode_t)>("fchmod")(fd, mode);
}
int fchown(int fd, uid_t owner, gid_t group) {
  step();
  return following<int (*)(int, uid_t, gid_t)>("fchown")(fd, owner, group);
}
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  step();
  return following<int (*)(int, const char*, int, const char*, int)>("linkat")(fromDir, from, toDir, to,
                                                                               flags);
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
  step();
  return following<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2")(fromDir, from,
                                                                                           toDir, to, flags);
}
}

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using platform::AtName;
using platform::Into;

// The kind of file system a path lies on, as the system names it.
std::string fsType(const fs::path& path) {
  struct statfs st {};
  if (::statfs(path.c_str(), &st) != 0) return "unknown";
  switch (st.f_type) {
    case 0xEF53:
      return "ext4";
    case 0x01021994:
      return "tmpfs";
    case 0x58465342:
      return "xfs";
    case 0x9123683E:
      return "btrfs";
    default:
      return "another file system";
  }
}

// This boot as an own lock's helper names note it (the first 12 hex
// digits of its id).
std::string thisBoot() {
  std::ifstream in("/proc/sys/kernel/random/boot_id");
  std::string boot;
  for (const char c : std::string(std::istreambuf_iterator<char>(in), {}))
    if (std::isxdigit(static_cast<unsigned char>(c)) != 0 && boot.size() < 12) boot += c;
  return boot;
}

// A process number no process has now (its process ended and was reaped).
pid_t goneProcess() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// A held lock file swapped off its name for a stand-in nobody holds, kept
// at aside, as a taker killed right after its swap leaves it; then another
// process's try: 0 busy, 1 taken, 2 failed, -1 not tried.
int tryAfterAKilledSwap(const fs::path& lockFile, const fs::path& aside) {
  std::ofstream(aside).flush();
  if (::renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, lockFile.c_str(), RENAME_EXCHANGE) != 0) return -1;
  const pid_t next = ::fork();
  if (next == 0) {
    const platform::FileLock lock = platform::FileLock::tryLockOwn(lockFile, platform::LockMode::Exclusive);
    ::_exit(lock.locked() ? 1 : lock.status() == platform::LockStatus::Busy ? 0 : 2);
  }
  int status = 0;
  return ::waitpid(next, &status, 0) == next && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs what in a child acting as uid of the group shop under the umask
// mask, cut at step cutAt (none for 0): its exit code, kCut where cut.
int runCutAs(uid_t uid, gid_t shop, mode_t mask, int cutAt, const std::function<bool()>& what) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::umask(mask);
    if (::setgroups(1, &shop) != 0 || ::setgid(shop) != 0 || ::setuid(uid) != 0) ::_exit(9);
    stepsToCut = cutAt;
    ::_exit(what() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The shop's folder made anew: root's, of the group shop, setgid 2770.
void shopFolderAnew(const fs::path& shared, gid_t shop) {
  fs::remove_all(shared);
  fs::create_directory(shared);
  ASSERT_EQ(::chown(shared.c_str(), 0, shop), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 02770), 0);
}

// The running test again, in a run of its own with a share's library
// loaded (ORV_TEST_SHARE names what the share refuses): whether it passed.
bool passesOnShare(const char* share) {
  const auto* self = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + self->test_suite_name() + "." + self->name();
  const pid_t run = ::fork();
  if (run < 0) return false;
  if (run == 0) {
    ::setenv("ORV_TEST_SHARE", share, 1);
    ::setenv("LD_PRELOAD", ORV_NO_LINK_SHARE_LIBRARY, 1);
    ::execl("/proc/self/exe", "orv_platform_tests", filter.c_str(), nullptr);
    ::_exit(127);
  }
  int status = 0;
  return ::waitpid(run, &status, 0) == run && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The disks the lock races run on: the work disk (where work lies), and a
// tmpfs where the system has one.
std::vector<std::pair<std::string, std::unique_ptr<TempDir>>> raceDisks(const fs::path& work) {
  std::vector<std::pair<std::string, std::unique_ptr<TempDir>>> disks;
  disks.emplace_back("the work disk (" + fsType(work) + ")", nullptr);
  if (fsType("/dev/shm") == "tmpfs") disks.emplace_back("a tmpfs", std::make_unique<TempDir>("/dev/shm"));
  return disks;
}

// What another user of a shared folder can place at a name the program
// writes, and a file outside the folder that must never change.
class PlainFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(dir.path() / "shared");
    std::ofstream(outside) << "outside";
  }
  struct Kind {
    const char* what;
    AtName is;
    std::function<void(const fs::path&)> place;
  };
  std::vector<Kind> kinds() const {
    return {
        {"nothing", AtName::Nothing, [](const fs::path&) {}},
        {"a plain file", AtName::PlainFile, [](const fs::path& at) { std::ofstream(at) << "old"; }},
        {"a link to a file outside", AtName::Link,
         [&](const fs::path& at) { fs::create_symlink(outside, at); }},
        {"a link to nowhere", AtName::Link, [&](const fs::path& at) { fs::create_symlink(nowhere, at); }},
        {"a second name of a file outside", AtName::SecondName,
         [&](const fs::path& at) { fs::create_hard_link(outside, at); }},
        {"a FIFO", AtName::Special, [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); }},
        {"a folder", AtName::Folder, [](const fs::path& at) { fs::create_directory(at); }},
    };
  }
  void expectOutsideUnchanged() {
    EXPECT_EQ(fileText(outside), "outside");
    EXPECT_FALSE(fs::exists(nowhere)) << "a file was made where a link pointed";
  }
  TempDir dir;
  const fs::path outside = dir.path() / "outside.txt", nowhere = dir.path() / "nowhere.txt";
  const fs::path at = dir.path() / "shared" / "SEND.VCA";
};

// Appending, rewriting in place and copying write only a plain file with
// one name; anything else is refused and named, and a FIFO is never waited
// at.
TEST_F(PlainFileTest, WritesGoOnlyIntoAPlainFileWithOneName) {
  const fs::path source = dir.path() / "source.txt";
  std::ofstream(source) << "new";
  struct Write {
    const char* how;
    std::function<platform::NameLook()> write;
    const char* ontoPlain;  // what a plain file holds after it
  };
  const Write writes[] = {
      {"appended", [&] { return platform::writePlainFile(at, "new", Into::End); }, "oldnew"},
      {"rewritten", [&] { return platform::writePlainFile(at, "new", Into::Whole); }, "new"},
      {"copied", [&] { return platform::copyToPlainFile(source, at); }, "new"},
  };
  for (const Kind& k : kinds()) {
    for (const Write& w : writes) {
      SCOPED_TRACE(std::string(k.what) + ", " + w.how);
      k.place(at);
      const platform::NameLook done = w.write();
      if (k.is == AtName::Nothing || k.is == AtName::PlainFile) {
        EXPECT_EQ(done.error, 0);
        EXPECT_EQ(fileText(at), k.is == AtName::PlainFile ? w.ontoPlain : "new");
      } else {
        EXPECT_NE(done.error, 0);
        EXPECT_EQ(done.what, k.is);
        EXPECT_EQ(platform::lookAtName(at).what, k.is) << "what stood there was changed";
      }
      expectOutsideUnchanged();
      fs::remove_all(at);
    }
  }
  // A FIFO as the source is refused, not read from.
  ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0);
  EXPECT_EQ(platform::copyToPlainFile(at, dir.path() / "copy.txt").error, ENXIO);
}

// A cut back to the records before a failed write takes only what stands
// past them: a file its reader emptied or took part of meanwhile is left as
// the reader left it, never grown back with zeros.
TEST_F(PlainFileTest, ACutBackNeverGrowsAFileItsReaderEmptied) {
  fs::create_directories(at.parent_path());
  const std::pair<const char*, const char*> cases[] = {
      {"whole records and a part", "recordrecordpa"}, {"emptied by its reader", ""}, {"part taken", "reco"}};
  for (const auto& [what, held] : cases) {
    SCOPED_TRACE(what);
    std::ofstream(at, std::ios::binary | std::ios::trunc) << held;
    EXPECT_TRUE(platform::cutPlainFile(at, 12));
    EXPECT_EQ(fileText(at), std::string(held).substr(0, 12));
  }
}

// A file read or copied from a folder other users may write is only a
// plain file with one name: anything else is refused and named, never read
// through nor waited at; a copy is open to no more users than its source.
TEST_F(PlainFileTest, ReadsAndCopiesTakeOnlyAPlainFileWithOneName) {
  const fs::path copy = dir.path() / "copy.txt";
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.what);
    k.place(at);
    const platform::PlainRead read = platform::readPlainFile(at);
    const platform::NameLook copied = platform::copyToPlainFile(at, copy);
    if (k.is == AtName::PlainFile) {
      EXPECT_EQ(read.bytes, "old");
      EXPECT_EQ(copied.error, 0);
      EXPECT_EQ(fileText(copy), "old");
    } else {
      EXPECT_FALSE(read.bytes);
      EXPECT_EQ(read.found.what, k.is);
      EXPECT_EQ(copied.what, k.is);
      EXPECT_NE(copied.error, 0);
      EXPECT_FALSE(fs::exists(copy)) << "a copy was made of what stands there";
    }
    expectOutsideUnchanged();
    fs::remove_all(at);
    fs::remove(copy);
  }
  // A file for its owner alone gives a copy for its owner alone, also
  // where an older copy was open to all; past its limit nothing is read.
  std::ofstream(at) << "private";
  ASSERT_EQ(::chmod(at.c_str(), 0600), 0);
  std::ofstream(copy) << "older";
  ASSERT_EQ(::chmod(copy.c_str(), 0666), 0);
  EXPECT_EQ(platform::copyToPlainFile(at, copy).error, 0);
  EXPECT_EQ(fs::status(copy).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(platform::readPlainFile(at, 7).bytes, "private");
  const platform::PlainRead cut = platform::readPlainFile(at, 6);
  EXPECT_FALSE(cut.bytes);
  EXPECT_EQ(cut.found.error, EFBIG);
}

// A file made anew takes the name's place whatever stood there, except a
// folder; what a link or a second name pointed at is left as it was.
TEST_F(PlainFileTest, AFileMadeAnewReplacesTheNameNeverWhatItPointsAt) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.what);
    k.place(at);
    const platform::NameLook done = platform::writePlainFile(at, "new", Into::Anew);
    EXPECT_EQ(done.what, k.is);
    if (k.is == AtName::Folder) {
      EXPECT_EQ(done.error, EISDIR);
    } else {
      EXPECT_EQ(done.error, 0);
      EXPECT_TRUE(platform::lookAtName(at).plain());
      EXPECT_EQ(fileText(at), "new");
    }
    expectOutsideUnchanged();
    fs::remove_all(at);
  }
}

// A folder of the path that another user swapped for a link (in a folder
// others may write) leads nowhere for any way the program opens, writes
// or locks a file there: refused as a link, nothing behind it read,
// written or made. The shop's own link (in a folder only it may change) to
// that folder, and a link at a settings file's name there, still lead to
// the file.
TEST_F(PlainFileTest, AFolderOfThePathSwappedForALinkLeadsNowhere) {
  const fs::path shared = dir.path() / "shared", away = dir.path() / "away", mine = dir.path() / "mine";
  fs::create_directory(away);
  fs::create_directory(mine);
  std::ofstream(away / "SEND.VCA") << "private";
  fs::permissions(shared, fs::perms::all);
  fs::create_directory_symlink(away, shared / "OUT");
  fs::create_directory_symlink(shared, mine / "data");
  fs::create_directory(shared / "REAL");
  std::ofstream(shared / "REAL" / "SEND.VCA") << "shop";
  fs::create_symlink(shared / "REAL" / "SEND.VCA", mine / "SETTINGS.INI");
  struct Way {
    const char* what;
    std::function<bool(const fs::path&)> done;  // true where it reached the file
  };
  const Way ways[] = {
      {"read", [](const fs::path& f) { return platform::readPlainFile(f).bytes.has_value(); }},
      {"appended", [](const fs::path& f) { return platform::writePlainFile(f, "x").error == 0; }},
      {"made anew",
       [](const fs::path& f) { return platform::writePlainFile(f, "x", Into::Anew).error == 0; }},
      {"locked as an own lock",
       [](const fs::path& f) {
         return platform::FileLock::tryLockOwn(f.parent_path() / ".SEND.VCA.lock",
                                               platform::LockMode::Exclusive)
             .locked();
       }},
      {"locked",
       [](const fs::path& f) { return platform::FileLock::tryLock(f, platform::LockMode::Shared).locked(); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    EXPECT_FALSE(w.done(shared / "OUT" / "SEND.VCA")) << "reached through the swapped folder";
    EXPECT_EQ(fileText(away / "SEND.VCA"), "private");
    EXPECT_EQ(std::distance(fs::directory_iterator(away), fs::directory_iterator()), 1)
        << "made behind the link";
    EXPECT_TRUE(w.done(mine / "data" / "REAL" / "SEND.VCA")) << "the shop's own link";
  }
  EXPECT_EQ(platform::openPlainFile(shared / "OUT" / "SEND.VCA", O_RDONLY).found.what, AtName::Link);
  EXPECT_EQ(platform::openWalked(shared / "OUT" / "SEND.VCA", O_RDONLY).error, ELOOP);
  // A lock on a settings file the shop linked in its own folder.
  const platform::FileLock settings = platform::FileLock::lock(
      mine / "SETTINGS.INI", platform::LockMode::Exclusive, std::chrono::milliseconds(200));
  EXPECT_TRUE(settings.locked()) << settings.error();
}

// The program's own lock file: whatever is no plain file with one name is
// removed and the lock made anew, open to every user; a folder is refused.
TEST_F(PlainFileTest, AnOwnLockIsMadeAnewInPlaceOfWhatIsNoPlainFile) {
  const mode_t saved = ::umask(077);
  for (const Kind& k : kinds()) {
    for (const platform::LockMode mode : {platform::LockMode::Exclusive, platform::LockMode::Shared}) {
      SCOPED_TRACE(std::string(k.what) + (mode == platform::LockMode::Shared ? ", shared" : ", exclusive"));
      k.place(at);
      platform::FileLock lock = platform::FileLock::tryLockOwn(at, mode);
      if (k.is == AtName::Folder) {
        EXPECT_EQ(lock.status(), platform::LockStatus::Failed);
        EXPECT_EQ(lock.found().what, AtName::Folder);
        EXPECT_EQ(lock.error(), EISDIR);
      } else {
        ASSERT_TRUE(lock.locked()) << lock.error();
        struct stat st {};
        ASSERT_EQ(::lstat(at.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_nlink, 1u);
        EXPECT_EQ(st.st_mode & 0777, 0666u) << "every user of the folder may take it";
        const platform::PlainOpen other = platform::openPlainFile(at, O_RDONLY);
        ASSERT_TRUE(other.ok());
        EXPECT_TRUE(platform::FileLock::heldElsewhere(other.fd, platform::LockMode::Exclusive, {}));
        ::close(other.fd);
      }
      expectOutsideUnchanged();
      lock.unlock();
      fs::remove_all(at);
      // No helper name of the making is left behind.
      EXPECT_TRUE(fs::is_empty(dir.path() / "shared"));
    }
  }
  ::umask(saved);
}

// A lock file another system user left for its owner alone (a strict
// umask, an older program) and nobody holds never refuses a taker: the
// folder's write right lets it be made anew. Where the folder lets only a
// file's owner remove it, the failure says whose plain file stands there.
TEST_F(PlainFileTest, AnOwnLockAnotherUserLeftForItselfIsMadeAnewWhereTheFolderLetsIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as two system users needs root";
  constexpr uid_t kOther = 4242, kTaker = 4343;
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
  fs::permissions(dir.path() / "shared", fs::perms::all);
  for (const bool sticky : {false, true}) {
    for (const platform::LockMode mode : {platform::LockMode::Exclusive, platform::LockMode::Shared}) {
      SCOPED_TRACE(std::string(sticky ? "sticky folder" : "open folder") +
                   (mode == platform::LockMode::Shared ? ", shared" : ", exclusive"));
      fs::permissions(dir.path() / "shared", fs::perms::sticky_bit,
                      sticky ? fs::perm_options::add : fs::perm_options::remove);
      std::ofstream(at) << "";
      ASSERT_EQ(::chown(at.c_str(), kOther, kOther), 0);
      ASSERT_EQ(::chmod(at.c_str(), 0600), 0);
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        int code = 9;
        if (::setgroups(0, nullptr) == 0 && ::setgid(kTaker) == 0 && ::setuid(kTaker) == 0) {
          const platform::FileLock lock = platform::FileLock::tryLockOwn(at, mode);
          if (lock.locked())
            code = 0;
          else if (lock.found().plain() && lock.found().owner == kOther &&
                   (lock.error() == EPERM || lock.error() == EACCES))
            code = 1;
          else
            code = 2;
        }
        ::_exit(code);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), sticky ? 1 : 0) << "0: taken, 1: refused naming the owner's plain file";
      struct stat st {};
      ASSERT_EQ(::lstat(at.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, sticky ? kOther : kTaker);
      fs::remove(at);
      EXPECT_TRUE(fs::is_empty(dir.path() / "shared"));
    }
  }
}

// A lock file another user's run holds that this user may read but not
// write (an older run under the usual umask): busy, or waited for until
// the wait ends, and never made anew beside its holder.
TEST_F(PlainFileTest, AnOwnLockAnotherUserHoldsIsWaitedForNeverMadeAnew) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as two system users needs root";
  constexpr uid_t kHolder = 4242, kTaker = 4343;
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
  fs::permissions(dir.path() / "shared", fs::perms::all);
  const auto asUser = [](uid_t uid, const std::function<int()>& run) {
    const pid_t pid = ::fork();
    if (pid == 0)
      ::_exit(::setgroups(0, nullptr) == 0 && ::setgid(uid) == 0 && ::setuid(uid) == 0 ? run() : 9);
    return pid;
  };
  int ready[2], end[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(end), 0);
  const pid_t holder = asUser(kHolder, [&] {
    ::umask(022);
    const int fd = ::open(at.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    const platform::FileLock held = platform::FileLock::tryLockDescriptor(fd, platform::LockMode::Exclusive);
    char got = 0;
    return held.locked() && ::write(ready[1], "x", 1) == 1 && ::read(end[0], &got, 1) == 1 ? 0 : 1;
  });
  char got = 0;
  ASSERT_EQ(::read(ready[0], &got, 1), 1);
  struct stat before {};
  ASSERT_EQ(::lstat(at.c_str(), &before), 0);
  struct Take {
    const char* what;
    std::function<platform::FileLock()> take;
    platform::LockStatus expected;
  };
  const Take takes[] = {
      {"tried, exclusive", [&] { return platform::FileLock::tryLockOwn(at, platform::LockMode::Exclusive); },
       platform::LockStatus::Busy},
      {"waited for, exclusive",
       [&] {
         return platform::FileLock::lockOwn(at, platform::LockMode::Exclusive,
                                            std::chrono::milliseconds(300));
       },
       platform::LockStatus::TimedOut},
      {"tried, shared", [&] { return platform::FileLock::tryLockOwn(at, platform::LockMode::Shared); },
       platform::LockStatus::Busy},
  };
  for (const Take& t : takes) {
    SCOPED_TRACE(t.what);
    const pid_t taker = asUser(kTaker, [&] { return t.take().status() == t.expected ? 0 : 1; });
    int status = 0;
    ASSERT_EQ(::waitpid(taker, &status, 0), taker);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "taken beside its holder";
    struct stat after {};
    ASSERT_EQ(::lstat(at.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "made anew";
  }
  ASSERT_EQ(::write(end[1], "x", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const int fd : {ready[0], ready[1], end[0], end[1]}) ::close(fd);
}

// A run stopped while it makes or removes a lock file in the folder (inside
// the folder's turn): an own lock there is busy, or timed out at the end of
// its wait, saying it is the turn that is held, and never taken nor made
// meanwhile; once that run has ended it is taken.
TEST_F(PlainFileTest, AnOwnLockWhoseFolderTurnAStoppedRunHoldsIsBusyNeverTaken) {
  const fs::path shared = dir.path() / "shared";
  StoppedTurn stopped(shared);
  ASSERT_TRUE(stopped.stopped());
  // The wait: a try's moment, or the caller's. The stopped run never lets
  // go, so a wait not bounded by it would not end; ten times it is room
  // enough for any machine.
  struct Take {
    const char* what;
    std::function<platform::FileLock()> take;
    platform::LockStatus expected;
    std::chrono::milliseconds atLeast, atMost;
  };
  using std::chrono::milliseconds;
  const Take takes[] = {
      {"tried", [&] { return platform::FileLock::tryLockOwn(at, platform::LockMode::Exclusive); },
       platform::LockStatus::Busy, milliseconds(150), milliseconds(2000)},
      {"waited for",
       [&] { return platform::FileLock::lockOwn(at, platform::LockMode::Shared, milliseconds(600)); },
       platform::LockStatus::TimedOut, milliseconds(550), milliseconds(6000)},
  };
  for (const Take& t : takes) {
    SCOPED_TRACE(t.what);
    const auto start = std::chrono::steady_clock::now();
    const platform::FileLock lock = t.take();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(lock.status(), t.expected);
    EXPECT_TRUE(lock.turnHeld());
    EXPECT_GE(took, t.atLeast);
    EXPECT_LE(took, t.atMost) << "the wait is the caller's";
    EXPECT_FALSE(fs::exists(fs::symlink_status(at))) << "made inside another's turn";
  }
  stopped.end();
  const platform::FileLock lock = platform::FileLock::tryLockOwn(at, platform::LockMode::Exclusive);
  EXPECT_TRUE(lock.locked());
  EXPECT_FALSE(lock.turnHeld());
}

// A run killed while it takes what stood at an own lock's name off it
// (here a second name, kept while another taker's stand-in seems to hold
// it) leaves its helper name in the folder: the next taker removes it once
// that run is gone, never while it lives. Where some user may not list the
// folder nobody takes anything off (a taker after a killed one might not
// put it back): the run is refused, naming what stands there, and leaves
// nothing.
TEST_F(PlainFileTest, AKilledTakersLeftoverNameGoesWithTheNextTakerNeverWhileItLives) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as two system users needs root";
  constexpr uid_t kKilled = 4242, kNext = 4343;
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
  fs::permissions(outside, fs::perms::all, fs::perm_options::add);
  const fs::path shared = dir.path() / "shared", lockFile = shared / ".SEND.VCA.lock";
  const auto leftovers = [&] {
    int n = 0;
    for (const auto& e : fs::directory_iterator(shared))
      if (e.path().filename().string().rfind(".SEND.VCA.lock.", 0) == 0) ++n;
    return n;
  };
  const auto actAs = [](uid_t uid) {
    ::umask(022);
    return ::setgroups(0, nullptr) == 0 && ::setgid(uid) == 0 && ::setuid(uid) == 0;
  };
  struct Outbox {
    const char* what;
    mode_t mode;
    bool refused;  // the run may not list it
  };
  for (const Outbox& o :
       {Outbox{"every user lists it", 0777, false}, Outbox{"the killed run cannot list it", 0733, true}}) {
    SCOPED_TRACE(o.what);
    ASSERT_EQ(::chown(shared.c_str(), kNext, kNext), 0);
    ASSERT_EQ(::chmod(shared.c_str(), o.mode), 0);
    fs::create_hard_link(outside, lockFile);
    // Held short of a holder's byte, as another taker's stand-in is.
    const int blocked = ::open(outside.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(blocked, 0);
    platform::FileLock standIn =
        platform::FileLock::tryLockDescriptor(blocked, platform::LockMode::Exclusive, {0, off_t{1} << 40});
    ASSERT_TRUE(standIn.locked());
    const pid_t taker = ::fork();
    if (taker == 0) {
      if (!actAs(kKilled)) ::_exit(9);
      const platform::FileLock lock =
          platform::FileLock::lockOwn(lockFile, platform::LockMode::Exclusive, std::chrono::seconds(20));
      ::_exit(lock.status() == platform::LockStatus::Failed && lock.found().what == AtName::SecondName ? 0
                                                                                                       : 1);
    }
    int status = 0;
    if (o.refused) {
      ASSERT_EQ(::waitpid(taker, &status, 0), taker);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "not refused naming the second name " << WEXITSTATUS(status);
      EXPECT_EQ(leftovers(), 0) << "a name left by a refused take";
      EXPECT_EQ(fs::hard_link_count(outside), 2u) << "the second name taken off";
    } else {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (leftovers() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ASSERT_EQ(leftovers(), 1) << "the take-over's helper name";
      // While its maker lives the name stays, and nobody takes the lock.
      const pid_t early = ::fork();
      if (early == 0)
        ::_exit(actAs(kNext) &&
                        !platform::FileLock::tryLockOwn(lockFile, platform::LockMode::Exclusive).locked()
                    ? 0
                    : 1);
      ASSERT_EQ(::waitpid(early, &status, 0), early);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "taken beside a live taker";
      EXPECT_EQ(leftovers(), 1) << "a live taker's name removed";
      ::kill(taker, SIGKILL);
      ASSERT_EQ(::waitpid(taker, &status, 0), taker);
      ASSERT_EQ(leftovers(), 1);
    }
    standIn.unlock();
    ::close(blocked);
    if (o.refused) {
      // There nobody takes anything off the name, its owner (who may list
      // it) neither: the second name goes by hand.
      const pid_t owner = ::fork();
      if (owner == 0) {
        const platform::FileLock lock =
            actAs(kNext) ? platform::FileLock::tryLockOwn(lockFile, platform::LockMode::Exclusive)
                         : platform::FileLock();
        ::_exit(lock.status() == platform::LockStatus::Failed && lock.found().what == AtName::SecondName ? 0
                                                                                                         : 1);
      }
      ASSERT_EQ(::waitpid(owner, &status, 0), owner);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "taken off by the folder's owner";
      EXPECT_EQ(leftovers(), 0);
      fs::remove(lockFile);
    }
    const pid_t next = ::fork();
    if (next == 0)
      ::_exit(actAs(kNext) && platform::FileLock::lockOwn(lockFile, platform::LockMode::Exclusive,
                                                          std::chrono::seconds(2))
                                  .locked()
                  ? 0
                  : 1);
    ASSERT_EQ(::waitpid(next, &status, 0), next);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the next taker holds the lock";
    EXPECT_EQ(leftovers(), 0) << "the killed run's name is left";
    expectOutsideUnchanged();
    // A name of this lock made on another machine (or boot) tells no
    // process here: a fresh one stays.
    const fs::path foreign = shared / (".SEND.VCA.lock." + std::to_string(::getpid()) + "-7@00c0ffee.old");
    std::ofstream(foreign).flush();
    EXPECT_TRUE(platform::FileLock::tryLockOwn(lockFile, platform::LockMode::Exclusive).locked());
    EXPECT_TRUE(fs::exists(foreign)) << "another machine's live taker's name removed";
    ::chmod(shared.c_str(), 0777);
    fs::remove(lockFile);
    for (const auto& e : fs::directory_iterator(shared)) fs::remove(e.path());
  }
}

// A taker's state that cannot be read is an answer, never an end of the
// program: one whose /proc file fails to read (here bound over by one that
// does) while it still answers signals is taken as alive and its name
// stays; one dead and awaiting its reaping is gone and its name goes. Each
// in a process of its own with a mount namespace of its own.
TEST_F(PlainFileTest, ATakerWhoseStateCannotBeReadIsAnAnswerNeverAnEnd) {
  if (::geteuid() != 0) GTEST_SKIP() << "binding over /proc needs root";
  const fs::path shared = dir.path() / "shared", lockFile = shared / ".SEND.VCA.lock";
  const std::string boot = thisBoot();
  struct Taker {
    const char* what;
    bool unreadable;  // else dead, not yet reaped
    bool nameStays;
  };
  // A system that gives a test no mount namespace of its own (a chroot, a
  // container) cannot show the first case.
  std::string notShown;
  for (const Taker& t : {Taker{"alive, its state unreadable", true, true},
                         Taker{"dead, awaiting its reaping", false, false}}) {
    SCOPED_TRACE(t.what);
    const pid_t run = ::fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
      const pid_t taker = ::fork();
      if (taker == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (t.unreadable) ::pause();
        ::_exit(0);
      }
      if (t.unreadable) {
        const std::string proc = "/proc/" + std::to_string(taker);
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount((proc + "/mem").c_str(), (proc + "/stat").c_str(), nullptr, MS_BIND, nullptr) != 0)
          ::_exit(20);
      } else {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(taker), &info, WEXITED | WNOWAIT) != 0) ::_exit(21);
      }
      const fs::path left = shared / (".SEND.VCA.lock." + std::to_string(taker) + "-1@" + boot + ".old");
      std::ofstream(left).flush();
      int code = 4;
      try {
        const bool locked = platform::FileLock::tryLockOwn(lockFile, platform::LockMode::Exclusive).locked();
        code = !locked ? 2 : fs::exists(left) != t.nameStays ? 3 : 0;
      } catch (...) {
      }
      ::kill(taker, SIGKILL);
      ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(run, &status, 0), run);
    ASSERT_TRUE(WIFEXITED(status)) << "the take ended the program: status " << status;
    if (WEXITSTATUS(status) == 20) {
      notShown = t.what;
      continue;
    }
    EXPECT_NE(WEXITSTATUS(status), 4) << "an exception left the lock";
    EXPECT_NE(WEXITSTATUS(status), 2) << "the lock was not taken";
    EXPECT_NE(WEXITSTATUS(status), 3)
        << (t.nameStays ? "a live taker's name removed" : "a dead taker's name left");
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (const auto& e : fs::directory_iterator(shared)) fs::remove(e.path());
  }
  if (!notShown.empty()) GTEST_SKIP() << "no mount namespace here: the case \"" << notShown << "\" not shown";
}

// A holder's lock file that meets a taker (here given a second name, which
// takes it for nobody's) comes off its name only for the moment of a look:
// swapped back at once, not after the taker's wait, and still held.
TEST_F(PlainFileTest, AHoldersLockFileSwappedOffItsNameIsSwappedBackAtOnce) {
  const fs::path shared = dir.path() / "shared", lockFile = shared / ".SEND.VCA.lock";
  platform::FileLock held = platform::FileLock::tryLockOwn(lockFile, platform::LockMode::Exclusive);
  ASSERT_TRUE(held.locked());
  struct stat mine {};
  ASSERT_EQ(::fstat(held.descriptor(), &mine), 0);
  fs::create_hard_link(lockFile, dir.path() / "second");
  const pid_t taker = ::fork();
  if (taker == 0)
    ::_exit(
        platform::FileLock::lockOwn(lockFile, platform::LockMode::Exclusive, std::chrono::seconds(1)).locked()
            ? 1
            : 0);
  // The longest stretch the holder's file was off its name.
  using Clock = std::chrono::steady_clock;
  Clock::duration longest{};
  std::optional<Clock::time_point> offSince;
  int status = 0;
  while (::waitpid(taker, &status, WNOHANG) == 0) {
    struct stat st {};
    const bool on = ::lstat(lockFile.c_str(), &st) == 0 && st.st_ino == mine.st_ino;
    const Clock::time_point now = Clock::now();
    if (!on && !offSince) offSince = now;
    if (offSince) longest = std::max(longest, now - *offSince);
    if (on) offSince.reset();
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "taken beside its holder";
  EXPECT_LT(longest, std::chrono::milliseconds(250)) << "off its name for the taker's wait";
  struct stat st {};
  ASSERT_EQ(::lstat(lockFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_ino, mine.st_ino);
  EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1)
      << "a helper name left";
}

// A taker killed after it swapped its stand-in onto the name left the
// holder's lock file aside under its helper name: the next taker puts it
// back in place of that stand-in (which nobody holds) and finds it held,
// never taking the stand-in beside the holder.
TEST_F(PlainFileTest, AHoldersLockFileAKilledTakerLeftAsideIsPutBack) {
  const fs::path shared = dir.path() / "shared", lockFile = shared / ".SEND.VCA.lock";
  // Where a taker of this program keeps it, and where an older one did.
  for (const std::string& name :
       {std::string(".SEND.VCA.lock.aside"),
        ".SEND.VCA.lock." + std::to_string(goneProcess()) + "-1@" + thisBoot() + ".old"}) {
    SCOPED_TRACE(name);
    platform::FileLock held = platform::FileLock::tryLockOwn(lockFile, platform::LockMode::Exclusive);
    ASSERT_TRUE(held.locked());
    struct stat mine {};
    ASSERT_EQ(::fstat(held.descriptor(), &mine), 0);
    const fs::path aside = shared / name;
    EXPECT_EQ(tryAfterAKilledSwap(lockFile, aside), 0) << "1: the stand-in taken beside the holder";
    struct stat st {};
    ASSERT_EQ(::lstat(lockFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_ino, mine.st_ino) << "the holder's file left off its name";
    EXPECT_FALSE(fs::exists(aside)) << "the killed taker's name left";
    held.unlock();
    fs::remove(lockFile);
  }
}

// A taker without the folder's turn (here on a share refusing flock on
// folders) that meets the holder's lock file left aside by a killed taker
// of another workstation cannot put it back: it is busy, never holding the
// stand-in at the name beside the holder.
TEST_F(PlainFileTest, ATakerWithoutATurnNeverHoldsBesideALockFileLeftAside) {
  if (std::getenv("ORV_TEST_SHARE") == nullptr) {
    EXPECT_TRUE(passesOnShare("no-folder-flock"));
    return;
  }
  const fs::path shared = dir.path() / "shared", lockFile = shared / ".SEND.VCA.lock";
  const fs::path aside = shared / ".SEND.VCA.lock.aside";
  platform::FileLock held = platform::FileLock::tryLockOwn(lockFile, platform::LockMode::Exclusive);
  ASSERT_TRUE(held.locked());
  EXPECT_EQ(tryAfterAKilledSwap(lockFile, aside), 0) << "1: the stand-in taken beside the holder";
  EXPECT_TRUE(fs::exists(aside));
}

// On a share that can neither move a file into place nor give it a second
// name, a lock file where none stands is made at its name, open to every
// user whatever the umask, and taken.
TEST_F(PlainFileTest, AShareWithoutMovesOrLinksGetsAnOwnLockFileMadeAtItsName) {
  if (std::getenv("ORV_TEST_SHARE") == nullptr) {
    EXPECT_TRUE(passesOnShare("no-link"));
    return;
  }
  const fs::path shared = dir.path() / "shared", lockFile = shared / ".SEND.VCA.lock";
  ASSERT_EQ(::link(outside.c_str(), (dir.path() / "second").c_str()), -1) << "the share's library is loaded";
  const mode_t was = ::umask(077);
  const platform::FileLock lock = platform::FileLock::tryLockOwn(lockFile, platform::LockMode::Exclusive);
  ::umask(was);
  EXPECT_TRUE(lock.locked()) << std::strerror(lock.error());
  struct stat st {};
  ASSERT_EQ(::lstat(lockFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666u);
  EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1)
      << "a helper name left";
}

// Two, three and four system users taking over an own lock a killed run
// left, round after round at the same moment (for its owner alone, or
// readable by all but writable by its owner only): never two hold it, in
// a folder every user may list and in ones they may write but not list
// (where the folder gives no turn), on the work disk and, in runs of this
// test with such a share's library loaded, on a share that can neither
// move nor link a file into place, one that cannot swap two names, one
// whose folders refuse flock and one that refuses flock on every file.
// ORV_LOCK_ROUNDS sets the rounds (scripts/lock-soak.sh runs many more).
class TakersRace : public PlainFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TakersRace, TakersOverALeftoverOwnLockNeverTwoHoldIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as several system users needs root";
  const char* share = std::getenv("ORV_TEST_SHARE");
  if (*GetParam() != '\0' && share == nullptr) {
    EXPECT_TRUE(passesOnShare(GetParam())) << "on a share refusing it";
    return;
  }
  if (share != nullptr) {
    const std::string refused = share;
    const fs::path second = dir.path() / "second";
    if (refused == "no-link") {
      ASSERT_EQ(::link(outside.c_str(), second.c_str()), -1) << "the share's library is loaded";
      ASSERT_EQ(
          ::renameat2(AT_FDCWD, outside.c_str(), AT_FDCWD, (dir.path() / "moved").c_str(), RENAME_NOREPLACE),
          -1);
    } else if (refused == "no-exchange") {
      std::ofstream(second) << "";
      ASSERT_EQ(::renameat2(AT_FDCWD, outside.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE), -1)
          << "the share's library is loaded";
      fs::remove(second);
    } else {
      const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ASSERT_EQ(::flock(folder, LOCK_EX | LOCK_NB), -1) << "the share's library is loaded";
      ::close(folder);
    }
  }
  constexpr uid_t kLeaver = 4242;
  constexpr gid_t kShop = 4545;
  const char* asked = std::getenv("ORV_LOCK_ROUNDS");
  const int rounds = asked != nullptr ? std::atoi(asked) : 1000;
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
  struct Tally {
    std::atomic<int> round{0}, done{0}, inside{0}, holds{0}, doubles{0};
  };
  void* mem = ::mmap(nullptr, sizeof(Tally), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  struct Folder {
    const char* what;
    mode_t mode;
  };
  const Folder folders[] = {
      {"every user may list it", 0777},
      {"every user may write it, nobody list it", 0733},
      {"the shop's group may write it, nobody list it", 02730},
  };
  for (const auto& [disk, other] : raceDisks(dir.path())) {
    const fs::path base = other ? other->path() : dir.path();
    fs::permissions(base, fs::perms::all, fs::perm_options::add);
    fs::create_directories(base / "shared");
    const fs::path lockAt = base / "shared" / "SEND.VCA";
    for (const int takers : {2, 3, 4}) {
      for (const Folder& folder : folders) {
        SCOPED_TRACE(disk + ", " + std::to_string(takers) + " takers, " + folder.what);
        const fs::path shared = base / "shared";
        ASSERT_EQ(::chown(shared.c_str(), 0, kShop), 0);
        ASSERT_EQ(::chmod(shared.c_str(), folder.mode), 0);
        Tally* t = new (mem) Tally;
        // The leaver's run leaves the lock file before each round; all then
        // take it, hold it a moment and let go.
        const auto racer = [&](uid_t uid, bool leaves) {
          const pid_t pid = ::fork();
          if (pid != 0) return pid;
          int code = 9;
          if (::setgroups(1, &kShop) == 0 && ::setgid(uid) == 0 && ::setuid(uid) == 0) {
            ::umask(022);
            code = 0;
            // A guard against a racer gone, not a judgement of speed: the
            // others make no step for half a minute.
            const auto awaits = [&](const std::atomic<int>& what, int value) {
              const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
              while (what.load() < value)
                if (std::chrono::steady_clock::now() > until)
                  ::_exit(4);
                else
                  ::sched_yield();
            };
            for (int r = 0; r < rounds; ++r) {
              if (leaves) {
                awaits(t->done, takers * r);
                ::unlink(lockAt.c_str());
                const mode_t left = r % 2 == 0 ? 0600 : 0644;
                const int fd = ::open(lockAt.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, left);
                if (fd < 0 || ::fchmod(fd, left) != 0) ::_exit(3);
                ::close(fd);
                t->round.store(r + 1);
              } else {
                awaits(t->round, r + 1);
              }
              platform::FileLock lock = platform::FileLock::tryLockOwn(lockAt, platform::LockMode::Exclusive);
              if (lock.locked()) {
                ++t->holds;
                if (t->inside.fetch_add(1) != 0) ++t->doubles;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                t->inside.fetch_sub(1);
              }
              lock.unlock();
              ++t->done;
            }
          }
          ::_exit(code);
        };
        std::vector<pid_t> pids{racer(kLeaver, true)};
        for (int i = 1; i < takers; ++i) pids.push_back(racer(static_cast<uid_t>(4342 + i), false));
        for (const pid_t pid : pids) {
          int status = 0;
          ASSERT_EQ(::waitpid(pid, &status, 0), pid);
          EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        EXPECT_EQ(t->doubles.load(), 0) << "rounds in which two held the lock";
        EXPECT_GE(t->holds.load(), rounds) << "each round one of them holds it";
        fs::remove(lockAt);
        EXPECT_TRUE(fs::is_empty(shared)) << "no helper name of a making or removal is left";
      }
    }
  }
  ::munmap(mem, sizeof(Tally));
}

INSTANTIATE_TEST_SUITE_P(Shares, TakersRace,
                         ::testing::Values("", "no-link", "no-exchange", "no-folder-flock", "no-flock"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = *info.param == '\0' ? "work-disk" : info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

// A send file made in a shop's group outbox by a user whose umask lets
// nobody else in (077), the maker cut at every step of the making: what
// stands at the name after is nothing, or a file the shop's other users add
// to; nothing else is left in the folder. The same for a file made anew in
// place of another user's.
TEST_F(PlainFileTest, AMakerCutAtAnyStepLeavesNoFileTheShopCannotWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as several system users needs root";
  constexpr uid_t kMaker = 4242, kOther = 4343;
  constexpr gid_t kShop = 4545;
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
  const fs::path shared = dir.path() / "shared";
  const auto run = [&](uid_t uid, mode_t mask, int cutAt, const std::function<bool()>& what) {
    return runCutAs(uid, kShop, mask, cutAt, what);
  };
  struct Case {
    const char* what;
    Into into;
    bool before;  // another user's file stands at the name
  };
  for (const Case& c : {Case{"added to", Into::Added, false}, Case{"made afresh", Into::Afresh, false},
                        Case{"afresh over another's", Into::Afresh, true}}) {
    int cutAt = 1;
    for (; cutAt < 20; ++cutAt) {
      SCOPED_TRACE(std::string(c.what) + ", cut at step " + std::to_string(cutAt));
      ASSERT_NO_FATAL_FAILURE(shopFolderAnew(shared, kShop));
      if (c.before) {
        std::ofstream(at) << "old\n";
        ASSERT_EQ(::chown(at.c_str(), kOther, kShop), 0);
        ASSERT_EQ(::chmod(at.c_str(), 0660), 0);
      }
      const int made =
          run(kMaker, 077, cutAt, [&] { return platform::writePlainFile(at, "one\n", c.into).error == 0; });
      ASSERT_TRUE(made == 0 || made == kCut) << made;
      struct stat st {};
      if (::lstat(at.c_str(), &st) == 0) {
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_gid, kShop);
        EXPECT_EQ(st.st_mode & 0060, 0060u) << std::oct << (st.st_mode & 07777);
        EXPECT_EQ(run(kOther, 077, 0,
                      [&] { return platform::writePlainFile(at, "two\n", Into::Added).error == 0; }),
                  0);
      }
      std::vector<std::string> names;
      for (const auto& e : fs::directory_iterator(shared)) names.push_back(e.path().filename().string());
      EXPECT_LE(names.size(), 1u) << names.back();
      if (made == 0) break;
    }
    EXPECT_LT(cutAt, 20) << c.what << ": the making never ended";
  }
}

// Every other file the program makes in a shop's folder for the shop's
// users, made by a user whose umask lets nobody else in (077) and cut at
// every step of the making: what stands at its name after is nothing or a
// file the shop's other users can write; a copy of a private file is never
// more open than it, whatever the umask (022).
TEST_F(PlainFileTest, EveryFileMadeForTheShopHasItsRightsBeforeItsName) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as several system users needs root";
  constexpr uid_t kMaker = 4242, kOther = 4343;
  constexpr gid_t kShop = 4545;
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
  const fs::path shared = dir.path() / "shared";
  const fs::path secret = dir.path() / "secret.txt";
  const auto writable = [&] {
    const int fd = ::open(at.c_str(), O_WRONLY | O_NOFOLLOW);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
  };
  const auto lockable = [&] {
    return static_cast<bool>(platform::FileLock::tryLock(at, platform::LockMode::Exclusive));
  };
  struct Case {
    const char* what;
    mode_t mask;
    std::function<bool()> make;
    std::function<bool()> takenByAnother;  // run as the other user
    mode_t notBeyond;                      // bits the file never has
  };
  const std::vector<Case> cases = {
      {"a document written whole for the outbox", 077,
       [&] { return !platform::writeFileAtomically(at, "doc", platform::NewRights::ToTheFolder); }, writable,
       0},
      {"a lock file", 077,
       [&] { return static_cast<bool>(platform::FileLock::tryLock(at, platform::LockMode::Exclusive)); },
       lockable, 0},
      {"a note every user closes", 077,
       [&] {
         const platform::PlainOpen made = platform::makePlainFileWithMode(at, O_WRONLY | O_APPEND, 0666);
         if (made.ok()) ::close(made.fd);
         return made.ok();
       },
       writable, 0},
      {"a copy of a private file", 022, [&] { return platform::copyToPlainFile(secret, at).error == 0; },
       nullptr, 0077},
  };
  for (const Case& c : cases) {
    int cutAt = 1;
    for (; cutAt < 20; ++cutAt) {
      SCOPED_TRACE(std::string(c.what) + ", cut at step " + std::to_string(cutAt));
      ASSERT_NO_FATAL_FAILURE(shopFolderAnew(shared, kShop));
      std::ofstream(secret) << "secret\n";
      ASSERT_EQ(::chown(secret.c_str(), kMaker, kShop), 0);
      ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
      const int made = runCutAs(kMaker, kShop, c.mask, cutAt, c.make);
      ASSERT_TRUE(made == 0 || made == kCut) << made;
      struct stat st {};
      if (::lstat(at.c_str(), &st) == 0) {
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & c.notBeyond, 0u) << std::oct << (st.st_mode & 07777);
        if (c.takenByAnother) {
          EXPECT_EQ(st.st_mode & 0060, 0060u) << std::oct << (st.st_mode & 07777);
          EXPECT_EQ(runCutAs(kOther, kShop, 077, 0, c.takenByAnother), 0);
        }
      }
      if (made == 0) break;
    }
    EXPECT_LT(cutAt, 20) << c.what << ": the making never ended";
  }
}

// Root writing a user's file anew in that user's folder (the send file, the
// reorganisation's archives) leaves it the user's, as it was.
TEST_F(PlainFileTest, AFileRootWritesAnewKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file away needs root";
  constexpr uid_t kUser = 4242;
  constexpr gid_t kShop = 4545;
  for (const Into into : {Into::Anew, Into::Afresh}) {
    std::ofstream(at) << "old\n";
    ASSERT_EQ(::chown(at.c_str(), kUser, kShop), 0);
    ASSERT_EQ(::chmod(at.c_str(), 0640), 0);
    ASSERT_EQ(platform::writePlainFile(at, "new\n", into).error, 0);
    struct stat st {};
    ASSERT_EQ(::lstat(at.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kUser);
    EXPECT_EQ(st.st_gid, kShop);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(fileText(at), "new\n");
  }
}

// Four, six and eight takers of three users over a lock file a run left
// (for its owner alone, or readable by all but writable by its owner
// only), one a holder holds that has a second name (which takers take
// off the name) or none (which they make), one of them stopped at a step of its take (each step in
// turn: a lock, a look at one, rights given, a link, a rename, a removal)
// and there killed, or held stopped a while and let go on: never two hold
// it, the others go on, and
// no helper name stays once a taker who lives has come after. In folders
// every user may list, the shop's group may list, nobody may list, the
// owner alone may list, and a sticky one, on the work disk and a tmpfs, and
// on shares refusing swaps, flock on folders, flock, or OFD locks. Its own
// run with the share's library loaded, which stops the taker at its step.
// ORV_LOCK_ROUNDS repeats the steps (scripts/lock-soak.sh).
class KilledTakers : public PlainFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KilledTakers, ATakerKilledOrStoppedAtAnyStepNeverLeavesTwoHoldersNorItsNames) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as several system users needs root";
  if (std::getenv("ORV_TEST_SHARE") == nullptr) {
    EXPECT_TRUE(passesOnShare(GetParam()));
    return;
  }
  constexpr gid_t kShop = 4545;
  constexpr uid_t kUsers[] = {4242, 4343, 4444};
  constexpr int kSteps = 24;
  const char* asked = std::getenv("ORV_LOCK_ROUNDS");
  const int passes = asked != nullptr ? std::max(1, std::atoi(asked) / 1000) : 1;
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
  struct Tally {
    std::atomic<int> ready{0}, inside{0}, holds{0}, doubles{0}, stops{0}, held{0}, end{0};
  };
  void* mem = ::mmap(nullptr, sizeof(Tally), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  struct Folder {
    const char* what;
    mode_t mode;
    uid_t owner;
  };
  const Folder folders[] = {
      {"every user may list it", 0777, 0},
      {"the shop's group may list it", 02770, 0},
      {"every user may write it, nobody list it", 0733, 0},
      {"the shop's group may write it, nobody list it", 02730, 0},
      {"the shop's group may write it, its owner list it", 02730, kUsers[0]},
      {"a sticky one", 01777, 0},
  };
  int allStops = 0, allRounds = 0;
  for (const auto& [disk, other] : raceDisks(dir.path())) {
    const fs::path base = other ? other->path() : dir.path();
    fs::permissions(base, fs::perms::all, fs::perm_options::add);
    const fs::path shared = base / "shared", lockAt = shared / ".SEND.VCA.lock";
    fs::create_directories(shared);
    for (const Folder& folder : folders) {
      for (const int takers : {4, 6, 8}) {
        SCOPED_TRACE(disk + ", " + folder.what + ", " + std::to_string(takers) + " takers");
        ASSERT_EQ(::chown(shared.c_str(), folder.owner, kShop), 0);
        ASSERT_EQ(::chmod(shared.c_str(), folder.mode), 0);
        int round = 0, stops = 0;
        for (int pass = 0; pass < passes; ++pass) {
          for (const int kind : {0, 1, 2, 3}) {
            // Where no lock can be had, nobody holds it first.
            if (kind == 2 && std::strcmp(GetParam(), "no-ofd") == 0) continue;
            // Past the last step its take makes (twice not stopped) the rest are not tried.
            int unstopped = 0;
            for (int stepAt = 1; stepAt <= kSteps && unstopped < 2; ++stepAt) {
              for (const bool kill : {true, false}) {
                SCOPED_TRACE(std::string(kind == 3   ? "none"
                                         : kind == 2 ? "a holder's"
                                                     : "a leftover") +
                             ", " + (kill ? "killed" : "stopped") + " at step " + std::to_string(stepAt));
                ++round;
                Tally* t = new (mem) Tally;
                ::unlink(lockAt.c_str());
                pid_t holder = -1;
                if (kind == 3) {
                  // Nothing there: the takers make it.
                } else if (kind < 2) {
                  // The run's leftover, of one user, for its owner alone or readable by all.
                  const mode_t left = kind == 0 ? 0600 : 0644;
                  const int fd = ::open(lockAt.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, left);
                  ASSERT_GE(fd, 0);
                  ASSERT_EQ(::fchown(fd, kUsers[round % 3], kShop), 0);
                  ASSERT_EQ(::fchmod(fd, left), 0);
                  ::close(fd);
                } else {
                  holder = ::fork();
                  if (holder == 0) {
                    const uid_t uid = kUsers[round % 3];
                    if (::setgroups(1, &kShop) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(9);
                    ::umask(022);
                    platform::FileLock lock = platform::FileLock::lockOwn(
                        lockAt, platform::LockMode::Exclusive, std::chrono::seconds(5));
                    if (!lock.locked()) ::_exit(3);
                    ++t->inside;
                    ++t->held;
                    while (t->end.load() == 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
                    --t->inside;
                    ::_exit(0);
                  }
                  while (t->held.load() == 0) {
                    int status = 0;
                    ASSERT_EQ(::waitpid(holder, &status, WNOHANG), 0)
                        << "the holder did not take it " << status;
                    ::sched_yield();
                  }
                  fs::create_hard_link(lockAt, base / "second");
                }
                std::vector<pid_t> pids;
                for (int i = 0; i < takers; ++i) {
                  const uid_t uid = kUsers[(round + i) % 3];
                  const pid_t pid = ::fork();
                  if (pid == 0) {
                    if (::setgroups(1, &kShop) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(9);
                    ::umask(022);
                    ++t->ready;
                    while (t->ready.load() < takers) ::sched_yield();
                    if (i == 0) ::setenv("ORV_TEST_STOP_AT", std::to_string(stepAt).c_str(), 1);
                    // Tries for a while, as a send does, the stopped one's moment too.
                    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
                    do {
                      platform::FileLock lock =
                          platform::FileLock::tryLockOwn(lockAt, platform::LockMode::Exclusive);
                      if (i == 0) ::unsetenv("ORV_TEST_STOP_AT");
                      if (lock.locked()) {
                        ++t->holds;
                        if (t->inside.fetch_add(1) != 0) ++t->doubles;
                        std::this_thread::sleep_for(std::chrono::microseconds(300));
                        t->inside.fetch_sub(1);
                        ::_exit(0);
                      }
                    } while (std::chrono::steady_clock::now() < until);
                    ::_exit(0);
                  }
                  pids.push_back(pid);
                }
                int status = 0;
                if (::waitpid(pids[0], &status, WUNTRACED) == pids[0] && WIFSTOPPED(status)) {
                  ++stops;
                  unstopped = 0;
                  if (kill) {
                    ::kill(pids[0], SIGKILL);
                  } else {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    ::kill(pids[0], SIGCONT);
                  }
                  ASSERT_EQ(::waitpid(pids[0], &status, 0), pids[0]);
                } else {
                  ++unstopped;
                }
                for (size_t i = 1; i < pids.size(); ++i) {
                  ASSERT_EQ(::waitpid(pids[i], &status, 0), pids[i]);
                  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
                }
                if (holder > 0) {
                  t->end.store(1);
                  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
                  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
                  fs::remove(base / "second");
                }
                ASSERT_EQ(t->doubles.load(), 0) << "two held the lock";
              }
            }
          }
        }
        allStops += stops;
        allRounds += round;
        // One who lives comes after: nothing but the lock file stays.
        const pid_t last = ::fork();
        if (last == 0) {
          if (::setgroups(1, &kShop) != 0 || ::setgid(kUsers[1]) != 0 || ::setuid(kUsers[1]) != 0) ::_exit(9);
          platform::FileLock::tryLockOwn(lockAt, platform::LockMode::Exclusive);
          ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(last, &status, 0), last);
        fs::remove(lockAt);
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(shared)) left.push_back(e.path().filename());
        EXPECT_TRUE(left.empty()) << "a killed taker's helper name stays: " << left.front();
      }
    }
  }
  EXPECT_GT(allStops, allRounds / 10)
      << "takers stopped at their steps in " << allStops << " of " << allRounds << " rounds";
  ::munmap(mem, sizeof(Tally));
}

INSTANTIATE_TEST_SUITE_P(Shares, KilledTakers,
                         ::testing::Values("steps", "no-exchange", "no-folder-flock", "no-flock", "no-ofd"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name =
                               std::strcmp(info.param, "steps") == 0 ? "work-disk" : info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

// Users sending into one outbox take the send file's lock each in turn, as
// the send does (a wait, the holder's name written into the lock file): in
// a drop outbox they may write but not list, as in one they may list,
// every taker gets its turn, none is refused, and never two hold it.
TEST_F(PlainFileTest, UsersSendingIntoADropOutboxEachWaitTheirTurn) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as several system users needs root";
  constexpr gid_t kShop = 4545;
  const char* asked = std::getenv("ORV_LOCK_ROUNDS");
  const int rounds = asked != nullptr ? std::atoi(asked) / 4 : 250;
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
  const fs::path shared = dir.path() / "shared", lockFile = shared / ".SEND.VCA.lock";
  struct Tally {
    std::atomic<int> inside{0}, holds{0}, doubles{0}, refused{0}, error{0};
  };
  void* mem = ::mmap(nullptr, sizeof(Tally), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  for (const mode_t mode : {mode_t{02730}, mode_t{0733}, mode_t{01733}, mode_t{0777}}) {
    for (const int takers : {2, 3}) {
      SCOPED_TRACE(std::to_string(takers) + " users, outbox mode " + std::to_string(mode));
      // The outbox belongs to one of the senders, who alone may list it.
      ASSERT_EQ(::chown(shared.c_str(), 4242, kShop), 0);
      ASSERT_EQ(::chmod(shared.c_str(), mode), 0);
      Tally* t = new (mem) Tally;
      std::vector<pid_t> pids;
      for (int i = 0; i < takers; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
          const uid_t uid = static_cast<uid_t>(4242 + i);
          if (::setgroups(1, &kShop) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(9);
          ::umask(022);
          const std::string me = "user " + std::to_string(uid) + "\n";
          for (int r = 0; r < rounds; ++r) {
            // As the send looks: a try, again after a pause while it is busy.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            platform::FileLock lock;
            while (
                (lock = platform::FileLock::tryLockOwn(lockFile, platform::LockMode::Exclusive)).status() ==
                    platform::LockStatus::Busy &&
                std::chrono::steady_clock::now() < until)
              std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (!lock.locked()) {
              ++t->refused;
              t->error.store(lock.error());
              continue;
            }
            if (::ftruncate(lock.descriptor(), 0) != 0 ||
                ::pwrite(lock.descriptor(), me.data(), me.size(), 0) < 0)
              ::_exit(3);
            ++t->holds;
            if (t->inside.fetch_add(1) != 0) ++t->doubles;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            t->inside.fetch_sub(1);
            // The send removes its lock file while it still holds it.
            ::unlink(lockFile.c_str());
          }
          ::_exit(0);
        }
        pids.push_back(pid);
      }
      for (const pid_t pid : pids) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      }
      EXPECT_EQ(t->refused.load(), 0) << "takes refused, the last with " << std::strerror(t->error.load());
      EXPECT_EQ(t->holds.load(), takers * rounds);
      EXPECT_EQ(t->doubles.load(), 0) << "rounds in which two held the lock";
      fs::remove(lockFile);
      EXPECT_TRUE(fs::is_empty(shared)) << "no helper name of a making or removal is left";
    }
  }
  ::munmap(mem, sizeof(Tally));
}

}  // namespace
}  // namespace orv::test
