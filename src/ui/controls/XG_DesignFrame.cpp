/*
 * Builds a border from eight scaled labels and fits them to the panel's size. setGraphic creates
 * them from aSize, which Resize keeps current on every resize event.
 */
#include "ui/controls/XG_DesignFrame.h"

#include "ui/Colors.h"
#include "ui/Resources.h"

namespace orv::ui {

XG_DesignFrame::XG_DesignFrame(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : QWidget(parent), aSize(size) {
  ui::place(this, pos, size);
  setBackground(this, clr::Transparent);
  setVisible(visible);
}

// May be called again: the old labels are deleted before new ones take their slots, and deleting
// the initial null pointers does nothing.
XG_DesignFrame& XG_DesignFrame::setGraphic(int size, const std::array<int, 4>& corners,
                                           const std::array<int, 4>& sides) {
  nSize = size;
  for (int i = 0; i < 4; ++i) {
    for (auto* pieces : {&aCorner, &aSide}) {
      delete (*pieces)[i];
      auto* l = new QLabel(this);
      l->setScaledContents(true);  // a side longer than its bitmap stretches it
      (*pieces)[i] = l;
    }
    aCorner[i]->setPixmap(bitmap(corners[i]));
    aSide[i]->setPixmap(bitmap(sides[i]));
  }
  const int w = aSize.w, h = aSize.h, n = nSize;
  // Positions count from the lower left. A 200 x 100 panel with thickness 10 has sides 10 x 80 and
  // 180 x 10, leaving the corners free.
  const Pos cornerAt[4] = {{0, 0}, {0, h - n}, {w - n, 0}, {w - n, h - n}};
  const Pos sideAt[4] = {{0, n}, {w - n, n}, {n, 0}, {n, h - n}};
  const Size sideSize[4] = {{n, h - 2 * n}, {n, h - 2 * n}, {w - 2 * n, n}, {w - 2 * n, n}};
  for (int i = 0; i < 4; ++i) {
    ui::place(aCorner[i], cornerAt[i], {n, n});
    ui::place(aSide[i], sideAt[i], sideSize[i]);
    // Children added to a panel already on screen stay hidden until shown.
    aCorner[i]->show();
    aSide[i]->show();
  }
  return *this;
}

XG_DesignFrame& XG_DesignFrame::Resize() {
  aSize = currentSize(this);
  // Resize events can come before setGraphic; then only aSize is updated.
  if (!aCorner[0]) return *this;
  const int w = aSize.w, h = aSize.h, n = nSize;
  const Pos cornerAt[4] = {{0, 0}, {0, h - n}, {w - n, 0}, {w - n, h - n}};
  for (int i = 0; i < 4; ++i) ui::setPos(aCorner[i], cornerAt[i]);
  ui::setPos(aSide[1], {w - n, n});
  ui::setPos(aSide[3], {n, h - n});
  ui::setSize(aSide[0], {n, h - 2 * n});
  ui::setSize(aSide[1], {n, h - 2 * n});
  ui::setSize(aSide[2], {w - 2 * n, n});
  ui::setSize(aSide[3], {w - 2 * n, n});
  for (QLabel* s : aSide) s->update();
  return *this;
}

void XG_DesignFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Resize();
}

}  // namespace orv::ui
