#pragma once
// A labelled option: the text is the control, and an orange 14 x 14 box
// stands 20 pixels to its left on the same parent. Alone in its parent it
// toggles like a check box (lSingle); with other options of this class in
// the same parent it is one of a group of which exactly one is marked. A
// click on text or box posts the help request to the option.
#include <QFont>
#include <QLabel>
#include <optional>

#include "ui/Geometry.h"

namespace orv::ui {

class XG_DesignRadioBox : public QLabel {
  Q_OBJECT
 public:
  XG_DesignRadioBox(QWidget* parent, ui::Pos pos, ui::Size size, bool visible = true);

  bool getData() const { return lCheck; }
  // A single option takes the value (toggles without one); a group member
  // is marked whatever the value, and a click on the marked one does nothing.
  XG_DesignRadioBox& setData(std::optional<bool> value = std::nullopt, bool click = false);
  XG_DesignRadioBox& setPos(ui::Pos pos);
  XG_DesignRadioBox& setSize(ui::Size size);
  XG_DesignRadioBox& disable();
  XG_DesignRadioBox& enable();
  bool isenabled() const { return lEnable; }
  bool hide();
  bool show();
  int shownBitmap() const { return shown_; }
  // Another picture in the box (113: a sub-group of this group is chosen)
  // until the state is set again.
  XG_DesignRadioBox& showPicture(int bitmapNumber) {
    showBox(bitmapNumber);
    return *this;
  }

  bool lCheck = false;
  bool lEnable = true;
  QLabel* oStat = nullptr;
  QFont oFont;
  int nCheckT = 111;
  int nCheckF = 112;
  bool lSingle = true;
  long nTextCol = 1;

 private:
  void showBox(int bitmapNumber);
  void clickAction();
  int shown_ = 0;
};

}  // namespace orv::ui
