/*
 * Checks that the host opens a digitiser window on the GUI thread while the calling thread waits
 * for its end. runFromWorker calls host.run in a second thread and serves events in the test's own
 * thread; without that the window asked for by the worker could not come up. FakeWindow takes the
 * real window's place: once shown, it notes its thread and the stored shape, then either saves a
 * new shape and closes, or stays open until a stop request. The outcome comes back through the
 * tracer string and the DigitiserResult.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "shape/device/VQ_TracerThread.h"
#include "windows/tracer/DigitiserWindowHost.h"

namespace orv::windows::tracer {
namespace {

using shape::device::DigitiserResult;
using shape::device::VQ_TracerThread;

const std::string kShape(120, 'T');

// Stands in for the digitiser window: it saves a shape (or waits) when shown.
class FakeWindow : public QWidget, public DigitiserWindow {
 public:
  FakeWindow(VQ_TracerThread& t, bool saves) : thread_(t), saves_(saves) {}
  ~FakeWindow() override { ++destroyed; }
  QWidget* widget() override { return this; }
  platform::Array getDrillhole(std::string_view side) const override {
    return side == "R" ? platform::Array{platform::Value(1)} : platform::Array{};
  }
  // Static, since the window is gone by the time the tests read these values. The count only
  // grows, so a test compares it with its value before the run.
  static inline std::atomic<int> destroyed{0};
  static inline std::thread::id shownOn;
  static inline std::string lastSeen;

 protected:
  void showEvent(QShowEvent* e) override {
    QWidget::showEvent(e);
    shownOn = std::this_thread::get_id();
    seen = lastSeen = thread_.GetTracerString();
    if (!saves_) return;
    // The timer lets showEvent return before the window saves and closes itself.
    QTimer::singleShot(0, this, [this] {
      thread_.DeleteShape();  // the GUI side never waits for the reception lock
      thread_.SetTracerString(kShape);
      ended();
      close();
    });
  }

 public:
  std::string seen;

 private:
  VQ_TracerThread& thread_;
  bool saves_;
};

// Runs the host in a thread of its own while the GUI thread serves events.
DigitiserResult runFromWorker(DigitiserWindowHost& host, VQ_TracerThread& t, int outSize,
                              const std::function<void()>& whileOpen = {}) {
  DigitiserResult result;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    result = host.run(t, outSize);
    done = true;
  });
  // The GUI thread serves events until the worker is back (at most 20 s).
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done && std::chrono::steady_clock::now() < until) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    if (whileOpen) whileOpen();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The result is read only after join, when the worker has finished writing it.
  worker.join();
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    // processEvents alone may leave a deleteLater pending, so deferred deletions are sent by hand
    // before the tests count the destroyed windows.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return result;
}

TEST(DigitiserWindowHost, ShowsTheWindowOnTheGuiThreadAndWaitsForItToClose) {
  VQ_TracerThread t(nullptr, "TBL360");
  t.SetTracerString("stored");
  int askedSize = -1;
  DigitiserWindowHost host([&](VQ_TracerThread& thread, int outSize) -> DigitiserWindow* {
    askedSize = outSize;
    return new FakeWindow(thread, true);
  });
  const int before = FakeWindow::destroyed;
  const DigitiserResult r = runFromWorker(host, t, 360);
  EXPECT_EQ(askedSize, 360);
  EXPECT_EQ(FakeWindow::shownOn, std::this_thread::get_id());
  EXPECT_EQ(FakeWindow::lastSeen, "stored");
  EXPECT_EQ(t.GetTracerString(), kShape);
  EXPECT_EQ(r.drillholeR.size(), 1u);
  EXPECT_TRUE(r.drillholeL.empty());
  EXPECT_EQ(FakeWindow::destroyed, before + 1);
}

TEST(DigitiserWindowHost, AStopRequestEndsTheWaitAndClosesTheWindow) {
  VQ_TracerThread t(nullptr, "TBLNAT");
  DigitiserWindowHost host(
      [](VQ_TracerThread& thread, int) -> DigitiserWindow* { return new FakeWindow(thread, false); });
  const int before = FakeWindow::destroyed;
  int rounds = 0;
  const DigitiserResult r = runFromWorker(host, t, 0, [&] {
    // Twenty rounds of the event loop pass before the stop request, which gives the window time to
    // come up and the worker time to wait.
    if (++rounds == 20) t.terminate();
  });
  EXPECT_TRUE(r.drillholeR.empty());
  EXPECT_EQ(FakeWindow::destroyed, before + 1);
}

TEST(DigitiserWindowHost, NoWindowNoWait) {
  VQ_TracerThread t(nullptr, "TBLNAT");
  DigitiserWindowHost host([](VQ_TracerThread&, int) -> DigitiserWindow* { return nullptr; });
  EXPECT_TRUE(runFromWorker(host, t, 0).drillholeR.empty());
}

}  // namespace
}  // namespace orv::windows::tracer
