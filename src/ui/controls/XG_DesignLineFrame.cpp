/*
 * Surrounds a panel with four one-pixel child widgets, moved on each resize and shown only if the
 * settings allow the line.
 */
#include "ui/controls/XG_DesignLineFrame.h"

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "ui/Colors.h"
#include "ui/Settings.h"

namespace orv::ui {
using config::TIniFile;

XG_DesignLineFrame::XG_DesignLineFrame(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : QWidget(parent), aSize(size) {
  const config::Settings shell = config::shellSettings();
  lFrame = shell.logical("CONFIGURATION", "FRAMELINE", true);
  nFrameCol = ui::shellColorOr("COLOR", "FRAME", ui::clr::Blue);
  ui::place(this, pos, size);
  const int w = aSize.w;
  const int h = aSize.h;
  // Positions count from the lower left: at 200 x 50 the right line lies at x 199 and the top line
  // at y 49.
  const ui::Pos at[4] = {{0, 0}, {0, 0}, {w - 1, 0}, {0, h - 1}};
  const ui::Size sz[4] = {{w, 1}, {1, h}, {1, h}, {w, 1}};
  const char* names[4] = {"aSideBottom", "aSideLeft", "aSideRight", "aSideTop"};
  for (int i = 0; i < 4; ++i) {
    aSide[i] = new QWidget(this);
    aSide[i]->setObjectName(names[i]);
    ui::place(aSide[i], at[i], sz[i]);
    ui::setBackground(aSide[i], nFrameCol);
    // An explicitly hidden child stays hidden when its parent is shown, so the setVisible below
    // cannot bring the line back.
    if (!lFrame) aSide[i]->QWidget::hide();
  }
  setVisible(visible);
}

XG_DesignLineFrame& XG_DesignLineFrame::Resize() {
  aSize = ui::drawingArea(this);
  const int w = aSize.w;
  const int h = aSize.h;
  ui::place(aSide[0], {0, 0}, {w, 1});
  ui::place(aSide[1], {0, 0}, {1, h});
  ui::place(aSide[2], {w - 1, 0}, {1, h});
  ui::place(aSide[3], {0, h - 1}, {w, 1});
  return *this;
}

XG_DesignLineFrame& XG_DesignLineFrame::hide() {
  QWidget::hide();
  for (QWidget* s : aSide) s->hide();
  return *this;
}

// hide() hid the lines explicitly, so they must be shown one by one, but only with lFrame set.
XG_DesignLineFrame& XG_DesignLineFrame::show() {
  QWidget::show();
  if (lFrame) {
    for (QWidget* s : aSide) s->show();
  }
  return *this;
}

void XG_DesignLineFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The last slot to be filled stands for all four, so a resize event during construction touches
  // no null pointer.
  if (aSide[3]) Resize();
}

}  // namespace orv::ui
