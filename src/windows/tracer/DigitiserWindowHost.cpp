#include "windows/tracer/DigitiserWindowHost.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <memory>
#include <mutex>

#include "platform/RuntimeThread.h"
#include "shape/device/VQ_TracerThread.h"

namespace orv::windows::tracer {

DigitiserWindow::~DigitiserWindow() {
  if (auto f = std::move(ended_)) f(nullptr);
}

void DigitiserWindow::ended() {
  if (auto f = std::move(ended_)) f(this);
}

namespace {

// Shared by the waiting tracer thread and the window's close handler, so a
// window that closes after the thread stopped waiting touches nothing gone.
struct Visit {
  std::mutex mutex;
  orv::shape::device::DigitiserResult result;
  QPointer<QWidget> window;
  bool abandoned = false;  // the thread stopped waiting
  platform::Signal closed;
};

}  // namespace

orv::shape::device::DigitiserResult DigitiserWindowHost::run(orv::shape::device::VQ_TracerThread& thread,
                                                             int outSize) {
  if (!qApp || !factory_) return {};
  auto visit = std::make_shared<Visit>();
  const auto open = [this, &thread, outSize, visit] {
    std::lock_guard<std::mutex> lock(visit->mutex);
    if (visit->abandoned) return;
    DigitiserWindow* w = factory_(thread, outSize);
    if (!w) {
      visit->closed.signal();
      return;
    }
    QWidget* widget = w->widget();
    widget->setAttribute(Qt::WA_DeleteOnClose);
    w->setEnded([visit](DigitiserWindow* ending) {
      std::lock_guard<std::mutex> lock(visit->mutex);
      if (ending) {
        visit->result.drillholeR = ending->getDrillhole("R");
        visit->result.drillholeL = ending->getDrillhole("L");
      }
      visit->closed.signal();
    });
    visit->window = widget;
    widget->show();
  };
  if (QThread::currentThread() == qApp->thread()) {
    open();
    while (!visit->closed.wait(0)) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  } else {
    QMetaObject::invokeMethod(qApp, open, Qt::QueuedConnection);
    // A stop request must not wait for the user: the GUI thread may itself be
    // waiting for this thread to end. The window is closed when the GUI gets to it.
    while (!visit->closed.wait(10)) {
      if (thread.lterminated) {
        {
          std::lock_guard<std::mutex> lock(visit->mutex);
          visit->abandoned = true;
        }
        QMetaObject::invokeMethod(
            qApp,
            [visit] {
              std::lock_guard<std::mutex> lock(visit->mutex);
              if (visit->window) visit->window->close();
            },
            Qt::QueuedConnection);
        return {};
      }
    }
  }
  std::lock_guard<std::mutex> lock(visit->mutex);
  return visit->result;
}

void installDigitiserWindow(DigitiserWindowFactory factory) {
  orv::shape::device::installDigitiserHost(std::make_shared<DigitiserWindowHost>(std::move(factory)));
}

}  // namespace orv::windows::tracer
