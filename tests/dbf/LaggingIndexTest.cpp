// A writer killed between a record and its keys leaves each index marked:
// the next holder of the index lock (a process that had the table open all
// along) and the next opener both rebuild it, so the record is found; the
// mark of a writer still at work makes nobody rebuild.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>

#include <thread>

#include "dbf/DbfTestSupport.h"

namespace orv::test::dbf {
namespace {

constexpr int kRecords = 50;

struct Case {
  const char* step;  // where the writer stops
  bool change;       // a key change of record 10, else an append
};

class LaggingIndex : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ASSERT_TRUE(makeCodeTable(dir_, kRecords)); }

  std::unique_ptr<WorkArea> openShared() { return openCodeTable(dir_); }

  // A writer in another process that stops at the step and tells through
  // `out`; it goes on when `in` is closed.
  pid_t writer(const Case& c, int out[2], int in[2]) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(out[0]);
      ::close(in[1]);
      auto t = openShared();
      if (!t) _exit(3);
      t->setStepProbe([&](std::string_view reached) {
        if (reached != c.step) return;
        char x = 'x';
        if (::write(out[1], &x, 1) != 1) _exit(5);
        while (::read(in[0], &x, 1) > 0) {
        }
      });
      bool ok;
      if (c.change) {
        ok = t->gotoRecord(10) && t->lockRecord(10) == DbfStatus::Ok &&
             t->put("CODE", Value(std::string("CHG")));
      } else {
        ok = t->appendRecord({{0, Value(std::string("NEW"))}, {1, Value(99.0)}}) == DbfStatus::Ok;
      }
      _exit(ok && t->commit() ? 0 : 4);
    }
    return pid;
  }

  static bool waitFor(int fd) {
    pollfd p{fd, POLLIN, 0};
    char c = 0;
    return ::poll(&p, 1, 30000) == 1 && ::read(fd, &c, 1) == 1;
  }

  // The index finds every record of the table under its present code.
  static void expectComplete(WorkArea& t, const Case& c) {
    t.setOrder(1);
    ASSERT_TRUE(t.seek(Value(std::string(c.change ? "CHG" : "NEW")))) << t.error();
    EXPECT_EQ(t.recno(), c.change ? 10u : uint32_t(kRecords + 1));
    if (c.change) {
      EXPECT_FALSE(t.seek(Value(codeOf(10))));
    }
    int walked = 0;
    for (bool more = t.goTop(); more; more = t.skip()) ++walked;
    EXPECT_EQ(walked, kRecords + (c.change ? 0 : 1));
  }

  TempDir dir_;
};

TEST_P(LaggingIndex, AKilledWritersRecordIsFoundByTheNextHolderAndTheNextOpener) {
  const Case c = GetParam();
  auto along = openShared();  // open since before the writer came
  ASSERT_TRUE(along);
  int out[2], in[2];
  ASSERT_EQ(::pipe(out), 0);
  ASSERT_EQ(::pipe(in), 0);
  const pid_t pid = writer(c, out, in);
  ::close(out[1]);
  ::close(in[0]);
  const bool reached = waitFor(out[0]);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(out[0]);
  ::close(in[1]);
  ASSERT_TRUE(reached);

  const ino_t before = inodeOf(dir_ / "code.ntx");
  bool rebuilt = false;
  along->setStepProbe([&](std::string_view step) { rebuilt = rebuilt || step == "lagging index rebuilt"; });
  expectComplete(*along, c);
  EXPECT_TRUE(rebuilt);
  EXPECT_EQ(inodeOf(dir_ / "code.ntx"), before) << "rebuilt in place";
  auto fresh = openShared();
  ASSERT_TRUE(fresh);
  expectComplete(*fresh, c);
}

TEST_P(LaggingIndex, TheMarkOfAWriterAtWorkMakesNobodyRebuild) {
  const Case c = GetParam();
  int out[2], in[2];
  ASSERT_EQ(::pipe(out), 0);
  ASSERT_EQ(::pipe(in), 0);
  const pid_t pid = writer(c, out, in);
  ::close(out[1]);
  ::close(in[0]);
  ASSERT_TRUE(waitFor(out[0]));
  // An opener waits for the writer's lock, then finds its keys in.
  std::unique_ptr<WorkArea> opened;
  bool rebuilt = false;
  std::thread opener([&] {
    opened = openTable(dir_ / "t.dbf");
    if (!opened) return;
    opened->setStepProbe(
        [&](std::string_view step) { rebuilt = rebuilt || step.find("built") != step.npos; });
    if (!opened->openIndex(dir_ / "code.ntx", "", "CODE")) opened.reset();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ::close(in[1]);
  opener.join();
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(out[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(opened);
  expectComplete(*opened, c);
  EXPECT_FALSE(rebuilt);
}

INSTANTIATE_TEST_SUITE_P(Steps, LaggingIndex,
                         testing::Values(Case{"records appended", false}, Case{"record written", true}),
                         [](const auto& info) { return info.param.change ? "KeyChange" : "Append"; });

}  // namespace
}  // namespace orv::test::dbf
