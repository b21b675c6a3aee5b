#pragma once
// Layout of the entry page of the individual type KY2: its 21 controls, made
// from the table in _INDIVIDUALKY2.cpp and bound to the members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/layouts/IndividualPage.h"

// The members in creation order: type and name.
#define ORV_INDIVIDUALKY2_CONTROLS(X) \
  X(QLabel, CPD)                      \
  X(QLabel, CHSA)                     \
  X(QLabel, CHOEHENULL)               \
  X(QLabel, CRECHTS)                  \
  X(QLabel, CLINKS)                   \
  X(QLabel, STATIC3)                  \
  X(QLabel, STATIC4)                  \
  X(QLabel, STATIC5)                  \
  X(QLabel, CPRAEFERENZ)              \
  X(QLabel, CNAH)                     \
  X(ui::XG_DesignSLE, PDR)            \
  X(ui::XG_DesignSLE, HSAK)           \
  X(ui::XG_DesignSLE, HEIGHTNULLR)    \
  X(ui::XG_DesignSLE, PDL)            \
  X(QLabel, CINDIVIDUAL)              \
  X(QLabel, CKEIN)                    \
  X(QLabel, CFERN)                    \
  X(ui::XG_DesignCheckBox, CHBNEAR)   \
  X(ui::XG_DesignCheckBox, CHBNO)     \
  X(ui::XG_DesignCheckBox, CHBFAR)    \
  X(ui::XG_DesignSLE, HEIGHTNULLL)

namespace orv::windows::individual {

class _INDIVIDUALKY2 : public IndividualPage {
 public:
  // Without a position {749, 71}, without a size 404 x 639; hidden.
  explicit _INDIVIDUALKY2(QWidget* owner = nullptr, ui::Pos pos = {749, 71}, ui::Size size = {404, 639},
                          bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INDIVIDUALKY2_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::individual
