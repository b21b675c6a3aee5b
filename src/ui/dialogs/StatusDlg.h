#pragma once
// The status window of a long task: one status line, three lamps with a
// running light and one button. The task runs on a worker (ui::runInWorker)
// and reports through ui::queue; in cancel mode a ButtonCancel stands in for
// the window's button and sets lTerminated, which the task reads between its
// steps. Only CloseForm closes the window; calls after it do nothing.
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Threads.h"
#include "ui/dialogs/VQ_DesignDlg.h"

class QLabel;

namespace orv::ui {

class ButtonCancel;
class XG_DesignTextButton;

constexpr int kLampGrey = 130;
constexpr int kLampGreen = 131;
constexpr int kLampYellow = 132;
constexpr int kLampRed = 133;

class StatusDlg : public VQ_DesignDlg {
  Q_OBJECT
 public:
  explicit StatusDlg(QWidget* owner = nullptr);
  ~StatusDlg() override;

  StatusDlg& create();
  void CancelThread();
  void CloseForm();
  void SetStatus(std::string_view text);
  // One bitmap per lamp from the left, three at most; lamps that already
  // show their bitmap are left alone.
  void SetLED(const std::vector<int>& bitmaps);
  void ProgressLED(int lit = kLampYellow);
  void SetError(std::string_view text);
  void SetMessage(std::string_view text);

  std::string status() const;
  int lamp(int i) const { return led_[i - 1]; }
  int lampChanges() const { return ledChanges_; }
  bool closed() const { return closed_; }
  bool lightRunning() const;

  QLabel* cStatus = nullptr;
  XG_DesignTextButton* buttonCancel = nullptr;
  QLabel* oLED[3] = {};
  std::unique_ptr<ButtonCancel> CancelButton;
  QPointer<QWidget> oOldXbp;
  CancelFlag lTerminated;
  // Set only by the user's press on the cancel button (lTerminated is also
  // set when the run ends the button); may outlive the window.
  std::shared_ptr<CancelFlag> userCancel;
  bool lCancel = false;

 private:
  void stopLight();
  void closeCaption();

  IntervalTimer* oProgressThread = nullptr;
  int led_[3] = {0, 0, 0};
  int ledChanges_ = 0;
  int counter_ = 1;
  int lit_ = kLampYellow;
  bool closed_ = false;
};

// Lets logic below the windows open this window through the status-window
// seam (platform/StatusWindow.h), from the GUI thread or a worker.
void installStatusDialogFactory();
// Shows the engine's wait for an index lock another user holds, and any
// other wait on another user's hold (platform/HeldWait.h), in this window,
// and keeps the windows painted meanwhile (platform/dbf/DbfTypes.h).
void installIndexWaitWindow();
// Waits until ended() says a worker thread is done, as a wait for another
// user's hold waits: on the GUI thread the windows stay painted and a wait
// of the worker shows its window, user input, closes and other windows'
// timers held back until the end.
void waitForWorker(const std::function<bool()>& ended);

}  // namespace orv::ui
