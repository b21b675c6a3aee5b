#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/HeldWait.h"
#include "platform/MessageSink.h"
#include "platform/StatusWindow.h"
#include "platform/dbf/DbfTypes.h"
#include "ui/ButtonCancel.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Text.h"
#include "ui/Threads.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignTextButton.h"
#include "ui/dialogs/StatusDlg.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
namespace {

using test::processEvents;

// Processes events until pred holds, or twenty seconds pass (a guard: what
// is waited for comes with the next events on any machine).
template <class P>
bool within(P pred) {
  QElapsedTimer t;
  t.start();
  while (!pred() && t.elapsed() < 20000) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return pred();
}

TEST(StatusDlg, LayoutAndLampRules) {
  test::UiFixture f;
  auto* w = new StatusDlg();
  QPointer<StatusDlg> guard(w);
  EXPECT_EQ(caption(w), "Connecting device");
  Size made{440, 160};  // corrected for the running system's borders, as every designed dialog
  EXPECT_EQ(currentSize(w), VQ_DesignDlg::correctSize(made));
  EXPECT_EQ(w->status(), "");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(w->lamp(i), kLampGrey);
  w->SetLED({});
  EXPECT_EQ(w->lampChanges(), 0);
  w->SetLED({kLampGreen, kLampYellow});
  EXPECT_EQ(w->lampChanges(), 2);
  EXPECT_EQ(w->lamp(3), kLampGrey);
  w->SetLED({kLampGreen, kLampYellow, kLampGrey});  // all already shown: no redraw
  EXPECT_EQ(w->lampChanges(), 2);
  w->CloseForm();
  w->CloseForm();  // a second close does no harm
  EXPECT_TRUE(within([&] { return guard.isNull(); }));
}

TEST(StatusDlg, RunningLightThenErrorAndMessageEnds) {
  test::UiFixture f;  // no language table: the close caption is the fixed text
  auto* w = new StatusDlg();
  w->create();
  w->ProgressLED();
  EXPECT_TRUE(within([&] { return w->lamp(1) == kLampYellow; }));
  EXPECT_TRUE(within([&] { return w->lamp(2) == kLampYellow && w->lamp(1) == kLampGrey; }));
  EXPECT_TRUE(within([&] { return w->lamp(3) == kLampYellow; }));
  EXPECT_TRUE(within([&] { return w->lamp(1) == kLampYellow; }));  // wraps to the left lamp
  w->SetError("Import failed");
  EXPECT_FALSE(w->lightRunning());
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(w->lamp(i), kLampRed);
  EXPECT_EQ(w->status(), "Import failed");
  EXPECT_EQ(caption(w->buttonCancel), "Close");
  EXPECT_TRUE(w->buttonCancel->isVisible());
  w->SetMessage("Done");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(w->lamp(i), kLampGreen);
  // The window's button posts the close; the close action ends the window.
  QPointer<StatusDlg> guard(w);
  test::click(w->buttonCancel);
  EXPECT_TRUE(within([&] { return guard.isNull(); }));
}

TEST(StatusDlg, CancelFromTheWindowStopsATaskOnAWorker) {
  test::UiFixture f;
  f.dir.write("MEROVANT.INI", "[CALCULATION]\nCANCELWAIT=0\n");
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  auto* w = new StatusDlg();
  w->lCancel = true;
  w->create();
  w->ProgressLED();
  ASSERT_TRUE(w->CancelButton);
  EXPECT_EQ(w->CancelButton->nWait, 1);  // a wait of 0 counts as 1
  EXPECT_FALSE(w->buttonCancel->isVisible());
  auto* cancel = w->CancelButton->oButton;
  ASSERT_TRUE(cancel && cancel->isVisible());
  EXPECT_FALSE(w->CancelButton->isTerminated());
  QTimer::singleShot(100, cancel, [cancel] { test::click(cancel); });
  QPointer<StatusDlg> guard(w);
  const int steps = runInWorker([guard, flag = &w->lTerminated] {
    int n = 0;
    QElapsedTimer t;
    t.start();
    while (!flag->cancelled() && t.elapsed() < 60000) {  // until cancelled; a guard
      ++n;
      queue(qApp, [guard, n] {
        if (guard) guard->SetStatus("Step " + std::to_string(n));
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return n;
  });
  EXPECT_TRUE(w->lTerminated.cancelled());
  EXPECT_TRUE(w->CancelButton->lTermByUser);
  EXPECT_FALSE(cancel->isVisible());
  processEvents();
  EXPECT_EQ(w->status(), "Step " + std::to_string(steps));
  w->SetMessage("Cancelled");
  EXPECT_FALSE(w->buttonCancel->isVisible());  // in cancel mode the window's button stays hidden
  w->CancelThread();
  EXPECT_TRUE(w->buttonCancel->isVisible());
  w->CloseForm();
  EXPECT_TRUE(within([&] { return guard.isNull(); }));
}

TEST(ButtonCancel, TerminateIsSeenWithinOneWait) {
  test::UiFixture f;
  StatusDlg w;
  ButtonCancel b(&w, {160, 10}, {100, 24}, "Cancel");
  b.start();
  EXPECT_FALSE(b.isTerminated());
  EXPECT_TRUE(b.terminate());
  EXPECT_TRUE(b.isTerminated());  // at once, before the check ran
  EXPECT_TRUE(within([&] { return w.lTerminated.cancelled(); }));
  EXPECT_FALSE(b.oButton->isVisible());
  EXPECT_FALSE(b.lTermByUser);
}

TEST(StatusDlg, SeamOpensTheDialogFromAWorker) {
  test::UiFixture f;
  installStatusDialogFactory();
  runInWorker([] {
    auto s = platform::openStatusWindow();
    s->setTitle("Archive");
    s->setStatus("Moving orders ...");
  });
  // The window was closed with its seam object.
  processEvents();
  std::unique_ptr<platform::StatusWindow> s = platform::openStatusWindow();
  s->setTitle("Archive");
  s->setStatus("Moving orders ...");
  QWidget* shown = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "StatusDlg" && top->isVisible()) shown = top;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(caption(shown), "Archive");
  EXPECT_EQ(static_cast<StatusDlg*>(shown)->status(), "Moving orders ...");
  s.reset();
  platform::installStatusWindowFactory(nullptr);
  QPointer<QWidget> guard(shown);
  EXPECT_TRUE(within([&] { return guard.isNull(); }));
}

// The visible status dialog, or null.
StatusDlg* shownStatusDlg() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "StatusDlg" && top->isVisible()) return static_cast<StatusDlg*>(top);
  return nullptr;
}

// The GUI thread waits for a worker (as the quit waits for the session
// thread) that waits on another user's hold and then asks the user: the
// worker's wait shows the window, not modal, the worker's box can be
// answered meanwhile, and the window goes with the wait.
TEST(StatusDlg, AWaitForAWorkerShowsItsWaitAndItsBoxCanBeAnswered) {
  test::UiFixture f;
  installIndexWaitWindow();
  platform::ScopedMessageSink sink(std::make_shared<GuiMessageSink>());
  std::atomic<bool> done{false}, stuck{false};
  platform::MessageAnswer answer = platform::MessageAnswer::None;
  std::thread worker([&] {
    for (int i = 0; i < 10; ++i) {
      platform::reportHeldWait({"Waiting for the session table: " + std::to_string(i) + " of 10 seconds"});
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    answer = platform::confirm("The logoff was not written. Try again?", "", platform::MessageButtons::YesNo);
    platform::reportHeldWait({{}, true});
    done = true;
  });
  // A hand from outside, as the user's: what the window shows, then the box's No.
  std::string shown;
  bool modal = true;
  std::thread hand([&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool clicked = false;
    while (!done && std::chrono::steady_clock::now() < until) {
      QMetaObject::invokeMethod(
          qApp,
          [&] {
            if (StatusDlg* w = shownStatusDlg(); w && shown.empty()) {
              shown = w->status();
              modal = w->isModal();
            }
            if (QWidget* box = test::visibleWindow("VQ_DesignConfirmBox"); box && !clicked) {
              test::click(test::control(box, "oButton2"));
              clicked = true;
            }
          },
          Qt::BlockingQueuedConnection);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!done) {
      stuck = true;
      requestExit();  // ends the box's loop, so the test ends
    }
  });
  waitForWorker([&] { return done.load(); });
  hand.join();
  worker.join();
  EXPECT_FALSE(stuck) << "the answered box did not close";
  EXPECT_EQ(answer, platform::MessageAnswer::No);
  EXPECT_EQ(shown.rfind("Waiting for the session table: ", 0), 0u) << shown;
  EXPECT_FALSE(modal);
  EXPECT_TRUE(within([] { return shownStatusDlg() == nullptr; }));
  platform::installHeldWaitHook(nullptr);
  platform::dbf::installIndexLockWaitHook(nullptr);
}

struct SeamFactory {
  SeamFactory() { installStatusDialogFactory(); }
  ~SeamFactory() { platform::installStatusWindowFactory(nullptr); }
};

TEST(StatusDlg, SeamRunOnAWorkerIsCancelledFromTheWindow) {
  test::UiFixture f;
  SeamFactory seam;
  QPointer<StatusDlg> shown;
  bool cancelPressed = false;
  // The user presses cancel once the light runs, and the close button once
  // the window shows the error; the run sees the cancel between its steps.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!shown) shown = shownStatusDlg();
    if (!shown) return;
    if (!cancelPressed && shown->CancelButton && shown->lightRunning()) {
      cancelPressed = true;
      test::click(shown->CancelButton->oButton);
    } else if (cancelPressed && shown->status() == "Cancelled by the user" &&
               shown->buttonCancel->isVisible()) {
      EXPECT_EQ(shown->lamp(1), kLampRed);
      test::click(shown->buttonCancel);
    }
  });
  poll.start(10);
  const int steps = runInWorker([] {
    auto s = platform::openStatusWindow({.cancellable = true});
    s->startLight(platform::kStatusLampGreen);
    int n = 0;
    QElapsedTimer t;
    t.start();
    while (!s->cancelled() && t.elapsed() < 60000) {  // until cancelled; a guard
      s->setStatus("Step " + std::to_string(++n));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!s->cancelled()) return -1;
    s->setError("Cancelled by the user");
    s->waitUntilClosed();
    return n;
  });
  poll.stop();
  // The worker returned, so the user closed the window through its button.
  EXPECT_GT(steps, 0);
  EXPECT_TRUE(within([&] { return shown.isNull(); }));
}

