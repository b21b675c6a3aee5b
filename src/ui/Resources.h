#pragma once
// Bitmaps, icons and mouse pointers of the program's own resources, by the
// numbers the windows and settings use (1 the program icon, 2 and 3 the
// supplier picture and logo panel of the order list, 10 to 98 the bar buttons, 101 to 112 check box, combo
// arrow, radio button and radio box). The pictures are drawn for this program (resources/make_bitmaps.py).
#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace orv::ui {

constexpr int kIconProgram = 1;
constexpr int kPointerHand = 2;  // a pointer number: its picture is not bitmap 2

// The bitmap at its own size; a null pixmap (width 0) when there is none.
QPixmap bitmap(int number);
bool hasBitmap(int number);
QIcon icon(int number);
// A pointer resource; the standard arrow when there is none.
QCursor pointer(int number);

}  // namespace orv::ui
