// Another program's shared INDEX ON under way: it empties the index file
// and holds the index lock until the new file is written. Our build, a
// holder's reindex and an opener's repair wait for that lock like any
// other holder and, when the wait ends first, refuse with the reason;
// the file stays the one the other program writes into, and every
// record's key is in it afterwards. A reindex the emptying cuts short
// keeps the index in the work area.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "dbf/DbfIndexCheck.h"
#include "dbf/HarbourProgram.h"
#include "dbf/OtherEngineRebuild.h"
#include "platform/dbf/NtxIndex.h"

namespace orv::test::dbf {
namespace {

constexpr int kRecords = 2000;
constexpr int kAppends = 20;

// The file at the path is still `file`, opens sound (its tree checked
// whole), and holds every record of the table once, found by its code.
void expectEveryKeyIn(const TempDir& dir, ino_t file, uint32_t records) {
  EXPECT_EQ(inodeOf(dir / "code.ntx"), file) << "the index file was replaced";
  std::string error;
  ASSERT_TRUE(NtxIndex::open(dir / "code.ntx", true, &error)) << error;
  auto t = openCodeTable(dir);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->recordCount(), records);
  expectIndexMatchesTable(*t, 1);
  t->setOrder(1);
  int notFound = 0;
  for (uint32_t n = 1; n <= t->recordCount(); ++n) {
    ASSERT_TRUE(t->gotoRecord(n));
    if (!t->seek(t->get("CODE")) || t->recno() != n) ++notFound;
  }
  EXPECT_EQ(notFound, 0) << "of " << t->recordCount() << " records";
}

enum class Road { CreateIndex, Reindex, OpenerRepair };

// What our road did, and why not.
struct Outcome {
  bool done = false;
  std::string error;
};

Outcome take(Road road, const fs::path& dir, WorkArea* holder) {
  Outcome o;
  if (road == Road::Reindex) {
    o.done = holder->reindex();
    o.error = holder->error();
    return o;
  }
  auto t = openTable(dir / "t.dbf");
  if (!t) return o;
  // The opener gives the key, so a file it finds damaged is built anew.
  o.done = road == Road::CreateIndex ? t->createIndex(dir / "code.ntx", "", "CODE")
                                     : t->openIndex(dir / "code.ntx", "", "CODE");
  o.error = t->error();
  return o;
}

struct Case {
  Road road;
  bool pastTheWait;  // the other program holds its lock past our 10 s wait
};

std::string caseName(const testing::TestParamInfo<Case>& info) {
  static const char* const kRoads[] = {"CreateIndex", "Reindex", "OpenerRepair"};
  return std::string(kRoads[int(info.param.road)]) +
         (info.param.pastTheWait ? "_heldPastTheWait" : "_whileItBuilds");
}

class RebuildUnderway : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ASSERT_TRUE(makeCodeTable(dir_, kRecords)); }
  TempDir dir_;
};