TEST(StatusDlg, SeamEndsShowTheirLampsAndWaitForTheUser) {
  test::UiFixture f;
  SeamFactory seam;
  struct Case {
    bool cancellable;
    bool error;
    int lamp;
  };
  for (const Case c :
       {Case{false, true, kLampRed}, Case{false, false, kLampGreen}, Case{true, false, kLampGreen}}) {
    SCOPED_TRACE(testing::Message() << "cancellable " << c.cancellable << " error " << c.error);
    auto s = platform::openStatusWindow({.cancellable = c.cancellable});
    s->startLight();
    StatusDlg* w = shownStatusDlg();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->lightRunning());
    if (c.error)
      s->setError("Failed");
    else
      s->setMessage("Done");
    EXPECT_FALSE(w->lightRunning());
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(w->lamp(i), c.lamp);
    EXPECT_EQ(w->status(), c.error ? "Failed" : "Done");
    // An ended run was not cancelled by the user, also in cancel mode.
    EXPECT_FALSE(s->cancelled());
    ASSERT_TRUE(w->buttonCancel->isVisible());
    QPointer<StatusDlg> guard(w);
    QTimer::singleShot(20, w->buttonCancel, [b = w->buttonCancel] { test::click(b); });
    s->waitUntilClosed();  // on the GUI thread: the window's own loop
    EXPECT_TRUE(within([&] { return guard.isNull(); }));
    s->close();  // after the user's close: no harm
  }
}

