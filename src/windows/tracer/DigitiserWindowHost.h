#pragma once
// The digitiser window for the tracer thread: the window is made and shown on
// the GUI thread, and the tracer thread waits until it has closed. The
// window (TableauDlg) registers how it is made; without it nothing is shown.
#include <QDialog>
#include <functional>
#include <string_view>

#include "platform/runtime/Value.h"
#include "shape/device/TracerSeams.h"

namespace orv::windows::tracer {

// What the host needs of the window besides being a dialog: the drill holes
// the user placed. The window reads and sets the thread's shape itself.
class DigitiserWindow : public QDialog {
 public:
  using QDialog::QDialog;
  virtual platform::Array getDrillhole(std::string_view cSide) const = 0;
};

// Makes the window for a thread (on the GUI thread); outSize 0 leaves the
// window's own point count. nullptr: no window.
using DigitiserWindowFactory =
    std::function<DigitiserWindow*(shape::device::VQ_TracerThread& thread, int outSize)>;

class DigitiserWindowHost final : public shape::device::DigitiserHost {
 public:
  explicit DigitiserWindowHost(DigitiserWindowFactory factory) : factory_(std::move(factory)) {}
  shape::device::DigitiserResult run(shape::device::VQ_TracerThread& thread, int outSize) override;

 private:
  DigitiserWindowFactory factory_;
};

// Installs the host for the tracer threads of this run.
void installDigitiserWindow(DigitiserWindowFactory factory);

}  // namespace orv::windows::tracer
