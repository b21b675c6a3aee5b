#include "ui/dialogs/StatusDlg.h"

#include <QApplication>
#include <QLabel>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/dbf/DbfUserText.h"
#include "platform/HeldWait.h"
#include "platform/Pub.h"
#include "platform/StatusWindow.h"
#include "platform/dbf/DbfTypes.h"
#include "ui/ButtonCancel.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/ModalLoop.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "ui/controls/XG_DesignTextButton.h"

namespace orv::ui {
namespace {

constexpr Size kSize{440, 160};
constexpr long kLampBackground = 1;  // palette blue, hidden by the bitmap
constexpr Pos kLinePos{10, 80};
constexpr Size kLineSize{400, 20};
constexpr int kAboveLamps = 70;  // the lamps end at 64

Pos centred() { return VQ_CENTERWINDOW(kSize); }

int cancelWait() {
  const config::Settings ini = config::lensSettings();
  const std::string text = ini.text("CALCULATION", "CANCELWAIT", "5");
  try {
    return std::stoi(text);
  } catch (...) {
    return 0;
  }
}

}  // namespace

StatusDlg::StatusDlg(QWidget* owner) : VQ_DesignDlg(owner, centred(), kSize, false) {
  setObjectName("StatusDlg");
  setWindowIcon(ui::icon(kIconProgram));
  setCaption(this, "Connecting device");
  setFixedSize(size());
  setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
  oWin->setFont(fontFromCompoundName("8.Arial"));
  cStatus = make<QLabel>(oWin, "cStatus", kLinePos, kLineSize);
  cStatus->setAlignment(Qt::AlignCenter);
  cStatus->setWordWrap(true);
  buttonCancel = new XG_DesignTextButton(oWin, {160, 10}, {100, 24});
  buttonCancel->setObjectName("ButtonCancel");
  setCaption(buttonCancel, langText(6026));
  const int xs[3] = {173, 203, 233};
  for (int i = 0; i < 3; ++i) {
    oLED[i] = make<QLabel>(oWin, "oLED" + std::to_string(i + 1), {xs[i], 50}, {14, 14});
    setBackground(oLED[i], kLampBackground);
  }
  SetLED({kLampGrey, kLampGrey, kLampGrey});
  ledChanges_ = 0;
  oProgressThread = new IntervalTimer(
      50,
      [this] {
        if (counter_ > 3) counter_ = 1;
        std::vector<int> frame(3, kLampGrey);
        frame[counter_ - 1] = lit_;
        SetLED(frame);
        ++counter_;
      },
      this);
  onClose(this, [this] { CloseForm(); });
}

StatusDlg::~StatusDlg() = default;

StatusDlg& StatusDlg::create() {
  const long background = shellColor("COLOR", "BACKGROUND");
  setModal(this, true);
  if (pub().nPubCodePage > 0) cStatus->setFont(pubFont(PubFont::Arial8));
  if (lCancel) {
    buttonCancel->hide();
    CancelButton = std::make_unique<ButtonCancel>(this, Pos{160, 10}, Size{100, 24}, "Cancel", cancelWait());
    CancelButton->start();
  } else {
    buttonCancel->setCodeBlock([this] { post(this, ev::Close); });
  }
  oOldXbp = QApplication::focusWidget();
  buttonCancel->setFocus();
  setBackground(this, background);
  show();
  return *this;
}

void StatusDlg::closeCaption() {
  setCaption(buttonCancel, pub().oLang ? langText(7172) : std::string("Close"));
}

void StatusDlg::stopLight() { oProgressThread->stop(); }

bool StatusDlg::lightRunning() const { return oProgressThread->isActive(); }

void StatusDlg::CancelThread() {
  if (closed_) return;
  stopLight();
  buttonCancel->setCodeBlock([this] { post(this, ev::Close); });
  closeCaption();
  buttonCancel->show();
}

void StatusDlg::CloseForm() {
  if (closed_) return;  // a second call (or one after the frame's close) does no harm
  closed_ = true;
  setModal(this, false);
  if (oOldXbp) oOldXbp->setFocus();
  stopLight();
  if (CancelButton && !CancelButton->isTerminated()) CancelButton->terminate();
  hide();
  deleteLater();
}

void StatusDlg::SetStatus(std::string_view text) {
  if (closed_) return;
  setCaption(cStatus, text);
  // A text wider than the line (a reason, a folder) takes the height above
  // the lamps, so that it shows whole.
  const QRect needed = cStatus->fontMetrics().boundingRect(
      QRect(0, 0, kLineSize.w, 1000), Qt::AlignCenter | Qt::TextWordWrap, cStatus->text());
  if (needed.height() <= kLineSize.h)
    place(cStatus, kLinePos, kLineSize);
  else
    place(cStatus, {kLinePos.x, kAboveLamps},
          {kLineSize.w, std::max(kLineSize.h, currentSize(oWin).h - kAboveLamps - 4)});
}

std::string StatusDlg::status() const { return caption(cStatus); }

void StatusDlg::SetLED(const std::vector<int>& bitmaps) {
  for (size_t i = 0; i < bitmaps.size() && i < 3; ++i) {
    if (led_[i] == bitmaps[i]) continue;
    led_[i] = bitmaps[i];
    oLED[i]->setPixmap(bitmap(bitmaps[i]));
    ++ledChanges_;
  }
}

void StatusDlg::ProgressLED(int lit) {
  if (closed_) return;
  lit_ = lit;
  counter_ = 1;
  oProgressThread->start();
}

void StatusDlg::SetError(std::string_view text) {
  if (closed_) return;
  stopLight();  // the light runs on the GUI thread, so no step can follow
  buttonCancel->show();
  closeCaption();
  SetLED({kLampRed, kLampRed, kLampRed});
  SetStatus(text);
}

void StatusDlg::SetMessage(std::string_view text) {
  if (closed_) return;
  stopLight();
  closeCaption();
  SetLED({kLampGreen, kLampGreen, kLampGreen});
  SetStatus(text);
}

namespace {

// What the seam object and the GUI thread share; the window may be gone
// (closed by the user) while the run still writes.
struct SeamState {
  QPointer<StatusDlg> dlg;  // GUI thread only
  std::shared_ptr<CancelFlag> userCancel = std::make_shared<CancelFlag>();
  std::mutex m;
  std::condition_variable cv;
  bool gone = false;
};

// The seam's window. Calls from a worker travel to the GUI thread in order
// through ui::queue; calls on the GUI thread act at once.
class DialogStatusWindow final : public platform::StatusWindow {
 public:
  explicit DialogStatusWindow(bool cancellable) {
    run([s = state_, cancellable] {
      auto* w = new StatusDlg();
      w->lCancel = cancellable;
      w->userCancel = s->userCancel;
      QObject::connect(w, &QObject::destroyed, [s] {
        std::lock_guard lock(s->m);
        s->gone = true;
        s->cv.notify_all();
      });
      w->create();
      s->dlg = w;
    });
  }
  ~DialogStatusWindow() override { close(); }
  void setTitle(std::string_view title) override {
    run([s = state_, t = std::string(title)] {
      if (s->dlg) setCaption(s->dlg, t);
    });
  }
  void setStatus(std::string_view text) override {
    run([s = state_, t = std::string(text)] {
      if (s->dlg) s->dlg->SetStatus(t);
    });
  }
  void startLight(int lit) override {
    run([s = state_, lit] {
      if (s->dlg) s->dlg->ProgressLED(lit);
    });
  }
  void setError(std::string_view text) override { end(std::string(text), true); }
  void setMessage(std::string_view text) override { end(std::string(text), false); }
  bool cancelled() const override { return state_->userCancel->cancelled(); }
  void waitUntilClosed() override {
    if (onGuiThread()) {
      if (state_->dlg) runModalLoop(state_->dlg);
      return;
    }
    // A worker waits for the window's end; the program's exit ends the wait.
    std::unique_lock lock(state_->m);
    while (!state_->gone && !pub().lPubExit) state_->cv.wait_for(lock, std::chrono::milliseconds(100));
  }
  void close() override {
    run([s = state_] {
      if (s->dlg) s->dlg->CloseForm();
    });
  }

