#pragma once
// A progress window that stays responsive while a long task runs: the task
// runs on a worker (ui::runInWorker) and polls cancelled(); the window's
// cancel button, or closing the window, cancels it. Cancel and end both set
// pub().lPubBreak, once per run, so code that watches the program-wide flag
// stops too.
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <string_view>

#include "ui/Threads.h"
#include "ui/dialogs/StatusDlg.h"

class QWidget;

namespace orv::ui {

class StatusDlgThread {
 public:
  using Task = std::function<bool(const std::function<bool()>& cancelled)>;

  explicit StatusDlgThread(QWidget* owner = nullptr);
  ~StatusDlgThread();
  StatusDlgThread(const StatusDlgThread&) = delete;
  StatusDlgThread& operator=(const StatusDlgThread&) = delete;

  // Shows the window with the title, runs task and closes the window;
  // returns the task's result.
  bool run(std::string_view title, const Task& task);
  // From any thread: whether the user cancelled.
  bool cancelled() const;
  // How often this run set lPubBreak (one after a run).
  int breakCount() const { return breaks_.load(); }
  StatusDlg* window() const { return dlg_; }

  // The form the consulting link's wait hook takes.
  static bool runTask(std::string_view title, const Task& task);

 private:
  void setBreak();

  QWidget* owner_;
  QPointer<StatusDlg> dlg_;
  std::shared_ptr<CancelFlag> userCancel_ = std::make_shared<CancelFlag>();
  std::shared_ptr<CancelFlag> gone_ = std::make_shared<CancelFlag>();
  std::atomic<bool> broke_{false};
  std::atomic<int> breaks_{0};
};

}  // namespace orv::ui
