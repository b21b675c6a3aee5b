#pragma once
// Layout of the order page of the settings window: the status of new orders
// and the confirmation of a delete. No behaviour: ConfigOrder loads and
// saves them.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignRadioButton.h"

#define ORV_CONFIGORDER_CONTROLS(X)      \
  X(QLabel, cAuftragsverarbeitung)       \
  X(QLabel, CVORBEREITET)                \
  X(QLabel, CENTWURF)                    \
  X(QLabel, cZentrale2)                  \
  X(QLabel, CAUFTRAGSP)                  \
  X(QLabel, CSICHERHEIT)                 \
  X(QLabel, CAUFTRAGSP1)                 \
  X(ui::XG_DesignRadioButton, RBPrep)    \
  X(ui::XG_DesignRadioButton, RBRequ)    \
  X(ui::XG_DesignRadioButton, RBConfirm) \
  X(ui::XG_DesignRadioButton, RBOwn)     \
  X(QLabel, COwn)                        \
  X(ui::XG_DesignCheckBox, CHBConfirmDel)

namespace orv::windows::settings {

class _ConfigOrder : public QWidget {
 public:
  // A hidden plain panel in parent (the settings window's drawing area).
  _ConfigOrder(QWidget* parent, ui::Pos pos = {405, 166}, ui::Size size = {417, 454});
  _ConfigOrder& create();

  static ui::LayoutTable controlTable();

  ORV_CONFIGORDER_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::settings
