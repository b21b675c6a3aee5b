#pragma once
// The cancel button of a status window in cancel mode. The long task runs on
// a worker thread, so the button lives on the GUI thread and a press is
// handled at once; the task learns of it through the window's atomic flag.
// A request to end (terminate) is noticed within one wait.
#include <QObject>
#include <QPointer>
#include <atomic>
#include <string>

#include "ui/Geometry.h"

namespace orv::ui {

class IntervalTimer;
class StatusDlg;
class XG_DesignTextButton;

class ButtonCancel : public QObject {
  Q_OBJECT
 public:
  // wait: hundredths of a second between checks of a request to end; 0 or
  // less counts as 1. An empty font leaves the parent's font.
  ButtonCancel(StatusDlg* window, ui::Pos pos, ui::Size size, std::string caption, int wait = 5,
               std::string font = {});
  ~ButtonCancel() override;

  // Puts the button on the window and starts watching.
  void start();
  // Any thread: asks the button to end; does not wait.
  bool terminate();
  bool isTerminated() const;
  bool running() const { return running_; }

  std::atomic<bool> lTermByUser{false};
  QPointer<StatusDlg> oWin;
  XG_DesignTextButton* oButton = nullptr;
  const int nWait;

 private:
  void checktermination();
  void end();

  ui::Pos pos_;
  ui::Size size_;
  std::string caption_;
  std::string font_;
  std::atomic<bool> lTerminated_{false};
  bool running_ = false;
  IntervalTimer* timer_ = nullptr;
};

}  // namespace orv::ui
