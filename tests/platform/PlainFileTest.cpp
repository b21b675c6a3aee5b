#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/FileLock.h"
#include "platform/PlainFile.h"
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

}  // namespace
}  // namespace orv::test
