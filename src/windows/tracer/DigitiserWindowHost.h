#pragma once
// The digitiser window for the tracer thread: the window is made and shown on
// the GUI thread, and the tracer thread waits until it has closed. The
// window (TableauDlg) registers how it is made; without it nothing is shown.
#include <QWidget>
#include <functional>
#include <string_view>

#include "platform/runtime/Value.h"
#include "shape/device/TracerSeams.h"

namespace orv::windows::tracer {

// What the host needs of the window: the widget to show, the drill holes
// the user placed, and word when it ends. The window reads and sets the
// thread's shape itself and calls ended() from its close action, before it
// goes; a window destroyed without that ends the wait with no drill holes.
class DigitiserWindow {
 public:
  virtual ~DigitiserWindow();
  virtual QWidget* widget() = 0;
  virtual platform::Array getDrillhole(std::string_view cSide) const = 0;

  // Set by the host; runs once, with the window, or with null when it is
  // being destroyed.
  void setEnded(std::function<void(DigitiserWindow*)> ended) { ended_ = std::move(ended); }

 protected:
  void ended();

 private:
  std::function<void(DigitiserWindow*)> ended_;
};

// Makes the window for a thread (on the GUI thread); outSize 0 leaves the
// window's own point count. nullptr: no window.
using DigitiserWindowFactory =
    std::function<DigitiserWindow*(orv::shape::device::VQ_TracerThread& thread, int outSize)>;

class DigitiserWindowHost final : public orv::shape::device::DigitiserHost {
 public:
  explicit DigitiserWindowHost(DigitiserWindowFactory factory) : factory_(std::move(factory)) {}
  orv::shape::device::DigitiserResult run(orv::shape::device::VQ_TracerThread& thread, int outSize) override;

 private:
  DigitiserWindowFactory factory_;
};

// Installs the host for the tracer threads of this run.
void installDigitiserWindow(DigitiserWindowFactory factory);

}  // namespace orv::windows::tracer
