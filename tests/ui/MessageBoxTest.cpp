/*
 * Drives the real confirm and message boxes and checks their answers, looks, focus and owner. A
 * box call does not return until the box is answered or closed, so each test first registers an
 * action with whenShown and then makes the call; the action runs inside the box's event loop and
 * must end the box. The last tests install GuiMessageSink and go through the platform functions,
 * one of them from a worker thread.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "UiFixture.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/Threads.h"
#include "ui/controls/XG_DesignTextButton.h"
#include "ui/dialogs/VQ_DesignConfirmBox.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
using ui::VQ_CONFIRMBOX;
using ui::VQ_DesignConfirmBox;

namespace {

using test::whenShown;

// Clicks the button of the box that the code under test shows.
void answerWith(const char* button) {
  // This must run before the call that shows the box, as that call blocks. The button name is
  // captured by value because answerWith has returned by the time the action runs.
  whenShown("VQ_DesignConfirmBox", [button](QWidget* box) { test::click(test::control(box, button)); });
}

TEST(ConfirmBox, ButtonSetsGiveTheirResultCodes) {
  test::UiFixture f;
  // The result depends on the set, not just on the button's place: oButton2 means Cancel in
  // kMbOkCancel but No in kMbYesNo. The number 99 is none of the sets used above it, and its
  // second button gives 2.
  struct Case {
    int set;
    const char* button;
    int result;
  } cases[] = {
      {kMbOk, "oButton1", kIdOk},
      {kMbOkCancel, "oButton2", kIdCancel},
      {kMbAbortRetryIgnore, "oButton1", kIdAbort},
      {kMbAbortRetryIgnore, "oButton3", kIdIgnore},
      {kMbYesNoCancel, "oButton3", kIdCancel},
      {kMbYesNoCancel, "oButton1", kIdYes},
      {kMbYesNo, "oButton2", kIdNo},
      {kMbRetryCancel, "oButton1", kIdRetry},
      {kMbRetryCancel, "oButton2", kIdCancel},
      {99, "oButton2", 2},
  };
  for (const auto& c : cases) {
    answerWith(c.button);
    EXPECT_EQ(designConfirmBox(nullptr, "Really?", "Question", c.set), c.result) << c.set << " " << c.button;
  }
  answerWith("oButton2");
  // With labels instead of a set the result is the button's position, counted from 1.
  EXPECT_EQ(designConfirmBox(nullptr, "Pick", "", std::vector<std::string>{"Left", "Right"}), 2);
}

TEST(ConfirmBox, ShowsTheButtonsIconAndSizeOfTheSet) {
  test::UiFixture f;
  // The checks run inside the action, while the box is open. The click comes last because it ends
  // the box.
  whenShown("VQ_DesignConfirmBox", [](QWidget* w) {
    auto* box = static_cast<VQ_DesignConfirmBox*>(w);
    EXPECT_EQ(box->nStyle, VQ_DesignConfirmBox::kIconQuestion);
    EXPECT_EQ(box->nButton, 2);
    EXPECT_GE(currentSize(box).w, 326 - 12);
    EXPECT_FALSE(box->oBitmap->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_TRUE(box->oButton2->isVisibleTo(box));
    // isVisibleTo asks whether the button would show along with its box, so the answer does not
    // hang on the box already being on the screen.
    EXPECT_FALSE(box->oButton3->isVisibleTo(box));
    EXPECT_EQ(box->oButton1->text(), QString("L_7054"));
    EXPECT_EQ(box->oButton2->text(), QString("L_7055"));
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    test::click(box->oButton2);
  });
  EXPECT_EQ(designConfirmBox(nullptr, "Delete the order?", "", kMbYesNo, kMbIconQuestion), kIdNo);

  whenShown("VQ_DesignConfirmBox", [](QWidget* w) {
    auto* box = static_cast<VQ_DesignConfirmBox*>(w);
    EXPECT_EQ(box->nStyle, 0);  // 288 is no icon of the table
    // The single OK button of this set carries a fixed word, while Yes and No above take numbered
    // texts.
    EXPECT_EQ(box->oButton1->text(), QString("OK"));
    test::click(box->oButton1);
  });
  EXPECT_EQ(designConfirmBox(nullptr, "Note", "", kMbOk, 288), kIdOk);
}

TEST(ConfirmBox, EnterChoosesTheDefaultButton) {
  test::UiFixture f;
  auto pressEnter = [] {
    // Return goes to the box's own focus button, not to whatever the
    // application has focused at that moment (the box may not be active yet).
    whenShown("VQ_DesignConfirmBox", [](QWidget* box) {
      QWidget* button = box->focusWidget();
      // A failed ASSERT leaves just this lambda, not the test. No key is pressed then, and
      // whenShown closes the box after its time limit.
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->window(), box);
      QTest::keyClick(button, Qt::Key_Return);
    });
  };
  pressEnter();
  // The default flag counts buttons from the left, so the second of Yes, No and Cancel answers No.
  EXPECT_EQ(designConfirmBox(nullptr, "Save?", "", kMbYesNoCancel, 0, kMbDefButton2), kIdNo);
  pressEnter();
  EXPECT_EQ(designConfirmBox(nullptr, "Save?", "", kMbYesNoCancel, 0, kMbDefButton3), kIdCancel);
  pressEnter();
  EXPECT_EQ(designConfirmBox(nullptr, "Save?", "", kMbYesNo, 0, 2), kIdYes);  // 2 is no default flag
  // A default beyond the shown buttons falls back to the first, never to a hidden one.
  pressEnter();
  EXPECT_EQ(designConfirmBox(nullptr, "Done.", "", kMbOk, 0, kMbDefButton2), kIdOk);
}

// A test whose action leaves the box open fails, and the box is closed for
// it, instead of waiting for ever.
TEST(ConfirmBox, ABoxTheTestLeavesOpenFailsTheTestAndIsClosed) {
  test::UiFixture f;
  // The macro passes when the block gives exactly one non-fatal failure containing this text. The
  // limit is cut to 200 ms to keep the test short, and the closed box answers 0.
  EXPECT_NONFATAL_FAILURE(
      {
        whenShown(
            "VQ_DesignConfirmBox", [](QWidget*) {}, 200);
        EXPECT_EQ(designConfirmBox(nullptr, "Left open", "", kMbYesNo), 0);
      },
      "stayed open 200 ms after the test acted on it");
}

TEST(ConfirmBox, ClosingTheFrameAnswersZeroAndOtherClosesDoNotEndIt) {
  test::UiFixture f;
  QWidget other;
  other.setObjectName("other");
  int otherClosed = 0;
  onClose(&other, [&] { ++otherClosed; });
  whenShown("VQ_DesignConfirmBox", [&](QWidget* box) {
    // The close event for the other window is delivered while the box waits. The count checked
    // after the call shows that it arrived, so the box stayed open in spite of it.
    post(&other, ev::Close);
    test::processEvents();
    EXPECT_TRUE(box->isVisible());  // still waiting
    box->close();                   // the frame's close button
  });
  EXPECT_EQ(designConfirmBox(nullptr, "Continue?", "", kMbYesNo), 0);
  EXPECT_EQ(otherClosed, 1);
  test::processEvents();
  EXPECT_EQ(test::visibleWindow("VQ_DesignConfirmBox"), nullptr);
}

// After an answered box the windows it blocked take clicks again, as the
// toolkit delivers them (through the window, where a stale modal state would
// swallow them), and a box without owner belongs to the window in front.
TEST(ConfirmBox, AnsweredBoxLeavesNoWindowBlockedAndBelongsToTheActiveWindow) {
  test::UiFixture f;
  QWidget main;
  main.setObjectName("Main");
  main.resize(300, 200);
  // Registers a local window as the main window; it is taken back at the end of the test, before
  // the window is destroyed.
  setMainWindow(&main);
  auto* button = new QPushButton("Go", &main);
  button->setGeometry(10, 10, 100, 30);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  QWidget order;
  order.setObjectName("Order");
  order.resize(200, 100);
  ASSERT_TRUE(test::showActive(&main));
  ASSERT_TRUE(test::showActive(&order));
  for (const char* answer : {"oButton1", "oButton2"}) {
    SCOPED_TRACE(answer);
    QWidget* owner = nullptr;
    // The main window waits with the mouse held, as the order list does while it loads.
    main.grabMouse();
    // Starts as the main window and not as null, so the null expected below can come only from the
    // action having run.
    QWidget* grabberWhileAsked = &main;
    whenShown("VQ_DesignConfirmBox", [&](QWidget* box) {
      owner = box->parentWidget();
      grabberWhileAsked = QWidget::mouseGrabber();
      test::click(test::control(box, answer));
    });
    designConfirmBox(nullptr, "Delete?", "", kMbYesNo);
    EXPECT_EQ(owner, &order);
    // The box must take the mouse grab away, or its clicks would go to the main window.
    EXPECT_EQ(grabberWhileAsked, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    test::processEvents();
    const int before = clicks;
    // The click goes to the native window in window coordinates. The button is a direct child of
    // main, so its geometry can be used without conversion.
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    EXPECT_EQ(clicks, before + 1);
    // The next round expects the order window as owner again, so it is brought back to the front
    // after the click on main.
    ASSERT_TRUE(test::showActive(&order));
  }
  setMainWindow(nullptr);
}

TEST(MsgBox, OneOkButtonWarningIconSizedToTheText) {
  test::UiFixture f;
  const std::string message = "The order was sent.\r\nNumber 4711";
  // The text is measured by the same function for the expected size, so the numbers below follow
  // the fonts of the machine.
  const Size text = measureMessage(message);
  EXPECT_GT(text.h, measureMessage("one line").h);  // two lines
  whenShown("VQ_DesignConfirmBox", [&](QWidget* w) {
    auto* box = static_cast<VQ_DesignConfirmBox*>(w);
    EXPECT_EQ(box->windowTitle(), QString("Info"));
    EXPECT_EQ(box->nStyle, VQ_DesignConfirmBox::kIconWarning);
    EXPECT_EQ(box->nButton, 1);
    // The width is the text's plus 100, at least 140, less 12. A text 30 wide gives max(140, 130)
    // - 12 = 128, and one 60 wide gives 148.
    EXPECT_EQ(drawingArea(box), (Size{std::max(140, text.w + 100) - 12, text.h + 140 - 31}));
    // The button's frame starts 55 left of the middle; in a box 128 wide that is x = 9.
    EXPECT_EQ(currentPos(box->oButton1->oFrame).x, (std::max(140, text.w + 100) - 12) / 2 - 55);
    // The carriage return is dropped on the way to the label, leaving a plain line feed.
    EXPECT_EQ(box->oText->text(), QString("The order was sent.\nNumber 4711"));
    EXPECT_EQ(box->oButton1->text(), QString("L_6021"));
    test::click(box->oButton1);
  });
  EXPECT_EQ(designMsgBox(message, "Info"), 0);

  // Closing the frame gives 0, the same as the OK button, so callers cannot tell the two apart.
  whenShown("VQ_DesignConfirmBox", [](QWidget* box) { box->close(); });
  EXPECT_EQ(designMsgBox("x"), 0);
  whenShown("VQ_DesignConfirmBox", [](QWidget* w) {
    EXPECT_EQ(currentSize(w).w, 140 - 12);  // a short text: the minimum width
    test::click(static_cast<VQ_DesignConfirmBox*>(w)->oButton1);
  });
  designMsgBox("x");
}

// The action moves the focus from a to b while the box is open. By default the focus stays at b;
// with false as the last argument it returns to a, where it was when the box was called.
TEST(MsgBox, FocusGoesBackOnlyWhenAskedWithFalse) {
  test::UiFixture f;
  QWidget main;
  auto* a = make<QLineEdit>(&main, "oA", {0, 40}, {80, 20});
  auto* b = make<QLineEdit>(&main, "oB", {0, 0}, {80, 20});
  ASSERT_TRUE(test::showActive(&main));
  auto answerAfterMovingFocus = [&] {
    whenShown("VQ_DesignConfirmBox", [&](QWidget* w) {
      b->setFocus();  // the main window's focus moves while the box waits
      test::click(static_cast<VQ_DesignConfirmBox*>(w)->oButton1);
    });
  };
  test::focus(a);
  answerAfterMovingFocus();
  designMsgBox("kept", "", &main);
  // Pending events are run before the focus is read, so a change still waiting in the queue is
  // counted.
  test::processEvents();
  EXPECT_EQ(main.focusWidget(), b);

  test::focus(a);
  answerAfterMovingFocus();
  designMsgBox("back", "", &main, false);
  test::processEvents();
  EXPECT_EQ(main.focusWidget(), a);
}

// The worker blocks on its answer while the box is shown and answered on the GUI thread.
// runInWorker must therefore keep the GUI thread's events running while it waits, or the box could
// not be answered.
TEST(GuiMessageSink, AWorkerAsksAndTheGuiThreadShowsTheBox) {
  test::UiFixture f;
  platform::ScopedMessageSink sink(std::make_shared<GuiMessageSink>());
  answerWith("oButton2");
  const platform::MessageAnswer answer = runInWorker(
      [] { return platform::confirm("Cancel the transfer?", "", platform::MessageButtons::YesNo); });
  EXPECT_EQ(answer, platform::MessageAnswer::No);
  // The program's own function shows the designed box with the GUI's sink.
  answerWith("oButton1");
  EXPECT_EQ(VQ_CONFIRMBOX(nullptr, "Pick", "", std::vector<std::string>{"A", "B", "C"}), 1);
}

TEST(GuiMessageSink, EachMessageKindShowsItsOwnIcon) {
  test::UiFixture f;
  platform::ScopedMessageSink sink(std::make_shared<GuiMessageSink>());
  struct Case {
    platform::MessageIcon kind;
    int style;
  };
  for (const Case& c : {Case{platform::MessageIcon::Asterisk, VQ_DesignConfirmBox::kIconInformation},
                        Case{platform::MessageIcon::Hand, VQ_DesignConfirmBox::kIconError},
                        Case{platform::MessageIcon::Exclamation, VQ_DesignConfirmBox::kIconWarning},
                        Case{platform::MessageIcon::None, VQ_DesignConfirmBox::kIconWarning}}) {
    // The value -1 stays if no box is shown, so a missing box fails the comparison.
    int shown = -1;
    whenShown("VQ_DesignConfirmBox", [&](QWidget* w) {
      auto* box = static_cast<VQ_DesignConfirmBox*>(w);
      shown = box->nStyle;
      test::click(box->oButton1);
    });
    // MessageIcon::None does not give a box without an icon: it shows the warning, as Exclamation
    // does.
    platform::showMessage("Saved.", "", c.kind);
    EXPECT_EQ(shown, c.style) << static_cast<int>(c.kind);
  }
}

}  // namespace
}  // namespace orv::ui
