/*
 * Puts a text editor and a tree into the same kind of rim. DesignRim reads the frame settings and
 * creates the outer label; each constructor then moves its own widget into it and sets the rim's
 * visibility last.
 */
#include "ui/controls/XG_DesignMLE.h"

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "ui/Colors.h"
#include "ui/Settings.h"

namespace orv::ui {

// Keeps the settings in the rim object and returns a label owned by parent. Without a FRAME
// colour, nFrameCol stays unset and an outline is drawn instead.
QLabel* DesignRim::make(QWidget* parent, ui::Pos pos, ui::Size size) {
  const config::Settings shell = config::shellSettings();
  lFrame = shell.logical("CONFIGURATION", "FRAMELINE", true);
  if (!shellString("COLOR", "FRAME").empty()) nFrameCol = shellColor("COLOR", "FRAME");
  auto* rimStatic = new QLabel(parent);
  ui::place(rimStatic, pos, size);
  if (!lFrame) {
    setBackground(rimStatic, clr::Background);
  } else if (nFrameCol) {
    setBackground(rimStatic, *nFrameCol);
  } else {
    rimStatic->setFrameShape(QFrame::Box);  // an outline in the foreground colour
    rimStatic->setFrameShadow(QFrame::Plain);
  }
  nColBG = shellColor("COLOR", "BACKGROUND");
  return rimStatic;
}

XG_DesignMLE::XG_DesignMLE(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : QPlainTextEdit(nullptr) {
  oStatic = rim.make(parent, pos, size);
  setParent(oStatic);
  // Leaves one pixel of the rim visible as the line: 100 x 60 gives an editor of 98 x 58. With its
  // own frame off, it needs no clipping panel.
  ui::place(this, {1, 1}, {size.w - 2, size.h - 2});
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setBackground(this, clr::Background);  // not the rim's colour, which the palette would hand down
  QPalette p = palette();
  // Changes the disabled state only, so locked text stays blue instead of grey.
  p.setColor(QPalette::Disabled, QPalette::Text, toQColor(clr::Blue));
  setPalette(p);
  oStatic->setVisible(visible);
}

XG_DesignMLE& XG_DesignMLE::hide() {
  QPlainTextEdit::hide();
  oStatic->hide();
  return *this;
}

// Both were hidden explicitly by hide(), so both must be shown.
XG_DesignMLE& XG_DesignMLE::show() {
  QPlainTextEdit::show();
  oStatic->show();
  return *this;
}

XG_DesignTreeView::XG_DesignTreeView(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : QTreeWidget(nullptr) {
  oStatic = rim.make(parent, pos, size);
  oStatic2 = new QLabel(oStatic);
  ui::place(oStatic2, {1, 1}, {size.w - 2, size.h - 2});
  setParent(oStatic2);
  // The tree is larger than the panel, which cuts off its own border.
  ui::place(this, {-2, -2}, {size.w + 4, size.h + 4});
  setBackground(oStatic2, clr::Background);
  setBackground(this, clr::Background);
  setHeaderHidden(true);
  oStatic->setVisible(visible);
}

XG_DesignTreeView& XG_DesignTreeView::hide() {
  QTreeWidget::hide();
  oStatic->hide();
  return *this;
}

XG_DesignTreeView& XG_DesignTreeView::show() {
  QTreeWidget::show();
  oStatic->show();
  return *this;
}

}  // namespace orv::ui