TEST_P(RebuildUnderway, OurRoadWaitsForItsLockAndNeverReplacesItsFile) {
  const Case c = GetParam();
  const ino_t file = inodeOf(dir_ / "code.ntx");
  auto holder = openCodeTable(dir_);  // open since before the rebuild
  ASSERT_TRUE(holder);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  OtherEngineRebuild r;
  r.ready = ready[1];
  r.hold = c.pastTheWait ? std::chrono::milliseconds(11000) : std::chrono::milliseconds(300);
  r.appends = kAppends;
  const pid_t peer = ::fork();
  if (peer == 0) {
    ::close(ready[0]);
    _exit(rebuildAsAnotherEngine(dir_.path(), r));
  }
  ::close(ready[1]);
  ASSERT_TRUE(readable(ready[0], 30000));
  ::close(ready[0]);
  const Outcome o = take(c.road, dir_.path(), holder.get());
  int status = 0;
  ::waitpid(peer, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  if (c.pastTheWait) {
    EXPECT_FALSE(o.done);
    EXPECT_NE(o.error.find("is being rebuilt by another program"), std::string::npos) << o.error;
    EXPECT_EQ(o.error.find("corrupt"), std::string::npos) << o.error;
  } else {
    EXPECT_TRUE(o.done) << o.error;
  }
  holder.reset();
  expectEveryKeyIn(dir_, file, kRecords + kAppends);
}

INSTANTIATE_TEST_SUITE_P(Roads, RebuildUnderway,
                         testing::Values(Case{Road::CreateIndex, false}, Case{Road::Reindex, false},
                                         Case{Road::Reindex, true}, Case{Road::OpenerRepair, true}),
                         caseName);

// Emptied (shorter than a header and a page) and its index lock held.
bool rebuildingNow(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = 1000000000;
  fl.l_len = 1;
  const bool found = ::fstat(fd, &st) == 0 && st.st_size < 2048 && ::fcntl(fd, F_OFD_GETLK, &fl) == 0 &&
                     fl.l_type != F_UNLCK;
  ::close(fd);
  return found;
}

// Another engine's program has written an appended record and holds it
// locked (classic POSIX lock), its key still to come once it has the index
// lock: a build over the index leaves that key to the program, as a
// reindex does, so the record is not there twice.
TEST(BuildOverTheIndex, LeavesAnAppendAnotherEngineHasNotKeyedYetToIt) {
  TempDir dir;
  ASSERT_TRUE(makeCodeTable(dir, kRecords));
  const uint32_t appended = kRecords + 1;
  int ready[2], go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t peer = ::fork();
  if (peer == 0) {
    ::close(ready[0]);
    ::close(go[1]);
    _exit(appendKeyedLater(dir.path(), appended, {}, ready[1], go[0]));
  }
  ::close(ready[1]);
  ::close(go[0]);
  ASSERT_TRUE(readable(ready[0], 30000));
  {
    auto t = openTable(dir / "t.dbf");
    ASSERT_TRUE(t && t->createIndex(dir / "code.ntx", "", "CODE")) << (t ? t->error() : "");
    ASSERT_TRUE(t->setOrder(1));
    EXPECT_FALSE(t->seek(Value(codeOf(int(appended))))) << "left to its appender";
  }
  ASSERT_EQ(::write(go[1], "x", 1), 1);
  int status = 0;
  ::waitpid(peer, &status, 0);
  ::close(ready[0]);
  ::close(go[1]);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "peer " << status;
  expectEveryKeyIn(dir, inodeOf(dir / "code.ntx"), appended);
}

// The same with Harbour's own shared INDEX ON, which then appends records
// keyed through the file it holds: our road meets the rebuild while the
// file is emptied and locked.
class HarbourRebuildUnderway : public testing::TestWithParam<Road> {};

TEST_P(HarbourRebuildUnderway, OurRoadLeavesItsFileAndEveryKeyItAppends) {
  constexpr int kBig = 200000, kHarbourAppends = 1000;
  TempDir dir;
  const fs::path program = harbourProgram(dir.path(), "indexon", kHarbourAppender);
  if (HasFailure()) return;
  if (program.empty()) GTEST_SKIP() << "ORV_HARBOUR names no Harbour bin folder";
  ASSERT_TRUE(makeCodeTable(dir, kBig));
  const ino_t file = inodeOf(dir / "code.ntx");
  auto holder = openCodeTable(dir);
  ASSERT_TRUE(holder);
  const pid_t harbour = ::fork();
  if (harbour == 0) {
    std::string said;
    _exit(runProgram({program.string(), dir.path().string(), std::to_string(kHarbourAppends), "Y"}, &said));
  }
  bool met = false;
  for (int i = 0; i < 30000 && !met; ++i) {
    met = rebuildingNow(dir / "code.ntx");
    if (!met) std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  ASSERT_TRUE(met) << "Harbour's INDEX ON was not met";
  const Outcome o = take(GetParam(), dir.path(), holder.get());
  EXPECT_TRUE(o.done) << o.error;
  int status = 0;
  ::waitpid(harbour, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "Harbour " << status;
  holder.reset();
  expectEveryKeyIn(dir, file, kBig + kHarbourAppends);
}

INSTANTIATE_TEST_SUITE_P(Roads, HarbourRebuildUnderway, testing::Values(Road::CreateIndex, Road::Reindex),
                         [](const auto& info) {
                           return std::string(info.param == Road::CreateIndex ? "CreateIndex" : "Reindex");
                         });

// The emptying comes while our reindex holds the lock and reads the
// records, from a process of ours or Harbour's INDEX ON: the reindex says
// why it stops, the index stays in the work area and keys its appends
// once the other program's file is whole, and a later reindex rebuilds it.
class ReindexCutShort : public testing::TestWithParam<bool> {};

TEST_P(ReindexCutShort, TheIndexStaysKeyedAndALaterReindexRebuildsIt) {
  const bool byHarbour = GetParam();
  TempDir dir;
  const fs::path program = byHarbour ? harbourProgram(dir.path(), "indexon", kHarbourAppender) : fs::path();
  if (HasFailure()) return;
  if (byHarbour && program.empty()) GTEST_SKIP() << "ORV_HARBOUR names no Harbour bin folder";
  ASSERT_TRUE(makeCodeTable(dir, kRecords));
  const ino_t file = inodeOf(dir / "code.ntx");
  auto holder = openCodeTable(dir);
  ASSERT_TRUE(holder);
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t peer = ::fork();
  if (peer == 0) {
    ::close(go[1]);
    if (!readable(go[0], 30000)) _exit(2);
    std::string said;
    if (byHarbour) _exit(runProgram({program.string(), dir.path().string(), "0", "Y"}, &said));
    OtherEngineRebuild r;
    r.empty = false;  // emptied below, under our reindex's lock
    _exit(rebuildAsAnotherEngine(dir.path(), r));
  }
  ::close(go[0]);
  holder->setStepProbe([&](std::string_view reached) {
    if (reached != "index keys to be read") return;
    if (!byHarbour) fs::resize_file(dir / "code.ntx", 0);
    EXPECT_EQ(::write(go[1], "x", 1), 1);
    // Harbour empties the file as it opens it, then waits for our lock.
    for (int i = 0; byHarbour && i < 10000 && fs::file_size(dir / "code.ntx") != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  EXPECT_FALSE(holder->reindex());
  const std::string error = holder->error();
  EXPECT_NE(error.find("is being rebuilt by another program"), std::string::npos) << error;
  EXPECT_EQ(error.find("cannot read"), std::string::npos) << error;
  holder->setStepProbe({});
  int status = 0;
  ::waitpid(peer, &status, 0);
  ::close(go[1]);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_EQ(holder->indexCount(), 1);
  const int n = kRecords + 1;
  ASSERT_EQ(holder->appendRecord({{0, Value(codeOf(n))}, {1, Value(double(n))}}), DbfStatus::Ok)
      << holder->error();
  ASSERT_TRUE(holder->commit()) << holder->error();
  holder->setOrder(1);
  ASSERT_TRUE(holder->seek(Value(codeOf(n)))) << holder->error();
  EXPECT_EQ(holder->recno(), uint32_t(n));
  bool rebuilt = false;
  holder->setStepProbe([&](std::string_view reached) { rebuilt = rebuilt || reached == "index rebuilt"; });
  EXPECT_TRUE(holder->reindex()) << holder->error();
  EXPECT_TRUE(rebuilt);
  holder.reset();
  expectEveryKeyIn(dir, file, kRecords + 1);
}

INSTANTIATE_TEST_SUITE_P(Emptier, ReindexCutShort, testing::Bool(),
                         [](const auto& info) { return info.param ? "Harbour" : "OurProcess"; });

}  // namespace
}  // namespace orv::test::dbf
