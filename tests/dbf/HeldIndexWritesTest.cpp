// A writer that keeps its index lock over several appends (the records of
// one order) writes the changed index pages when it lets go. Another
// process waiting for the lock meanwhile then finds every key, each
// appended record free to lock, and no rebuild; a writer killed before it
// lets go leaves the mark, and the next holder and the next opener rebuild
// the index from the table, so no record is missing.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>

#include <thread>

#include "dbf/DbfTestSupport.h"

namespace orv::test::dbf {
namespace {

constexpr int kRecords = 40;
// Runs of appends under one kept lock: more keys than one page holds, so
// the held writes split pages too.
constexpr int kRuns = 4;
constexpr int kPerRun = 30;

class HeldIndexWrites : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override { ASSERT_TRUE(makeCodeTable(dir_, kRecords)); }

  std::unique_ptr<WorkArea> openShared() { return openCodeTable(dir_); }

  // Appends the runs with its index lock kept, tells through `out`, and
  // lets go when `in` is closed.
  pid_t writer(int out[2], int in[2]) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(out[0]);
      ::close(in[1]);
      auto t = openShared();
      if (!t) _exit(3);
      t->holdIndexLocks(true);
      int n = kRecords;
      for (int run = 0; run < kRuns; ++run) {
        std::vector<std::vector<std::pair<int, Value>>> records;
        for (int i = 0; i < kPerRun; ++i) records.push_back({{0, Value(codeOf(++n))}, {1, Value(double(n))}});
        uint32_t first = 0;
        if (t->appendRecords(records, &first) != DbfStatus::Ok || !t->commit(false)) _exit(4);
        std::vector<uint32_t> appended;
        for (int i = 0; i < kPerRun; ++i) appended.push_back(first + static_cast<uint32_t>(i));
        t->unlockRecords(appended);
      }
      char x = 'x';
      if (::write(out[1], &x, 1) != 1) _exit(5);
      while (::read(in[0], &x, 1) > 0) {
      }
      t->holdIndexLocks(false);
      _exit(0);
    }
    return pid;
  }

  static bool waitFor(int fd) {
    pollfd p{fd, POLLIN, 0};
    char c = 0;
    return ::poll(&p, 1, 30000) == 1 && ::read(fd, &c, 1) == 1;
  }

  // Every record found under its code, in key order, and none twice.
  static void expectComplete(WorkArea& t) {
    constexpr int total = kRecords + kRuns * kPerRun;
    t.setOrder(1);
    for (int n : {1, kRecords + 1, kRecords + kPerRun + 1, total}) {
      ASSERT_TRUE(t.seek(Value(codeOf(n)))) << codeOf(n) << ": " << t.error();
      EXPECT_EQ(t.recno(), uint32_t(n));
    }
    int walked = 0;
    std::string last;
    for (bool more = t.goTop(); more; more = t.skip()) {
      const std::string code = t.get("CODE").text();
      EXPECT_LT(last, code);
      last = code;
      ++walked;
    }
    EXPECT_EQ(walked, total);
  }

  TempDir dir_;
};

TEST_P(HeldIndexWrites, AnotherProcessFindsEveryKeyOnceTheWriterLetsGoOrIsKilled) {
  const bool killed = GetParam();
  auto along = openShared();  // open since before the writer came
  ASSERT_TRUE(along);
  along->setOrder(1);
  ASSERT_TRUE(along->seek(Value(codeOf(1))));  // pages cached from before
  int out[2], in[2];
  ASSERT_EQ(::pipe(out), 0);
  ASSERT_EQ(::pipe(in), 0);
  const pid_t pid = writer(out, in);
  ::close(out[1]);
  ::close(in[0]);
  const bool reached = waitFor(out[0]);
  const ino_t before = inodeOf(dir_ / "code.ntx");
  bool rebuilt = false;
  along->setStepProbe([&](std::string_view step) { rebuilt = rebuilt || step == "lagging index rebuilt"; });
  int status = 0;
  if (killed) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    ::close(in[1]);
  } else {
    // A reader waits for the kept lock, then sees the keys written.
    std::thread letGo([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      ::close(in[1]);
    });
    expectComplete(*along);
    letGo.join();
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ::close(out[0]);
  ASSERT_TRUE(reached);

  if (killed) expectComplete(*along);
  EXPECT_EQ(rebuilt, killed) << "rebuilt only after the kill";
  EXPECT_EQ(inodeOf(dir_ / "code.ntx"), before) << "rebuilt in place";
  for (uint32_t n = kRecords + 1; n <= uint32_t(kRecords + kRuns * kPerRun); ++n)
    ASSERT_EQ(along->lockRecord(n), DbfStatus::Ok) << n;
  auto fresh = openShared();
  ASSERT_TRUE(fresh);
  expectComplete(*fresh);
}

INSTANTIATE_TEST_SUITE_P(Writer, HeldIndexWrites, testing::Bool(),
                         [](const auto& info) { return info.param ? "Killed" : "LetsGo"; });

}  // namespace
}  // namespace orv::test::dbf
