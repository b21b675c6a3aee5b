#pragma once
// Positions and sizes as the layouts give them: a position is the lower-left
// corner of a control, counted in pixels from the lower-left corner of its
// parent's drawing area (of the desktop for windows), x to the right and y
// upward. Qt counts from the top left, so every placement goes through here
// and is re-applied whenever the parent changes its height. Designed windows
// use no Qt layouts.
#include <QSize>

class QWidget;

namespace orv::ui {

struct Pos {
  int x = 0;
  int y = 0;
  friend bool operator==(const Pos&, const Pos&) = default;
};

struct Size {
  int w = 0;
  int h = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Places a child control. The placement is kept and re-applied when the
// parent is resized, so the control keeps its distance from the parent's
// lower edge.
void place(QWidget* control, Pos pos, Size size);
void setPos(QWidget* control, Pos pos);
void setSize(QWidget* control, Size size);
Pos currentPos(const QWidget* control);
// Whether the control was placed by the functions above (its lower-left
// place is kept when its parent is resized).
bool isPlaced(const QWidget* control);
Size currentSize(const QWidget* control);

// The drawing area (client area) of a window or control.
Size drawingArea(const QWidget* widget);

// Top-level windows: the position of the window's outer lower-left corner on
// the desktop, and its outer size (frame included).
void placeWindow(QWidget* window, Pos pos, Size outerSize);

// The desktop size; tests set a fixed one.
Size desktopSize();
void setDesktopSize(Size size);  // {0, 0}: the primary screen again

// Total width and height of the window frame (side borders; title bar with
// top and bottom borders) of a sizeable dialog on this system. Known once a
// window has been shown; tests set it.
Size frameBorders();
void setFrameBorders(Size borders);
void noteFrameBorders(const QWidget* shownWindow);

// The size of the drawing area that a sizeable dialog of the given outer
// size gets on this system.
Size drawingAreaForOuter(Size outer);

}  // namespace orv::ui
