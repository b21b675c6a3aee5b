#pragma once
// The order list of the main window. For now it shows no orders: it is the
// window the main window holds and the place the start-up and the order
// windows talk to.
#include <QWidget>
#include <string>

#include "platform/Value.h"
#include "ui/Geometry.h"

namespace orv::windows::orderlist {

class List : public QWidget {
 public:
  List(QWidget* parent, QWidget* owner, ui::Pos pos, ui::Size size, bool visible = false);
  List& create();
  // The main window the list lives in.
  QWidget* oShell = nullptr;
  // The list's current order window; null when none is open.
  QWidget* oOrderDlg = nullptr;
  // The list's calculation window; null when none is open.
  QWidget* oCalcDlg = nullptr;
  // The information panel: the price column chosen there.
  struct Info {
    int nPrice = 1;
  };
  Info oInfo;
  // The area the list draws on.
  QWidget* drawingArea() { return this; }
  void setColorBG(long colorNumber);
  // Reloads the rows.
  void refreshBrowser();
  // Opens the order in the order window; mode "U" edits it.
  void loadOrder(const std::string& mode, const platform::Value& order);
  // True: the wait pointer while the list works; false: the normal pointer.
  void showWait(bool on);

 private:
  bool visible_;
};

}  // namespace orv::windows::orderlist
