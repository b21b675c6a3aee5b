// An index file another process rebuilds in place under a holder that
// keeps it open: with another key (an index definition changed by a newer
// program), cut off after its marked header, or emptied first as another
// engine's INDEX ON does. The holder reads, writes and repairs only by the
// key it opened the file with, and says what is the matter when it cannot.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "dbf/DbfIndexCheck.h"
#include "platform/FileLock.h"

namespace orv::test::dbf {
namespace {

using platform::FileLock;
using platform::LockMode;
using platform::LockRange;

constexpr int kRecords = 300;
// Runs against CODE's order, 8 long where CODE is 10.
constexpr const char* kNewKey = "STR(10000-QTY,8)";

std::string newKeyOf(double qty) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%8d", int(10000 - qty));
  return buf;
}

// The engine's waits, watched while a call answers: a lock wait reports
// itself, and the wait for an emptied file is made twenty seconds long, so
// that one taken stands out on any machine.
class EngineWaits {
 public:
  EngineWaits() : emptied_(emptiedWait()) {
    setEmptiedWait(kEmptied);
    installIndexLockWaitHook([this](const IndexLockWait&) { ++lockWaits_; });
  }
  ~EngineWaits() {
    installIndexLockWaitHook(nullptr);
    setEmptiedWait(emptied_);
  }
  EngineWaits(const EngineWaits&) = delete;
  EngineWaits& operator=(const EngineWaits&) = delete;
  void start() {
    lockWaits_ = 0;
    start_ = std::chrono::steady_clock::now();
  }
  // Whether a wait was taken since start().
  bool waited() const { return lockWaits_ > 0 || std::chrono::steady_clock::now() - start_ >= kEmptied / 2; }

