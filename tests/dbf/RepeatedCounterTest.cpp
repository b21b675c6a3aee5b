// A holder's header can read, counter, root and free list, as it read it
// over a tree another program rebuilt or changed since: our raise after
// another engine's rebuild in place draws the very counter the holder
// read (the draw forced here), another engine's updates count up from its
// fresh 1 to it, our own updates bring it round, or another engine's
// updates after ours bring it round over the stamp our last one left. The
// holder finds the key another workstation wrote meanwhile, and a holder
// that writes next leaves every record under its key, once. The same on a
// file system whose file times are whole seconds, where the file's time
// does not tell a change within the second.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "dbf/CoarseTimeFolder.h"
#include "dbf/DbfIndexCheck.h"
#include "dbf/HarbourProgram.h"
#include "dbf/OtherEngineRebuild.h"
#include "platform/dbf/NtxIndex.h"

namespace orv::test::dbf {
namespace {

constexpr int kRecords = 600;
// The counter the holder reads: drawn by the first update of our engine.
constexpr uint16_t kRead = 0x9234;

// The header's counter, root and free list.
std::string headerLinks(const fs::path& ntx) {
  std::ifstream in(ntx, std::ios::binary);
  std::string bytes(12, '\0');
  in.read(bytes.data(), 12);
  return bytes.substr(2);
}

// The stamp our engine's last raise left in the header's unused bytes.
std::string stampOf(const fs::path& ntx) {
  std::ifstream in(ntx, std::ios::binary);
  std::string bytes(8, '\0');
  in.seekg(1012);
  in.read(bytes.data(), 8);
  return bytes;
}

void putStamp(const fs::path& ntx, const std::string& stamp) {
  std::fstream f(ntx, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(1012);
  f.write(stamp.data(), 8);
}

uint16_t counterOf(const fs::path& ntx) {
  const std::string links = headerLinks(ntx);
  return uint16_t(uint8_t(links[0]) | uint8_t(links[1]) << 8);
}

// Record `record`'s CODE edited to code by a work area of ours.
bool edit(WorkArea& t, uint32_t record, const std::string& code) {
  const bool ok = t.gotoRecord(record) && t.lockRecord(record) == DbfStatus::Ok &&
                  t.put("CODE", Value(code)) && t.commit();
  t.unlockRecord(record);
  return ok;
}

// Another workstation of ours edits record 5 to "K1005C".
int editElsewhere(const fs::path& dir) {
  return runChild([&] {
    auto t = openTable(dir / "t.dbf");
    return t && t->openIndex(dir / "code.ntx", "", "CODE") && edit(*t, 5, "K1005C") ? 0 : 2;
  });
}

// The same, with its key moved to and fro first until one more update
// makes the counter `until` (its record written first, as a writer lets
// the keys follow): one update per lock, the tree's pages as they were.
int editElsewhereRound(const fs::path& dir, uint16_t until) {
  return runChild([&] {
    auto t = openTable(dir / "t.dbf");
    if (!t || !t->gotoRecord(5) || !t->put("CODE", Value(std::string("K1005C"))) || !t->commit()) return 2;
    std::string error;
    auto ix = NtxIndex::open(dir / "code.ntx", false, &error);
    if (!ix) return 3;
    std::string key = "K1005A    ";
    for (int n = 0;; ++n) {
      const bool last = counterOf(dir / "code.ntx") == uint16_t(until - 1);
      const std::string next = last ? "K1005C    " : key == "K1005A    " ? "K1005B    " : "K1005A    ";
      if (n > 70000 || ix->lockForUpdate() != platform::LockStatus::Locked || !ix->remove(key, 5) ||
          !ix->insert(next, 5))
        return 4;
      ix->unlock();
      key = next;
      if (last) return 0;
    }
  });
}

// Harbour edits record 7 to and fro until its update counter reads the target.
constexpr const char* kHarbourCountUp = R"(REQUEST DBFNTX
#include "dbinfo.ch"
PROCEDURE Main( cDir, cTarget )
   LOCAL n := 0, nTarget := Val( cTarget )
   rddSetDefault( "DBFNTX" )
   USE ( cDir + "/t.dbf" ) SHARED NEW
   SET INDEX TO ( cDir + "/code.ntx" )
   dbGoto( 7 )
   DO WHILE dbOrderInfo( DBOI_UPDATECOUNTER ) != nTarget
      IF n++ > 70000 .OR. ! RLock()
         ErrorLevel( 3 )
         RETURN
      ENDIF
      FIELD->CODE := IIf( n % 2 == 0, "K1007A", "K1007B" )
      dbUnlock()
   ENDDO
   dbCloseAll()
   ErrorLevel( 0 )
RETURN
)";

constexpr const char* kHarbourIndexOnCode = R"(REQUEST DBFNTX
PROCEDURE Main( cDir )
   rddSetDefault( "DBFNTX" )
   USE ( cDir + "/t.dbf" ) SHARED NEW
   INDEX ON CODE TO ( cDir + "/code.ntx" )
   dbCloseAll()
   ErrorLevel( 0 )
RETURN
)";

// Another engine's INDEX ON of code.ntx: Harbour's (the program indexOn
// names) or, without one, a process of ours doing what it does.
int rebuildElsewhere(const TempDir& dir, const fs::path& indexOn, std::string* said) {
  if (!indexOn.empty()) return runProgram({indexOn.string(), dir.path().string()}, said);
  return runChild([&] { return rebuildAsAnotherEngine(dir.path(), OtherEngineRebuild{}); });
}

enum class Path { Drawn, Aba, Wrap, Round };
struct RepeatCase {
  Path path;
  bool byHarbour;       // the rebuilds and the counting up are Harbour's
  bool seeksFirst;      // the holder seeks the new key before it writes
  bool coarse = false;  // on a file system of whole-second file times
};

void PrintTo(const RepeatCase& c, std::ostream* os) {
  const char* names[] = {"drawn", "aba", "wrap", "round"};
  *os << names[int(c.path)] << (c.byHarbour ? " Harbour" : "") << (c.seeksFirst ? " seek+write" : " write")
      << (c.coarse ? " whole seconds" : "");
}

// Whether the folder's file system keeps whole-second file times: three
// writes some milliseconds apart all read back without a fraction.
bool wholeSecondTimes(const fs::path& dir) {
  const fs::path probe = dir / "times.probe";
  for (int i = 0; i < 3; ++i) {
    std::ofstream(probe) << i;
    struct stat st {};
    if (::stat(probe.c_str(), &st) != 0 || st.st_mtim.tv_nsec != 0) {
      fs::remove(probe);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(7));
  }
  fs::remove(probe);
  return true;
}

// Waits until the clock is in the next second.
void waitForTheNextSecond() {
  const auto second = [] {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  };
  for (const auto now = second(); second() == now;) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

class RepeatedCounter : public testing::TestWithParam<RepeatCase> {
 protected:
  void TearDown() override { NtxIndex::setCounterDraw(nullptr); }
};

TEST_P(RepeatedCounter, TheHolderFindsWhatWasWrittenAndWritesNoStalePage) {
  const RepeatCase c = GetParam();
  std::optional<CoarseTimeFolder> coarse;
  if (c.coarse && !coarse.emplace().usable()) GTEST_SKIP() << coarse->reason();
  const auto dirHere = coarse ? std::make_unique<TempDir>(coarse->path()) : std::make_unique<TempDir>();
  const TempDir& dir = *dirHere;
  const fs::path ntx = dir / "code.ntx";
  fs::path indexOn, countUp;
  if (c.byHarbour) {
    indexOn = harbourProgram(dir.path(), "indexon", kHarbourIndexOnCode);
    if (!indexOn.empty()) countUp = harbourProgram(dir.path(), "countup", kHarbourCountUp);
    if (HasFailure()) return;
    if (indexOn.empty()) GTEST_SKIP() << "ORV_HARBOUR names no Harbour bin folder";
  }
  std::string said;
  const auto rebuild = [&] { ASSERT_EQ(rebuildElsewhere(dir, indexOn, &said), 0) << said; };
  NtxIndex::setCounterDraw([] { return kRead; });
  ASSERT_TRUE(makeCodeTable(dir, kRecords));
  if (c.byHarbour) rebuild();
  ASSERT_EQ(runChild([&] {
              auto t = openCodeTable(dir);
              return t && edit(*t, 5, "K1005A") ? 0 : 2;
            }),
            0);  // our first raise: drawn
  ASSERT_EQ(counterOf(ntx), kRead);

  auto holder = openCodeTable(dir);
  ASSERT_TRUE(holder);
  holder->setOrder(1);
  ASSERT_TRUE(holder->seek(Value(std::string("K1005A"))));
  const std::string read = headerLinks(ntx), readStamp = stampOf(ntx);

  switch (c.path) {
    case Path::Drawn:  // rebuilt, then our next raise draws what the holder read
      rebuild();
      ASSERT_EQ(editElsewhere(dir.path()), 0);
      break;
    case Path::Aba:  // the key written, rebuilt, counted up to what the holder read
      ASSERT_EQ(editElsewhere(dir.path()), 0);
      rebuild();
      if (c.byHarbour) {
        ASSERT_EQ(runProgram({countUp.string(), dir.path().string(), std::to_string(kRead)}, &said), 0)
            << said;
      } else {
        ASSERT_EQ(runChild([&] { return countUpAsAnotherEngine(dir.path(), kRead - counterOf(ntx)); }), 0);
      }
      break;
    case Path::Wrap:  // our own updates bring the counter round
      ASSERT_EQ(editElsewhereRound(dir.path(), kRead), 0);
      break;
    case Path::Round:  // ours write the key, another engine's updates keep the stamp and count round
      ASSERT_EQ(editElsewhere(dir.path()), 0);
      // Whole-second file times tell these updates only in a later second
      // than the holder's last look.
      if (c.coarse || wholeSecondTimes(dir.path())) waitForTheNextSecond();
      putStamp(ntx, readStamp);
      ASSERT_EQ(runChild([&] { return countUpAsAnotherEngine(dir.path(), 65535); }), 0);
      ASSERT_EQ(stampOf(ntx), readStamp);
      break;
  }
  // What would fool a holder that goes by the header alone.
  ASSERT_EQ(headerLinks(ntx), read);

  if (c.seeksFirst) {
    EXPECT_TRUE(holder->seek(Value(std::string("K1005C")))) << holder->error();
    EXPECT_EQ(holder->recno(), 5u);
    EXPECT_FALSE(holder->seek(Value(std::string("K1005A"))));
  }
  EXPECT_TRUE(edit(*holder, 9, "K1009A")) << holder->error();
  holder.reset();

  std::string error;
  EXPECT_TRUE(NtxIndex::open(ntx, true, &error)) << error;
  auto after = openCodeTable(dir);
  ASSERT_TRUE(after);
  expectIndexMatchesTable(*after, 1);
  after->setOrder(1);
  EXPECT_TRUE(after->seek(Value(std::string("K1005C"))));
  EXPECT_EQ(after->recno(), 5u);
}

std::vector<RepeatCase> repeatCases(bool coarse) {
  std::vector<RepeatCase> out;
  for (Path p : {Path::Drawn, Path::Aba, Path::Wrap})
    for (bool harbour : {false, true})
      for (bool seeks : {true, false})
        if (!harbour || p != Path::Wrap) out.push_back({p, harbour, seeks, coarse});
  // The file's time tells this one, once a holder's last look is a
  // millisecond old; where times are whole seconds, once the updates come
  // in a later second.
  for (bool seeks : {true, false}) out.push_back({Path::Round, false, seeks, coarse});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Paths, RepeatedCounter, testing::ValuesIn(repeatCases(false)));
INSTANTIATE_TEST_SUITE_P(WholeSeconds, RepeatedCounter, testing::ValuesIn(repeatCases(true)));

struct WalkCase {
  bool byHarbour;  // the rebuilds are Harbour's INDEX ON
  bool forward;
  const char* what;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.what; }

class WalkAcrossRebuild : public testing::TestWithParam<WalkCase> {};

// A walk through an index another engine wrote last, on a file system whose
// file times do not tell the change (the time put back here): that engine's
// INDEX ON over a record another program edited without the index writes
// the header's counter, root and free list as the walk read them, over
// another tree. The walk's next step goes on in the new tree, where the
// edited record went to the other end.
TEST_P(WalkAcrossRebuild, TheNextStepGoesOnInTheRebuiltTree) {
  const WalkCase c = GetParam();
  TempDir dir;
  const fs::path ntx = dir / "code.ntx";
  fs::path indexOn;
  if (c.byHarbour) {
    indexOn = harbourProgram(dir.path(), "indexon", kHarbourIndexOnCode);
    if (HasFailure()) return;
    if (indexOn.empty()) GTEST_SKIP() << "ORV_HARBOUR names no Harbour bin folder";
  }
  std::string said;
  const auto rebuild = [&] { ASSERT_EQ(rebuildElsewhere(dir, indexOn, &said), 0) << said; };
  ASSERT_TRUE(makeCodeTable(dir, kRecords));
  rebuild();
  auto holder = openCodeTable(dir);
  ASSERT_TRUE(holder);
  holder->setOrder(1);
  const int step = c.forward ? 1 : -1;
  const uint32_t at = c.forward ? 10 : kRecords - 9;
  ASSERT_TRUE(c.forward ? holder->goTop() : holder->goBottom());
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(holder->skip(step)) << holder->error();
  ASSERT_EQ(holder->recno(), at);
  const std::string read = headerLinks(ntx);
  struct stat before {};
  ASSERT_EQ(::stat(ntx.c_str(), &before), 0);

  ASSERT_EQ(runChild([&] {
              auto t = openTable(dir / "t.dbf");
              return t && edit(*t, at + step, c.forward ? "K0000" : "K9999") ? 0 : 2;
            }),
            0);
  rebuild();
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, ntx.c_str(), times, 0), 0);
  ASSERT_EQ(headerLinks(ntx), read);

  ASSERT_TRUE(holder->skip(step)) << holder->error();
  EXPECT_EQ(holder->recno(), at + 2 * step);
  int rest = 1;
  while (holder->skip(step)) ++rest;
  EXPECT_FALSE(holder->moveFailed()) << holder->error();
  EXPECT_EQ(rest, kRecords - 11);
}

INSTANTIATE_TEST_SUITE_P(Walks, WalkAcrossRebuild,
                         testing::Values(WalkCase{false, true, "Forward"}, WalkCase{false, false, "Backward"},
                                         WalkCase{true, true, "ForwardHarbour"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace orv::test::dbf
