// What a shared seek costs in looks at the index file: the header is read
// under the lock, the file's time only where the header carries no stamp
// of our engine (another engine rebuilt the file since our last write).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>

#include "dbf/DbfTestSupport.h"
#include "dbf/OtherEngineRebuild.h"

namespace {
std::atomic<long> gFstats{0};
}  // namespace

// Counts the engine's fstat() calls (this program's own definition wins).
extern "C" int fstat(int fd, struct stat* st) noexcept {
  ++gFstats;
  return ::fstatat(fd, "", st, AT_EMPTY_PATH);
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

}  // namespace
}  // namespace orv::test::dbf
