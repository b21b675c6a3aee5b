/*
 * Runs a small thread class whose hooks each add a letter to a trail, so that one string shows
 * which hooks ran and in what order. Signals steer the thread from the test, and their own pending
 * and wake-up rules are checked last.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/RuntimeThread.h"

namespace orv::platform {
namespace {

class Recorder : public RuntimeThread {
 public:
  // Waits here and not only in the base class: the hooks use trail and go, which are gone once
  // this destructor is done.
  ~Recorder() override { synchronize(0); }
  std::string trail;
  bool quitInside = false;
  Signal go;

 protected:
  void atStart() override { trail += "S"; }
  void execute() override {
    trail += "E";
    go.wait(1000);
    // quit() does not return to execute(), so the small e is missing from the trail.
    if (quitInside) quit();
    trail += "e";
  }
  void atEnd() override { trail += "A"; }
};

TEST(RuntimeThread, RunsTheHooksInOrderAndCanBeStartedAgain) {
  Recorder t;
  ASSERT_TRUE(t.start());
  EXPECT_TRUE(t.active());
  EXPECT_FALSE(t.start());  // still running
  t.go.signal();
  ASSERT_TRUE(t.synchronize(0));
  EXPECT_FALSE(t.active());
  EXPECT_EQ(t.trail, "SEeA");
  // Given before the start, the signal stays pending and lets the second run pass its wait. The
  // trail is not cleared, so it holds both runs.
  t.go.signal();
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.synchronize(0));
  EXPECT_EQ(t.trail, "SEeASEeA");
}

TEST(RuntimeThread, QuitFromInsideStillRunsAtEnd) {
  Recorder t;
  t.quitInside = true;
  t.go.signal();
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.synchronize(0));
  EXPECT_EQ(t.trail, "SEA");
}

TEST(Signal, ASignalWithoutWaiterStaysPendingForOneWait) {
  Signal s;
  EXPECT_FALSE(s.wait(0));
  s.signal();
  EXPECT_TRUE(s.wait(0));
  EXPECT_FALSE(s.wait(1));  // consumed; a timed wait ends empty
}

TEST(Signal, WakesAWaiterOfAnotherThread) {
  Signal s;
  std::atomic<bool> woke{false};
  std::thread waiter([&] { woke = s.wait(6000); });
  // May come before or after the waiter begins to wait; a pending signal covers the first case.
  s.signal();
  waiter.join();
  EXPECT_TRUE(woke);
}

}  // namespace
}  // namespace orv::platform
