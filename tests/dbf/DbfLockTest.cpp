// Locks and sharing between work areas and between processes, appends from
// several processes at once, and a kill in the middle of appending.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <latch>
#include <set>
#include <thread>

#include "dbf/DbfIndexCheck.h"
#include "platform/dbf/DbfFile.h"
#include "support/LockHolder.h"

namespace orv::test::dbf {
namespace {

const std::vector<FieldInfo> kFields = {{"NAME", 'C', 16, 0}, {"QTY", 'N', 8, 0}, {"NOTE", 'M', 10, 0}};

fs::path makeTable(const TempDir& dir, int records) {
  fs::path p = dir / "locks.dbf";
  EXPECT_TRUE(createTable(p, kFields, nullptr));
  auto t = openTable(p, true);
  for (int i = 1; i <= records; ++i) {
    t->appendBlank();
    t->put("NAME", Value("r" + std::to_string(i)));
    t->put("QTY", Value(double(i)));
  }
  return p;
}

// A pipe the parent and a child process use to wait for each other.
struct Signal {
  int fd[2] = {-1, -1};
  Signal() { EXPECT_EQ(pipe(fd), 0); }
  ~Signal() {
    for (int f : fd)
      if (f >= 0) close(f);
  }
  // Each side closes the end it does not use, so that a reader sees the end
  // of the pipe when the writer is gone.
  void reader() { closeEnd(1); }
  void writer() { closeEnd(0); }
  void closeEnd(int i) {
    if (fd[i] >= 0) close(fd[i]);
    fd[i] = -1;
  }
  void send() { EXPECT_EQ(write(fd[1], "x", 1), 1); }
  bool wait() {
    char c;
    return read(fd[0], &c, 1) == 1;
  }
};

TEST(DbfLocks, RecordAndFileLocksBetweenWorkAreas) {
  TempDir dir;
  fs::path p = makeTable(dir, 10);
  auto a = openTable(p), b = openTable(p);
  EXPECT_EQ(a->lockRecord(5), DbfStatus::Ok);
  EXPECT_EQ(a->lockRecord(6), DbfStatus::Ok);
  EXPECT_EQ(a->lockRecord(5), DbfStatus::Ok);  // again: still held
  EXPECT_EQ(b->lockRecord(5), DbfStatus::Busy);
  EXPECT_EQ(b->lockRecord(7), DbfStatus::Ok);
  EXPECT_EQ(b->lockFile(), DbfStatus::Busy);
  EXPECT_EQ(a->lockedRecords(), (std::vector<uint32_t>{5, 6}));
  a->unlockRecord(5);
  EXPECT_EQ(b->lockRecord(5), DbfStatus::Ok);
  EXPECT_EQ(a->lockRecord(6), DbfStatus::Ok);
  a->unlockAll();
  EXPECT_TRUE(a->lockedRecords().empty());
  EXPECT_EQ(a->lockFile(), DbfStatus::Busy);  // b holds 5 and 7
  b->unlockAll();
  EXPECT_EQ(a->lockFile(), DbfStatus::Ok);
  EXPECT_TRUE(a->isRecordLocked(9));
  EXPECT_EQ(b->lockRecord(1), DbfStatus::Busy);
  EXPECT_EQ(b->appendBlank(), DbfStatus::Busy);  // the file lock covers the append lock
  EXPECT_EQ(a->appendBlank(), DbfStatus::Ok);
  EXPECT_EQ(b->recordCount(), 11u);
  a->unlockAll();
  EXPECT_EQ(b->lockRecord(1), DbfStatus::Ok);
}

// Another program honouring the Clipper scheme: a record lock is the byte
// at 1,000,000,000 + record number, the file lock the range above it.
TEST(DbfLocks, LocksSitAtTheClipperOffsets) {
  TempDir dir;
  fs::path p = makeTable(dir, 10);
  auto t = openTable(p);
  {
    LockHolder other(p, platform::LockMode::Exclusive, {kLockBase + 4, 1});
    ASSERT_TRUE(other.holding());
    EXPECT_EQ(t->lockRecord(4), DbfStatus::Busy);
    EXPECT_EQ(t->lockRecord(3), DbfStatus::Ok);
    EXPECT_EQ(t->lockFile(), DbfStatus::Busy);
  }
  EXPECT_EQ(t->lockRecord(4), DbfStatus::Ok);
  t.reset();
  {
    // Exclusive use elsewhere: the shared open is a conflict to retry.
    LockHolder other(p, platform::LockMode::Exclusive, {kShareLockOffset, 1});
    DbfStatus status = DbfStatus::Ok;
    EXPECT_FALSE(openTable(p, false, false, &status));
    EXPECT_EQ(status, DbfStatus::Busy);
  }
}

// What another process gets when it tries a flock() on the file now:
// 0 granted, 1 busy, 2 failure.
int otherProcessFlock(const fs::path& file, int operation) {
  return runChild([&] {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 2;
    if (flock(fd, operation | LOCK_NB) == 0) return 0;
    return errno == EWOULDBLOCK ? 1 : 2;
  });
}

// Other engines take their open mode as a flock() on the whole DBF, DBT and
// NTX files; we take it as they do, beside our own byte lock.
TEST(DbfSharing, OpenModeMeetsTheOtherEnginesFlock) {
  TempDir dir;
  fs::path p = makeTable(dir, 3);
  {
    auto t = openTable(p, true);
    ASSERT_TRUE(t->createIndex(dir / "name.ntx", "NAME", "NAME"));
  }
  const fs::path files[] = {p, dir / "locks.dbt", dir / "name.ntx"};
  auto openWithIndex = [&](bool exclusive, DbfStatus* status) {
    auto t = openTable(p, exclusive, false, status);
    if (t && !t->openIndex(dir / "name.ntx")) {
      *status = DbfStatus::Busy;
      EXPECT_NE(t->error().find("in use"), std::string::npos) << t->error();
      return std::unique_ptr<WorkArea>();
    }
    return t;
  };
  // The other engine holds a file: which of our opens still succeed.
  struct Case {
    int file;
    platform::LockMode mode;
    bool sharedOpens, exclusiveOpens;
  };
  const Case cases[] = {
      {0, platform::LockMode::Exclusive, false, false}, {0, platform::LockMode::Shared, true, false},
      {1, platform::LockMode::Exclusive, false, false}, {1, platform::LockMode::Shared, true, false},
      {2, platform::LockMode::Exclusive, false, false}, {2, platform::LockMode::Shared, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(files[c.file].filename().string() +
                 (c.mode == platform::LockMode::Exclusive ? " held exclusive" : " held shared"));
    LockHolder other(files[c.file], c.mode, LockHolder::Kind::WholeFile);
    ASSERT_TRUE(other.holding());
    DbfStatus status = DbfStatus::Ok;
    EXPECT_EQ(openWithIndex(false, &status) != nullptr, c.sharedOpens);
    EXPECT_EQ(status, c.sharedOpens ? DbfStatus::Ok : DbfStatus::Busy);
    status = DbfStatus::Ok;
    EXPECT_EQ(openWithIndex(true, &status) != nullptr, c.exclusiveOpens);
    EXPECT_EQ(status, c.exclusiveOpens ? DbfStatus::Ok : DbfStatus::Busy);
  }
  // And the other engine meets ours.
  for (bool exclusive : {false, true}) {
    SCOPED_TRACE(exclusive ? "we hold it exclusive" : "we hold it shared");
    DbfStatus status;
    auto t = openWithIndex(exclusive, &status);
    ASSERT_TRUE(t);
    for (const fs::path& f : files) {
      SCOPED_TRACE(f.filename().string());
      EXPECT_EQ(otherProcessFlock(f, LOCK_SH), exclusive ? 1 : 0);
      EXPECT_EQ(otherProcessFlock(f, LOCK_EX), 1);
    }
  }
  for (const fs::path& f : files) EXPECT_EQ(otherProcessFlock(f, LOCK_EX), 0) << f;
}

// The other engine locks byte 0 of the memo file around a memo write: ours
// waits for it.
TEST(DbfSharing, MemoWriteWaitsForTheOtherEnginesMemoLock) {
  TempDir dir;
  fs::path p = makeTable(dir, 3);
  auto t = openTable(p);
  ASSERT_TRUE(t->gotoRecord(2));
  ASSERT_EQ(t->lockRecord(2), DbfStatus::Ok);
  LockHolder other(dir / "locks.dbt", platform::LockMode::Exclusive, {0, 1});
  ASSERT_TRUE(other.holding());
  constexpr auto kHeld = std::chrono::milliseconds(300);
  const auto start = std::chrono::steady_clock::now();
  std::thread releaser([&] {
    std::this_thread::sleep_for(kHeld);
    other.release();
  });
  const bool written = t->put("NOTE", Value("written after the other side"));
  const auto waited = std::chrono::steady_clock::now() - start;
  releaser.join();
  ASSERT_TRUE(written) << t->error();
  EXPECT_GE(waited, kHeld);
  t->unlockAll();
  ASSERT_TRUE(t->gotoRecord(2));
  EXPECT_EQ(t->get("NOTE").text(), "written after the other side");
}

// The file lock covers 1,000,000,001 to 2,000,000,000: every record lock,
// not the append byte. An append needs its new record's lock, so it fails
// while another process holds the file lock.
TEST(DbfSharing, FileLockRangeAndAppendUnderAnotherFileLock) {
  TempDir dir;
  fs::path p = makeTable(dir, 3);
  {
    auto t = openTable(p);
    ASSERT_EQ(t->lockFile(), DbfStatus::Ok);
    struct Probe {
      off_t at;
      bool busy;
    };
    for (Probe probe : {Probe{kLockBase, false}, Probe{kLockBase + 1, true}, Probe{2000000000, true},
                        Probe{2000000001, false}}) {
      SCOPED_TRACE(probe.at);
      int rc = runChild([&] {
        auto lock = platform::FileLock::tryLock(p, platform::LockMode::Exclusive, {probe.at, 1});
        return lock.locked() ? 0 : lock.status() == platform::LockStatus::Busy ? 1 : 2;
      });
      EXPECT_EQ(rc, probe.busy ? 1 : 0);
    }
  }
  LockHolder other(p, platform::LockMode::Exclusive, {kLockBase + 1, 1000000000});
  ASSERT_TRUE(other.holding());
  auto t = openTable(p);
  EXPECT_EQ(t->appendBlank(), DbfStatus::Busy);
  EXPECT_EQ(t->recordCount(), 3u);
  EXPECT_EQ(t->lockRecord(1), DbfStatus::Busy);
  EXPECT_EQ(t->lockFile(), DbfStatus::Busy);
  other.release();
  EXPECT_EQ(t->appendBlank(), DbfStatus::Ok);
  EXPECT_EQ(t->recordCount(), 4u);
  EXPECT_TRUE(t->isRecordLocked(4));
}

TEST(DbfLocks, TwoProcessesLockTheSameRecords) {
  TempDir dir;
  fs::path p = makeTable(dir, 10);
  Signal ready, done;
  pid_t child = fork();
  if (child == 0) {
    ready.writer();
    done.reader();
    auto t = openTable(p);
    int rc = t && t->lockRecord(2) == DbfStatus::Ok && t->lockRecord(3) == DbfStatus::Ok ? 0 : 1;
    ready.send();
    done.wait();  // until the parent has tried
    // Now the parent holds record 7.
    if (t->lockRecord(7) != DbfStatus::Busy || t->lockRecord(8) != DbfStatus::Ok) rc = 2;
    _exit(rc);
  }
  ready.reader();
  done.writer();
  ASSERT_TRUE(ready.wait());
  auto t = openTable(p);
  EXPECT_EQ(t->lockRecord(2), DbfStatus::Busy);
  EXPECT_EQ(t->lockRecord(3), DbfStatus::Busy);
  EXPECT_EQ(t->lockRecord(4), DbfStatus::Ok);
  EXPECT_EQ(t->lockFile(), DbfStatus::Busy);
  EXPECT_EQ(t->lockRecord(7), DbfStatus::Ok);
  done.send();
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The child is gone, and its locks with it.
  EXPECT_EQ(t->lockRecord(2), DbfStatus::Ok);
}

fs::path makeIndexedTable(const TempDir& dir) {
  fs::path p = dir / "app.dbf";
  EXPECT_TRUE(createTable(p, kFields, nullptr));
  auto t = openTable(p, true);
  EXPECT_TRUE(t->createIndex(dir / "name.ntx", "NAME", "NAME"));
  EXPECT_TRUE(t->createIndex(dir / "qty.ntx", "QTY", "QTY"));
  return p;
}

std::unique_ptr<WorkArea> openIndexed(const TempDir& dir, bool exclusive) {
  std::string error;
  auto t = openTable(dir / "app.dbf", exclusive, false, nullptr, &error);
  if (!t) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  if (!t->openIndex(dir / "name.ntx") || !t->openIndex(dir / "qty.ntx")) {
    ADD_FAILURE() << t->error();
    return nullptr;
  }
  return t;
}

// Whether another descriptor could take the index file's lock (the byte at
// one billion) right now.
bool indexLockFree(const fs::path& ntx) {
  int fd = ::open(ntx.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  platform::FileLock probe =
      platform::FileLock::tryLockDescriptor(fd, platform::LockMode::Shared, {1000000000, 1});
  const bool free = probe.locked();
  probe.unlock();
  ::close(fd);
  return free;
}

bool appendNamed(WorkArea& t, const std::string& name, double qty) {
  if (t.appendBlank() != DbfStatus::Ok) return false;
  const bool ok = t.put("NAME", Value(name)) && t.put("QTY", Value(qty)) && t.commit(false);
  t.unlockAll();
  return ok;
}

// An index lock another process keeps is waited for only until the
// deadline a caller set over its work (the earliest of nested ones), and
// the caller learns that such a wait ran out; without a holder, nothing is
// noted.
TEST(DbfLocks, AHeldIndexLockIsWaitedForUntilTheCallersDeadline) {
  TempDir dir;
  makeIndexedTable(dir);
  auto t = openIndexed(dir, false);
  ASSERT_TRUE(t);
  ASSERT_TRUE(appendNamed(*t, "a", 1)) << t->error();
  {
    const LockDeadline quiet(std::chrono::milliseconds(300));
    EXPECT_TRUE(t->seek(Value("a")));
    EXPECT_FALSE(quiet.metHeldLock());
  }
  LockHolder other(dir / "name.ntx", platform::LockMode::Exclusive, {1000000000, 1});
  struct Case {
    const char* what;
    std::function<bool()> act;  // true when it went through
  };
  const Case cases[] = {
      {"a seek", [&] { return t->seek(Value("a")); }},
      {"a key written", [&] { return appendNamed(*t, "b", 2); }},
      {"an opening",
       [&] {
         auto again = openTable(dir / "app.dbf", false, false, nullptr, nullptr);
         return again && again->openIndex(dir / "name.ntx");
       }},
  };
  // The engine reports each wait with its limit: the earliest deadline's.
  std::chrono::milliseconds longest{0};
  installIndexLockWaitHook([&](const IndexLockWait& w) { longest = std::max(longest, w.limit); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LockDeadline outer(std::chrono::milliseconds(300));
    const LockDeadline inner(std::chrono::seconds(5));
    longest = std::chrono::milliseconds(0);
    EXPECT_FALSE(c.act());
    EXPECT_GT(longest.count(), 0) << "no wait reported";
    EXPECT_LE(longest, std::chrono::milliseconds(300));
    EXPECT_TRUE(inner.metHeldLock());
    EXPECT_TRUE(outer.metHeldLock());
    t->unlockAll();
  }
  installIndexLockWaitHook(nullptr);
}

// A run of writes keeps each index locked from the first write to the end
// of the run; another user who cached the tree before sees every entry.
TEST(DbfLocks, KeptIndexLocksHoldOthersOffUntilLetGoAndTheirEntriesAreSeen) {
  TempDir dir;
  makeIndexedTable(dir);
  auto writer = openIndexed(dir, false), reader = openIndexed(dir, false);
  ASSERT_TRUE(writer && reader);
  EXPECT_FALSE(reader->seek(Value("k")));  // the reader holds the tree's pages now
  writer->holdIndexLocks(true);
  constexpr int kRecords = 90;  // more than a page holds: the root moves
  for (int i = 1; i <= kRecords; ++i)
    ASSERT_TRUE(appendNamed(*writer, "k" + std::to_string(i), i)) << writer->error();
  EXPECT_FALSE(indexLockFree(dir / "name.ntx"));
  EXPECT_FALSE(indexLockFree(dir / "qty.ntx"));
  writer->holdIndexLocks(false);
  EXPECT_TRUE(indexLockFree(dir / "name.ntx"));
  EXPECT_TRUE(indexLockFree(dir / "qty.ntx"));

  ASSERT_TRUE(reader->setOrder("QTY"));
  for (int i = 1; i <= kRecords; ++i) {
    ASSERT_TRUE(reader->seek(Value(double(i)))) << i;
    EXPECT_EQ(platform::trimRight(reader->get("NAME").text()), "k" + std::to_string(i));
  }
  ASSERT_TRUE(reader->setOrder("NAME"));
  int walked = 0;
  for (bool more = reader->goTop(); more; more = reader->skip()) ++walked;
  EXPECT_EQ(walked, kRecords);
}

// Two writers each keep one index and then need the other's: neither may
// wait while keeping a lock, or both would wait for each other until the
// lock wait gives up.
TEST(DbfConcurrency, WritersKeepingIndexLocksNeverWaitForEachOther) {
  TempDir dir;
  for (const char* name : {"a", "b"}) {
    const fs::path p = dir / (std::string(name) + ".dbf");
    ASSERT_TRUE(createTable(p, kFields, nullptr));
    ASSERT_TRUE(openTable(p, true)->createIndex(dir / (std::string(name) + ".ntx"), "NAME", "NAME"));
  }
  std::latch opened(2), firstWritten(2);
  auto run = [&](const char* first, const char* second, bool* ok) {
    std::vector<std::unique_ptr<WorkArea>> areas;
    for (const char* name : {first, second}) {
      areas.push_back(openTable(dir / (std::string(name) + ".dbf")));
      *ok = areas.back() && areas.back()->openIndex(dir / (std::string(name) + ".ntx"));
      if (!*ok) {
        opened.count_down();
        firstWritten.count_down();
        return;
      }
      areas.back()->holdIndexLocks(true);
    }
    // An index is opened under its read lock, which a kept update lock
    // holds off: both open before either writes.
    opened.arrive_and_wait();
    *ok = appendNamed(*areas[0], first, 1);
    firstWritten.arrive_and_wait();
    *ok = appendNamed(*areas[1], first, 2) && *ok;
    for (auto& a : areas) a->holdIndexLocks(false);
  };
  bool okAB = false, okBA = false;
  std::thread ab(run, "a", "b", &okAB), ba(run, "b", "a", &okBA);
  ab.join();
  ba.join();
  EXPECT_TRUE(okAB);
  EXPECT_TRUE(okBA);
  for (const char* name : {"a", "b"}) {
    auto t = openTable(dir / (std::string(name) + ".dbf"));
    ASSERT_TRUE(t->openIndex(dir / (std::string(name) + ".ntx")));
    int walked = 0;
    for (bool more = t->goTop(); more; more = t->skip()) ++walked;
    EXPECT_EQ(walked, 2) << name;
  }
}

// Several processes append to one table with shared indexes; no entry may
// be lost and no record count overwritten.
TEST(DbfConcurrency, ProcessesAppendingWithSharedIndexes) {
  TempDir dir;
  makeIndexedTable(dir);
  constexpr int kProcesses = 4;
  constexpr int kEach = 60;
  Signal go;
  std::vector<pid_t> children;
  for (int c = 0; c < kProcesses; ++c) {
    pid_t pid = fork();
    if (pid == 0) {
      go.reader();
      auto t = openIndexed(dir, false);
      if (!t) _exit(3);
      go.wait();
      for (int i = 0; i < kEach; ++i) {
        DbfStatus st;
        while ((st = t->appendBlank()) == DbfStatus::Busy) {
        }
        if (st != DbfStatus::Ok) _exit(4);
        if (!t->put("NAME", Value("p" + std::to_string(c) + "-" + std::to_string(i))) ||
            !t->put("QTY", Value(double(c * 1000 + i))) ||
            !t->put("NOTE", Value("from " + std::to_string(c))))
          _exit(5);
        t->unlockAll();
        // Read through the indexes while others write.
        t->setOrder(1 + i % 2);
        if (!t->seek(i % 2 ? Value(double(c * 1000 + i))
                           : Value("p" + std::to_string(c) + "-" + std::to_string(i))))
          _exit(6);
      }
      _exit(t->commit() ? 0 : 7);
    }
    children.push_back(pid);
  }
  // A reader walks the name order meanwhile: each walk in order, no record twice.
  pid_t reader = fork();
  if (reader == 0) {
    go.reader();
    auto t = openIndexed(dir, false);
    if (!t) _exit(3);
    go.wait();
    for (int walk = 0; walk < 30; ++walk) {
      std::set<uint32_t> seen;
      std::string previous;
      for (bool more = t->goTop(); more; more = t->skip()) {
        std::string name = t->get("NAME").text();
        if (name < previous || !seen.insert(t->recno()).second) _exit(8);
        previous = name;
      }
    }
    _exit(0);
  }
  children.push_back(reader);
  go.writer();
  for (int c = 0; c <= kProcesses; ++c) go.send();
  go.closeEnd(1);
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child exit " << WEXITSTATUS(status);
  }
  auto t = openIndexed(dir, true);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->recordCount(), uint32_t(kProcesses * kEach));
  expectIndexMatchesTable(*t, 1);
  expectIndexMatchesTable(*t, 2);
  std::set<std::string> names;
  for (bool more = t->goTop(); more; more = t->skip()) {
    std::string name = platform::allTrim(t->get("NAME").text());
    names.insert(name);
    EXPECT_EQ(t->get("NOTE").text(), "from " + name.substr(1, name.find('-') - 1));
  }
  EXPECT_EQ(names.size(), size_t(kProcesses * kEach));
}

// A process killed while appending leaves a table that opens, whose count
// matches its records, each record complete or blank; reindex repairs the
// indexes. In exclusive use the indexes, marked while they lag behind the
// table, are built anew on opening.
TEST(DbfConcurrency, KillDuringAppend) {
  for (bool exclusive : {false, true}) {
    SCOPED_TRACE(exclusive ? "exclusive" : "shared");
    TempDir dir;
    makeIndexedTable(dir);
    Signal progress;
    pid_t child = fork();
    if (child == 0) {
      progress.writer();
      auto t = openIndexed(dir, exclusive);
      if (!t) _exit(3);
      for (int i = 1;; ++i) {
        if (t->appendBlank() != DbfStatus::Ok) _exit(4);
        t->put("NAME", Value("n" + std::to_string(i)));
        t->put("QTY", Value(double(i)));
        t->put("NOTE", Value("note " + std::to_string(i)));
        t->unlockAll();
        if (i == 200) progress.send();
      }
    }
    progress.reader();
    const bool started = progress.wait();
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(started) << "the child did not get going";
    ASSERT_TRUE(WIFSIGNALED(status));

    std::string error;
    DbfStatus st;
    auto t = openTable(dir / "app.dbf", true, false, &st, &error);
    ASSERT_TRUE(t) << error;
    const uint32_t count = t->recordCount();
    EXPECT_GE(count, 200u);
    for (uint32_t n = 1; n <= count; ++n) {
      ASSERT_TRUE(t->gotoRecord(n));
      std::string name = platform::allTrim(t->get("NAME").text());
      if (name.empty()) {
        EXPECT_EQ(n, count) << "only the last record may have lost its values";
        continue;
      }
      EXPECT_EQ(name, "n" + std::to_string(n));
      EXPECT_EQ(t->get("QTY").number(), double(n));
      EXPECT_EQ(t->get("NOTE").text(), "note " + std::to_string(n));
    }
    // An index killed in the middle of a page write may be refused as
    // damaged: it is built anew from its key then.
    ASSERT_TRUE(t->openIndex(dir / "name.ntx", "", "NAME")) << t->error();
    ASSERT_TRUE(t->openIndex(dir / "qty.ntx", "", "QTY")) << t->error();
    if (exclusive) {
      expectIndexMatchesTable(*t, 1);
      expectIndexMatchesTable(*t, 2);
    }
    ASSERT_TRUE(t->reindex()) << t->error();
    expectIndexMatchesTable(*t, 1);
    expectIndexMatchesTable(*t, 2);
    // Appending goes on where the table ends.
    ASSERT_EQ(t->appendBlank(), DbfStatus::Ok);
    EXPECT_EQ(t->recno(), count + 1);
  }
}

}  // namespace
}  // namespace orv::test::dbf
