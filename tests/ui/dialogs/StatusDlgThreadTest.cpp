#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "ui/ButtonCancel.h"
#include "ui/Controls.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignTextButton.h"
#include "ui/dialogs/StatusDlgThread.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
namespace {

class StatusDlgThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.dir.write("MEROVANT.INI", "[CALCULATION]\nCANCELWAIT=0\n");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  test::UiFixture f;
};

// The task polls like the consulting wait does, until it is cancelled (a
// minute at most, so that a cancel that never comes cannot hang the test).
bool longTask(const std::function<bool()>& cancelled, std::atomic<int>& polls) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 60000) {
    ++polls;
    if (cancelled()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST_F(StatusDlgThreadTest, ALongTaskIsCancelledFromTheWindowAndTheBreakIsSetOnce) {
  StatusDlgThread thread;
  std::atomic<int> polls{0};
  bool clicked = false;
  int guiTicks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++guiTicks; });
  ticker.start(10);
  // Cancelled once the task has polled and the GUI thread has gone on beside it.
  QTimer cancel;
  QObject::connect(&cancel, &QTimer::timeout, [&] {
    StatusDlg* w = thread.window();
    if (!clicked && polls.load() > 1 && guiTicks > 5 && w && w->CancelButton && w->CancelButton->oButton) {
      EXPECT_EQ(w->status(), "Waiting for the answer");
      test::click(w->CancelButton->oButton);
      clicked = true;
    }
  });
  cancel.start(10);
  QElapsedTimer t;
  t.start();
  const bool result = thread.run("Waiting for the answer", [&](const std::function<bool()>& cancelled) {
    return longTask(cancelled, polls);
  });
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(result);
  EXPECT_LT(t.elapsed(), 30000);  // ended by the cancel, long before its own minute
  EXPECT_TRUE(thread.cancelled());
  EXPECT_TRUE(pub().lPubBreak.load());
  EXPECT_EQ(thread.breakCount(), 1);  // cancel and end together set it once
  EXPECT_GT(polls.load(), 1);
  EXPECT_GT(guiTicks, 5);  // the GUI thread went on while the task ran
  test::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(thread.window(), nullptr);
}

TEST_F(StatusDlgThreadTest, AnEndedTaskSetsTheBreakAndClosesTheWindow) {
  pub().lPubBreak = false;
  StatusDlgThread thread;
  int calls = 0;
  const bool result = thread.run("Short", [&](const std::function<bool()>& cancelled) {
    ++calls;
    return !cancelled();
  });
  EXPECT_TRUE(result);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(thread.cancelled());
  EXPECT_TRUE(pub().lPubBreak.load());
  EXPECT_EQ(thread.breakCount(), 1);
  test::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(thread.window(), nullptr);

  // The hook form runs a window of its own.
  pub().lPubBreak = false;
  EXPECT_TRUE(StatusDlgThread::runTask("Again", [](const auto&) { return true; }));
  EXPECT_TRUE(pub().lPubBreak.load());
}

TEST_F(StatusDlgThreadTest, ClosingTheWindowCancelsTheTask) {
  StatusDlgThread thread;
  std::atomic<int> polls{0};
  QTimer::singleShot(150, qApp, [&] {
    if (StatusDlg* w = thread.window()) w->CloseForm();
  });
  EXPECT_FALSE(thread.run("Closing", [&](const auto& cancelled) { return longTask(cancelled, polls); }));
  EXPECT_EQ(thread.breakCount(), 1);
}

}  // namespace
}  // namespace orv::ui
