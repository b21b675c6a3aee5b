#pragma once
// Layout of the archive page of the settings window: automatic archiving on
// or off, at start or at end, the age of the orders archived, the cycle and
// the automatic deletion. No behaviour: ConfigArchive loads and saves them.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/controls/XG_DesignSLE.h"

#define ORV_CONFIGARCHIVE_CONTROLS(X)   \
  X(QLabel, CAUFTRAGSARCHIVIERUNG)      \
  X(QLabel, CAUFTRAGSP)                 \
  X(QLabel, CARCHIVIERUNG)              \
  X(QLabel, CAUFTRAGARCH)               \
  X(ui::XG_DesignCheckBox, CHBARCHIVE)  \
  X(QLabel, CLOESCHEN)                  \
  X(QLabel, CAUTOMATISCHE)              \
  X(ui::XG_DesignCheckBox, CHBDELETE)   \
  X(QLabel, STATIC1)                    \
  X(QLabel, CAELTER1)                   \
  X(QLabel, CNACH3)                     \
  X(ui::XG_DesignRadioButton, RB1MONTH) \
  X(ui::XG_DesignRadioButton, RB3MONTH) \
  X(QLabel, CNACH)                      \
  X(ui::XG_DesignRadioButton, RBXMONTH) \
  X(QLabel, CMONATEN)                   \
  X(ui::XG_DesignSLE, MONTH)            \
  X(QLabel, STATIC2)                    \
  X(QLabel, CPROGRAMMSTART)             \
  X(QLabel, CPROGRAMMENDE)              \
  X(ui::XG_DesignRadioButton, RBSTART)  \
  X(ui::XG_DesignRadioButton, RBEND)    \
  X(QLabel, CZYKLUS)                    \
  X(QLabel, STATIC3)                    \
  X(QLabel, CWOCHE)                     \
  X(QLabel, CMONAT)                     \
  X(ui::XG_DesignRadioButton, RBWEEK)   \
  X(ui::XG_DesignRadioButton, RBMONTH)  \
  X(QLabel, CALLE)                      \
  X(ui::XG_DesignRadioButton, RBXDAY)   \
  X(QLabel, CTAGE)                      \
  X(ui::XG_DesignSLE, DAY)

namespace orv::windows::settings {

class _CONFIGARCHIVE : public QWidget {
 public:
  // A hidden plain panel in parent (the settings window's drawing area).
  _CONFIGARCHIVE(QWidget* parent, ui::Pos pos = {180, 196}, ui::Size size = {417, 454});
  _CONFIGARCHIVE& create();

  static ui::LayoutTable controlTable();

  ORV_CONFIGARCHIVE_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::settings
