#pragma once
// Control operations of the lens page that see a designed control whole:
// an entry field with its rim, a text button with its frame, a drop-down
// list whose layout height includes its opened list. Positions and sizes
// are those of the layout (lower-left corner in the parent, y upward).
// A null control is left alone.
#include <QWidget>

#include "ui/Geometry.h"

namespace orv::windows::order::lens {

void hide(QWidget* control);
void show(QWidget* control);
void setShown(QWidget* control, bool shown);
// Through the one switch of the controls (ui/controls/ControlSwitch.h).
void enable(QWidget* control);
void disable(QWidget* control);
// Shown as far as the control itself decides (not its parents).
bool isShown(const QWidget* control);
// Enabled as the page reads it: the designed boxes and the tab pages by
// their own state, the others by Qt's.
bool isEnabled(const QWidget* control);

ui::Pos posOf(const QWidget* control);
ui::Size sizeOf(const QWidget* control);
void moveTo(QWidget* control, ui::Pos pos);
void shift(QWidget* control, ui::Pos offset);
void sizeTo(QWidget* control, ui::Size size);
// A drop-down list made at a layout height (its opened list included).
void noteListHeight(QWidget* combo, int layoutHeight);

}  // namespace orv::windows::order::lens
