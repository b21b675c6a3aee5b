#pragma once
// The designed radio button: 18 x 18, drawn from four bitmaps (selected or
// empty, enabled or disabled). The radio buttons of this class with the same
// parent form one group: selecting one clears the others. A click posts the
// help request to the button, so the window's reaction runs afterwards and
// sees the new selection.
#include <QLabel>

#include "ui/Geometry.h"

namespace orv::ui {

class XG_DesignRadioButton : public QLabel {
  Q_OBJECT
 public:
  // The button is centred vertically in the area asked for; pos is changed
  // to where it stands.
  XG_DesignRadioButton(QWidget* parent, ui::Pos& pos, ui::Size size, bool visible = true);

  bool getData() const { return lCheck; }
  // Selects this button whatever the value; a click on the selected one
  // changes nothing.
  XG_DesignRadioButton& setData(bool value = true, bool click = false);
  XG_DesignRadioButton& disable();
  XG_DesignRadioButton& enable();
  XG_DesignRadioButton& setSize(ui::Size size);
  XG_DesignRadioButton& tabstop(bool on = true);
  int shownBitmap() const { return shown_; }

  bool lCheck = false;
  bool lEnable = true;
  QLabel* oStat = nullptr;
  int nRadioTEn = 107;
  int nRadioTDis = 108;
  int nRadioFEn = 109;
  int nRadioFDis = 110;

 private:
  void show(int bitmapNumber);
  void clickAction();
  int shown_ = 0;
};

}  // namespace orv::ui
