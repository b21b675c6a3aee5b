/*
 * Converts between lower-left positions and Qt's top-left ones. A placed child carries its
 * position in dynamic properties, and an event filter on its parent computes the Qt position from
 * them again after a resize. Windows store nothing: their place is worked out from the desktop
 * size and the frame borders, two shared values that tests can fix. Sizes of windows include the
 * frame, those of children have none.
 */
#include "ui/Geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace orv::ui {
namespace {

constexpr const char* kX = "orvX";
constexpr const char* kY = "orvY";
constexpr const char* kAnchored = "orvAnchored";

Size gDesktop;
bool gBordersKnown = false;
Size gBorders;

// Handles direct children only and leaves out windows and controls never placed. With y 10 and
// height 20, a parent 200 high puts the top at 170; grown to 250, it puts it at 220.
void relayoutChildren(QWidget* parent) {
  for (QObject* child : parent->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (w && !w->isWindow() && w->property(kX).isValid()) {
      const int x = w->property(kX).toInt();
      const int y = w->property(kY).toInt();
      w->move(x, parent->height() - y - w->height());
    }
  }
}

// Re-applies the placement of the children whenever the parent is resized.
// (Qt holds back the resize events of hidden widgets; the helpers below
// re-apply at once.)
class Anchor : public QObject {
 public:
  explicit Anchor(QObject* parent) : QObject(parent) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) relayoutChildren(static_cast<QWidget*>(watched));
    return false;
  }
};

// The property marks a parent that already has its filter, so placing many children installs just
// one. The parent owns the filter, which goes with it.
void anchor(QWidget* parent) {
  if (!parent || parent->property(kAnchored).toBool()) return;
  parent->setProperty(kAnchored, true);
  parent->installEventFilter(new Anchor(parent));
}

int parentHeight(const QWidget* control) {
  const QWidget* parent = control->parentWidget();
  return parent ? parent->height() : desktopSize().h;
}

}  // namespace

void place(QWidget* control, Pos pos, Size size) {
  if (!control) return;
  if (control->isWindow()) {
    placeWindow(control, pos, size);
    return;
  }
  control->setProperty(kX, pos.x);
  control->setProperty(kY, pos.y);
  anchor(control->parentWidget());
  control->setGeometry(pos.x, parentHeight(control) - pos.y - size.h, size.w, size.h);
  relayoutChildren(control);
}

// A child that was not placed before is from here on tied to its parent's lower edge, because
// place records the position.
void setPos(QWidget* control, Pos pos) {
  if (!control) return;
  if (control->isWindow()) {
    // The outer size as currentSize gives it: before the window is shown its
    // frame geometry lacks the borders, and a size from it would shrink the
    // window by them, under the controls it already holds.
    placeWindow(control, pos, currentSize(control));
    return;
  }
  place(control, pos, currentSize(control));
}

void setSize(QWidget* control, Size size) {
  if (!control) return;
  if (control->isWindow()) {
    const Size b = frameBorders();
    // Read before the resize, because currentPos derives y from the present height. On a desktop
    // 768 high, a window at top 100 with outer height 300 has y 368; read after growing to 400 it
    // would be 268, and the lower edge would move.
    const Pos p = currentPos(control);
    control->resize(size.w - b.w, size.h - b.h);
    placeWindow(control, p, size);
    return;
  }
  place(control, currentPos(control), size);
}

Pos currentPos(const QWidget* control) {
  if (!control) return {};
  if (control->isWindow()) {
    const QRect f = control->frameGeometry();
    const Size b = frameBorders();
    const int outerH = control->height() + b.h;
    return Pos{f.x(), desktopSize().h - f.y() - outerH};
  }
  // The recorded place wins over the actual geometry, so a control moved directly through Qt still
  // reports its old place and returns there at the next relayout.
  if (control->property(kX).isValid())
    return Pos{control->property(kX).toInt(), control->property(kY).toInt()};
  return Pos{control->x(), parentHeight(control) - control->y() - control->height()};
}

bool isPlaced(const QWidget* control) { return control && control->property(kX).isValid(); }

Size currentSize(const QWidget* control) {
  if (!control) return {};
  if (control->isWindow()) {
    const Size b = frameBorders();
    return Size{control->width() + b.w, control->height() + b.h};
  }
  return Size{control->width(), control->height()};
}

Size drawingArea(const QWidget* widget) { return widget ? Size{widget->width(), widget->height()} : Size{}; }

// With borders of 10 by 40, an outer size of 400 by 300 leaves 390 by 260 inside; at y 100 on a
// desktop 768 high the frame's top goes to 368.
void placeWindow(QWidget* window, Pos pos, Size outerSize) {
  if (!window) return;
  const Size b = frameBorders();
  window->resize(std::max(0, outerSize.w - b.w), std::max(0, outerSize.h - b.h));
  relayoutChildren(window);
  window->move(pos.x, desktopSize().h - pos.y - outerSize.h);
}

Size desktopSize() {
  // Both dimensions must be positive for the fixed size to count; otherwise the primary screen
  // decides.
  if (gDesktop.w > 0 && gDesktop.h > 0) return gDesktop;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect g = screen->geometry();
    return Size{g.width(), g.height()};
  }
  return Size{1024, 768};
}

void setDesktopSize(Size size) { gDesktop = size; }

Size frameBorders() { return gBordersKnown ? gBorders : Size{}; }

// Marks the borders as known even when they are zero, after which noteFrameBorders measures no
// more. Windows already placed are not adjusted.
void setFrameBorders(Size borders) {
  gBorders = borders;
  gBordersKnown = true;
}

// The first measurement that is not zero holds for all windows; until then each call tries again.
void noteFrameBorders(const QWidget* shownWindow) {
  if (gBordersKnown || !shownWindow || !shownWindow->isWindow() || !shownWindow->isVisible()) return;
  const QRect f = shownWindow->frameGeometry();
  const Size b{f.width() - shownWindow->width(), f.height() - shownWindow->height()};
  // A window manager reports the frame a moment after mapping; zero is not yet a measurement.
  if (b.w > 0 || b.h > 0) setFrameBorders(b);
}

Size drawingAreaForOuter(Size outer) {
  const Size b = frameBorders();
  return Size{outer.w - b.w, outer.h - b.h};
}

}  // namespace orv::ui
