#pragma once
// The designed check box: a 14 x 14 box drawn from four bitmaps (ticked or
// empty, enabled or disabled) at the left of an area of the window's size.
// Only a click on the box toggles it; keys do nothing. After a click it
// posts the help request to itself, so the window's reaction (its
// help-request handler) runs after the click and sees the new state.
#include <QLabel>
#include <memory>
#include <vector>

#include "ui/Geometry.h"

namespace orv::ui {

class XG_DesignCheckBox : public QLabel {
  Q_OBJECT
 public:
  XG_DesignCheckBox(QWidget* parent, ui::Pos pos, ui::Size size, bool visible = true);

  bool getData() const { return lCheck; }
  XG_DesignCheckBox& setData(bool value);
  XG_DesignCheckBox& disable();
  XG_DesignCheckBox& enable();
  bool isenabled() const { return lEnable; }
  XG_DesignCheckBox& tabstop(bool on = true);
  // The bitmap the box shows now.
  int shownBitmap() const { return shown_; }

  bool lCheck = false;
  bool lEnable = true;
  QLabel* oStat = nullptr;
  int nCheckTEn = 101;
  int nCheckTDis = 102;
  int nCheckFEn = 103;
  int nCheckFDis = 104;

 private:
  void show(int bitmapNumber);
  void clickAction();
  int shown_ = 0;
};

}  // namespace orv::ui
