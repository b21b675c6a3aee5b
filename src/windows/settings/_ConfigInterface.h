#pragma once
// Layout of the interface page of the settings window: the import status,
// the ordering interface, the two consulting interfaces and the rows the
// first one needs (Aberlux serial number, Tessmira height, Ferolane
// account). No behaviour: ConfigInterface fills, loads and saves them.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/controls/XG_DesignSLE.h"

#define ORV_CONFIGINTERFACE_CONTROLS(X)    \
  X(QLabel, CSCHNITTSTELLEN)               \
  X(QLabel, CSTATUSIMPORT)                 \
  X(QLabel, CVORBEREITET)                  \
  X(QLabel, CIMPORT)                       \
  X(ui::XG_DesignRadioButton, RBPREP)      \
  X(ui::XG_DesignRadioButton, RBIMPT)      \
  X(QLabel, CENTWURF)                      \
  X(ui::XG_DesignRadioButton, RBREQU)      \
  X(ui::XG_DesignRadioButton, RBOWN)       \
  X(QLabel, COWN)                          \
  X(QLabel, CBESTELLSCHNITTSTELLE)         \
  X(ui::XG_DesignComboBox, CBORDERING)     \
  X(ui::XG_DesignComboBox, CBCONSULTING)   \
  X(QLabel, CBERATUNGSSCHNITTSTELLE)       \
  X(QLabel, CEXPORT)                       \
  X(ui::XG_DesignCheckBox, CHBEXPORT)      \
  X(QLabel, CSERIENNUMMER)                 \
  X(ui::XG_DesignSLE, SERIALNUMBER)        \
  X(QLabel, CBERATUNGSSCHNITTSTELLE2)      \
  X(ui::XG_DesignComboBox, CBCONSULTING2)  \
  X(QLabel, CHEIGHT1)                      \
  X(ui::XG_DesignCheckBox, LSTRAIGHTAHEAD) \
  X(QLabel, CHEIGHT2)                      \
  X(QLabel, ACCOUNTGRP)                    \
  X(QLabel, CUSER)                         \
  X(QLabel, CPASSWORD)                     \
  X(ui::XG_DesignSLE, OUSER)               \
  X(ui::XG_DesignSLE, OPASSWORD)

namespace orv::windows::settings {

class _ConfigInterface : public QWidget {
 public:
  // A hidden plain panel in parent (the settings window's drawing area).
  _ConfigInterface(QWidget* parent, ui::Pos pos = {230, 229}, ui::Size size = {417, 454});
  _ConfigInterface& create();

  static ui::LayoutTable controlTable();

  ORV_CONFIGINTERFACE_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::settings
