// A walk that holds the order's read lock, as the lists and lookups do,
// beside another engine's shared INDEX ON: that program empties the index
// file heeding no lock, then waits for the index lock to write the file
// anew, so the pages the walk has yet to read are gone. Each step that meets
// the emptied file lets go of the lock for that rebuild and goes on from its
// entry in the rebuilt tree; the walk reaches the last record, every record
// once. The rebuild is a process of ours doing what that engine does, or
// Harbour's own INDEX ON, back to back beside repeated walks.
#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <thread>

#include "dbf/DbfIndexCheck.h"
#include "dbf/HarbourProgram.h"
#include "dbf/OtherEngineRebuild.h"

namespace orv::test::dbf {
namespace {

constexpr int kRecords = 3000;
constexpr int kBefore = 100;  // steps walked before the file is emptied

// The table and a holder that walks it under the order's read lock; its
// cached pages went with another user's edit, so the walk reads its pages
// from the file.
std::unique_ptr<WorkArea> heldWalker(const TempDir& dir) {
  if (!makeCodeTable(dir, kRecords)) return nullptr;
  auto holder = openCodeTable(dir);
  auto other = openCodeTable(dir);
  if (!holder || !other || !other->gotoRecord(3) || other->lockRecord(3) != DbfStatus::Ok ||
      !other->put("CODE", Value(codeOf(3) + "X")) || !other->commit())
    return nullptr;
  holder->setOrder(1);
  holder->holdOrderLock(true);
  return holder;
}

// Until the file at p is empty (another process's O_TRUNC), at most 30 s.
bool emptiedWithin30s(const fs::path& p) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (fs::file_size(p) != 0) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

enum class Walk { Forward, Backward, FromTop, FromBottom };

class WalkBesideRebuild : public testing::TestWithParam<Walk> {};

TEST_P(WalkBesideRebuild, EveryStepWaitsForTheRebuildAndTheWalkReachesTheEnd) {
  const Walk walk = GetParam();
  const bool forward = walk == Walk::Forward || walk == Walk::FromTop;
  TempDir dir;
  auto holder = heldWalker(dir);
  ASSERT_TRUE(holder);
  std::vector<uint32_t> walked;
  if (walk == Walk::Forward || walk == Walk::Backward) {
    ASSERT_TRUE(forward ? holder->goTop() : holder->goBottom());
    walked.push_back(holder->recno());
    for (int i = 0; i < kBefore; ++i) {
      ASSERT_TRUE(holder->skip(forward ? 1 : -1)) << holder->error();
      walked.push_back(holder->recno());
    }
  }
  const pid_t rebuilder = ::fork();
  if (rebuilder == 0) _exit(rebuildAsAnotherEngine(dir.path(), OtherEngineRebuild{}));
  ASSERT_TRUE(emptiedWithin30s(dir / "code.ntx"));
  bool more = true;
  if (walk == Walk::FromTop || walk == Walk::FromBottom) {
    more = forward ? holder->goTop() : holder->goBottom();
    if (more) walked.push_back(holder->recno());
  }
  while (more && holder->skip(forward ? 1 : -1)) walked.push_back(holder->recno());
  EXPECT_FALSE(holder->moveFailed()) << holder->error();
  holder->holdOrderLock(false);
  int status = 0;
  ::waitpid(rebuilder, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::vector<uint32_t> expected(kRecords);
  std::iota(expected.begin(), expected.end(), 1u);
  if (!forward) std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(walked.size(), expected.size()) << holder->error();
  EXPECT_EQ(walked, expected);
}

const char* const kWalkNames[] = {"Forward", "Backward", "FromTop", "FromBottom"};

void PrintTo(Walk w, std::ostream* os) { *os << kWalkNames[int(w)]; }

std::string walkName(const testing::TestParamInfo<Walk>& info) { return kWalkNames[int(info.param)]; }

INSTANTIATE_TEST_SUITE_P(Steps, WalkBesideRebuild,
                         testing::Values(Walk::Forward, Walk::Backward, Walk::FromTop, Walk::FromBottom),
                         walkName);

// Emptied and never rebuilt: the step cannot go on, and says so rather
// than ending as at the last record.
TEST(WalkBesideAnEmptiedFile, TheStepSaysTheIndexMustBeRebuilt) {
  TempDir dir;
  auto holder = heldWalker(dir);
  ASSERT_TRUE(holder);
  ASSERT_TRUE(holder->goTop());
  fs::resize_file(dir / "code.ntx", 0);
  int steps = 0;
  while (holder->skip()) ++steps;
  EXPECT_LT(steps, kRecords - 1);
  EXPECT_TRUE(holder->moveFailed());
  EXPECT_NE(holder->error().find("must be rebuilt"), std::string::npos) << holder->error();
  holder->holdOrderLock(false);
}

// Harbour rebuilds the index again and again with its shared INDEX ON
// while we walk it whole under the read lock, again and again.
TEST(WalkBesideHarbourRebuilds, EveryWalkReachesTheLastRecord) {
  TempDir dir;
  const fs::path indexOn = harbourProgram(dir.path(), "indexonloop", kHarbourIndexOnLoop);
  if (HasFailure()) return;
  if (indexOn.empty()) GTEST_SKIP() << "ORV_HARBOUR names no Harbour bin folder";
  ASSERT_TRUE(makeCodeTable(dir, kRecords));
  auto holder = openCodeTable(dir);
  ASSERT_TRUE(holder);
  holder->setOrder(1);
  const std::string folder = dir.path().string();
  const pid_t harbour = ::fork();
  if (harbour == 0) {
    ::execl(indexOn.c_str(), indexOn.c_str(), folder.c_str(), "300", "0", static_cast<char*>(nullptr));
    _exit(127);
  }
  int walks = 0, cutShort = 0, status = 0;
  for (; cutShort < 3; ++walks) {
    if (::waitpid(harbour, &status, WNOHANG) == harbour) break;
    holder->holdOrderLock(true);
    int seen = 0;
    uint32_t last = 0;
    bool ordered = true;
    for (bool more = holder->goTop(); more; more = holder->skip()) {
      ordered = ordered && holder->recno() == last + 1;
      last = holder->recno();
      ++seen;
    }
    holder->holdOrderLock(false);
    if (seen != kRecords || !ordered || holder->moveFailed()) {
      ++cutShort;
      ADD_FAILURE() << "walk " << walks << ": " << seen << " of " << kRecords << " records"
                    << (ordered ? "" : ", out of order") << "; " << holder->error();
    }
  }
  if (cutShort >= 3) ::waitpid(harbour, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_GT(walks, 0);
  holder.reset();
  auto after = openCodeTable(dir);
  ASSERT_TRUE(after);
  expectIndexMatchesTable(*after, 1);
}

}  // namespace
}  // namespace orv::test::dbf
