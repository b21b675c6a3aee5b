// Another program rebuilds an index in place with a key of the same length
// and writes a fresh header, as Harbour's shared INDEX ON does: the change
// counter (1), root and free list are those of a fresh build, which a
// holder that opened a fresh build has seen already. The holder notices
// the new key by the header's definition and refuses it: it never reads
// or writes by a key other than the one it opened. And a file emptied for
// such a rebuild under a holder's lock (the emptying takes no lock) is
// waited for: a seek finds what is there, never "not found".
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <map>
#include <thread>

#include "dbf/DbfIndexCheck.h"
#include "dbf/HarbourProgram.h"
#include "dbf/OtherEngineRebuild.h"
#include "platform/Text.h"
#include "platform/dbf/NtxIndex.h"

namespace orv::test::dbf {
namespace {

constexpr int kRecords = 600;

// The keys of C10 CODE, each as long as CODE.
struct SameLengthKey {
  const char* expression;
  bool usableHere;  // LOWER() is not among the functions our keys may call
};

std::string keyOf(const std::string& expression, std::string code) {
  code.resize(10, ' ');
  for (char& c : code) {
    const auto b = static_cast<unsigned char>(c);
    if (expression[0] == 'U') c = char(std::toupper(b));
    if (expression[0] == 'L') c = char(std::tolower(b));
    if (expression[0] == 'D') c = char((256 - b) & 0xFF);
  }
  return code;
}

// What the file holds, after our opener checked it whole (key order,
// links): record number to key. Fails the test when it refuses it.
std::map<uint32_t, std::string> entriesOf(const fs::path& file) {
  std::map<uint32_t, std::string> out;
  std::string error;
  auto ntx = NtxIndex::open(file, true, &error);
  EXPECT_TRUE(ntx) << error;
  if (!ntx) return out;
  for (bool more = ntx->first(); more && !ntx->eof(); more = ntx->next()) {
    EXPECT_TRUE(out.emplace(ntx->recno(), std::string(ntx->key())).second) << "record " << ntx->recno();
  }
  return out;
}

// Every record of the table once, under the key the expression gives on it.
void expectKeyedBy(const fs::path& dir, const std::string& expression) {
  auto t = openTable(dir / "t.dbf", false, true);
  ASSERT_TRUE(t);
  std::map<uint32_t, std::string> expected;
  for (uint32_t n = 1; n <= t->recordCount(); ++n) {
    ASSERT_TRUE(t->gotoRecord(n));
    expected[n] = keyOf(expression, t->get("CODE").text());
  }
  const std::map<uint32_t, std::string> found = entriesOf(dir / "code.ntx");
  EXPECT_EQ(found.size(), expected.size());
  int wrong = 0;
  for (const auto& [recno, key] : expected) {
    const auto it = found.find(recno);
    if (it == found.end() || it->second != key) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << "of " << expected.size() << " records not under their " << expression << " key";
}

// Another process of ours rebuilds code.ntx in place as Harbour does: it
// empties the file, takes the index lock, and writes a freshly built file
// (counter 1) into it.
void rebuildFreshInPlace(const fs::path& dir, const std::string& expression) {
  OtherEngineRebuild r;
  r.expression = expression;
  r.keyOf = [&](const std::string& code) { return keyOf(expression, code); };
  const int rc = runChild([&] { return rebuildAsAnotherEngine(dir, r); });
  ASSERT_EQ(rc, 0);
}

// The holder's seek and writes after the rebuild: a key edited, a record
// appended. Each is refused, naming the index file and the key it has now:
// nothing is read or written by a key the holder did not open the file
// with, whether it could evaluate that key or not.
void writeAfterTheRebuild(WorkArea& holder, const SameLengthKey& k) {
  const std::string words = "index file code.ntx was rebuilt by another user with the key \"" +
                            std::string(k.expression) + "\", not \"CODE\"";
  holder.setOrder(1);
  EXPECT_FALSE(holder.seek(Value(keyOf(k.expression, codeOf(250)))));
  EXPECT_NE(holder.error().find(words), std::string::npos) << holder.error();
  ASSERT_TRUE(holder.gotoRecord(5));
  ASSERT_EQ(holder.lockRecord(5), DbfStatus::Ok);
  ASSERT_TRUE(holder.put("CODE", Value(std::string("changed"))));
  EXPECT_FALSE(holder.commit());
  EXPECT_NE(holder.error().find(words), std::string::npos) << holder.error();
  holder.unlockRecord(5);
  EXPECT_EQ(holder.appendRecord({{0, Value(std::string("appended"))}, {1, Value(1.0)}}), DbfStatus::Refused);
  EXPECT_NE(holder.error().find(words), std::string::npos) << holder.error();
}

void PrintTo(const SameLengthKey& k, std::ostream* os) { *os << k.expression; }

class SameLengthKeys : public testing::TestWithParam<SameLengthKey> {
 protected:
  void SetUp() override { ASSERT_TRUE(makeCodeTable(dir_, kRecords)); }
  TempDir dir_;
};

// The holder opened the fresh build (counter 1) and cached its pages; the
// new header's counter, root and free list are the same.
TEST_P(SameLengthKeys, AFreshHeaderOfAnotherKeyIsNoticedByTheHolder) {
  const SameLengthKey k = GetParam();
  auto holder = openCodeTable(dir_);
  ASSERT_TRUE(holder);
  holder->setOrder(1);
  ASSERT_TRUE(holder->seek(Value(codeOf(7))));
  rebuildFreshInPlace(dir_.path(), k.expression);
  writeAfterTheRebuild(*holder, k);
  holder.reset();
  expectKeyedBy(dir_.path(), k.expression);
}

// The same with Harbour's own shared INDEX ON, and Harbour finding every
// record by its key afterwards.
constexpr const char* kHarbourIndexOn = R"(REQUEST DBFNTX, DESCEND, UPPER, LOWER
PROCEDURE Main( cDir, cKey )
   rddSetDefault( "DBFNTX" )
   USE ( cDir + "/t.dbf" ) SHARED NEW
   INDEX ON &cKey TO ( cDir + "/code.ntx" )
   dbCloseAll()
   ErrorLevel( 0 )
RETURN
)";

constexpr const char* kHarbourSeekAll = R"(REQUEST DBFNTX, DESCEND, UPPER, LOWER
PROCEDURE Main( cDir )
   LOCAL n, cKey, nMissed := 0, nKeys
   rddSetDefault( "DBFNTX" )
   USE ( cDir + "/t.dbf" ) SHARED NEW
   SET INDEX TO ( cDir + "/code.ntx" )
   FOR n := 1 TO LastRec()
      dbGoto( n )
      cKey := &( IndexKey( 0 ) )
      dbSeek( cKey )
      DO WHILE ! Eof() .AND. &( IndexKey( 0 ) ) == cKey .AND. RecNo() != n
         dbSkip()
      ENDDO
      IF RecNo() != n
         nMissed++
      ENDIF
   NEXT
   nKeys := ordKeyCount()
   OutStd( "missed " + hb_ntos( nMissed ) + " of " + hb_ntos( LastRec() ) + ;
           ", keys " + hb_ntos( nKeys ) + hb_eol() )
   ErrorLevel( iif( nMissed == 0 .AND. nKeys == LastRec(), 0, 1 ) )
   dbCloseAll()
RETURN
)";

// The holder's index built by us, or by Harbour (INDEX ON CODE) before.
TEST_P(SameLengthKeys, HarbourSharedIndexOnWithAnotherKeyIsNoticedByTheHolder) {
  const SameLengthKey k = GetParam();
  const fs::path indexOn = harbourProgram(dir_.path(), "indexon", kHarbourIndexOn);
  const fs::path seekAll = harbourProgram(dir_.path(), "seekall", kHarbourSeekAll);
  if (HasFailure()) return;
  if (indexOn.empty()) GTEST_SKIP() << "ORV_HARBOUR names no Harbour bin folder";
  for (const bool builtByHarbour : {false, true}) {
    SCOPED_TRACE(builtByHarbour ? "index built by Harbour" : "index built by us");
    TempDir dir;
    ASSERT_TRUE(makeCodeTable(dir, kRecords));
    std::string said;
    if (builtByHarbour) {
      ASSERT_EQ(runProgram({indexOn.string(), dir.path().string(), "CODE"}, &said), 0) << said;
    }
    auto holder = openCodeTable(dir);
    ASSERT_TRUE(holder);
    holder->setOrder(1);
    ASSERT_TRUE(holder->seek(Value(codeOf(7))));
    ASSERT_EQ(runProgram({indexOn.string(), dir.path().string(), k.expression}, &said), 0) << said;
    writeAfterTheRebuild(*holder, k);
    if (!k.usableHere) {
      // An opener names it as the holder does: a sound file, not damage.
      auto opener = openTable(dir / "t.dbf");
      ASSERT_TRUE(opener);
      EXPECT_FALSE(opener->openIndex(dir / "code.ntx"));
      EXPECT_NE(opener->error().find("which cannot be used here"), std::string::npos) << opener->error();
      EXPECT_EQ(opener->error().find("corrupt"), std::string::npos) << opener->error();
    }
    holder.reset();
    said.clear();
    EXPECT_EQ(runProgram({seekAll.string(), dir.path().string()}, &said), 0) << said;
    expectKeyedBy(dir.path(), k.expression);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, SameLengthKeys,
                         testing::Values(SameLengthKey{"UPPER(CODE)", true},
                                         SameLengthKey{"DESCEND(CODE)", true},
                                         SameLengthKey{"LOWER(CODE)", false}),
                         [](const auto& info) {
                           std::string name = info.param.expression;
                           return name.substr(0, name.find('('));
                         });

// Another engine's INDEX ON empties the file whatever lock a holder has,
// here while the holder writes a key from its cached pages: its writes
// put a header without a definition and a page back into the empty file.
// What comes next, before the rebuild has its turn, waits for it: a seek
// finds the record, an edit (the holder's, whose cache lacks the pages,
// or another user's) is stored, none says the file is damaged or no index.
enum class Next { Seek, EditByTheHolder, EditByAnother };

class EmptiedUnderTheLock : public testing::TestWithParam<Next> {};

TEST_P(EmptiedUnderTheLock, WhatComesNextWaitsForTheRebuild) {
  const Next next = GetParam();
  TempDir dir;
  ASSERT_TRUE(makeCodeTable(dir, kRecords));
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  // The rebuilding program, forked before the holder opens anything.
  const pid_t rebuilder = ::fork();
  if (rebuilder == 0) {
    ::close(go[1]);
    if (!readable(go[0], 30000)) _exit(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    OtherEngineRebuild r;
    r.empty = false;  // done under the holder's lock below
    _exit(rebuildAsAnotherEngine(dir.path(), r));
  }
  ::close(go[0]);
  auto holder = openCodeTable(dir);
  ASSERT_TRUE(holder);
  auto another = openCodeTable(dir);
  ASSERT_TRUE(another);
  // Another user's edit: the holder's cached pages go.
  ASSERT_TRUE(another->gotoRecord(3) && another->lockRecord(3) == DbfStatus::Ok);
  ASSERT_TRUE(another->put("CODE", Value(std::string("OTHER"))) && another->commit()) << another->error();
  another->unlockRecord(3);
  holder->setOrder(1);
  ASSERT_TRUE(holder->seek(Value(codeOf(5))));  // only the pages the edit needs are cached again
  holder->setStepProbe([&](std::string_view reached) {
    if (reached != "record written") return;
    fs::resize_file(dir / "code.ntx", 0);
    EXPECT_EQ(::write(go[1], "x", 1), 1);
  });
  ASSERT_TRUE(holder->gotoRecord(5));
  ASSERT_EQ(holder->lockRecord(5), DbfStatus::Ok);
  ASSERT_TRUE(holder->put("CODE", Value(std::string("CHANGED"))));
  holder->commit();  // its keys are the rebuild's, which reads the record after this lock
  holder->setStepProbe({});
  holder->unlockRecord(5);
  const uint32_t far = kRecords - 50;
  if (next == Next::Seek) {
    EXPECT_TRUE(holder->seek(Value(codeOf(int(far))))) << holder->error();
    EXPECT_EQ(holder->recno(), far);
  } else {
    WorkArea& editor = next == Next::EditByTheHolder ? *holder : *another;
    ASSERT_TRUE(editor.gotoRecord(far));
    ASSERT_EQ(editor.lockRecord(far), DbfStatus::Ok);
    ASSERT_TRUE(editor.put("CODE", Value(std::string("EDITED"))));
    EXPECT_TRUE(editor.commit()) << editor.error();
    editor.unlockRecord(far);
  }
  int status = 0;
  ::waitpid(rebuilder, &status, 0);
  ::close(go[1]);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_TRUE(holder->seek(Value(std::string("CHANGED")))) << holder->error();
  EXPECT_EQ(holder->recno(), 5u);
  holder.reset();
  another.reset();
  expectKeyedBy(dir.path(), "CODE");
}

std::string nextName(const testing::TestParamInfo<Next>& info) {
  switch (info.param) {
    case Next::Seek:
      return "Seek";
    case Next::EditByTheHolder:
      return "EditByTheHolder";
    case Next::EditByAnother:
      break;
  }
  return "EditByAnother";
}

INSTANTIATE_TEST_SUITE_P(Next, EmptiedUnderTheLock,
                         testing::Values(Next::Seek, Next::EditByTheHolder, Next::EditByAnother), nextName);

// A walk that holds the order's read lock keeps the rebuild off, so it
// cannot wait for it: a seek whose pages went meanwhile says the file is
// being rebuilt by another program, never "not found".
TEST(EmptiedUnderAHeldLock, ASeekSaysTheFileIsBeingRebuilt) {
  TempDir dir;
  ASSERT_TRUE(makeCodeTable(dir, kRecords));
  auto holder = openCodeTable(dir);
  ASSERT_TRUE(holder);
  {
    auto other = openCodeTable(dir);  // the holder's cached pages go
    ASSERT_TRUE(other && other->gotoRecord(3) && other->lockRecord(3) == DbfStatus::Ok);
    ASSERT_TRUE(other->put("CODE", Value(std::string("OTHER"))) && other->commit()) << other->error();
  }
  holder->setOrder(1);
  holder->holdOrderLock(true);
  ASSERT_TRUE(holder->seek(Value(codeOf(5))));
  fs::resize_file(dir / "code.ntx", 0);  // as another engine's INDEX ON opens it
  EXPECT_FALSE(holder->seek(Value(codeOf(kRecords - 50))));
  EXPECT_NE(holder->error().find("is being rebuilt by another program"), std::string::npos)
      << holder->error();
  holder->holdOrderLock(false);
}

// A holder's lock finds the header moved (another user's edit); at `step`
// of the lock another engine's INDEX ON empties the file, and that engine
// takes the lock next (done with it before the holder's lock is let go
// after a failed read, with rebuiltFirst). The holder's seek then finds
// its record.
void seekEmptiedAt(std::string_view step, bool rebuiltFirst) {
  TempDir dir;
  ASSERT_TRUE(makeCodeTable(dir, kRecords));
  std::string error;
  auto ntx = NtxIndex::open(dir / "code.ntx", true, &error);
  ASSERT_TRUE(ntx) << error;
  {
    auto other = openCodeTable(dir);  // the header moves
    ASSERT_TRUE(other && other->gotoRecord(3) && other->lockRecord(3) == DbfStatus::Ok);
    ASSERT_TRUE(other->put("CODE", Value(std::string("OTHER"))) && other->commit()) << other->error();
  }
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t rebuilder = ::fork();
  if (rebuilder == 0) {
    ::close(go[1]);
    if (!readable(go[0], 30000)) _exit(2);
    OtherEngineRebuild r;
    r.empty = false;  // emptied below, under the holder's lock
    _exit(rebuildAsAnotherEngine(dir.path(), r));
  }
  ::close(go[0]);
  bool emptied = false, rebuilt = false;
  int status = 0;
  ntx->setStepProbe([&](std::string_view reached) {
    if (reached == step && !emptied) {
      emptied = true;
      fs::resize_file(dir / "code.ntx", 0);
      EXPECT_EQ(::write(go[1], "x", 1), 1);
    } else if (reached == "lock let go" && emptied && rebuiltFirst && !rebuilt) {
      rebuilt = true;
      ::waitpid(rebuilder, &status, 0);
    }
  });
  EXPECT_EQ(ntx->lockForRead(), platform::LockStatus::Locked) << ntx->error();
  std::string key = codeOf(kRecords - 50);
  key.resize(10, ' ');
  EXPECT_TRUE(ntx->seek(key, false)) << ntx->error();
  EXPECT_EQ(ntx->recno(), uint32_t(kRecords - 50));
  ntx->unlock();
  EXPECT_EQ(rebuilt, rebuiltFirst);
  if (!rebuilt) ::waitpid(rebuilder, &status, 0);
  ::close(go[1]);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Another engine's INDEX ON empties the file just after a lock found its
// header moved and before the header is read again: the lock waits for
// that rebuild as when the emptying came first, and the seek finds its
// record, rather than saying the file is cut short.
TEST(EmptiedAsTheHeaderIsReadAgain, TheLockWaitsForTheRebuild) { seekEmptiedAt("index header moved", false); }

// The emptying comes after that second look and before the whole header
// is read (the file then shorter than a header and a page), and the
// rebuild is done by the time the lock is let go: the lock still waits for
// it and reads its tree, rather than calling the file truncated.
TEST(EmptiedAsTheWholeHeaderIsRead, TheLockWaitsForTheRebuild) {
  seekEmptiedAt("header to be read whole", true);
}

// The same key rebuilt fresh after another user changed records: the
// header the holder finds at its next step is, byte for byte, the one it
// read, over another tree. A walk over equal keys goes on in the rebuilt
// tree, from where its entry is there. The index built and rebuilt by a
// process of ours, or by Harbour's shared INDEX ON.
class FreshRebuildOfTheSameKey : public testing::TestWithParam<bool> {};

TEST_P(FreshRebuildOfTheSameKey, AWalkOverEqualKeysGoesOnInTheRebuiltTree) {
  const bool byHarbour = GetParam();
  TempDir dir;
  const fs::path indexOn = byHarbour ? harbourProgram(dir.path(), "indexon", kHarbourIndexOn) : fs::path();
  if (HasFailure()) return;
  if (byHarbour && indexOn.empty()) GTEST_SKIP() << "ORV_HARBOUR names no Harbour bin folder";
  const auto rebuild = [&] {
    std::string said;
    if (byHarbour) {
      ASSERT_EQ(runProgram({indexOn.string(), dir.path().string(), "CODE"}, &said), 0) << said;
    } else {
      rebuildFreshInPlace(dir.path(), "CODE");
    }
  };
  ASSERT_TRUE(createTable(dir / "t.dbf", {{"CODE", 'C', 10, 0}, {"QTY", 'N', 8, 0}}, nullptr));
  {
    auto t = openTable(dir / "t.dbf", true);
    ASSERT_TRUE(t);
    for (int n = 1; n <= 400; ++n)
      ASSERT_TRUE(t->appendBlank() == DbfStatus::Ok && t->put("CODE", Value(n <= 300 ? "SAME" : codeOf(n))) &&
                  t->put("QTY", Value(double(n))));
    ASSERT_TRUE(t->createIndex(dir / "code.ntx", "", "CODE")) << t->error();
  }
  rebuild();
  auto holder = openCodeTable(dir);
  ASSERT_TRUE(holder);
  holder->setOrder(1);
  ASSERT_TRUE(holder->seek(Value(std::string("SAME"))));
  ASSERT_EQ(holder->recno(), 1u);
  // Another user takes the first sixty records out of the key.
  const int edited = runChild([&] {
    auto other = openCodeTable(dir);
    for (uint32_t n = 1; n <= 60; ++n) {
      if (!other || !other->gotoRecord(n) || other->lockRecord(n) != DbfStatus::Ok ||
          !other->put("CODE", Value("A" + std::to_string(n))) || !other->commit())
        return 2;
      other->unlockRecord(n);
    }
    return 0;
  });
  ASSERT_EQ(edited, 0);
  rebuild();
  std::vector<uint32_t> walked, expected;
  while (holder->skip() && platform::allTrim(holder->get("CODE").text()) == "SAME")
    walked.push_back(holder->recno());
  for (uint32_t n = 61; n <= 300; ++n) expected.push_back(n);
  EXPECT_EQ(walked, expected) << holder->error();
}

INSTANTIATE_TEST_SUITE_P(Rebuilder, FreshRebuildOfTheSameKey, testing::Bool(),
                         [](const auto& info) { return info.param ? "Harbour" : "OurProcess"; });

}  // namespace
}  // namespace orv::test::dbf
