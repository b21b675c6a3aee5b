#include "ui/AppFocus.h"

#include <QPointer>

namespace orv::ui {

namespace {
QPointer<QWidget>& target() {
  static QPointer<QWidget> last;
  return last;
}
}  // namespace

void SETAPPFOCUS(QWidget* control) {
  target() = control;
  if (control) control->setFocus(Qt::OtherFocusReason);
}

QWidget* appFocusTarget() { return target().data(); }

}  // namespace orv::ui
