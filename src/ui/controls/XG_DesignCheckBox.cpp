/*
 * Draws the tick state as one of four bitmaps and turns clicks into state changes. Each change
 * picks the bitmap from lCheck and lEnable together, and disable and enable also swap the click
 * action.
 */
#include "ui/controls/XG_DesignCheckBox.h"

#include "ui/Events.h"
#include "ui/Resources.h"

namespace orv::ui {

XG_DesignCheckBox::XG_DesignCheckBox(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : QLabel(parent) {
  ui::place(this, pos, size);
  oStat = new QLabel(this);
  ui::place(oStat, {0, 5}, {14, 14});
  oStat->setScaledContents(true);
  show(nCheckFEn);
  clickAction();
  setVisible(visible);
}

void XG_DesignCheckBox::show(int bitmapNumber) {
  shown_ = bitmapNumber;
  oStat->setPixmap(ui::bitmap(bitmapNumber));
}

// Only this path posts the help request; a setData call from the program changes the box without
// it.
void XG_DesignCheckBox::clickAction() {
  ui::onClick(oStat, [this] {
    setData(!lCheck);
    ui::post(this, ev::HelpRequest);
  });
}

// Works while disabled too: true with lEnable false shows nCheckTDis, 102 by default.
XG_DesignCheckBox& XG_DesignCheckBox::setData(bool value) {
  lCheck = value;
  show(lCheck ? (lEnable ? nCheckTEn : nCheckTDis) : (lEnable ? nCheckFEn : nCheckFDis));
  return *this;
}

XG_DesignCheckBox& XG_DesignCheckBox::disable() {
  lEnable = false;
  show(lCheck ? nCheckTDis : nCheckFDis);
  ui::onClick(oStat, [] {});  // a click does nothing while disabled
  return *this;
}

XG_DesignCheckBox& XG_DesignCheckBox::enable() {
  lEnable = true;
  show(lCheck ? nCheckTEn : nCheckFEn);
  // Puts the toggle back in place of disable's empty action.
  clickAction();
  return *this;
}

XG_DesignCheckBox& XG_DesignCheckBox::tabstop(bool on) {
  // The box takes the focus in the tab order but has no keys of its own.
  setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
  return *this;
}

}  // namespace orv::ui
