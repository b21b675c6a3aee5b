#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdarg>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/AtomicWrite.h"
#include "platform/FileLock.h"
#include "support/DiskFlushes.h"
#include "support/FailingFs.h"
#include "support/LockHolder.h"
#include "support/TempDir.h"

using namespace orv::platform;
using orv::test::diskFlushes;
using orv::test::LockHolder;
using orv::test::TempDir;
using namespace std::chrono_literals;

// The walk's opens in one call and the descriptors closed, counted on their
// way to the C library.
namespace {
std::atomic<long> gWalkedOpens{0};
std::atomic<long> gCloses{0};
template <typename F>
F following(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" long syscall(long number, ...) noexcept {
  static const auto real = following<long (*)(long, ...)>("syscall");
  va_list args;
  va_start(args, number);
  long a[6];
  for (long& arg : a) arg = va_arg(args, long);
  va_end(args);
  if (number == SYS_openat2) ++gWalkedOpens;
  return real(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}

extern "C" int close(int fd) {
  static const auto real = following<int (*)(int)>("close");
  ++gCloses;
  return real(fd);
}

namespace {

// Read-modify-write of a counter file under the lock, replacing the file by
// rename each time: the way the settings files are written.
void incrementUnderLock(const std::filesystem::path& file) {
  FileLock lock = FileLock::lock(file, LockMode::Exclusive, FileLock::kWaitForever);
  if (!lock) _exit(3);
  char buf[32] = {};
  ssize_t n = pread(lock.descriptor(), buf, sizeof buf - 1, 0);
  int value = n > 0 ? std::atoi(buf) : 0;
  if (writeFileAtomically(file, std::to_string(value + 1))) _exit(4);
}

// Whether another process can lock the byte now.
bool freeForAnotherProcess(const std::filesystem::path& file, off_t at) {
  const pid_t pid = fork();
  if (pid == 0) _exit(FileLock::tryLock(file, LockMode::Exclusive, {at, 1}) ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The temporary files (by the writers' naming) in dir.
std::set<std::string> temporaries(const TempDir& dir) {
  std::set<std::string> out;
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().find(".tmp") != std::string::npos) out.insert(e.path().filename());
  return out;
}

// A writer process caught while it writes a large file: stopped, with its
// temporary file's name; nothing when it got done first (try again).
std::optional<std::string> stoppedWriter(const TempDir& dir, const std::filesystem::path& target,
                                         pid_t& pid) {
  pid = fork();
  // A group of its own, as both sides set it: no SIGCONT to the test's group resumes it.
  if (pid == 0) {
    setpgid(0, 0);
    _exit(writeFileAtomically(target, std::string(8 << 20, 'w')) ? 1 : 0);
  }
  setpgid(pid, pid);
  for (;;) {
    for (const std::string& name : temporaries(dir)) {
      struct stat st {};
      // Once bytes are in it, its writer holds the lock.
      if (stat((dir / name).c_str(), &st) == 0 && st.st_size > 0) {
        kill(pid, SIGSTOP);
        int status = 0;
        waitpid(pid, &status, WUNTRACED);
        if (WIFSTOPPED(status) && std::filesystem::exists(dir / name)) return name;
        if (WIFSTOPPED(status)) kill(pid, SIGCONT);
        waitpid(pid, &status, 0);
        return std::nullopt;
      }
    }
    if (int status = 0; waitpid(pid, &status, WNOHANG) == pid) return std::nullopt;
  }
}

void makeOld(const std::filesystem::path& file) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

}  // namespace

TEST(FileLock, ARangeSplitIntoBytesIsLetGoByteByByteOrInRuns) {
  TempDir dir;
  auto file = dir / "orders.dbf";
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(fd, 0);
  FileLock all = FileLock::tryLockDescriptor(fd, LockMode::Exclusive, {1000, 6});
  ASSERT_TRUE(all);
  std::vector<FileLock> bytes = std::move(all).split();
  ASSERT_EQ(bytes.size(), 6u);
  EXPECT_FALSE(all.locked());
  // A neighbour of the run, locked on its own, stays when the run goes.
  FileLock neighbour = FileLock::tryLockDescriptor(fd, LockMode::Exclusive, {1006, 1});
  ASSERT_TRUE(neighbour);
  for (off_t at = 1000; at < 1006; ++at) EXPECT_FALSE(freeForAnotherProcess(file, at)) << at;

  bytes[2].unlock();
  EXPECT_TRUE(freeForAnotherProcess(file, 1002));
  EXPECT_FALSE(freeForAnotherProcess(file, 1001));
  EXPECT_FALSE(freeForAnotherProcess(file, 1003));

  FileLock::unlockAll(bytes);  // the two runs beside the gap
  for (const FileLock& b : bytes) EXPECT_FALSE(b.locked());
  for (off_t at = 1000; at < 1006; ++at) EXPECT_TRUE(freeForAnotherProcess(file, at)) << at;
  EXPECT_FALSE(freeForAnotherProcess(file, 1006));
  neighbour.unlock();
  EXPECT_TRUE(freeForAnotherProcess(file, 1006));
  ::close(fd);
}

TEST(FileLock, ConflictsWithAnotherProcessByMode) {
  TempDir dir;
  auto file = dir / "USER.INI";
  {
    LockHolder other(file, LockMode::Exclusive);
    ASSERT_TRUE(other.holding());
    EXPECT_EQ(FileLock::tryLock(file, LockMode::Exclusive).status(), LockStatus::Busy);
    EXPECT_EQ(FileLock::tryLock(file, LockMode::Shared).status(), LockStatus::Busy);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FileLock::lock(file, LockMode::Exclusive, 60ms).status(), LockStatus::TimedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 60ms);
  }
  {
    LockHolder reader(file, LockMode::Shared);
    ASSERT_TRUE(reader.holding());
    EXPECT_TRUE(FileLock::tryLock(file, LockMode::Shared));
    EXPECT_EQ(FileLock::tryLock(file, LockMode::Exclusive).status(), LockStatus::Busy);
  }
  EXPECT_TRUE(FileLock::tryLock(file, LockMode::Exclusive));
}

TEST(FileLock, ByteRangesConflictOnlyWhereTheyOverlap) {
  TempDir dir;
  auto file = dir / "orders.dbf";
  LockHolder other(file, LockMode::Exclusive, {100, 10});
  ASSERT_TRUE(other.holding());
  EXPECT_TRUE(FileLock::tryLock(file, LockMode::Exclusive, {110, 10}));
  EXPECT_TRUE(FileLock::tryLock(file, LockMode::Exclusive, {90, 10}));
  EXPECT_FALSE(FileLock::tryLock(file, LockMode::Exclusive, {105, 10}));
  EXPECT_FALSE(FileLock::tryLock(file, LockMode::Exclusive));  // whole file
}

TEST(FileLock, WaitingLockGetsTheFileWhenTheHolderLetsGo) {
  TempDir dir;
  auto file = dir / "LOCK";
  for (auto timeout : {std::chrono::milliseconds(5000), FileLock::kWaitForever}) {
    LockHolder other(file, LockMode::Exclusive);
    std::thread releaser([&] {
      std::this_thread::sleep_for(50ms);
      other.release();
    });
    FileLock mine = FileLock::lock(file, LockMode::Exclusive, timeout);
    releaser.join();
    EXPECT_TRUE(mine.locked());
  }
}

TEST(FileLock, TwoLocksOfOneProcessExcludeEachOther) {
  // Threads of one program (two log objects on one file) must exclude each
  // other as processes do.
  TempDir dir;
  auto file = dir / "x.log";
  FileLock first = FileLock::tryLock(file, LockMode::Exclusive);
  ASSERT_TRUE(first);
  EXPECT_EQ(FileLock::tryLock(file, LockMode::Exclusive).status(), LockStatus::Busy);
  FileLock moved = std::move(first);
  EXPECT_FALSE(first.locked());
  EXPECT_EQ(FileLock::tryLock(file, LockMode::Exclusive).status(), LockStatus::Busy);
  moved.unlock();
  EXPECT_TRUE(FileLock::tryLock(file, LockMode::Exclusive));
}

TEST(FileLock, WaiterFollowsTheFileWhenItIsReplacedByRename) {
  TempDir dir;
  auto file = dir / "FRAME.INI";
  FileLock writer = FileLock::tryLock(file, LockMode::Exclusive);
  ASSERT_TRUE(writer);
  FileLock waiter;
  std::thread t([&] { waiter = FileLock::lock(file, LockMode::Exclusive, 5000ms); });
  std::this_thread::sleep_for(30ms);
  ASSERT_FALSE(writeFileAtomically(file, "[A]\r\nK=1\r\n"));
  writer.unlock();
  t.join();
  ASSERT_TRUE(waiter);
  struct stat a {
  }, b{};
  ASSERT_EQ(fstat(waiter.descriptor(), &a), 0);
  ASSERT_EQ(stat(file.c_str(), &b), 0);
  EXPECT_EQ(a.st_ino, b.st_ino) << "the lock sits on the replaced file";
}

// Where nothing replaced the file, a lock on its path opens it once and
// closes nothing: its look whether the name still leads there is one look
// at the name, no second open of it.
TEST(FileLock, ALockOnAPathOpensItsFileOnce) {
  TempDir dir;
  auto file = dir / "ORDERS.DBF";
  ASSERT_TRUE(FileLock::tryLock(file, LockMode::Exclusive));  // made
  const long opens = gWalkedOpens, closes = gCloses;
  FileLock lock = FileLock::lock(file, LockMode::Exclusive, 1000ms, {0x7FFFFFFE, 1});
  const long opened = gWalkedOpens - opens, closed = gCloses - closes;
  ASSERT_TRUE(lock);
  if (opened == 0) GTEST_SKIP() << "no walk in one call here";
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(closed, 0);
}

TEST(FileLock, ProcessesCountingUnderTheLockLoseNoIncrement) {
  TempDir dir;
  auto file = dir / "COUNTER.INI";
  constexpr int kProcesses = 4, kRounds = 40;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = fork();
    if (pid == 0) {
      for (int i = 0; i < kRounds; ++i) incrementUnderLock(file);
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_EQ(dir.read("COUNTER.INI"), std::to_string(kProcesses * kRounds));
}

TEST(FileLock, ReportsAFileThatCannotBeOpened) {
  TempDir dir;
  FileLock lock = FileLock::tryLock(orv::test::unwritablePath(dir), LockMode::Exclusive);
  EXPECT_EQ(lock.status(), LockStatus::Failed);
  EXPECT_EQ(lock.error(), ENOTDIR);
}

TEST(AtomicWrite, ReplacesContentAndKeepsPermissions) {
  TempDir dir;
  dir.write("SHELL.INI", "old content that is longer");
  chmod((dir / "SHELL.INI").c_str(), 0640);
  ASSERT_FALSE(writeFileAtomically(dir / "SHELL.INI", std::string("new\0bytes", 9)));
  EXPECT_EQ(dir.read("SHELL.INI"), std::string("new\0bytes", 9));
  struct stat st {};
  stat((dir / "SHELL.INI").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // No temporary file is left behind.
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);
}

// A writer killed mid-write (here by its file size limit) leaves its
// temporary behind; the name tells which file it was meant for.
TEST(AtomicWrite, ALeftoverOfAKilledWriterNamesItsFile) {
  TempDir dir;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_DFL);
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    (void)writeFileAtomically(dir / "TABLE.INI", "[SQL]\r\nPASS=secret\r\n" + std::string(100000, 'x'));
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was not stopped by its size limit";
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    names.push_back(e.path().filename().string());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(atomicTemporaryOf(names[0]), std::optional<std::string>("TABLE.INI")) << names[0];

  const struct {
    const char* name;
    std::optional<std::string> of;
  } cases[] = {
      {".TABLE.INI.tmp4711-0a1b2c3d", "TABLE.INI"},
      {".A.tmp1.tmp1-ABCDEF01", "A.tmp1"},
      {"TABLE.INI.tmp4711-0a1b2c3d", std::nullopt},
      {".TABLE.INI.tmp-0a1b2c3d", std::nullopt},
      {".TABLE.INI.tmp47x1-0a1b2c3d", std::nullopt},
      {".TABLE.INI.tmp4711-0a1b2c3", std::nullopt},
      {".TABLE.INI.tmp4711-0a1b2c3g", std::nullopt},
      {".tmp4711-0a1b2c3d", std::nullopt},
      {"TABLE.INI", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(atomicTemporaryOf(c.name), c.of) << c.name;
}

TEST(AtomicWrite, FailureLeavesNothingAndSaysWhy) {
  TempDir dir;
  auto ec = writeFileAtomically(orv::test::unwritablePath(dir), "x");
  EXPECT_EQ(ec, std::errc::not_a_directory);
  ec = writeFileAtomically(dir / "missing-folder" / "A.INI", "x");
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

// A kept file is whole under its name and held by its writer, so another
// process finds it locked until the writer lets go; a failure leaves nothing.
TEST(AtomicWrite, AHeldFileIsWholeAndLockedUntilItsWriterLetsGo) {
  TempDir dir;
  const auto target = dir / "A.JNL";
  FileLock held;
  std::error_code ec;
  const int fd = writeFileAtomicallyHeld(target, std::string("old\0values", 10), held, ec);
  ASSERT_GE(fd, 0) << ec.message();
  EXPECT_FALSE(ec);
  EXPECT_EQ(dir.read("A.JNL"), std::string("old\0values", 10));
  EXPECT_TRUE(temporaries(dir).empty());
  EXPECT_FALSE(freeForAnotherProcess(target, 0));
  held.unlock();
  close(fd);
  EXPECT_TRUE(freeForAnotherProcess(target, 0));

  FileLock none;
  EXPECT_EQ(writeFileAtomicallyHeld(dir / "missing-folder" / "B.JNL", "x", none, ec), -1);
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(none);
}

// A settings file reaches the disk before its write returns; a held file
// asked not to (one that guards only against its writer's death) does not
// wait for the disk, and is just as whole under its name.
TEST(AtomicWrite, AHeldFileWaitsForTheDiskOnlyWhenAsked) {
  TempDir dir;
  long flushes = diskFlushes();
  ASSERT_FALSE(writeFileAtomically(dir / "A.INI", "[A]\r\n"));
  EXPECT_EQ(diskFlushes() - flushes, 2) << "the file and its folder";
  const struct {
    DiskFlush flush;
    long flushes;
  } cases[] = {{DiskFlush::Flushed, 2}, {DiskFlush::Unflushed, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flushes);
    FileLock held;
    std::error_code ec;
    flushes = diskFlushes();
    const int fd = writeFileAtomicallyHeld(dir / "A.JNL", "old values", held, ec, c.flush);
    ASSERT_GE(fd, 0) << ec.message();
    EXPECT_EQ(diskFlushes() - flushes, c.flushes);
    EXPECT_EQ(dir.read("A.JNL"), "old values");
    EXPECT_TRUE(temporaries(dir).empty());
    EXPECT_FALSE(freeForAnotherProcess(dir / "A.JNL", 0));
    held.unlock();
    close(fd);
  }
}

// A held file put again and again under its name is one file: whole under
// the name after each put, marked as none and still locked between puts (so
// a cleaner takes it for a live writer's), and gone when removed. A forked
// child's put leaves its parent's file alone and locked.
TEST(AtomicWrite, AHeldFileIsPutAndWithdrawnWithoutANewFile) {
  TempDir dir;
  const auto target = dir / "B.JNL";
  const auto inode = [](const std::filesystem::path& p) {
    struct stat st {};
    return stat(p.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  HeldFile file;
  std::error_code ec;
  ASSERT_TRUE(file.put(target, "first, the longer one", ec)) << ec.message();
  const ino_t first = inode(target);
  EXPECT_EQ(dir.read("B.JNL"), "first, the longer one");
  EXPECT_FALSE(freeForAnotherProcess(target, 0));
  file.withdraw();
  EXPECT_FALSE(file.shown());
  EXPECT_EQ(dir.read("B.JNL"), std::string(1, HeldFile::kNone) + "irst, the longer one");
  EXPECT_EQ(inode(target), first);
  EXPECT_FALSE(freeForAnotherProcess(target, 0));

  // A shorter put leaves the longer one's end behind it.
  ASSERT_TRUE(file.put(target, "second", ec)) << ec.message();
  EXPECT_EQ(inode(target), first);
  EXPECT_EQ(dir.read("B.JNL"), "second the longer one");
  EXPECT_TRUE(temporaries(dir).empty());

  const pid_t pid = fork();
  if (pid == 0) {
    std::error_code childError;
    file.withdraw();
    _exit(file.put(dir / "C.JNL", "child", childError) ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(dir.read("B.JNL"), "second the longer one");
  EXPECT_EQ(inode(target), first);
  EXPECT_FALSE(freeForAnotherProcess(target, 0));

  // Its name taken away meanwhile (the folder emptied by hand): the next
  // put makes the file again.
  file.withdraw();
  std::filesystem::remove(target);
  ASSERT_TRUE(file.put(target, "third", ec)) << ec.message();
  EXPECT_EQ(dir.read("B.JNL"), "third");
  EXPECT_FALSE(freeForAnotherProcess(target, 0));

  // Bytes that would read as none are refused.
  EXPECT_FALSE(file.put(target, std::string(1, HeldFile::kNone) + "x", ec));
  EXPECT_FALSE(file.put(target, "", ec));
  EXPECT_EQ(ec, std::errc::invalid_argument);

  file.remove();
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(temporaries(dir).empty());
  EXPECT_TRUE(freeForAnotherProcess(dir / "C.JNL", 0));
}

// A writer killed between the writes of a put leaves a file that reads as
// none, never as a journal made of the new first byte and the old rest:
// the file size limit stops it at the first byte past the kept file's end.
TEST(AtomicWrite, AHeldFilePutCutShortReadsAsNone) {
  TempDir dir;
  const auto target = dir / "B.JNL";
  const pid_t pid = fork();
  if (pid == 0) {
    HeldFile file;
    std::error_code ec;
    if (!file.put(target, "short", ec)) _exit(1);
    file.withdraw();
    const rlimit noCore{0, 0}, kept{5, 5};
    setrlimit(RLIMIT_CORE, &noCore);
    setrlimit(RLIMIT_FSIZE, &kept);
    file.put(target, "the next, longer journal", ec);
    _exit(2);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
  const std::string left = dir.read("B.JNL");
  ASSERT_FALSE(left.empty());
  EXPECT_EQ(left.front(), HeldFile::kNone) << left;
  EXPECT_TRUE(freeForAnotherProcess(target, 0));
}

// A writer killed midway leaves its temporary file; a writer of that file
// takes away such leftovers after its write, and only those: no other
// file's, none its writer still holds, none just made.
TEST(AtomicWrite, AWriterTakesAwayTheLeftoversOfKilledWritersOfItsFile) {
  TempDir dir;
  const auto target = dir / "SHELL.INI";
  dir.write("SHELL.INI", "[A]\r\nK=1\r\n");
  std::optional<std::string> killed;
  for (int attempt = 0; attempt < 20 && !killed; ++attempt) {
    pid_t pid = -1;
    killed = stoppedWriter(dir, target, pid);
    if (killed) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  ASSERT_TRUE(killed) << "no writer caught while it wrote";
  makeOld(dir / *killed);
  struct Planted {
    const char* name;
    bool old, held, stays;
  };
  const Planted planted[] = {
      {".SHELL.INI.tmp999999-0badcafe", true, false, false},  // its writer gone
      {".OTHER.INI.tmp999999-0badcafe", true, false, true},   // another file's
      {".SHELL.INI.tmp-notes", true, false, true},            // no writer's name
      {".SHELL.INI.tmp999998-00c0ffee", true, true, true},    // its writer still holds it
      {".SHELL.INI.tmp999997-0000beef", false, false, true},  // just made
  };
  std::vector<std::unique_ptr<LockHolder>> holders;
  std::set<std::string> staying;
  for (const Planted& p : planted) {
    dir.write(p.name, "half");
    if (p.old) makeOld(dir / p.name);
    if (p.held) holders.push_back(std::make_unique<LockHolder>(dir / p.name, LockMode::Exclusive));
    if (p.stays) staying.insert(p.name);
  }
  ASSERT_FALSE(writeFileAtomically(target, "[A]\r\nK=2\r\n"));
  removeLeftoverTemporaries(target);
  EXPECT_EQ(dir.read("SHELL.INI"), "[A]\r\nK=2\r\n");
  EXPECT_EQ(temporaries(dir), staying);
}

// A writer stopped midway (slow, not dead) keeps its temporary file, however
// old it looks, and finishes its write.
TEST(AtomicWrite, AWriterStoppedMidwayKeepsItsTemporaryFileAndFinishes) {
  TempDir dir;
  const auto target = dir / "SHELL.INI";
  dir.write("SHELL.INI", "[A]\r\nK=1\r\n");
  pid_t pid = -1;
  std::optional<std::string> stopped;
  for (int attempt = 0; attempt < 20 && !stopped; ++attempt) stopped = stoppedWriter(dir, target, pid);
  ASSERT_TRUE(stopped) << "no writer caught while it wrote";
  makeOld(dir / *stopped);
  EXPECT_FALSE(writeFileAtomically(target, "[A]\r\nK=2\r\n"));
  removeLeftoverTemporaries(target);
  EXPECT_TRUE(std::filesystem::exists(dir / *stopped));
  kill(pid, SIGCONT);
  int status = -1;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(std::filesystem::file_size(target), 8u << 20);
  EXPECT_TRUE(temporaries(dir).empty());
}
