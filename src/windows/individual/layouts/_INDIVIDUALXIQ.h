#pragma once
// Layout of the entry page of the individual type XIQ: its 21 controls, made
// from the table in _INDIVIDUALXIQ.cpp and bound to the members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/layouts/IndividualPage.h"

// The members in creation order: type and name.
#define ORV_INDIVIDUALXIQ_CONTROLS(X)  \
  X(QLabel, CPD)                       \
  X(QLabel, CADDITIONMEAS)             \
  X(QLabel, CINSET)                    \
  X(QLabel, CRECHTS)                   \
  X(QLabel, CLINKS)                    \
  X(QLabel, CMM)                       \
  X(QLabel, CMM1)                      \
  X(ui::XG_DesignSLE, PDR)             \
  X(ui::XG_DesignSLE, INSETR)          \
  X(ui::XG_DesignSLE, PDL)             \
  X(QLabel, CINDIVIDUAL)               \
  X(ui::XG_DesignSLE, INSETL)          \
  X(QLabel, CKANALLAENGE)              \
  X(QLabel, CLESEDISTANZ)              \
  X(QLabel, CMM2)                      \
  X(QLabel, CMM3)                      \
  X(ui::XG_DesignComboBox, PROGLENGTH) \
  X(ui::XG_DesignComboBox, READDIST)   \
  X(ui::XG_DesignComboBox, ADDMEAS)    \
  X(ui::XG_DesignRadioButton, RBINSET) \
  X(ui::XG_DesignRadioButton, RBREADDIST)

namespace orv::windows::individual {

class _INDIVIDUALXIQ : public IndividualPage {
 public:
  // Without a position {487, 20}, without a size 404 x 639; hidden.
  explicit _INDIVIDUALXIQ(QWidget* owner = nullptr, ui::Pos pos = {487, 20}, ui::Size size = {404, 639},
                          bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INDIVIDUALXIQ_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::individual
