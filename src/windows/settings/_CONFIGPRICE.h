#pragma once
// Layout of the price page of the settings window: up to four price levels
// and the price switch. No behaviour: ConfigPrice sets the edition's levels,
// loads and saves them.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignRadioButton.h"

#define ORV_CONFIGPRICE_CONTROLS(X)        \
  X(QLabel, CPRICE)                        \
  X(ui::XG_DesignCheckBox, CHBPRICESWITCH) \
  X(QLabel, CPRICE1)                       \
  X(QLabel, CPREISUMSCHALTUNG)             \
  X(ui::XG_DesignRadioButton, RBPRICE1)    \
  X(ui::XG_DesignRadioButton, RBPRICE2)    \
  X(ui::XG_DesignRadioButton, RBPRICE3)    \
  X(ui::XG_DesignRadioButton, RBPRICE4)    \
  X(QLabel, CPRICE2)                       \
  X(QLabel, CPRICE3)                       \
  X(QLabel, CPRICE4)

namespace orv::windows::settings {

class _CONFIGPRICE : public QWidget {
 public:
  // A hidden plain panel in parent (the settings window's drawing area).
  _CONFIGPRICE(QWidget* parent, ui::Pos pos = {405, 166}, ui::Size size = {417, 454});
  _CONFIGPRICE& create();

  static ui::LayoutTable controlTable();

  ORV_CONFIGPRICE_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::settings
