#pragma once
// Layout of the general page of the settings window: the printer with its
// print scale, the screen measurement, the dial-up entry and the proxy. No
// behaviour: ConfigGeneral fills, loads and saves them.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"

#define ORV_CONFIGGENERAL_CONTROLS(X)   \
  X(QLabel, CPRINTER)                   \
  X(QLabel, CPRINTERDEV)                \
  X(QLabel, CSCALEFORM)                 \
  X(QLabel, CINTERNET)                  \
  X(QLabel, CPROVIDER)                  \
  X(QLabel, CUSERNAME)                  \
  X(QLabel, CPASSWORD)                  \
  X(ui::XG_DesignComboBox, OPRINTERDEV) \
  X(ui::XG_DesignSLE, OSCALEFORM)       \
  X(ui::XG_DesignComboBox, OPROVIDER)   \
  X(ui::XG_DesignSLE, OUSERNAME)        \
  X(ui::XG_DesignSLE, OPASSWORD)        \
  X(QLabel, CPROXY)                     \
  X(QLabel, CPROXYSERVER)               \
  X(QLabel, CPROXYUSER)                 \
  X(QLabel, CPROXYPASSWORD)             \
  X(ui::XG_DesignSLE, OPROXYPASSWORD)   \
  X(ui::XG_DesignSLE, OPROXYUSER)       \
  X(ui::XG_DesignSLE, OPROXYSERVER)     \
  X(QLabel, CPROXYPORT)                 \
  X(ui::XG_DesignSLE, OPROXYPORT)       \
  X(QLabel, CMESSUNG)                   \
  X(QLabel, SCALEBOX)                   \
  X(QLabel, CMM)                        \
  X(ui::XG_DesignSLE, MEASUREMENT)      \
  X(QLabel, MEASURETEXT)

namespace orv::windows::settings {

class _CONFIGGENERAL : public QWidget {
 public:
  // A hidden plain panel in parent (the settings window's drawing area).
  _CONFIGGENERAL(QWidget* parent, ui::Pos pos = {265, 76}, ui::Size size = {444, 454});
  _CONFIGGENERAL& create();

  static ui::LayoutTable controlTable();

  ORV_CONFIGGENERAL_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::settings
