// pack() and zap() killed at each of their steps: the table is the old or
// the new one, and each index opened again either matches it or is refused
// as damaged and built anew; none may send a seek to another record.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <cstdio>

#include "dbf/DbfIndexCheck.h"

namespace orv::test::dbf {
namespace {

constexpr int kRecords = 300;

std::string codeOf(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "K%06d", (n * 7919) % 100003);
  return buf;
}

struct Step {
  const char* operation;
  const char* name;
};

const Step kSteps[] = {
    {"pack", "table written"}, {"pack", "indexes marked"}, {"pack", "table replaced"},
    {"pack", "index rebuilt"}, {"zap", "indexes marked"},  {"zap", "table emptied"},
    {"zap", "memo emptied"},   {"zap", "index rebuilt"},
};

// heldBack: the child leaves one key change uncommitted, so that its
// indexes hold changed pages back when the operation starts.
class KillDuringMaintenance : public testing::TestWithParam<std::tuple<Step, bool>> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(createTable(dir_ / "m.dbf", {{"CODE", 'C', 10, 0}, {"QTY", 'N', 8, 0}, {"NOTE", 'M', 10, 0}},
                            nullptr));
    auto t = openTable(dir_ / "m.dbf", true);
    for (int n = 1; n <= kRecords; ++n) {
      ASSERT_EQ(t->appendBlank(), DbfStatus::Ok);
      ASSERT_TRUE(t->put("CODE", Value(codeOf(n))));
      ASSERT_TRUE(t->put("QTY", Value(double(n))));
      ASSERT_TRUE(t->put("NOTE", Value("note " + std::to_string(n))));
    }
    ASSERT_TRUE(t->createIndex(dir_ / "code.ntx", "", "CODE")) << t->error();
    ASSERT_TRUE(t->createIndex(dir_ / "qty.ntx", "", "QTY")) << t->error();
  }

  // In the child: changes, then the operation, stopped at the step.
  [[noreturn]] void child(const Step& step, bool heldBack, int out) {
    auto t = openTable(dir_ / "m.dbf", true);
    if (!t || !t->openIndex(dir_ / "code.ntx") || !t->openIndex(dir_ / "qty.ntx")) _exit(3);
    for (uint32_t n = 1; n <= kRecords; ++n) {
      t->gotoRecord(n);
      if (n % 7 == 0) t->put("CODE", Value("X" + codeOf(int(n)).substr(1)));
      if (n % 3 == 0) t->deleteRecord();
    }
    if (!t->commit()) _exit(4);
    if (heldBack) {
      t->gotoRecord(1);
      t->put("CODE", Value("Y" + codeOf(1).substr(1)));
    }
    t->setStepProbe([&](std::string_view reached) {
      if (reached != step.name) return;
      if (::write(out, "x", 1) != 1) _exit(5);
      for (;;) ::pause();  // the parent kills it here
    });
    bool ok = std::string_view(step.operation) == "pack" ? t->pack() : t->zap();
    _exit(ok ? 0 : 6);
  }

  TempDir dir_;
};

TEST_P(KillDuringMaintenance, EverySeekFindsItsRecordAfterwards) {
  const auto& [step, heldBack] = GetParam();
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(fds[0]);
    child(step, heldBack, fds[1]);
  }
  ::close(fds[1]);
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  const bool reached = ::poll(&p, 1, 60000) == 1 && ::read(fds[0], &c, 1) == 1;
  ::close(fds[0]);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(reached) << "the child did not reach the step; exit "
                       << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

  std::string error;
  auto t = openTable(dir_ / "m.dbf", true, false, nullptr, &error);
  ASSERT_TRUE(t) << error;
  const uint32_t count = t->recordCount();
  if (std::string_view(step.operation) == "pack") {
    EXPECT_TRUE(count == kRecords || count == kRecords - kRecords / 3) << count;
  } else {
    EXPECT_TRUE(count == kRecords || count == 0) << count;
  }
  // A damaged index is built anew from its key; a sound one must match.
  ASSERT_TRUE(t->openIndex(dir_ / "code.ntx", "", "CODE")) << t->error();
  ASSERT_TRUE(t->openIndex(dir_ / "qty.ntx", "", "QTY")) << t->error();
  // The table goes on being used: new records take the numbers stale
  // entries would point at.
  for (int n = kRecords + 1; n <= kRecords + 3; ++n) {
    ASSERT_EQ(t->appendBlank(), DbfStatus::Ok);
    ASSERT_TRUE(t->put("CODE", Value(codeOf(n))));
    ASSERT_TRUE(t->put("QTY", Value(double(n))));
    ASSERT_TRUE(t->put("NOTE", Value("note " + std::to_string(n))));
  }
  ASSERT_TRUE(t->commit()) << t->error();
  for (uint32_t n = 1; n <= count + 3; ++n) {
    ASSERT_TRUE(t->setOrder(0) && t->gotoRecord(n));
    const Value code = t->get("CODE");
    const Value qty = t->get("QTY");
    EXPECT_EQ(t->get("NOTE").text(), "note " + std::to_string(int(qty.number())));
    for (auto [order, key] : {std::pair{1, code}, std::pair{2, qty}}) {
      t->setOrder(order);
      EXPECT_TRUE(t->seek(key)) << "record " << n << " order " << order;
      EXPECT_EQ(t->recno(), n) << "order " << order;
    }
  }
  expectIndexMatchesTable(*t, 1);
  expectIndexMatchesTable(*t, 2);
}

INSTANTIATE_TEST_SUITE_P(Steps, KillDuringMaintenance,
                         testing::Combine(testing::ValuesIn(kSteps), testing::Bool()), [](const auto& info) {
                           const Step& s = std::get<0>(info.param);
                           std::string name = std::string(s.operation) + "_" + s.name +
                                              (std::get<1>(info.param) ? "_heldBack" : "_committed");
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace orv::test::dbf
