#include "windows/tracer/DigitiserWindowHost.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <memory>
#include <mutex>

#include "platform/RuntimeThread.h"
#include "shape/device/VQ_TracerThread.h"

namespace orv::windows::tracer {

namespace {

// Shared by the waiting tracer thread and the window's close handler, so a
// window that closes after the thread stopped waiting touches nothing gone.
struct Visit {
  std::mutex mutex;
  shape::device::DigitiserResult result;
  QPointer<DigitiserWindow> window;
  bool abandoned = false;  // the thread stopped waiting
  platform::Signal closed;
};

}  // namespace

shape::device::DigitiserResult DigitiserWindowHost::run(shape::device::VQ_TracerThread& thread, int outSize) {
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
    w->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(w, &QDialog::finished, w, [w, visit] {
      std::lock_guard<std::mutex> lock(visit->mutex);
      visit->result.drillholeR = w->getDrillhole("R");
      visit->result.drillholeL = w->getDrillhole("L");
      visit->closed.signal();
    });
    visit->window = w;
    w->open();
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
              if (visit->window) {
                QObject::disconnect(visit->window, &QDialog::finished, nullptr, nullptr);
                visit->window->reject();
              }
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
  shape::device::installDigitiserHost(std::make_shared<DigitiserWindowHost>(std::move(factory)));
}

}  // namespace orv::windows::tracer
