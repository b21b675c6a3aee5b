// What a shared seek costs in looks at the index file: the header is read
// under the lock, the file's time only where the header carries no stamp
// of our engine (another engine rebuilt the file since our last write).
// What a memo text read costs in looks at the memo file's size, and a
// store's last look in looks at the memo file's name. What a run of record
// changes costs in looks at the table's name where the calls are slow.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "dbf/DbfTestSupport.h"
#include "dbf/HarbourProgram.h"
#include "dbf/OtherEngineRebuild.h"
#include "platform/dbf/DbfFile.h"

namespace {
std::atomic<long> gFstats{0};
std::atomic<long> gMemoStats{0};
std::atomic<long> gTableStats{0};
// Set: each look and each read or write of a file takes this long, as on a slow share.
std::atomic<int> gSlowMicros{0};

void asOnASlowShare() {
  if (const int micros = gSlowMicros; micros > 0)
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
}

bool endsWith(std::string_view name, std::string_view tail) {
  return name.size() > tail.size() && name.substr(name.size() - tail.size()) == tail;
}
}  // namespace

// Counts the engine's fstat() calls (this program's own definition wins).
extern "C" int fstat(int fd, struct stat* st) noexcept {
  ++gFstats;
  asOnASlowShare();
  return ::fstatat(fd, "", st, AT_EMPTY_PATH);
}

// And its looks at a memo file's and a table's name.
extern "C" int stat(const char* path, struct stat* st) noexcept {
  const std::string_view name(path);
  if (endsWith(name, ".dbt")) ++gMemoStats;
  if (endsWith(name, ".dbf")) ++gTableStats;
  asOnASlowShare();
  return ::fstatat(AT_FDCWD, path, st, 0);
}

extern "C" ssize_t pread(int fd, void* buffer, size_t size, off_t at) {
  asOnASlowShare();
  return ::syscall(SYS_pread64, fd, buffer, size, at);
}

extern "C" ssize_t pwrite(int fd, const void* buffer, size_t size, off_t at) {
  asOnASlowShare();
  return ::syscall(SYS_pwrite64, fd, buffer, size, at);
}

