// What a shared seek costs in looks at the index file: the header is read
// under the lock, the file's time only where the header's counter could
// be repeated by another engine's rebuild.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>

#include "dbf/DbfTestSupport.h"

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

// A holder's seeks on a shared index its users keep up to date (the order
// tables as the program runs) look at the file at most once in ten seeks.
TEST(SharedSeekLooks, AnIndexOurUpdatesReachedIsSoughtWithoutLookingAtTheFile) {
  TempDir dir;
  ASSERT_TRUE(makeCodeTable(dir, kRecords));
  auto holder = openCodeTable(dir);
  ASSERT_TRUE(holder);
  holder->setOrder(1);
  ASSERT_TRUE(holder->gotoRecord(5));
  ASSERT_EQ(holder->lockRecord(5), DbfStatus::Ok);
  ASSERT_TRUE(holder->put("CODE", Value(codeOf(kRecords + 5))));
  ASSERT_TRUE(holder->commit()) << holder->error();
  holder->unlockRecord(5);
  ASSERT_TRUE(holder->seek(Value(codeOf(7))));
  const long before = gFstats;
  int found = 0;
  for (int i = 0; i < 200; ++i) found += holder->seek(Value(codeOf(10 + (i * 37) % 280))) ? 1 : 0;
  const long looks = gFstats - before;
  EXPECT_EQ(found, 200);
  EXPECT_LE(looks, 20) << "fstat calls for 200 shared seeks";
}

}  // namespace
}  // namespace orv::test::dbf
