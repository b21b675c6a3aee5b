/*
 * Drives widgets as a user would and handles the resulting events before returning, so a test can
 * check the outcome right after the call. Input helpers do nothing on a null widget, which lets a
 * test run on after control() has reported a missing one. Modal dialogs block the test's own code,
 * so they are answered from timers: whenShown polls for the window, runs the action, and hands a
 * window that stays open to closeWithin. Both timers end waits that would otherwise hang the test.
 */
#include "uisupport/UiHarness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "ui/Events.h"
#include "ui/Text.h"

namespace orv::test {

QWidget* control(const QObject* root, std::string_view name) {
  QWidget* w = ui::findControl(root, name);
  if (!w) ADD_FAILURE() << "no control named " << name;
  return w;
}

void click(QWidget* c) {
  if (c) click(c, c->rect().center());
}

// The point counts from the top left, as Qt does; clickAt and drag count from the lower left.
void click(QWidget* c, QPoint at) {
  if (!c) return;
  QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, at);
  processEvents();
}

namespace {
// Pixel rows run from 0 to height - 1, hence the - 1: in a control 20 high, lower-left y 0 becomes
// 19 and y 19 becomes 0.
QPoint topLeftOf(const QWidget* c, QPoint lowerLeft) {
  return {lowerLeft.x(), c->height() - 1 - lowerLeft.y()};
}
// Sends the event straight to c, whatever widget lies under that point, so a drag may leave the
// control. As Qt expects, held is the state after the event: it includes the left button on a
// press and no longer does on its release.
void sendMouse(QWidget* c, QEvent::Type type, QPoint lowerLeft, Qt::MouseButton button,
               Qt::MouseButtons held) {
  const QPoint at = topLeftOf(c, lowerLeft);
  QMouseEvent e(type, at, c->mapTo(c->window(), at), c->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(c, &e);
}
}  // namespace

void clickAt(QWidget* c, QPoint lowerLeft) {
  if (!c) return;
  // The press handler may delete the control; the guarded pointer turns null then, and the release
  // is skipped.
  QPointer<QWidget> alive(c);
  sendMouse(c, QEvent::MouseButtonPress, lowerLeft, Qt::LeftButton, Qt::LeftButton);
  if (alive) sendMouse(c, QEvent::MouseButtonRelease, lowerLeft, Qt::LeftButton, Qt::NoButton);
  processEvents();
}

void drag(QWidget* c, QPoint from, QPoint to, int steps) {
  if (!c) return;
  QPointer<QWidget> alive(c);
  sendMouse(c, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  // Multiplying before dividing makes the last move land exactly on to: from x 0 to 8 in 4 steps
  // gives 2, 4, 6, 8. With steps 0 there is a press and a release but no move.
  for (int i = 1; alive && i <= steps; ++i)
    sendMouse(c, QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
  if (alive) sendMouse(c, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  processEvents();
}

void focus(QWidget* c) {
  if (!c) return;
  // A widget gets the keyboard focus only while its window is active, so the window is activated
  // first.
  if (QWidget* window = c->window(); window && !window->isActiveWindow()) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
  }
  c->setFocus(Qt::OtherFocusReason);
  processEvents();
}

void type(QWidget* c, std::string_view oemText) {
  if (!c) return;
  focus(c);
  QTest::keyClicks(c, ui::toQString(oemText));
  processEvents();
}

// Sends the key to c without moving the focus there; call focus() first where the code under test
// depends on it.
void key(QWidget* c, Qt::Key k, Qt::KeyboardModifiers modifiers) {
  if (!c) return;
  QTest::keyClick(c, k, modifiers);
  processEvents();
}

bool showActive(QWidget* window) {
  if (!window) return false;
  window->show();
  // A slow display may expose it later; the callers check what they need.
  (void)QTest::qWaitForWindowExposed(window, 2000);
  window->activateWindow();
  QApplication::setActiveWindow(window);
  processEvents();
  return QApplication::activeWindow() == window;
}

// Handlers may queue further events, so one pass is not enough. The number of rounds is fixed, so
// work that takes real time may still be pending afterwards.
void processEvents() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

QWidget* visibleWindow(std::string_view windowName) {
  const QString wanted = QString::fromLatin1(windowName.data(), static_cast<int>(windowName.size()));
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->objectName().compare(wanted, Qt::CaseInsensitive) == 0) return w;
  }
  return nullptr;
}

namespace {

// The action was to end the window; one that stays open would keep the code
// under test waiting for ever, so after the deadline it fails and is closed.
void closeWithin(QPointer<QWidget> window, const std::string& name, int timeoutMs) {
  auto* timer = new QTimer(qApp);
  // Shared because the lambda's own captures are const, while the count must grow from tick to
  // tick.
  auto waited = std::make_shared<int>(0);
  constexpr int kStep = 10;
  timer->setInterval(kStep);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, window, name, waited, timeoutMs] {
    if (!window || !window->isVisible()) {
      timer->stop();
      timer->deleteLater();
      return;
    }
    // The value before the step makes the failure appear once. With a timeout of 5000, the tick
    // from 4990 to 5000 reports it and asks the window to close; later ticks wait until 6000 and
    // then close the frame.
    const int before = *waited;
    *waited += kStep;
    if (*waited < timeoutMs) return;
    if (before < timeoutMs) {
      ADD_FAILURE() << "window " << name << " stayed open " << timeoutMs << " ms after the test acted on it";
      ui::post(window, ui::ev::Close);
    } else if (*waited >= timeoutMs + 1000) {
      // It ignored the program's close: the frame's close ends a modal wait as well.
      window->close();
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start();
}

}  // namespace

// Returns at once, so call it before the code that opens the dialog. The timer then fires inside
// the dialog's own event loop, while the caller is still blocked there.
void whenShown(std::string_view windowName, std::function<void(QWidget*)> action, int timeoutMs) {
  auto* timer = new QTimer(qApp);
  const std::string name(windowName);
  auto waited = std::make_shared<int>(0);
  constexpr int kStep = 10;
  timer->setInterval(kStep);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, name, action, waited, timeoutMs] {
    if (QWidget* w = visibleWindow(name)) {
      // Stopped before the action runs: an action that handles events would otherwise let the
      // timer fire again and run it a second time on the same window.
      timer->stop();
      timer->deleteLater();
      // The action may close or even delete the window, so w must not be used after it; the
      // guarded pointer tells whether it still exists.
      QPointer<QWidget> window(w);
      action(w);
      if (window && window->isVisible()) closeWithin(window, name, timeoutMs);
      return;
    }
    *waited += kStep;
    if (*waited >= timeoutMs) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "no window " << name << " appeared";
      // Free whatever waits, so the test ends instead of hanging.
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) ui::post(w, ui::ev::Close);
      }
    }
  });
  timer->start();
}

// Gives for example "Arial 13 bold underline". Qt reports a pixel size of -1 for a font sized in
// points.
std::string fontKey(const QFont& f) {
  return f.family().toStdString() + " " + std::to_string(f.pixelSize()) + (f.bold() ? " bold" : "") +
         (f.italic() ? " italic" : "") + (f.underline() ? " underline" : "");
}

}  // namespace orv::test
