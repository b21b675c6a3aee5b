#pragma once
// Layout of the sales printer page of the settings window: printer, top and
// left margin of the envelope, delivery note, label and invoice (or card).
// No behaviour: ConfigPrinter fills, loads and saves them.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"

#define ORV_CONFIGPRINTER_CONTROLS(X)      \
  X(QLabel, CPRINTER)                      \
  X(QLabel, CPRINTERENVL)                  \
  X(QLabel, CRANDOBEN1)                    \
  X(ui::XG_DesignSLE, ENVLBORDERTOP)       \
  X(ui::XG_DesignComboBox, CBPRINTERENVL)  \
  X(ui::XG_DesignSLE, ENVLBORDERLEFT)      \
  X(QLabel, STATIC1)                       \
  X(QLabel, CLINKS1)                       \
  X(QLabel, CPRINTERDELV)                  \
  X(QLabel, CRANDOBEN2)                    \
  X(ui::XG_DesignSLE, DELVBORDERTOP)       \
  X(ui::XG_DesignComboBox, CBPRINTERDELV)  \
  X(ui::XG_DesignSLE, DELVBORDERLEFT)      \
  X(QLabel, STATIC2)                       \
  X(QLabel, CLINKS2)                       \
  X(QLabel, CPRINTERLABEL)                 \
  X(QLabel, CRANDOBEN4)                    \
  X(ui::XG_DesignSLE, LABELBORDERTOP)      \
  X(ui::XG_DesignComboBox, CBPRINTERLABEL) \
  X(ui::XG_DesignSLE, LABELBORDERLEFT)     \
  X(QLabel, STATIC3)                       \
  X(QLabel, CLINKS3)                       \
  X(QLabel, CPRINTERINV)                   \
  X(QLabel, CRANDOBEN3)                    \
  X(ui::XG_DesignSLE, INVBORDERTOP)        \
  X(ui::XG_DesignComboBox, CBPRINTERINV)   \
  X(ui::XG_DesignSLE, INVBORDERLEFT)       \
  X(QLabel, STATIC4)                       \
  X(QLabel, CLINKS4)

namespace orv::windows::settings {

class _ConfigPrinter : public QWidget {
 public:
  // A hidden plain panel in parent (the settings window's drawing area).
  _ConfigPrinter(QWidget* parent, ui::Pos pos = {421, 228}, ui::Size size = {417, 454});
  _ConfigPrinter& create();

  static ui::LayoutTable controlTable();

  ORV_CONFIGPRINTER_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::settings
