#pragma once
// Putting the input focus on a control, also while its window is not the
// active one (the focus arrives when it becomes active). The control last
// asked for is kept, so a caller can tell where the focus was sent.
#include <QWidget>

namespace orv::ui {

// A null control moves no focus.
void SETAPPFOCUS(QWidget* control);
// The control of the last SETAPPFOCUS (null for none or when it is gone).
QWidget* appFocusTarget();

}  // namespace orv::ui
