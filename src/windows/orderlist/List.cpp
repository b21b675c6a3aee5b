#include "windows/orderlist/List.h"

#include <QApplication>

#include "platform/RuntimeLog.h"
#include "ui/Colors.h"

namespace orv::windows::orderlist {

List::List(QWidget* parent, QWidget*, ui::Pos pos, ui::Size size, bool visible)
    : QWidget(parent), visible_(visible) {
  setObjectName("oList");
  ui::place(this, pos, size);
  setVisible(false);
}

List& List::create() {
  setVisible(visible_);
  return *this;
}

void List::setColorBG(long colorNumber) { ui::setBackground(this, colorNumber); }

void List::refreshBrowser() {}

void List::loadOrder(const std::string& mode, const platform::Value&) {
  platform::runtimeLog("Order list: orders cannot be opened yet (mode " + mode + ")");
}

void List::showWait(bool on) {
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace orv::windows::orderlist
