/*
 * Exercises the event layer on real widgets: handlers are registered per control, post queues an
 * event for the next round of the loop, and send runs the handler at once. Most tests therefore
 * post, call processEvents and only then look at what the handlers recorded. The modal loop tests
 * queue their actions before starting the loop, because the call blocks until a close or the exit
 * flag ends it. The last test runs a worker beside the GUI's events.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <thread>

#include "platform/Pub.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"
#include "ui/Threads.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
namespace {

using test::processEvents;

TEST(Events, PostedEventsRunTheirHandlerLaterAndInOrder) {
  QWidget w;
  std::vector<std::string> seen;
  onHelpRequest(&w, [&] { seen.push_back("help"); });
  onActivate(&w, [&] { seen.push_back("activate"); });
  // User events are numbered from ev::Base and carry their parameters in the EventArgs; the string
  // posted below arrives as p1.
  on(&w, ev::Base + 400,
     [&](const EventArgs& e) { seen.push_back("user " + e.p1.toString().toStdString()); });
  post(&w, ev::HelpRequest);
  post(&w, ev::Base + 400, QString("x"));
  post(&w, ev::Activate);
  EXPECT_TRUE(seen.empty());  // queued, not called
  processEvents();
  EXPECT_EQ(seen, (std::vector<std::string>{"help", "user x", "activate"}));
  onHelpRequest(&w, nullptr);  // removed: nothing happens
  post(&w, ev::HelpRequest);
  processEvents();
  // Still the three entries from before, so the removed handler did not run.
  EXPECT_EQ(seen.size(), 3u);
}

// Posting is allowed from any thread, but the handler must run in the thread of the GUI. That is
// why count can be a plain int.
TEST(Events, WorkerThreadsPostToControlsOfTheGuiThread) {
  QWidget w;
  std::atomic<bool> onGui{false};
  int count = 0;
  on(&w, ev::Base + 401, [&](const EventArgs&) {
    onGui = QThread::currentThread() == qApp->thread();
    ++count;
  });
  std::thread worker([&] {
    for (int i = 0; i < 5; ++i) post(&w, ev::Base + 401);
  });
  // After the join all five events are queued, and one processEvents delivers them.
  worker.join();
  processEvents();
  EXPECT_EQ(count, 5);
  EXPECT_TRUE(onGui);
}

TEST(Events, EventsForADestroyedControlAreDropped) {
  int count = 0;
  auto* w = new QWidget;
  onHelpRequest(w, [&] { ++count; });
  post(w, ev::HelpRequest);
  // Deleted while its event is still waiting; running the handler then would work on a destroyed
  // control.
  delete w;
  processEvents();
  EXPECT_EQ(count, 0);
}

TEST(Events, RealClicksAndPostedClicksRunTheSameAction) {
  QWidget w;
  w.resize(50, 20);
  int clicks = 0;
  onClick(&w, [&] { ++clicks; });
  test::click(&w);
  // A posted click needs no mouse and still reaches the same handler, so together with the real
  // one it makes 2.
  post(&w, ev::LeftClick, QPoint(1, 1));
  processEvents();
  EXPECT_EQ(clicks, 2);
}

// Switched off, by itself or through its parent, a control takes no click
// and no key; posted events still reach it.
TEST(Events, ASwitchedOffControlTakesNoInputWhateverSwitchedItOff) {
  // Runs once with the control itself switched off and once with its parent, as a child of a
  // disabled widget takes no input either.
  for (const bool parentOff : {false, true}) {
    SCOPED_TRACE(parentOff ? "parent off" : "control off");
    QWidget parent;
    auto* w = new QWidget(&parent);
    w->resize(50, 20);
    int clicks = 0, keys = 0;
    onClick(w, [&] { ++clicks; });
    onKeyboard(w, [&](int) { ++keys; });
    (parentOff ? static_cast<QWidget*>(&parent) : w)->setEnabled(false);
    test::click(w);
    QTest::keyClick(w, Qt::Key_A);
    processEvents();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(keys, 0);
    // Posted by the program and not by the user, so it counts although the control is still off.
    post(w, ev::LeftClick, QPoint(1, 1));
    processEvents();
    EXPECT_EQ(clicks, 1);
    (parentOff ? static_cast<QWidget*>(&parent) : w)->setEnabled(true);
    test::click(w);
    processEvents();
    EXPECT_EQ(clicks, 2);
  }
}

// Strokes and clicks with lower-left positions; the control that took the
// press keeps the stroke, also beyond its edges, and its parent hears none of it.
TEST(Events, PointerEventsCarryLowerLeftPositionsAndStayWithTheControl) {
  QWidget parent;
  parent.resize(300, 200);
  auto* area = new QWidget(&parent);
  // Qt counts from the top: in a parent 200 high, 200 - 50 - 80 gives the lower edge at 70.
  area->setGeometry(50, 50, 100, 80);  // lower-left (50, 70)
  std::vector<std::string> seen;
  const auto note = [&](const char* what) {
    return [&seen, what](QPoint at) {
      seen.push_back(std::string(what) + " " + std::to_string(at.x()) + "," + std::to_string(at.y()));
    };
  };
  onLeftDown(area, note("down"));
  onMotion(area, note("move"));
  onLeftUp(area, note("up"));
  onLeftClickAt(area, note("click"));
  int parentClicks = 0;
  onLeftClickAt(&parent, [&](QPoint) { ++parentClicks; });
  EXPECT_TRUE(area->hasMouseTracking());

  // Two steps from (10,10) to (130,50) pass (70,30). The release lies outside the width of 100, so
  // an "up" comes but no "click".
  test::drag(area, {10, 10}, {130, 50}, 2);  // ends beyond the right edge
  EXPECT_EQ(seen, (std::vector<std::string>{"down 10,10", "move 70,30", "move 130,50", "up 130,50"}));
  seen.clear();
  test::clickAt(area, {0, 0});
  EXPECT_EQ(seen, (std::vector<std::string>{"down 0,0", "up 0,0", "click 0,0"}));
  // In a control 80 high Qt's row 79 is the lowest, which is 0 counted from below.
  EXPECT_EQ(lowerLeftPoint(area, {0, 79}), QPoint(0, 0));
  EXPECT_EQ(parentClicks, 0);
  // Lies left of the area, so the parent gets this click itself.
  test::clickAt(&parent, {5, 199});
  EXPECT_EQ(parentClicks, 1);

  seen.clear();
  // No processEvents here: send calls the handler before it returns.
  send(area, ev::LeftDown, QPoint(3, 4));
  EXPECT_EQ(seen, (std::vector<std::string>{"down 3,4"}));
}

// Printable keys and control characters give their character code. Arrows and Delete lie above
// 65536 and cannot be mistaken for characters, Shift+Tab is 131072 + 9, and "ü" gives 0x81 instead
// of its Unicode value 0xFC.
TEST(Events, KeyCodesAreTheRuntimes) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    QString text;
    int code;
  } cases[] = {
      {Qt::Key_Return, Qt::NoModifier, "\r", 13},
      {Qt::Key_Tab, Qt::NoModifier, "\t", 9},
      {Qt::Key_Backtab, Qt::ShiftModifier, "", 131081},
      {Qt::Key_Up, Qt::NoModifier, "", 65574},
      {Qt::Key_Right, Qt::NoModifier, "", 65575},
      {Qt::Key_Down, Qt::NoModifier, "", 65576},
      {Qt::Key_Delete, Qt::NoModifier, "", 65582},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
      {Qt::Key_C, Qt::ControlModifier, "\x03", 3},
      {Qt::Key_A, Qt::NoModifier, "a", 'a'},
      {Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("ü"), 0x81},
  };
  for (const auto& c : cases) {
    QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
    EXPECT_EQ(runtimeKeyCode(&e), c.code) << c.key;
  }
}

// A's action moves the focus while the change from A to B is still under way. The receiver
// reported is B, and the focus ends on C.
TEST(Events, LostFocusKnowsTheReceiverAndIsNotReentered) {
  QWidget window;
  auto* a = make<QLineEdit>(&window, "oA", Pos{0, 60}, Size{50, 20});
  auto* b = make<QLineEdit>(&window, "oB", Pos{0, 30}, Size{50, 20});
  auto* c = make<QLineEdit>(&window, "oC", Pos{0, 0}, Size{50, 20});
  // Focus changes take effect only in an active window, so without one the rest would prove
  // nothing.
  ASSERT_TRUE(test::showActive(&window));
  std::vector<QWidget*> receivers;
  int bLost = 0;
  // A moves the focus on to C whenever it loses it; that move must not run A's or B's action again.
  onKillInputFocus(a, [&](QWidget* receiver) {
    receivers.push_back(receiver);
    c->setFocus();
  });
  onKillInputFocus(b, [&](QWidget*) { ++bLost; });
  test::focus(a);
  test::focus(b);
  EXPECT_EQ(receivers, (std::vector<QWidget*>{b}));
  EXPECT_EQ(QApplication::focusWidget(), c);
  // B lost the focus to C inside A's action, and its own action must stay silent for that.
  EXPECT_EQ(bLost, 0);
}

TEST(Events, CloseFromTheFrameRunsTheWindowsCloseAction) {
  QWidget window;
  window.show();
  int closes = 0;
  onClose(&window, [&] { ++closes; });
  window.close();  // as the frame's close button does
  processEvents();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(window.isVisible());  // the action decides what a close means
}

// A close sent to another window is handled by that window's action and leaves the loop running; a
// close of its own window ends it with true.
TEST(ModalLoop, EndsOnlyOnACloseAimedAtItsOwnWindow) {
  QWidget box;
  box.setObjectName("box");
  QWidget other;
  other.setObjectName("other");
  int otherCloses = 0;
  onClose(&other, [&] { ++otherCloses; });
  std::vector<std::string> order;
  queue(&box, [&] {
    post(&other, ev::Close);
    // Queued behind the other window's close, so when this runs that close has been handled and
    // the loop is shown to be still waiting.
    queue(&box, [&] {
      order.push_back("still waiting");
      EXPECT_EQ(modalLoopDepth(), 1);
      post(&box, ev::Close);
    });
  });
  box.show();
  EXPECT_TRUE(runModalLoop(&box));
  EXPECT_EQ(otherCloses, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"still waiting"}));
  EXPECT_EQ(modalLoopDepth(), 0);
}

TEST(ModalLoop, TheExitFlagEndsEveryRunningLoop) {
  ScopedPub values;
  QWidget outer, inner;
  // Starts as true, so the false found at the end can only come from the inner loop.
  bool innerClosed = true;
  queue(&outer, [&] {
    // The inner loop runs inside an action of the outer one, which gives the depth of 2. The flag
    // set there ends both, each with false.
    queue(&inner, [&] {
      EXPECT_EQ(modalLoopDepth(), 2);
      pub().lPubExit = true;  // from anywhere; the loops notice it
    });
    innerClosed = runModalLoop(&inner);
  });
  EXPECT_FALSE(runModalLoop(&outer));
  EXPECT_FALSE(innerClosed);
  EXPECT_EQ(modalLoopDepth(), 0);
  EXPECT_FALSE(runModalLoop(&outer));  // a loop does not even start after exit
}

TEST(Threads, WorkerRunsWhileTheGuiHandlesEventsAndCanBeCancelled) {
  QWidget w;
  CancelFlag cancel;
  int ticks = 0;
  // The timer can tick only if runInWorker goes on handling events while it waits. Otherwise the
  // worker's loop would never see the flag and never end.
  IntervalTimer timer(1, [&] {
    if (++ticks == 3) cancel.cancel();
  });
  timer.start();
  const int rounds = runInWorker([&] {
    int n = 0;
    while (!cancel.cancelled()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      ++n;
    }
    return n;
  });
  EXPECT_TRUE(cancel.cancelled());
  // At least 3, since more ticks may come before the worker notices the flag.
  EXPECT_GE(ticks, 3);
  EXPECT_GT(rounds, 0);
  // An exception in the worker comes out of runInWorker in the calling thread.
  EXPECT_THROW(runInWorker([]() -> int { throw std::runtime_error("x"); }), std::runtime_error);
}

}  // namespace
}  // namespace orv::ui