namespace orv::test::dbf {
namespace {

constexpr int kRecords = 300;

enum class LastWrite { OurUpdate, OurBuild, AnotherEngine };

struct LookCase {
  LastWrite last;
  const char* what;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.what; }

class SharedSeekLooks : public testing::TestWithParam<LookCase> {};

// A holder's seeks on a shared index our engine wrote last (the order
// tables as the program runs, a catalogue's index never updated since its
// build) look at the file at most once in ten seeks: the stamp our writes
// leave in its header tells a change. One another engine rebuilt last
// carries no stamp: each lock looks at the file's time.
TEST_P(SharedSeekLooks, OnlyAnIndexAnotherEngineWroteLastIsLookedAtAtEverySeek) {
  const LookCase c = GetParam();
  TempDir dir;
  ASSERT_TRUE(makeCodeTable(dir, kRecords));
  if (c.last == LastWrite::AnotherEngine) {
    ASSERT_EQ(runChild([&] { return rebuildAsAnotherEngine(dir.path(), OtherEngineRebuild{}); }), 0);
  }
  auto holder = openCodeTable(dir);
  ASSERT_TRUE(holder);
  holder->setOrder(1);
  if (c.last == LastWrite::OurUpdate) {
    ASSERT_TRUE(holder->gotoRecord(5));
    ASSERT_EQ(holder->lockRecord(5), DbfStatus::Ok);
    ASSERT_TRUE(holder->put("CODE", Value(codeOf(kRecords + 5))));
    ASSERT_TRUE(holder->commit()) << holder->error();
    holder->unlockRecord(5);
  }
  ASSERT_TRUE(holder->seek(Value(codeOf(7))));
  const long before = gFstats;
  int found = 0;
  for (int i = 0; i < 200; ++i) found += holder->seek(Value(codeOf(10 + (i * 37) % 280))) ? 1 : 0;
  const long looks = gFstats - before;
  EXPECT_EQ(found, 200);
  if (c.last == LastWrite::AnotherEngine) {
    EXPECT_GE(looks, 200) << "fstat calls for 200 shared seeks";
  } else {
    EXPECT_LE(looks, 20) << "fstat calls for 200 shared seeks";
  }
}

INSTANTIATE_TEST_SUITE_P(Index, SharedSeekLooks,
                         testing::Values(LookCase{LastWrite::OurUpdate, "UpdatedByUs"},
                                         LookCase{LastWrite::OurBuild, "BuiltByUs"},
                                         LookCase{LastWrite::AnotherEngine, "RebuiltByAnotherEngine"}),
                         [](const auto& info) { return std::string(info.param.what); });

struct SkipCase {
  bool byHarbour;  // the index is Harbour's INDEX ON
  bool readOnly;   // the holder opened the table read-only
  const char* what;
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.what; }

class SharedSkipLooks : public testing::TestWithParam<SkipCase> {};

// A walk through an index another engine wrote last: its first step in
// index order leaves our stamp where the holder may write the file, so
// that its further steps look at the file's time at most once in ten; a
// holder of a table opened read-only looks at every step.
TEST_P(SharedSkipLooks, AWalkStampsAnIndexAnotherEngineWroteWhereItMayWriteIt) {
  const SkipCase c = GetParam();
  TempDir dir;
  ASSERT_TRUE(makeCodeTable(dir, kRecords));
  if (c.byHarbour) {
    const fs::path indexOn = harbourProgram(dir.path(), "indexon", kHarbourIndexOnLoop);
    if (HasFailure()) return;
    if (indexOn.empty()) GTEST_SKIP() << "ORV_HARBOUR names no Harbour bin folder";
    std::string said;
    ASSERT_EQ(runProgram({indexOn.string(), dir.path().string(), "1", "0"}, &said), 0) << said;
  } else {
    ASSERT_EQ(runChild([&] { return rebuildAsAnotherEngine(dir.path(), OtherEngineRebuild{}); }), 0);
  }
  auto holder = openTable(dir / "t.dbf", false, c.readOnly);
  ASSERT_TRUE(holder && holder->openIndex(dir / "code.ntx", "", "CODE")) << (holder ? holder->error() : "");
  holder->setOrder(1);
  ASSERT_TRUE(holder->goTop());
  ASSERT_TRUE(holder->skip());
  const long before = gFstats;
  int steps = 0;
  while (steps < 200 && holder->skip()) ++steps;
  const long looks = gFstats - before;
  EXPECT_EQ(steps, 200);
  EXPECT_EQ(holder->recno(), 202u);
  if (c.readOnly) {
    EXPECT_GE(looks, 200) << "fstat calls for 200 shared steps";
  } else {
    EXPECT_LE(looks, 20) << "fstat calls for 200 shared steps";
  }
}

INSTANTIATE_TEST_SUITE_P(Index, SharedSkipLooks,
                         testing::Values(SkipCase{false, false, "RebuiltByAnotherEngine"},
                                         SkipCase{false, true, "RebuiltByAnotherEngineReadOnly"},
                                         SkipCase{true, false, "BuiltByHarbour"}),
                         [](const auto& info) { return std::string(info.param.what); });

// A shared holder's stores of a record, its index locks held for each, as
// an order's store holds them: the steps of one store (the lock, the key's
// write, its update mark set and cleared) look at the index file once, not
// at each step; letting the lock go takes the file's time once, so its own
// writes are no change at its next lock. The stores lie apart, so each
// store's lock looks anew.
TEST(StoreIndexLooks, TheStepsOfOneStoreLookAtTheIndexFileOnce) {
  constexpr int kStores = 10;
  TempDir dir;
  ASSERT_TRUE(makeCodeTable(dir, kRecords));
  auto holder = openCodeTable(dir);
  ASSERT_TRUE(holder);
  long looks = 0;
  for (int n = 1; n <= kStores; ++n) {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    const long before = gFstats;
    holder->holdIndexLocks(true);
    ASSERT_EQ(holder->appendRecord({{0, Value(codeOf(kRecords + n))}}), DbfStatus::Ok) << holder->error();
    ASSERT_TRUE(holder->commit()) << holder->error();
    holder->holdIndexLocks(false);
    looks += gFstats - before;
  }
  // Two a store (the lock's look, the time taken at its end), a few more
  // where the machine held a store up between its steps.
  EXPECT_LE(looks, 2 * kStores + 3) << "fstat calls for " << kStores << " stores";
}

// On a share whose calls are slow, the steps of record changes lie as far
// apart as the calls are slow: a run of changes still looks at the table's
// name once for many steps, not at each, and once the longest moment is
// past a table put in its place is met at the next step.
TEST(SlowShareLooks, ARunOfChangesLooksAtTheTableOnceForManyStepsAndAgainLater) {
  constexpr int kChanges = 40;
  TempDir dir;
  ASSERT_TRUE(makeCodeTable(dir, kChanges));
  auto holder = openCodeTable(dir);
  ASSERT_TRUE(holder);
  gSlowMicros = 200;
  struct Quick {
    ~Quick() { gSlowMicros = 0; }
  } quick;
  const long before = gTableStats;
  for (int n = 1; n <= kChanges; ++n) {
    ASSERT_EQ(holder->lockRecord(n), DbfStatus::Ok) << holder->error();
    ASSERT_TRUE(holder->put("QTY", Value(double(n * 10)))) << holder->error();
    ASSERT_TRUE(holder->commit()) << holder->error();
    holder->unlockRecord(n);
  }
  // The first eight looks set how slow the calls are; a machine that held
  // a change up may add a few.
  EXPECT_LE(gTableStats - before, 14) << "looks at the table's name for " << kChanges << " changes";
  std::this_thread::sleep_for(LookMoment::kLongest + std::chrono::milliseconds(5));
  ASSERT_TRUE(createTable(dir / "other.dbf", {{"CODE", 'C', 10, 0}, {"QTY", 'N', 8, 0}}, nullptr));
  ASSERT_EQ(::rename((dir / "other.dbf").c_str(), (dir / "t.dbf").c_str()), 0);
  EXPECT_EQ(holder->lockRecord(1), DbfStatus::Refused);
  EXPECT_NE(holder->error().find("table t.dbf was replaced"), std::string::npos) << holder->error();
}

// Memo texts read back in shared use: those inside the memo file as the
// holder last saw it (opened, wrote) cost no look at its size; one another
// process added since is read whole, and one past the end of a file another
// program cut is said to lie outside it, as the file is now.
TEST(MemoReadLooks, OnlyATextPastTheSizeLastSeenLooksAtTheFile) {
  TempDir dir;
  const fs::path table = dir / "t.dbf";
  ASSERT_TRUE(createTable(table, {{"CODE", 'C', 10, 0}, {"NOTES", 'M', 10, 0}}, nullptr));
  const auto noteOf = [](int n) { return "note " + std::to_string(n) + std::string(size_t(n) * 300, 'x'); };
  const auto add = [&](WorkArea& t, int n) {
    return t.appendRecord({{0, Value(codeOf(n))}, {1, Value(noteOf(n))}}) == DbfStatus::Ok;
  };
  {
    auto before = openTable(table);
    ASSERT_TRUE(before);
    for (int n = 1; n <= 4; ++n) ASSERT_TRUE(add(*before, n)) << before->error();
  }
  auto holder = openTable(table);
  ASSERT_TRUE(holder);
  for (int n = 5; n <= 8; ++n) ASSERT_TRUE(add(*holder, n)) << holder->error();
  const auto read = [&](int n) {
    EXPECT_TRUE(holder->gotoRecord(uint32_t(n)));
    return holder->get("NOTES").text();
  };
  const long before = gFstats;
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(read(n), noteOf(n)) << n;
  EXPECT_EQ(gFstats - before, 0) << "fstat calls for 8 texts inside the size last seen";
  ASSERT_EQ(runChild([&] {
              auto other = openTable(table);
              return other && add(*other, 9) ? 0 : 2;
            }),
            0);
  EXPECT_EQ(read(9), noteOf(9));
  ASSERT_EQ(::truncate((dir / "t.dbt").c_str(), 512), 0);
  EXPECT_EQ(read(8), "");
  EXPECT_NE(holder->error().find("lies outside the memo file"), std::string::npos) << holder->error();
}

// A store's last look at its files' names: the memo file's name only
// where a text went into it since the last such look, as one put in its
// place then loses nothing of the store's.
TEST(MemoNameLooks, AStoresLastLookAtTheMemoNameIsMadeOnlyAfterATextWentIn) {
  TempDir dir;
  const fs::path table = dir / "t.dbf";
  ASSERT_TRUE(createTable(table, {{"CODE", 'C', 10, 0}, {"NOTES", 'M', 10, 0}}, nullptr));
  auto holder = openTable(table);
  ASSERT_TRUE(holder);
  const auto lastLook = [&] {
    const long before = gMemoStats;
    EXPECT_TRUE(holder->filesAtNames()) << holder->error();
    return gMemoStats - before;
  };
  ASSERT_EQ(holder->appendRecord({{0, Value(codeOf(1))}, {1, Value(std::string("first"))}}), DbfStatus::Ok);
  EXPECT_EQ(lastLook(), 1) << "looks at the memo's name after a text went in";
  ASSERT_EQ(holder->appendRecord({{0, Value(codeOf(2))}}), DbfStatus::Ok);
  EXPECT_EQ(lastLook(), 0) << "looks at the memo's name after records without a text";
  ASSERT_TRUE(holder->gotoRecord(2));
  ASSERT_EQ(holder->lockRecord(2), DbfStatus::Ok);
  ASSERT_TRUE(holder->put("NOTES", Value(std::string("second"))));
  ASSERT_TRUE(holder->commit()) << holder->error();
  holder->unlockRecord(2);
  EXPECT_EQ(lastLook(), 1) << "looks at the memo's name after a text was written over";
}

}  // namespace
}  // namespace orv::test::dbf
