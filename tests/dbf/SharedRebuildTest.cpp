// A shared rebuild rewrites the index file in place under its index lock,
// as other Clipper-compatible engines do: a program that opened the index
// once and never opens it again (it follows changes through the header's
// change counter only) keeps writing into the file everybody reads. A
// rebuild cut off midway leaves a file that every reader refuses (no root)
// and ours rebuilds (the update mark); and a build lets an appender of
// another engine, which takes the append lock before the index lock, have
// its turn instead of both waiting.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "dbf/DbfIndexCheck.h"
#include "dbf/HarbourProgram.h"
#include "dbf/OtherEngineRebuild.h"
#include "platform/FileLock.h"
#include "platform/dbf/NtxIndex.h"

namespace orv::test::dbf {
namespace {

using platform::FileLock;
using platform::LockMode;
using platform::LockRange;
using platform::LockStatus;

constexpr int kRecords = 2000;

// The header fields another engine goes by: the root page, and our mark.
struct HeaderView {
  uint32_t root = 0;
  bool marked = false;
};

HeaderView headerOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string h(1024, '\0');
  in.read(h.data(), 1024);
  HeaderView v;
  std::memcpy(&v.root, h.data() + 4, 4);
  v.marked = h.compare(1020, 4, "ORVU") == 0;
  return v;
}

class SharedRebuild : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(makeCodeTable(dir_, kRecords)); }

  // Every record once in the index, in key order, each found under its
  // code; the file itself opens sound (its tree checked whole).
  void expectSound() {
    std::string error;
    ASSERT_TRUE(NtxIndex::open(dir_ / "code.ntx", true, &error)) << error;
    auto t = openCodeTable(dir_);
    ASSERT_TRUE(t);
    expectIndexMatchesTable(*t, 1);
    t->setOrder(1);
    int notFound = 0;
    for (uint32_t n = 1; n <= t->recordCount(); ++n) {
      ASSERT_TRUE(t->gotoRecord(n));
      const Value code = t->get("CODE");
      if (!t->seek(code) || t->recno() != n) ++notFound;
    }
    EXPECT_EQ(notFound, 0) << "of " << t->recordCount() << " records";
  }

  TempDir dir_;
};

// The other program: opens table and index once and holds the index through
// the descriptor it opened (a path under /proc/self/fd always names that
// file, whatever is renamed over the index's name), so it sees changes only
// through the header. It appends until `stop` closes.
int appendNeverReopening(const fs::path& dir, int ready, int stop) {
  const int held = ::open((dir / "code.ntx").c_str(), O_RDWR | O_CLOEXEC);
  if (held < 0) return 2;
  auto t = openTable(dir / "t.dbf");
  if (!t || !t->openIndex("/proc/self/fd/" + std::to_string(held), "CODE")) return 3;
  if (::write(ready, "x", 1) != 1) return 4;
  int n = kRecords;
  while (!readable(stop, 0)) {
    ++n;
    DbfStatus st;
    while ((st = t->appendRecord({{0, Value(codeOf(n))}, {1, Value(double(n))}})) == DbfStatus::Busy) {
    }
    if (st != DbfStatus::Ok || !t->commit(false)) return 5;
    if (!t->seek(Value(codeOf(n)))) return 6;  // it finds what it wrote, either way
  }
  return n > kRecords + 50 ? 0 : 7;
}

