#pragma once
// Layout of the order defaults page of the settings window: the order type,
// the import default, the pin bevel, the product group and the stock mark.
// No behaviour: ConfigDefault fits, loads and saves them.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioButton.h"

#define ORV_CONFIGDEFAULT_CONTROLS(X)  \
  X(QLabel, CDEFAULTWERTE)             \
  X(QLabel, ORDERTYPE)                 \
  X(QLabel, CAUFTRAGSTYP)              \
  X(QLabel, CSTANDARD)                 \
  X(QLabel, CFORMRANDEN)               \
  X(QLabel, CGLAZ)                     \
  X(QLabel, CIMPORTDEFAULT)            \
  X(ui::XG_DesignRadioButton, RBSTD)   \
  X(ui::XG_DesignRadioButton, RBREMED) \
  X(ui::XG_DesignRadioButton, RBGLAZ)  \
  X(ui::XG_DesignCheckBox, CHBIMPORT)  \
  X(ui::XG_DesignRadioButton, RBSPEC)  \
  X(QLabel, CSPEC)                     \
  X(QLabel, PINBEVEL)                  \
  X(QLabel, CKANTENBRUCH)              \
  X(QLabel, CNEIN)                     \
  X(QLabel, CJA)                       \
  X(ui::XG_DesignRadioButton, RBNO)    \
  X(ui::XG_DesignRadioButton, RBYES)   \
  X(QLabel, PRODUCTGROUP)              \
  X(QLabel, CPRODUCTGROUP)             \
  X(QLabel, CSV)                       \
  X(QLabel, CPR)                       \
  X(ui::XG_DesignRadioButton, LSV)     \
  X(ui::XG_DesignRadioButton, LPR)     \
  X(ui::XG_DesignCheckBox, CHBSTOCK)   \
  X(QLabel, CSTOCK)                    \
  X(ui::XG_DesignComboBox, CBPRODGROUP)

namespace orv::windows::settings {

class _CONFIGDEFAULT : public QWidget {
 public:
  // A hidden plain panel in parent (the settings window's drawing area).
  _CONFIGDEFAULT(QWidget* parent, ui::Pos pos = {1013, 318}, ui::Size size = {417, 454});
  _CONFIGDEFAULT& create();

  static ui::LayoutTable controlTable();

  ORV_CONFIGDEFAULT_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::settings
