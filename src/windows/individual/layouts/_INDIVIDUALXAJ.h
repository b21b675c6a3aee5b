#pragma once
// Layout of the entry page of the individual type XAJ: its 15 controls, made
// from the table in _INDIVIDUALXAJ.cpp and bound to the members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/layouts/IndividualPage.h"

// The members in creation order: type and name.
#define ORV_INDIVIDUALXAJ_CONTROLS(X)  \
  X(QLabel, CPD)                       \
  X(QLabel, CBASISKURVEN)              \
  X(QLabel, CRECHTS)                   \
  X(QLabel, CLINKS)                    \
  X(QLabel, CMM)                       \
  X(ui::XG_DesignSLE, PDR)             \
  X(ui::XG_DesignSLE, PDL)             \
  X(QLabel, CINDIVIDUAL)               \
  X(QLabel, CKANALLAENGE)              \
  X(QLabel, CLESEDISTANZ)              \
  X(QLabel, CMM2)                      \
  X(QLabel, CMM3)                      \
  X(ui::XG_DesignComboBox, PROGLENGTH) \
  X(ui::XG_DesignComboBox, READDIST)   \
  X(ui::XG_DesignComboBox, BASECURVE)

namespace orv::windows::individual {

class _INDIVIDUALXAJ : public IndividualPage {
 public:
  // Without a position {749, 71}, without a size 404 x 639; hidden.
  explicit _INDIVIDUALXAJ(QWidget* owner = nullptr, ui::Pos pos = {749, 71}, ui::Size size = {404, 639},
                          bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INDIVIDUALXAJ_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::individual