TEST_F(SharedRebuild, AHolderThatNeverReopensKeepsEveryKeyItAppendsDuringOurRebuilds) {
  int ready[2], stop[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(stop), 0);
  const pid_t peer = ::fork();
  if (peer == 0) {
    ::close(ready[0]);
    ::close(stop[1]);
    _exit(appendNeverReopening(dir_.path(), ready[1], stop[0]));
  }
  ::close(ready[1]);
  ::close(stop[0]);
  ASSERT_TRUE(readable(ready[0], 30000));
  const ino_t before = inodeOf(dir_ / "code.ntx");
  {
    auto t = openCodeTable(dir_);
    ASSERT_TRUE(t);
    for (int rebuild = 0; rebuild < 5; ++rebuild) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      ASSERT_TRUE(t->reindex()) << t->error();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  ::close(stop[1]);
  int status = 0;
  ::waitpid(peer, &status, 0);
  ::close(ready[0]);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "peer " << status;
  EXPECT_EQ(inodeOf(dir_ / "code.ntx"), before);
  expectSound();
}

// Another engine's appender holds the append lock and then waits for the
// index lock; a build that holds the index lock lets go of it for that
// turn, and both finish.
TEST_F(SharedRebuild, AnAppenderHoldingTheAppendLockWhileWaitingForTheIndexLockGetsItsTurn) {
  int ready[2], go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t peer = ::fork();
  if (peer == 0) {
    ::close(ready[0]);
    ::close(go[1]);
    const LockRange lockByte{1000000000, 1};
    FileLock append = FileLock::lock(dir_ / "t.dbf", LockMode::Exclusive, std::chrono::seconds(10), lockByte);
    if (!append || ::write(ready[1], "x", 1) != 1 || !readable(go[0], 30000)) _exit(2);
    // Once the build holds the index lock, wait for it.
    for (;;) {
      FileLock probe = FileLock::tryLock(dir_ / "code.ntx", LockMode::Exclusive, lockByte);
      if (probe.status() == LockStatus::Busy) break;
      probe.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    FileLock index =
        FileLock::lock(dir_ / "code.ntx", LockMode::Exclusive, std::chrono::seconds(20), lockByte);
    _exit(index ? 0 : 3);
  }
  ::close(ready[1]);
  ::close(go[0]);
  ASSERT_TRUE(readable(ready[0], 30000));
  auto t = openCodeTable(dir_);
  ASSERT_TRUE(t);
  ASSERT_EQ(::write(go[1], "x", 1), 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(t->reindex()) << t->error();
  // A build that kept the index lock would wait out the engine's ten seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  int status = 0;
  ::waitpid(peer, &status, 0);
  ::close(ready[0]);
  ::close(go[1]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "peer " << status;
  t.reset();
  expectSound();
}

// Another engine's program appends a record (written, its lock held, its
// key still to come: such programs take the index lock only after writing
// the record) and holds an existing record locked: a rebuild leaves the
// new record's key to that program, so it is not there twice, and keeps
// the locked record's key.
TEST_F(SharedRebuild, AnAppendAnotherEngineHasNotKeyedYetIsLeftToIt) {
  int ready[2], go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const uint32_t appended = kRecords + 1;
  const pid_t peer = ::fork();
  if (peer == 0) {
    ::close(ready[0]);
    ::close(go[1]);
    _exit(appendKeyedLater(dir_.path(), appended, {5}, ready[1], go[0]));
  }
  ::close(ready[1]);
  ::close(go[0]);
  ASSERT_TRUE(readable(ready[0], 30000));
  auto t = openCodeTable(dir_);
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->reindex()) << t->error();
  ASSERT_TRUE(t->setOrder(1));
  EXPECT_FALSE(t->seek(Value(codeOf(int(appended))))) << "left to its appender";
  EXPECT_TRUE(t->seek(Value(codeOf(5))));
  EXPECT_EQ(t->recno(), 5u);
  ASSERT_EQ(::write(go[1], "x", 1), 1);
  int status = 0;
  ::waitpid(peer, &status, 0);
  ::close(ready[0]);
  ::close(go[1]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "peer " << status;
  t.reset();
  expectSound();
}

// Another engine's program edits the key of a record during our rebuild,
// as such programs do: the record locked and written first, then, after
// the rebuild lets go of the index lock, its old entry taken out and the
// new one put in. Written before the rebuild or while it reads the
// records, the record keeps its old entry, so the program finds what it
// takes out, and the record is in the index once.
class EditedElsewhere : public SharedRebuild, public testing::WithParamInterface<bool> {};

TEST_P(EditedElsewhere, ARecordAnotherEngineIsEditingKeepsItsOldEntry) {
  const bool whileRead = GetParam();
  int ready[2], go[2], written[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(written), 0);
  const uint32_t edited = 17;
  const std::string newCode = "EDITED";
  const pid_t peer = ::fork();
  if (peer == 0) {
    ::close(ready[0]);
    ::close(go[1]);
    ::close(written[0]);
    const int fd = ::open((dir_ / "t.dbf").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 || ::write(ready[1], "x", 1) != 1) _exit(2);
    char x;
    if (whileRead && ::read(go[0], &x, 1) != 1) _exit(2);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 1000000000 + off_t(edited);
    fl.l_len = 1;
    if (::fcntl(fd, F_SETLK, &fl) != 0) _exit(2);
    // The CODE field of the record, after its deleted flag.
    uint8_t head[12];
    if (::pread(fd, head, sizeof head, 0) != ssize_t(sizeof head)) _exit(3);
    const off_t headerLength = head[8] | (head[9] << 8), recordLength = head[10] | (head[11] << 8);
    std::string code = newCode;
    code.resize(10, ' ');
    if (::pwrite(fd, code.data(), code.size(), headerLength + off_t(edited - 1) * recordLength + 1) != 10)
      _exit(4);
    if (::write(written[1], "x", 1) != 1 || ::read(go[0], &x, 1) != 1) _exit(5);
    std::string error;
    auto ntx = NtxIndex::open(dir_ / "code.ntx", false, &error);
    if (!ntx || ntx->lockForUpdate() != LockStatus::Locked) _exit(6);
    const bool removed = ntx->remove(codeOf(int(edited)), edited);  // else its DBFNTX/1012
    const bool added = ntx->insert(newCode, edited);
    ntx->unlock();
    _exit(removed ? (added ? 0 : 8) : 7);
  }
  ::close(ready[1]);
  ::close(go[0]);
  ::close(written[1]);
  ASSERT_TRUE(readable(ready[0], 30000));
  auto t = openCodeTable(dir_);
  ASSERT_TRUE(t);
  if (whileRead) {
    t->setStepProbe([&](std::string_view reached) {
      if (reached == "index keys to be read" && ::write(go[1], "x", 1) == 1) readable(written[0], 30000);
    });
  } else {
    ASSERT_TRUE(readable(written[0], 30000));
  }
  ASSERT_TRUE(t->reindex()) << t->error();
  t->setStepProbe({});
  ASSERT_EQ(::write(go[1], "x", 1), 1);
  int status = 0;
  ::waitpid(peer, &status, 0);
  for (int fd : {ready[0], go[1], written[0]}) ::close(fd);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "peer " << status;
  t.reset();
  expectSound();
}

INSTANTIATE_TEST_SUITE_P(When, EditedElsewhere, testing::Bool(), [](const auto& info) {
  return info.param ? "WhileTheRecordsAreRead" : "BeforeTheRebuild";
});

// The same with a Harbour program (DBFNTX, shared), when ORV_HARBOUR names
// the folder of Harbour's hbmk2: it locks a record, changes its key field,
// and lets go of it (record written, then its keys) while our rebuild holds
// the index lock. Under its default error handler a key it cannot find to
// take out stops it with DBFNTX/1012.
constexpr const char* kHarbourEditor = R"(REQUEST DBFNTX
PROCEDURE Main( cDir, cRec, cCode )
   LOCAL nRec := Val( cRec )
   rddSetDefault( "DBFNTX" )
   USE ( cDir + "/t.dbf" ) SHARED NEW
   SET INDEX TO ( cDir + "/code.ntx" )
   dbGoto( nRec )
   IF ! dbRLock( nRec )
      ErrorLevel( 2 )
      QUIT
   ENDIF
   FIELD->CODE := cCode
   hb_MemoWrit( cDir + "/edit.ready", "x" )
   DO WHILE ! hb_FileExists( cDir + "/edit.go" )
      hb_idleSleep( 0.01 )
   ENDDO
   dbUnlock()
   dbCloseAll()
   ErrorLevel( 0 )
RETURN
)";

TEST_F(SharedRebuild, AHarbourProgramEditingAKeyDuringOurRebuildFindsItsEntryAndKeysTheRecordOnce) {
  const fs::path program = harbourProgram(dir_.path(), "editkey", kHarbourEditor);
  if (HasFailure()) return;
  if (program.empty()) GTEST_SKIP() << "ORV_HARBOUR names no Harbour bin folder";
  const uint32_t edited = 17;
  const std::string newCode = "EDITED";
  int done[2];
  ASSERT_EQ(::pipe(done), 0);
  const pid_t editor = ::fork();
  if (editor == 0) {
    ::close(done[0]);
    std::string said;
    const int rc =
        runProgram({program.string(), dir_.path().string(), std::to_string(edited), newCode}, &said);
    if (::write(done[1], said.data(), said.size()) < 0) _exit(99);
    _exit(rc);
  }
  ::close(done[1]);
  for (int i = 0; i < 3000 && !fs::exists(dir_ / "edit.ready"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(dir_ / "edit.ready"));
  auto t = openCodeTable(dir_);
  ASSERT_TRUE(t);
  // Under the rebuild's locks the program writes the record and waits for
  // the index lock; then the records are read.
  bool written = false;
  t->setStepProbe([&](std::string_view reached) {
    if (reached != "index keys to be read") return;
    std::ofstream(dir_ / "edit.go") << "x";
    auto probe = openTable(dir_ / "t.dbf", false, true);
    for (int i = 0; i < 1000 && probe && !written; ++i) {
      probe->gotoRecord(edited);
      written = platform::allTrim(probe->get("CODE").text()) == newCode;
      if (!written) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  ASSERT_TRUE(t->reindex()) << t->error();
  t->setStepProbe({});
  EXPECT_TRUE(written);
  std::string said;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(done[0], buf, sizeof buf)) > 0) said.append(buf, size_t(n));
  ::close(done[0]);
  int status = 0;
  ::waitpid(editor, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "editor " << status << ": " << said;
  t->setOrder(1);
  ASSERT_TRUE(t->seek(Value(newCode)));
  EXPECT_EQ(t->recno(), edited);
  t.reset();
  expectSound();
}

// Harbour's own shared INDEX ON, again and again, empties the file before
// it takes the index lock: our key edits meanwhile wait for it and say
// what is the matter when they cannot, never that a free lock is kept;
// our seeks find what is there; the index is sound afterwards.
TEST_F(SharedRebuild, OurEditsDuringHarbourRebuildsWaitForThemOrSayWhatIsTheMatter) {
  const fs::path program = harbourProgram(dir_.path(), "indexer", kHarbourIndexOnLoop);
  if (HasFailure()) return;
  if (program.empty()) GTEST_SKIP() << "ORV_HARBOUR names no Harbour bin folder";
  auto t = openCodeTable(dir_);
  ASSERT_TRUE(t);
  const pid_t indexer = ::fork();
  if (indexer == 0) {
    std::string said;
    _exit(runProgram({program.string(), dir_.path().string(), "20", "0.02"}, &said));
  }
  int edits = 0, stored = 0, status = 0, missed = 0;
  std::vector<bool> edited(kRecords + 1, false);
  t->setOrder(1);
  while (::waitpid(indexer, &status, WNOHANG) == 0) {
    const uint32_t r = 1 + uint32_t(++edits * 37) % kRecords;
    edited[r] = true;
    // A record nobody edits is found by its key in each round, whatever
    // the rebuild is doing meanwhile.
    const uint32_t sought = 1 + uint32_t(edits * 53 + 11) % kRecords;
    if (!edited[sought] && (!t->seek(Value(codeOf(int(sought)))) || t->recno() != sought)) {
      ++missed;
      ADD_FAILURE() << "record " << sought << " not found: " << t->error();
    }
    ASSERT_TRUE(t->gotoRecord(r));
    ASSERT_EQ(t->lockRecord(r), DbfStatus::Ok);
    ASSERT_TRUE(t->put("CODE", Value("E" + std::to_string(edits))));
    if (t->commit()) {
      ++stored;
    } else {
      EXPECT_EQ(t->error().find("stays locked"), std::string::npos) << t->error();
    }
    t->unlockRecord(r);
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_GT(stored, edits / 2);
  EXPECT_EQ(missed, 0);
  t.reset();
  expectSound();
}

// Tables opened anew while a Harbour program rebuilds the index again and
// again (its INDEX ON empties the file before it takes the index lock):
// each open waits for the rebuild it meets, and finds a record by its key.
TEST_F(SharedRebuild, OpenersDuringHarbourRebuildsWaitForThemAndFindTheirRecords) {
  const fs::path program = harbourProgram(dir_.path(), "indexer", kHarbourIndexOnLoop);
  if (HasFailure()) return;
  if (program.empty()) GTEST_SKIP() << "ORV_HARBOUR names no Harbour bin folder";
  const pid_t indexer = ::fork();
  if (indexer == 0) {
    std::string said;
    _exit(runProgram({program.string(), dir_.path().string(), "20", "0.02"}, &said));
  }
  int opens = 0, refused = 0, status = 0;
  while (::waitpid(indexer, &status, WNOHANG) == 0) {
    const uint32_t sought = 1 + uint32_t(++opens * 53 + 11) % kRecords;
    std::unique_ptr<WorkArea> t = openTable(dir_ / "t.dbf");
    ASSERT_TRUE(t);
    if (!t->openIndex(dir_ / "code.ntx", "", "CODE")) {
      ++refused;
      ADD_FAILURE() << "open " << opens << ": " << t->error();
      continue;
    }
    t->setOrder(1);
    EXPECT_TRUE(t->seek(Value(codeOf(int(sought)))) && t->recno() == sought)
        << "record " << sought << ": " << t->error();
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_GT(opens, 20);
  EXPECT_EQ(refused, 0);
  expectSound();
}

struct KillCase {
  const char* step;    // where the rebuilding process is killed
  bool holderRepairs;  // a holder open since before repairs it, else a new opener
};

class RebuildKilled : public SharedRebuild, public testing::WithParamInterface<KillCase> {};

TEST_P(RebuildKilled, TheFileIsRefusedLoudlyAndRepairedNeverReadWrongly) {
  const KillCase c = GetParam();
  auto along = openCodeTable(dir_);  // open since before, pages cached
  ASSERT_TRUE(along);
  along->setOrder(1);
  ASSERT_TRUE(along->seek(Value(codeOf(7))));
  // Records moved about so that the new tree differs from the old.
  for (uint32_t n = 1; n <= 40; ++n) {
    ASSERT_TRUE(along->gotoRecord(n));
    ASSERT_EQ(along->lockRecord(n), DbfStatus::Ok);
    ASSERT_TRUE(along->put("CODE", Value("Z" + codeOf(int(n)))));
    along->unlockRecord(n);
  }
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    auto t = openCodeTable(dir_);
    if (!t) _exit(3);
    t->setStepProbe([&](std::string_view reached) {
      if (reached != c.step) return;
      if (::write(out[1], "x", 1) != 1) _exit(5);
      for (;;) ::pause();  // killed here
    });
    _exit(t->reindex() ? 0 : 4);
  }
  ::close(out[1]);
  const bool reached = readable(out[0], 30000);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(out[0]);
  ASSERT_TRUE(reached);

  // What every reader finds: no root page (another engine reports the
  // index as corrupt) and the mark; ours refuses it as corrupt.
  const HeaderView h = headerOf(dir_ / "code.ntx");
  EXPECT_EQ(h.root, 0u);
  EXPECT_TRUE(h.marked);
  std::string error;
  EXPECT_FALSE(NtxIndex::open(dir_ / "code.ntx", true, &error));
  EXPECT_NE(error.find("corrupt"), std::string::npos) << error;
  {
    auto t = openTable(dir_ / "t.dbf");
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->openIndex(dir_ / "code.ntx"));
    EXPECT_NE(t->error().find("corrupt"), std::string::npos) << t->error();
  }

  if (c.holderRepairs) {
    ASSERT_TRUE(along->seek(Value("Z" + codeOf(3)))) << along->error();
    EXPECT_EQ(along->recno(), 3u);
  } else {
    auto opener = openCodeTable(dir_);  // with the key to repair it by
    ASSERT_TRUE(opener) << "repaired on opening";
  }
  EXPECT_FALSE(headerOf(dir_ / "code.ntx").marked);
  ASSERT_TRUE(along->seek(Value("Z" + codeOf(40)))) << along->error();
  EXPECT_EQ(along->recno(), 40u);
  along.reset();
  expectSound();
}

INSTANTIATE_TEST_SUITE_P(Steps, RebuildKilled,
                         testing::Values(KillCase{"index header marked", true},
                                         KillCase{"index header marked", false},
                                         KillCase{"index pages written", true},
                                         KillCase{"index pages written", false}),
                         [](const auto& info) {
                           std::string name = info.param.step;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name + (info.param.holderRepairs ? "_holder" : "_opener");
                         });

// The rewrite stopped at each of its writes (a kill) or failing from it
// on (a full disk): the file opens with the old entries or the new ones,
// or is refused with no root for anyone; never anything between.
TEST(NtxRewrite, StoppedAtAnyWriteTheFileHoldsTheOldTreeOrTheNewOrIsRefused) {
  using Entries = std::vector<std::pair<std::string, uint32_t>>;
  auto entries = [](char prefix, uint32_t n) {
    Entries out;
    char key[16];
    for (uint32_t r = 1; r <= n; ++r) {
      std::snprintf(key, sizeof key, "%c%07u", prefix, r);
      out.emplace_back(key, r);
    }
    return out;
  };
  const Entries before = entries('a', 3000);
  const Entries after = entries('b', 70000);  // more than one block of pages
  NtxHeader h;
  h.keyExpression = "CODE";
  h.keyLength = 8;
  for (WriteFault fault : {WriteFault::Stop, WriteFault::DiskFull}) {
    bool reachedNew = false;
    for (long writes = 0; writes < 20 && !reachedNew; ++writes) {
      SCOPED_TRACE((fault == WriteFault::Stop ? "stopped after " : "failing after ") +
                   std::to_string(writes));
      TempDir dir;
      const fs::path file = dir / "r.ntx";
      std::string error;
      ASSERT_TRUE(NtxIndex::create(file, h, before, &error)) << error;
      {
        NtxOldFile old;
        ASSERT_TRUE(old.lock(file, &error)) << error;
        old.setWriteFaults(std::make_shared<WriteFaults>(writes, fault));
        NtxIndex::create(file, h, after, &error, nullptr, &old);
      }
      auto ntx = NtxIndex::open(file, true, &error);
      if (!ntx) {
        EXPECT_NE(error.find("corrupt"), std::string::npos) << error;
        EXPECT_EQ(headerOf(file).root, 0u);
        continue;
      }
      Entries walked;
      for (bool more = ntx->first(); more && !ntx->eof(); more = ntx->next())
        walked.emplace_back(std::string(ntx->key()), ntx->recno());
      if (walked == after) {
        reachedNew = true;
        continue;
      }
      EXPECT_EQ(walked.size(), before.size());
      EXPECT_TRUE(walked == before);
    }
    if (fault == WriteFault::Stop) {
      EXPECT_TRUE(reachedNew);
    }
  }
}

}  // namespace
}  // namespace orv::test::dbf