 private:
  // In cancel mode the run ends the cancel button first, so that the
  // window's button takes over as the close button.
  void end(std::string text, bool error) {
    run([s = state_, t = std::move(text), error] {
      StatusDlg* w = s->dlg;
      if (!w) return;
      if (w->lCancel) {
        if (w->CancelButton && !w->CancelButton->isTerminated()) w->CancelButton->terminate();
        w->CancelThread();
      }
      if (error)
        w->SetError(t);
      else
        w->SetMessage(t);
    });
  }
  static bool onGuiThread() { return QThread::currentThread() == qApp->thread(); }
  template <class F>
  static void run(F fn) {
    if (onGuiThread()) {
      fn();
    } else {
      queue(qApp, fn);
    }
  }
  std::shared_ptr<SeamState> state_ = std::make_shared<SeamState>();
};

}  // namespace

void installStatusDialogFactory() {
  platform::installStatusWindowFactory(
      [](const platform::StatusWindowOptions& options) -> std::unique_ptr<platform::StatusWindow> {
        if (!qApp) return nullptr;
        return std::make_unique<DialogStatusWindow>(options.cancellable);
      });
}

namespace {

// A short wait shows no window.
constexpr std::chrono::milliseconds kIndexWaitShownAfter{250};

bool isInside(const QObject* o, const QObject* window) {
  for (; o; o = o->parent())
    if (o == window) return true;
  return false;
}

// While an index wait lets the GUI paint, nothing may run that could
// enter the engine again, which is in the middle of its work on this
// thread: user input stays queued (ExcludeUserInputEvents), a close is
// refused, and the timers of other windows fire only after the wait (a
// timer whose event is held back stays due).
class HeldBackDuringWait final : public QObject {
 public:
  explicit HeldBackDuringWait(const QObject* window) : window_(window) { qApp->installEventFilter(this); }
  ~HeldBackDuringWait() override { qApp->removeEventFilter(this); }
  HeldBackDuringWait(const HeldBackDuringWait&) = delete;
  HeldBackDuringWait& operator=(const HeldBackDuringWait&) = delete;
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      event->ignore();  // a close event not delivered would count as taken
      return true;
    }
    return event->type() == QEvent::Timer && !isInside(receiver, window_);
  }

