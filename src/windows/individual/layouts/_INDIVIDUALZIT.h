#pragma once
// Layout of the entry page of the individual type ZIT: its 32 controls, made
// from the table in _INDIVIDUALZIT.cpp and bound to the members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/layouts/IndividualPage.h"

// The members in creation order: type and name.
#define ORV_INDIVIDUALZIT_CONTROLS(X)  \
  X(QLabel, CPD)                       \
  X(QLabel, CFASSUNGSVORNEIGUNG)       \
  X(QLabel, CHOEHE)                    \
  X(QLabel, CRECHTS)                   \
  X(QLabel, CLINKS)                    \
  X(QLabel, CMM1)                      \
  X(QLabel, CMM3)                      \
  X(QLabel, CGRAD1)                    \
  X(QLabel, CFASSUNGSCH)               \
  X(QLabel, CGRAD2)                    \
  X(ui::XG_DesignSLE, PDR)             \
  X(ui::XG_DesignSLE, HEIGHTR)         \
  X(ui::XG_DesignSLE, PANTO)           \
  X(ui::XG_DesignSLE, OBJECTDIST)      \
  X(ui::XG_DesignSLE, PDL)             \
  X(QLabel, CLESEABSTAND)              \
  X(QLabel, CMM2)                      \
  X(ui::XG_DesignSLE, FACEFORM)        \
  X(ui::XG_DesignSLE, HEIGHTL)         \
  X(QLabel, CHSA)                      \
  X(QLabel, CMM21)                     \
  X(ui::XG_DesignSLE, HSAKR)           \
  X(ui::XG_DesignSLE, HSAKL)           \
  X(QLabel, CLIFESTYLE)                \
  X(ui::XG_DesignCheckBox, CHBSPONTAN) \
  X(ui::XG_DesignCheckBox, CHBDRIVE)   \
  X(QLabel, CSPONTAN)                  \
  X(QLabel, CDRIVE)                    \
  X(QLabel, CSTANDARD7)                \
  X(QLabel, CSTANDARD4)                \
  X(QLabel, CSTANDARD40)               \
  X(QLabel, CINDIVIDUAL)

namespace orv::windows::individual {

class _INDIVIDUALZIT : public IndividualPage {
 public:
  // Without a position {375, 196}, without a size 531 x 403; hidden.
  explicit _INDIVIDUALZIT(QWidget* owner = nullptr, ui::Pos pos = {375, 196}, ui::Size size = {531, 403},
                          bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INDIVIDUALZIT_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::individual
