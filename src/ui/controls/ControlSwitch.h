#pragma once
// The one switch of every control: on and off as the control's own enable
// and disable do, so a control switched off by whatever rule never runs its
// action and one switched on runs it again. A designed control keeps its
// look and its actions by its own methods; a control of Qt's own is
// disabled by Qt and its handlers of clicks and keys are held back. A
// control of this program that the switch does not know is a fault of the
// program: it is logged with its type and name and switched as a control of
// Qt's own, so it takes no click while off.
#include <string>

class QWidget;

namespace orv::ui {

// A control above this library (the browses) that switches itself.
class SwitchableControl {
 public:
  virtual ~SwitchableControl() = default;
  virtual void switchTo(bool on) = 0;
  virtual bool switchedOn() const = 0;
};

// False when the control is of a type of this program the switch does not
// know (it is switched all the same, as said above); a null control is
// ignored.
bool switchControl(QWidget* control, bool on);
inline bool switchOn(QWidget* control) { return switchControl(control, true); }
inline bool switchOff(QWidget* control) { return switchControl(control, false); }
// Whether the control takes its action now, as its own state says.
bool isSwitchedOn(const QWidget* control);
// Whether the switch knows the control's type.
bool switchKnows(const QWidget* control);
// The control's type as the log names it.
std::string controlTypeName(const QWidget* control);

}  // namespace orv::ui