// A text wider than the designed line takes the height above the lamps and
// shows whole; a short one has the designed line again.
TEST(StatusDlg, ALongTextShowsWholeAboveTheLamps) {
  test::UiFixture f;
  auto* w = new StatusDlg();
  w->create();
  const auto whole = [w] {
    const QRect area = w->cStatus->contentsRect();
    return area.contains(
        w->cStatus->fontMetrics().boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, w->cStatus->text()));
  };
  w->SetError(
      "There are no orders to send.\r\nNone of them is an order of the suppliers of the send route (ABC, "
      "DEF, "
      "GHI, JKL, MNO, section ORDER_2 in MEROVANT.INI)");
  EXPECT_TRUE(whole());
  EXPECT_GE(currentPos(w->cStatus).y, 70);  // above the lamps
  w->SetStatus("Selecting orders");
  EXPECT_EQ(currentPos(w->cStatus), (Pos{10, 80}));
  EXPECT_EQ(currentSize(w->cStatus), (Size{400, 20}));
  w->CloseForm();
  processEvents();
}

TEST(StatusDlg, CodePageFontsOfTheStatusLineAndTheCancelButton) {
  test::UiFixture f;
  pub().nPubCodePage = 1250;
  setPubFontFace("Times New Roman");  // so the program-wide font differs from the compound one
  auto* w = new StatusDlg();
  w->create();
  EXPECT_EQ(test::fontKey(w->cStatus->font()), test::fontKey(pubFont(PubFont::Arial8)));
  ButtonCancel named(w, {10, 10}, {100, 24}, "Cancel", 5, "8.Arial");
  named.start();
  EXPECT_EQ(test::fontKey(named.oButton->font()), test::fontKey(pubFont(PubFont::Arial8)));
  ButtonCancel plain(w, {10, 40}, {100, 24}, "Cancel");
  plain.start();
  EXPECT_EQ(test::fontKey(plain.oButton->font()),
            test::fontKey(w->oWin->font()));  // no name: the parent's font
  pub().nPubCodePage = 0;
  ButtonCancel noPage(w, {10, 70}, {100, 24}, "Cancel", 5, "10.Arial");
  noPage.start();
  EXPECT_EQ(test::fontKey(noPage.oButton->font()), test::fontKey(fontFromCompoundName("10.Arial")));
  setPubFontFace("Arial");
  w->CloseForm();
  processEvents();
}

TEST(StatusDlg, PubFontByCompoundName) {
  test::UiFixture f;
  QWidget w;
  const QFont before = w.font();
  EXPECT_TRUE(SETPUBFONT(&w, "8.Arial Fett"));
  EXPECT_EQ(test::fontKey(w.font()), test::fontKey(pubFont(PubFont::Arial8Fett)));
  w.setFont(before);
  EXPECT_TRUE(SETPUBFONT(&w, " 8.arial fett"));  // not written exactly: left alone
  EXPECT_EQ(w.font(), before);
}

}  // namespace
}  // namespace orv::ui
