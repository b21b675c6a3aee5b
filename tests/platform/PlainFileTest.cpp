#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/FileLock.h"
#include "platform/PlainFile.h"
#include "support/LockHolder.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using platform::AtName;
using platform::Into;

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

// Two system users taking over an own lock a killed run left for its owner
// alone, round after round at the same moment: never both hold it, in a
// folder every user may list and in ones they may write but not list
// (where the folder gives no turn), on the work disk and, in runs of this
// test with such a share's library loaded, on a share that can neither
// move nor link a file into place and on one whose folders refuse flock.
TEST_F(PlainFileTest, TwoUsersTakingOverALeftoverOwnLockNeverBothHoldIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as two system users needs root";
  const char* share = std::getenv("ORV_TEST_SHARE");
  if (share != nullptr) {
    const std::string refused = share;
    if (refused == "no-link") {
      ASSERT_EQ(::link(outside.c_str(), (dir.path() / "second").c_str()), -1)
          << "the share's library is loaded";
      ASSERT_EQ(
          ::renameat2(AT_FDCWD, outside.c_str(), AT_FDCWD, (dir.path() / "moved").c_str(), RENAME_NOREPLACE),
          -1);
    } else {
      const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ASSERT_EQ(::flock(folder, LOCK_EX | LOCK_NB), -1) << "the share's library is loaded";
      ::close(folder);
    }
  }
  constexpr uid_t kLeaver = 4242, kOther = 4343;
  constexpr gid_t kShop = 4545;
  constexpr int kRounds = 1000;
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
  for (const Folder& folder : folders) {
    SCOPED_TRACE(folder.what);
    const fs::path shared = dir.path() / "shared";
    ASSERT_EQ(::chown(shared.c_str(), 0, kShop), 0);
    ASSERT_EQ(::chmod(shared.c_str(), folder.mode), 0);
    Tally* t = new (mem) Tally;
    // The leaver's run leaves the lock file for itself before each round;
    // both then take it, hold it a moment and let go.
    const auto racer = [&](uid_t uid, bool leaves) {
      const pid_t pid = ::fork();
      if (pid != 0) return pid;
      int code = 9;
      if (::setgroups(1, &kShop) == 0 && ::setgid(uid) == 0 && ::setuid(uid) == 0) {
        code = 0;
        // A guard against a racer gone, not a judgement of speed: the other
        // makes no step for half a minute.
        const auto awaits = [&](const std::atomic<int>& what, int value) {
          const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
          while (what.load() < value)
            if (std::chrono::steady_clock::now() > until)
              ::_exit(4);
            else
              ::sched_yield();
        };
        for (int r = 0; r < kRounds; ++r) {
          if (leaves) {
            awaits(t->done, 2 * r);
            ::unlink(at.c_str());
            const int fd = ::open(at.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0 || ::fchmod(fd, 0600) != 0) ::_exit(3);
            ::close(fd);
            t->round.store(r + 1);
          } else {
            awaits(t->round, r + 1);
          }
          platform::FileLock lock = platform::FileLock::tryLockOwn(at, platform::LockMode::Exclusive);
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
    const pid_t pids[] = {racer(kLeaver, true), racer(kOther, false)};
    for (const pid_t pid : pids) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(t->doubles.load(), 0) << "rounds in which both held the lock";
    EXPECT_GE(t->holds.load(), kRounds) << "each round one of them holds it";
    fs::remove(at);
    EXPECT_TRUE(fs::is_empty(shared)) << "no helper name of a making or removal is left";
  }
  ::munmap(mem, sizeof(Tally));
  if (share != nullptr) return;
  for (const char* refusing : {"no-link", "no-folder-flock"}) {
    SCOPED_TRACE(refusing);
    const pid_t run = ::fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
      ::setenv("ORV_TEST_SHARE", refusing, 1);
      ::setenv("LD_PRELOAD", ORV_NO_LINK_SHARE_LIBRARY, 1);
      ::execl("/proc/self/exe", "orv_platform_tests",
              "--gtest_filter=PlainFileTest.TwoUsersTakingOverALeftoverOwnLockNeverBothHoldIt", nullptr);
      ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(run, &status, 0), run);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "on a share refusing it";
  }
}

}  // namespace
}  // namespace orv::test
