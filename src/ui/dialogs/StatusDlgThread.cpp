/*
 * Runs a task on a worker while a cancellable status window is open, and merges a press on its
 * button and the window's destruction into one answer the task can poll.
 */
#include "ui/dialogs/StatusDlgThread.h"

#include <string>

#include "platform/Pub.h"
#include "ui/Text.h"

namespace orv::ui {

StatusDlgThread::StatusDlgThread(QWidget* owner) : owner_(owner) {}

StatusDlgThread::~StatusDlgThread() {
  if (dlg_) dlg_->CloseForm();
}

bool StatusDlgThread::cancelled() const { return userCancel_->cancelled() || gone_->cancelled(); }

void StatusDlgThread::setBreak() {
  // The worker's poll and the end of run() can both arrive here; the exchange lets the first
  // through, so breaks_ ends at 1.
  if (broke_.exchange(true)) return;
  pub().lPubBreak = true;
  ++breaks_;
}

bool StatusDlgThread::run(std::string_view title, const Task& task) {
  pub().lPubBreak = false;
  broke_ = false;
  breaks_ = 0;
  userCancel_->reset();
  gone_->reset();
  auto* w = new StatusDlg(owner_);
  w->lCancel = true;
  w->userCancel = userCancel_;
  // Closed by the user (or by anything else) counts as cancelled.
  QObject::connect(w, &QObject::destroyed, [gone = gone_] { gone->cancel(); });
  w->create();
  setCaption(w, std::string(title));
  w->SetStatus(title);
  w->ProgressLED();
  dlg_ = w;
  // A cancel reaches the task when it next polls, and that poll also raises lPubBreak.
  const bool result = runInWorker([this, &task] {
    return task([this] {
      const bool c = cancelled();
      if (c) setBreak();
      return c;
    });
  });
  setBreak();
  if (dlg_) dlg_->CloseForm();
  return result;
}

bool StatusDlgThread::runTask(std::string_view title, const Task& task) {
  StatusDlgThread thread;
  return thread.run(title, task);
}

}  // namespace orv::ui