 private:
  static constexpr std::chrono::seconds kEmptied{20};
  std::chrono::milliseconds emptied_;
  std::atomic<int> lockWaits_{0};
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Another process builds code.ntx anew with the key (the new one unless
// given), in place; with killAt it is killed at that step of the rewrite.
void rebuildElsewhere(const fs::path& dir, const char* killAt, const char* key = kNewKey) {
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    auto t = openTable(dir / "t.dbf");
    if (!t) _exit(3);
    t->setStepProbe([&](std::string_view reached) {
      if (!killAt || reached != killAt) return;
      if (::write(out[1], "x", 1) != 1) _exit(5);
      for (;;) ::pause();
    });
    _exit(t->createIndex(dir / "code.ntx", "", key) ? 0 : 4);
  }
  ::close(out[1]);
  if (killAt) {
    const bool reached = readable(out[0], 30000);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(out[0]);
    ASSERT_TRUE(reached);
    return;
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(out[0]);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A new opener of the new key finds the file sound (or, where its rebuild
// was cut off, builds it), ordered by that key, with every record once and
// each under its key.
void expectOrderedByNewKey(const fs::path& dir) {
  auto t = openTable(dir / "t.dbf");
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->openIndex(dir / "code.ntx", "", kNewKey)) << t->error();
  ASSERT_EQ(t->indexKeyExpression(1), kNewKey);
  expectIndexMatchesTable(*t, 1);
  t->setOrder(1);
  int notFound = 0;
  for (uint32_t n = 1; n <= t->recordCount(); ++n) {
    ASSERT_TRUE(t->gotoRecord(n));
    if (!t->seek(Value(newKeyOf(t->get("QTY").number()))) || t->recno() != n) ++notFound;
  }
  EXPECT_EQ(notFound, 0) << "of " << t->recordCount() << " records";
}

enum class Use { Seek, Append, EditOtherField };
const char* const kUseNames[] = {"Seek", "Append", "EditOtherField"};

struct Case {
  Use use;
  const char* killAt;  // the rebuild cut off there; null: it finished
};

template <typename Param>
class CodeTable : public testing::TestWithParam<Param> {
 protected:
  void SetUp() override { ASSERT_TRUE(makeCodeTable(dir_, kRecords)); }
  TempDir dir_;
};

class RebuiltWithAnotherKey : public CodeTable<Case> {};

// The holder opened the index by CODE and never opens it again: its
// seeks, appends and edits are refused, naming the index and its new key,
// and leave the table and the other key's file as they were.
TEST_P(RebuiltWithAnotherKey, TheHolderRefusesAKeyItDidNotOpen) {
  const Case c = GetParam();
  auto holder = openCodeTable(dir_);
  ASSERT_TRUE(holder);
  holder->setOrder(1);
  ASSERT_TRUE(holder->seek(Value(codeOf(7))));
  rebuildElsewhere(dir_.path(), c.killAt);
  switch (c.use) {
    case Use::Seek:
      holder->holdOrderLock(true);
      EXPECT_FALSE(holder->seek(Value(newKeyOf(42))));
      holder->holdOrderLock(false);
      break;
    case Use::Append:
      EXPECT_EQ(holder->appendRecord({{0, Value(std::string("NEWREC"))}, {1, Value(double(kRecords + 1))}}),
                DbfStatus::Refused);
      break;
    case Use::EditOtherField:
      // Only the new key holds QTY: by the key opened, the write would
      // leave the file's entry of record 9 behind.
      ASSERT_TRUE(holder->gotoRecord(9));
      ASSERT_EQ(holder->lockRecord(9), DbfStatus::Ok);
      ASSERT_TRUE(holder->put("QTY", Value(5000.0)));
      EXPECT_FALSE(holder->commit());
      break;
  }
  EXPECT_NE(
      holder->error().find(
          "index file code.ntx was rebuilt by another user with the key \"STR(10000-QTY,8)\", not \"CODE\""),
      std::string::npos)
      << holder->error();
  holder.reset();
  auto after = openTable(dir_ / "t.dbf");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->recordCount(), uint32_t(kRecords));
  ASSERT_TRUE(after->gotoRecord(9));
  EXPECT_NE(after->get("QTY").number(), 5000.0);
  after.reset();
  expectOrderedByNewKey(dir_.path());
}

INSTANTIATE_TEST_SUITE_P(Uses, RebuiltWithAnotherKey,
                         testing::Values(Case{Use::Seek, nullptr}, Case{Use::Append, nullptr},
                                         Case{Use::EditOtherField, nullptr},
                                         Case{Use::Seek, "index header marked"},
                                         Case{Use::Append, "index header marked"},
                                         Case{Use::EditOtherField, "index header marked"}),
                         [](const auto& info) {
                           return std::string(kUseNames[int(info.param.use)]) +
                                  (info.param.killAt ? "_afterACutOffRebuild" : "_afterARebuild");
                         });

// Opened for one key only (the file sound, or found damaged and built by
// that key), the holder neither reads nor writes by another: it says so
// until the index is opened again.
class ExpectingItsKey : public CodeTable<bool> {};

TEST_P(ExpectingItsKey, AHolderThatExpectsItsKeyRefusesTheOtherOne) {
  if (GetParam()) {
    std::fstream f(dir_ / "code.ntx", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(1020);
    f.write("ORVU", 4);  // a writer's mark, left by a kill
  }
  auto holder = openTable(dir_ / "t.dbf");
  ASSERT_TRUE(holder && holder->openIndex(dir_ / "code.ntx", "", "CODE", true)) << holder->error();
  holder->setOrder(1);
  rebuildElsewhere(dir_.path(), nullptr);
  EXPECT_FALSE(holder->seek(Value(codeOf(7))));
  EXPECT_NE(holder->error().find("rebuilt by another user with the key \"STR(10000-QTY,8)\", not \"CODE\""),
            std::string::npos)
      << holder->error();
  // No retry mends it: the append says so rather than Busy.
  ASSERT_EQ(holder->appendRecord({{0, Value(std::string("NEWREC"))}, {1, Value(1.0)}}), DbfStatus::Refused);
  EXPECT_NE(holder->error().find("open it again"), std::string::npos) << holder->error();
  holder.reset();
  expectOrderedByNewKey(dir_.path());
}

INSTANTIATE_TEST_SUITE_P(Opened, ExpectingItsKey, testing::Bool(),
                         [](const auto& info) { return info.param ? "RepairedByIt" : "Sound"; });

// Built anew in another form: the holder's seeks and writes would meet
// the records in another order, or miss some. The same key written in
// other letters is the same index.
struct OtherForm {
  const char* name;
  const char* key;
  WorkArea::IndexOptions options;
  const char* words;
};

class RebuiltInAnotherForm : public CodeTable<OtherForm> {};

TEST_P(RebuiltInAnotherForm, TheHolderRefusesItNamingWhatChanged) {
  const OtherForm& f = GetParam();
  auto holder = openCodeTable(dir_);
  ASSERT_TRUE(holder);
  holder->setOrder(1);
  ASSERT_EQ(runChild([&] {
              auto t = openTable(dir_ / "t.dbf");
              return t && t->createIndex(dir_ / "code.ntx", "", f.key, f.options) ? 0 : 1;
            }),
            0);
  const DbfStatus appended = holder->appendRecord({{0, Value(std::string("NEWREC"))}, {1, Value(1.0)}});
  if (!f.words) {
    // The same index written otherwise: used as before.
    ASSERT_EQ(appended, DbfStatus::Ok) << holder->error();
    ASSERT_TRUE(holder->commit()) << holder->error();
    EXPECT_TRUE(holder->seek(Value(codeOf(7)))) << holder->error();
    EXPECT_TRUE(holder->seek(Value(std::string("NEWREC")))) << holder->error();
    return;
  }
  const std::string words = std::string("index file code.ntx was rebuilt by another user with ") + f.words;
  EXPECT_EQ(appended, DbfStatus::Refused);
  EXPECT_NE(holder->error().find(words), std::string::npos) << holder->error();
  EXPECT_FALSE(holder->seek(Value(codeOf(7))));
  EXPECT_NE(holder->error().find(words), std::string::npos) << holder->error();
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RebuiltInAnotherForm,
    testing::Values(OtherForm{"Unique", "CODE", {true, false, ""}, "unique keys"},
                    OtherForm{"Descending", "CODE", {false, true, ""}, "descending order"},
                    OtherForm{"WithACondition",
                              "CODE",
                              {false, false, "QTY > 10"},
                              "the condition \"QTY > 10\", not none"},
                    OtherForm{"Wider", "PADR(CODE,12)", {}, "the key \"PADR(CODE,12)\", not \"CODE\""},
                    OtherForm{"SameKeyOtherCase", "code", {}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Another engine's shared INDEX ON empties the file before it takes the
// index lock; with `rebuilt` it then writes the file whole under the lock,
// else it was killed in between.
class EmptiedIndex : public CodeTable<bool> {};

TEST_P(EmptiedIndex, AnEditWaitsForTheRebuildOrSaysTheFileMustBeRebuilt) {
  const bool rebuilt = GetParam();
  auto holder = openCodeTable(dir_);
  ASSERT_TRUE(holder);
  std::string bytes;
  {
    std::ifstream in(dir_ / "code.ntx", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  bytes[2] = char(bytes[2] + 2);  // the change counter, as a rebuild raises it
  int emptied[2];
  ASSERT_EQ(::pipe(emptied), 0);
  const pid_t peer = ::fork();
  if (peer == 0) {
    ::close(emptied[0]);
    const int fd = ::open((dir_ / "code.ntx").c_str(), O_RDWR | O_TRUNC | O_CLOEXEC);
    if (fd < 0 || ::write(emptied[1], "x", 1) != 1) _exit(2);
    if (!rebuilt) _exit(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    FileLock lock =
        FileLock::lockDescriptor(fd, LockMode::Exclusive, std::chrono::seconds(10), LockRange{1000000000, 1});
    if (!lock) _exit(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (::pwrite(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size())) _exit(4);
    _exit(0);
  }
  ::close(emptied[1]);
  ASSERT_TRUE(readable(emptied[0], 30000));
  ::close(emptied[0]);
  ASSERT_TRUE(holder->gotoRecord(5));
  ASSERT_EQ(holder->lockRecord(5), DbfStatus::Ok);
  ASSERT_TRUE(holder->put("CODE", Value(std::string("CHANGED"))));
  const bool stored = holder->commit();
  const std::string error = holder->error();
  holder->unlockRecord(5);
  int status = 0;
  ::waitpid(peer, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(error.find("stays locked"), std::string::npos) << error;
  if (rebuilt) {
    EXPECT_TRUE(stored) << error;
    holder->setOrder(1);
    ASSERT_TRUE(holder->seek(Value(std::string("CHANGED")))) << holder->error();
    EXPECT_EQ(holder->recno(), 5u);
    EXPECT_FALSE(holder->seek(Value(codeOf(5))));
  } else {
    EXPECT_FALSE(stored);
    EXPECT_NE(error.find("must be rebuilt"), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(Rebuilder, EmptiedIndex, testing::Bool(),
                         [](const auto& info) { return info.param ? "Finishes" : "WasKilled"; });

// Another engine's INDEX ON empties the file whatever lock a holder has:
// a key write that finds its pages gone says so.
TEST_F(EmptiedIndex, AKeyWriteWhoseFileIsEmptiedUnderItsLockSaysAnotherProgramRebuildsIt) {
  auto holder = openCodeTable(dir_);
  ASSERT_TRUE(holder);
  {
    auto other = openCodeTable(dir_);  // the holder's cached pages go
    ASSERT_TRUE(other && other->gotoRecord(3) && other->lockRecord(3) == DbfStatus::Ok);
    ASSERT_TRUE(other->put("CODE", Value(std::string("OTHER"))) && other->commit()) << other->error();
  }
  holder->setStepProbe([&](std::string_view reached) {
    if (reached == "record written") fs::resize_file(dir_ / "code.ntx", 0);
  });
  ASSERT_TRUE(holder->gotoRecord(5));
  ASSERT_EQ(holder->lockRecord(5), DbfStatus::Ok);
  ASSERT_TRUE(holder->put("CODE", Value(std::string("CHANGED"))));
  EXPECT_FALSE(holder->commit());
  EXPECT_NE(holder->error().find("is being rebuilt by another program"), std::string::npos)
      << holder->error();
}

// A holder that may not write cannot repair a rebuild cut off: it says the
// index must be rebuilt, not that it is locked.
TEST_F(EmptiedIndex, AReadOnlyHolderOfACutOffRebuildSaysItMustBeRebuilt) {
  auto holder = openTable(dir_ / "t.dbf", false, true);
  ASSERT_TRUE(holder && holder->openIndex(dir_ / "code.ntx", "", "CODE"));
  holder->setOrder(1);
  ASSERT_TRUE(holder->seek(Value(codeOf(7))));
  rebuildElsewhere(dir_.path(), "index header marked", "CODE");
  EngineWaits waits;
  waits.start();
  EXPECT_FALSE(holder->seek(Value(codeOf(8))));
  EXPECT_FALSE(waits.waited());
  EXPECT_NE(holder->error().find("must be rebuilt"), std::string::npos) << holder->error();
  EXPECT_EQ(holder->error().find("stays locked"), std::string::npos) << holder->error();
}

// Another engine turns the index a holder keeps open into a file of
// another kind (a compound or custom index, one of another page addressing):
// the holder's next seek says at once what a fresh open says of it.
TEST_F(EmptiedIndex, AHolderOfAFileTurnedIntoAnotherKindSaysWhatAFreshOpenSays) {
  struct Case {
    const char* kind;
    uint8_t low, high;
    const char* words;
  };
  for (const Case& c : {Case{"compound", 0x86, 0, "is not a Clipper NTX index"},
                        Case{"compound of two tags", 0x00, 0x80, "is not a Clipper NTX index"},
                        Case{"custom", 0x26, 0, "is not a Clipper NTX index"},
                        Case{"records in key order", 0x06, 0x01, "NTX variant that cannot be read here"}}) {
    SCOPED_TRACE(c.kind);
    for (const char* name : {"t.dbf", "code.ntx"}) fs::remove(dir_ / name);
    ASSERT_TRUE(makeCodeTable(dir_, kRecords));
    auto holder = openCodeTable(dir_);
    ASSERT_TRUE(holder);
    holder->setOrder(1);
    ASSERT_TRUE(holder->seek(Value(codeOf(7))));
    std::string bytes;
    {
      std::ifstream in(dir_ / "code.ntx", std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes[0] = char(c.low);
    bytes[1] = char(c.high);
    bytes[2] = char(bytes[2] + 1);
    std::ofstream(dir_ / "code.ntx", std::ios::binary | std::ios::trunc) << bytes;
    std::string fresh;
    EngineWaits waits;
    waits.start();
    {
      auto other = openTable(dir_ / "t.dbf");
      ASSERT_TRUE(other);
      EXPECT_FALSE(other->openIndex(dir_ / "code.ntx"));
      fresh = other->error();
    }
    EXPECT_FALSE(waits.waited());
    EXPECT_NE(fresh.find(c.words), std::string::npos) << fresh;
    waits.start();
    EXPECT_FALSE(holder->seek(Value(codeOf(8))));
    EXPECT_FALSE(waits.waited());
    EXPECT_NE(holder->error().find(c.words), std::string::npos) << holder->error();
    EXPECT_EQ(holder->error().find("cut short"), std::string::npos) << holder->error();
  }
}

}  // namespace
}  // namespace orv::test::dbf