 private:
  const QObject* window_;
};

std::string seconds(std::chrono::milliseconds ms) { return std::to_string((ms.count() + 500) / 1000); }

// One window for every wait on another user's hold, on the GUI thread:
// the GUI thread's own wait, and each worker's, which the worker tells by
// queued calls. While the GUI thread waits its words show; else a worker's.
struct WaitsShown {
  QPointer<StatusDlg> window;
  bool own = false;  // the GUI thread waits, its window due
  std::map<int, std::string> workers;
};

WaitsShown& waitsShown() {
  static WaitsShown shown;
  return shown;
}

// Opens the window where a wait is due and none shows, and closes it once
// none waits. Only a wait of the GUI thread makes it modal: a worker's wait
// holds no window of the program, so none is blocked behind it.
void showWaits(const std::string* ownWords) {
  WaitsShown& w = waitsShown();
  if (!w.own && w.workers.empty()) {
    if (w.window) w.window->CloseForm();
    w.window = nullptr;
    return;
  }
  if (!w.window) {
    auto* dlg = new StatusDlg(QApplication::activeWindow());
    dlg->create();
    if (!w.own) setModal(dlg, false);
    dlg->buttonCancel->hide();  // nothing can end another user's hold
    setCaption(dlg, config::text(98772));
    dlg->ProgressLED();
    w.window = dlg;
  }
  if (ownWords) {
    w.window->SetStatus(*ownWords);
  } else if (!w.own) {
    // The GUI thread's wait that opened it is over: nothing is held behind it.
    if (w.window->windowModality() != Qt::NonModal) setModal(w.window, false);
    w.window->SetStatus(w.workers.rbegin()->second);
  }
}

// A worker's wait: told to the GUI thread when its words change (the
// seconds, once a second), and at its end. The worker goes on at once.
void tellWorkerWait(bool ended, bool due, const std::function<std::string()>& words) {
  static std::atomic<int> workers{0};
  thread_local const int worker = ++workers;
  thread_local std::string told;
  if (ended || !due) {
    if (ended && !told.empty())
      queue(qApp, [id = worker] {
        waitsShown().workers.erase(id);
        showWaits(nullptr);
      });
    if (ended) told.clear();
    return;
  }
  std::string now = words();
  if (now == told) return;
  told = now;
  queue(qApp, [id = worker, now = std::move(now)] {
    waitsShown().workers[id] = now;
    showWaits(nullptr);
  });
}

// due: the wait has lasted long enough to be shown; words: what is waited for.
void showWait(bool ended, bool due, const std::function<std::string()>& words) {
  if (!qApp) return;
  if (QThread::currentThread() != qApp->thread()) {
    tellWorkerWait(ended, due, words);
    return;
  }
  // A wait met while painting for another shows nothing of its own.
  static bool painting = false;
  if (painting) return;
  WaitsShown& w = waitsShown();
  if (ended) {
    w.own = false;
    showWaits(nullptr);
    return;
  }
  if (due) w.own = true;
  if (w.own) {
    const std::string now = words();
    showWaits(&now);
  }
  painting = true;
  {
    const HeldBackDuringWait held(w.window);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
  }
  painting = false;
}

void showIndexWait(const platform::dbf::IndexLockWait& wait) {
  showWait(wait.ended, wait.elapsed >= kIndexWaitShownAfter, [&] {
    // The orders the holder is storing, where it is another workstation of the order tables.
    if (!wait.holder.empty())
      return config::text(
          98576, {data::indexShownName(wait.file), wait.holder, seconds(wait.elapsed), seconds(wait.limit)});
    return config::text(98771, {data::indexShownName(wait.file), seconds(wait.elapsed), seconds(wait.limit)});
  });
}

void showHeldWait(const platform::HeldWait& wait) {
  showWait(wait.ended, true, [&] { return wait.words; });
}

}  // namespace

void waitForWorker(const std::function<bool()>& ended) {
  constexpr std::chrono::milliseconds kLookAgain{20};
  const bool gui = qApp && QThread::currentThread() == qApp->thread();
  while (!ended()) {
    if (gui) {
      const HeldBackDuringWait held(waitsShown().window);
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                      QEventLoop::ExcludeSocketNotifiers);
    }
    std::this_thread::sleep_for(kLookAgain);
  }
}

void installIndexWaitWindow() {
  platform::dbf::installIndexLockWaitHook(&showIndexWait);
  platform::installHeldWaitHook(&showHeldWait);
}

}  // namespace orv::ui
