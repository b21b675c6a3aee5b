#include "ui/TopWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <memory>
#include <mutex>
#include <string>

#include "platform/TopWindows.h"
#include "ui/Events.h"
#include "ui/Runtime.h"
#include "ui/Text.h"

namespace orv::ui {
namespace {

struct WindowState {
  std::mutex mutex;
  std::string title;
  bool minimised = false;
  long handle = 0;
};

// Keeps the shared state up to date from the window's own events.
class TopWindowWatch : public QObject {
 public:
  TopWindowWatch(QWidget* window, std::shared_ptr<WindowState> state)
      : QObject(window), state_(std::move(state)) {
    update(window);
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window) return false;
    switch (event->type()) {
      case QEvent::WindowTitleChange:
      case QEvent::WindowStateChange:
        update(window);
        break;
      case QEvent::ActivationChange:
        if (window->isActiveWindow()) platform::setForegroundTopWindow(state_->handle);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void update(QWidget* window) {
    std::lock_guard lock(state_->mutex);
    state_->title = fromQString(window->windowTitle());
    state_->minimised = window->isMinimized();
  }

  std::shared_ptr<WindowState> state_;
};

// Runs fn on the GUI thread: at once when called there, else queued. The
// window is looked at only there, so it cannot go away during the call.
void onGuiThread(std::function<void()> fn) {
  if (isGuiThread())
    fn();
  else
    queue(QCoreApplication::instance(), std::move(fn));
}

}  // namespace

long registerTopWindow(QWidget* window) {
  if (!window) return 0;
  auto state = std::make_shared<WindowState>();
  QPointer<QWidget> guarded(window);
  platform::TopWindowHooks hooks;
  hooks.title = [state] {
    std::lock_guard lock(state->mutex);
    return state->title;
  };
  hooks.isMinimised = [state] {
    std::lock_guard lock(state->mutex);
    return state->minimised;
  };
  hooks.restore = [guarded] {
    onGuiThread([guarded] {
      if (QWidget* w = guarded.data()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    });
  };
  hooks.raise = [guarded] {
    onGuiThread([guarded] {
      if (QWidget* w = guarded.data()) {
        w->show();
        w->raise();
        w->activateWindow();
      }
    });
  };
  const long handle = platform::registerTopWindow(std::move(hooks));
  state->handle = handle;
  new TopWindowWatch(window, state);
  QObject::connect(window, &QObject::destroyed, [handle] { platform::unregisterTopWindow(handle); });
  return handle;
}

}  // namespace orv::ui
