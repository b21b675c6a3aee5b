#pragma once
// Layout of the multi-user page of the settings window: the user name, the
// multi-user and local boxes, the server folder and the manual button. No
// behaviour: ConfigMultiUser loads, checks and saves them.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignTextButton.h"

#define ORV_CONFIGMULTIUSER_CONTROLS(X)  \
  X(QLabel, MULTISTATION)                \
  X(QLabel, CMEHRPLATZ)                  \
  X(QLabel, CMEHRPLATZ1)                 \
  X(QLabel, CBENUTZER)                   \
  X(QLabel, CMEHRPLATZLOKAL)             \
  X(QLabel, CPFAD)                       \
  X(ui::XG_DesignTextButton, BTMANUAL)   \
  X(ui::XG_DesignCheckBox, CHBMULTIUSER) \
  X(ui::XG_DesignSLE, USER)              \
  X(ui::XG_DesignCheckBox, CHBMULTLOCAL) \
  X(ui::XG_DesignSLE, PATH)              \
  X(ui::XG_DesignTextButton, PBDIR)

namespace orv::windows::settings {

class _ConfigMultiUser : public QWidget {
 public:
  // A hidden plain panel in parent (the settings window's drawing area).
  _ConfigMultiUser(QWidget* parent, ui::Pos pos = {551, 166}, ui::Size size = {417, 454});
  _ConfigMultiUser& create();

  static ui::LayoutTable controlTable();

  ORV_CONFIGMULTIUSER_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::settings
