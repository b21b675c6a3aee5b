#include "ui/ModalLoop.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "platform/Pub.h"
#include "ui/Events.h"

namespace orv::ui {
namespace {

struct Loop {
  const QWidget* window;
  QEventLoop* loop;
  bool ignoresExit = false;
  bool closed = false;
};

std::vector<Loop*> gLoops;

// lPubExit may be set from any thread; the loops look at it this often.
constexpr int kExitPollMs = 50;

}  // namespace

void setModal(QWidget* window, bool modal) {
  if (!window) return;
  const bool visible = window->isVisible();
  if (visible) window->hide();
  window->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
  if (visible) window->show();
}

bool runModalLoop(QWidget* window, PubExit onExit) {
  const bool ignoresExit = onExit == PubExit::Ignored;
  if (!window || (pub().lPubExit && !ignoresExit)) return false;
  detail::ensureEventHandling(window);
  QEventLoop loop;
  Loop entry{window, &loop, ignoresExit};
  gLoops.push_back(&entry);
  QPointer<QWidget> guard(window);
  const auto destroyed = QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
  QTimer exitWatch;
  exitWatch.setInterval(kExitPollMs);
  QObject::connect(&exitWatch, &QTimer::timeout, &loop, [&loop] {
    if (pub().lPubExit) loop.quit();
  });
  if (!ignoresExit) exitWatch.start();
  loop.exec(QEventLoop::AllEvents);
  exitWatch.stop();
  if (guard) QObject::disconnect(destroyed);
  std::erase(gLoops, &entry);
  return entry.closed;
}

int modalLoopDepth() { return static_cast<int>(gLoops.size()); }

void runMainLoop() {
  if (pub().lPubExit) return;
  QEventLoop loop;
  QTimer exitWatch;
  exitWatch.setInterval(kExitPollMs);
  QObject::connect(&exitWatch, &QTimer::timeout, &loop, [&loop] {
    if (pub().lPubExit) loop.quit();
  });
  exitWatch.start();
  loop.exec(QEventLoop::AllEvents);
}

void requestExit() {
  pub().lPubExit = true;
  for (Loop* l : gLoops)
    if (!l->ignoresExit) l->loop->quit();
}

namespace detail {

void windowClosed(QWidget* window) {
  for (Loop* l : gLoops) {
    if (l->window == window) {
      l->closed = true;
      l->loop->quit();
    }
  }
}

bool loopWaitsFor(const QWidget* window) {
  for (const Loop* l : gLoops) {
    if (l->window == window) return true;
  }
  return false;
}

}  // namespace detail
}  // namespace orv::ui
