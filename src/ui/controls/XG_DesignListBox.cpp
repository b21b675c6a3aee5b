/*
 * Nests the list in an inner panel and the panel in a rim, which stands for the whole control in
 * the parent window. Position and visibility therefore go through the rim, while a new size has to
 * reach all three widgets. Item positions count from 1 outside and from 0 in Qt.
 */
#include "ui/controls/XG_DesignListBox.h"

#include <QCoreApplication>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "ui/Colors.h"
#include "ui/Settings.h"
#include "ui/Text.h"

namespace orv::ui {

XG_DesignListBox::XG_DesignListBox(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : QListWidget(nullptr) {
  const config::Settings shell = config::shellSettings();
  lFrame = shell.logical("CONFIGURATION", "FRAMELINE", true);
  if (!shellString("COLOR", "FRAME").empty()) nFrameCol = shellColor("COLOR", "FRAME");
  oStatic = new QLabel(parent);
  ui::place(oStatic, pos, size);
  if (!lFrame) {
    setBackground(oStatic, clr::Background);
  } else if (nFrameCol) {
    setBackground(oStatic, *nFrameCol);
  } else {
    oStatic->setFrameShape(QFrame::Box);
    oStatic->setFrameShadow(QFrame::Plain);
  }
  oStatic2 = new QLabel(oStatic);
  ui::place(oStatic2, {1, 1}, {size.w - 2, size.h - 2});
  setParent(oStatic2);
  // For 100 x 80 the panel is 98 x 78 and the list 104 x 84, so the list sticks out on every side
  // and its border is cut off.
  ui::place(this, {-2, -2}, {size.w + 4, size.h + 4});
  // The rim's colour must not reach the panel and the list through the palette.
  setBackground(oStatic2, clr::Background);
  setBackground(this, clr::Background);
  nColBG = shellColor("COLOR", "BACKGROUND");
  oStatic->setVisible(visible);
}

// Uses the constructor's margins; the three sizes must change together.
XG_DesignListBox& XG_DesignListBox::setSize(ui::Size size) {
  ui::setSize(this, {size.w + 4, size.h + 4});
  ui::setSize(oStatic2, {size.w - 2, size.h - 2});
  ui::setSize(oStatic, size);
  return *this;
}

XG_DesignListBox& XG_DesignListBox::setPos(ui::Pos pos) {
  ui::setPos(oStatic, pos);
  return *this;
}

int XG_DesignListBox::addItem(const std::string& item) {
  QListWidget::addItem(toQString(item));
  // Read before the events run, as their handlers could change the count.
  const int position = count();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return position;
}

bool XG_DesignListBox::delItem(int position) {
  if (position < 1 || position > count()) return false;
  // takeItem hands the item over to the caller, so it must be deleted here.
  delete takeItem(position - 1);
  return true;
}

std::vector<int> XG_DesignListBox::getData() const {
  std::vector<int> marked;
  for (int i = 0; i < count(); ++i)
    if (item(i)->isSelected()) marked.push_back(i + 1);
  return marked;
}

XG_DesignListBox& XG_DesignListBox::setData(const std::vector<int>& positions) {
  clearSelection();
  // Positions outside the list are skipped.
  for (int p : positions)
    if (p >= 1 && p <= count()) item(p - 1)->setSelected(true);
  return *this;
}

// Any value other than 2 or 3 means single selection.
XG_DesignListBox& XG_DesignListBox::markMode(int mode) {
  setSelectionMode(mode == 3   ? QAbstractItemView::ExtendedSelection
                   : mode == 2 ? QAbstractItemView::MultiSelection
                               : QAbstractItemView::SingleSelection);
  return *this;
}

XG_DesignListBox& XG_DesignListBox::enable() {
  setEnabled(true);
  return *this;
}

XG_DesignListBox& XG_DesignListBox::disable() {
  setEnabled(false);
  return *this;
}

XG_DesignListBox& XG_DesignListBox::hide() {
  QListWidget::hide();
  oStatic->hide();
  return *this;
}

// After hide() both are explicitly hidden; showing the rim alone would leave the list invisible.
XG_DesignListBox& XG_DesignListBox::show() {
  QListWidget::show();
  oStatic->show();
  return *this;
}

void XG_DesignListBox::interndestroy() {
  // The rim owns the panel, which owns the list: one deletion removes all three.
  oStatic->deleteLater();
  // The deletion waits for the event loop, so a running handler of the list can finish; detaching
  // takes the control out of the window at once.
  oStatic->setParent(nullptr);
}

}  // namespace orv::ui
