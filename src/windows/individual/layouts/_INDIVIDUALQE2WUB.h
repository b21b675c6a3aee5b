/*
 * Turns one list of types and names into the page's control members and lets the constructor
 * expand the same list a second time to bind them. Control runs from the static table through the
 * IndividualPage constructor to that binding, after which the members can be used. List and table
 * keep the same order and the same names, so a control is added, renamed or removed in both at
 * once. The check boxes for the classes and the fields for measured values are independent
 * members; no code in this class keeps one in step with the other.
 */
#pragma once
// Layout of the entry page of the individual types QE2 to QE4 in the other
// editions: its 72 controls, made from the table in _INDIVIDUALQE2WUB.cpp
// and bound to the members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/layouts/IndividualPage.h"

// The members in creation order: type and name.
#define ORV_INDIVIDUALQE2WUB_CONTROLS(X) \
  X(QLabel, CPD)                         \
  X(QLabel, CFASSUNGSVORNEIGUNG)         \
  X(QLabel, CHOEHE)                      \
  X(QLabel, CRECHTS)                     \
  X(QLabel, CLINKS)                      \
  X(QLabel, CFASSUNGSCH)                 \
  X(ui::XG_DesignSLE, PDR)               \
  X(ui::XG_DesignSLE, HEIGHTR)           \
  X(ui::XG_DesignSLE, HSAK)              \
  X(ui::XG_DesignSLE, FACEFORM)          \
  X(ui::XG_DesignSLE, PDL)               \
  X(QLabel, CLESEDISTANZ)                \
  X(ui::XG_DesignSLE, OBJECTDIST)        \
  X(ui::XG_DesignSLE, HEIGHTL)           \
  X(QLabel, CHSA)                        \
  X(ui::XG_DesignSLE, PANTO)             \
  X(QLabel, CINSET)                      \
  X(ui::XG_DesignSLE, INSETR)            \
  X(ui::XG_DesignSLE, INSETL)            \
  X(ui::XG_DesignCheckBox, CHBHSASHORT)  \
  X(ui::XG_DesignCheckBox, CHBHSANORMAL) \
  X(ui::XG_DesignCheckBox, CHBHSALONG)   \
  X(QLabel, CKURZ)                       \
  X(QLabel, CNORMAL1)                    \
  X(QLabel, CLANG)                       \
  X(ui::XG_DesignCheckBox, CHBPTNORMAL)  \
  X(ui::XG_DesignCheckBox, CHBPTSTRONG)  \
  X(QLabel, CNORMAL2)                    \
  X(QLabel, CSTARK1)                     \
  X(ui::XG_DesignCheckBox, CHBFFNORMAL)  \
  X(ui::XG_DesignCheckBox, CHBFFSTRONG)  \
  X(QLabel, CNORMAL3)                    \
  X(QLabel, CSTARK2)                     \
  X(ui::XG_DesignCheckBox, CHBH160)      \
  X(ui::XG_DesignCheckBox, CHBH160180)   \
  X(ui::XG_DesignCheckBox, CHBH180)      \
  X(QLabel, H160)                        \
  X(QLabel, H160180)                     \
  X(QLabel, H180)                        \
  X(QLabel, CODER1)                      \
  X(QLabel, CGROESSE)                    \
  X(QLabel, CODER2)                      \
  X(QLabel, CRECHTS1)                    \
  X(QLabel, CLINKS1)                     \
  X(QLabel, CKURZMM)                     \
  X(QLabel, CNORMALMM)                   \
  X(QLabel, CLUNGAMM)                    \
  X(QLabel, CKURZMM1)                    \
  X(QLabel, CKURZMM2)                    \
  X(QLabel, CKURZMM3)                    \
  X(QLabel, CKURZMM4)                    \
  X(QLabel, CODER3)                      \
  X(QLabel, CINDIVIDUAL)                 \
  X(QLabel, CMM3)                        \
  X(QLabel, CGRAD1)                      \
  X(QLabel, CGRAD2)                      \
  X(QLabel, CWERT)                       \
  X(QLabel, CCM1)                        \
  X(QLabel, CMM5)                        \
  X(QLabel, CMM1)                        \
  X(QLabel, CMM2)                        \
  X(QLabel, CODER11)                     \
  X(QLabel, CCONDIZIONE)                 \
  X(QLabel, CMORFOLOGIA)                 \
  X(QLabel, CCALZATA)                    \
  X(QLabel, CPOSIZION)                   \
  X(QLabel, CODER31)                     \
  X(QLabel, CHAENDIGKEIT)                \
  X(ui::XG_DesignCheckBox, CHBRIGHT)     \
  X(ui::XG_DesignCheckBox, CHBLEFT)      \
  X(QLabel, CRECHTS2)                    \
  X(QLabel, CLINKS2)

namespace orv::windows::individual {

// The type in the list has to suit the row builder used in the table: label goes with QLabel,
// entry with ui::XG_DesignSLE and check with ui::XG_DesignCheckBox. The row entry("PDR", ...) is
// thus paired with X(ui::XG_DesignSLE, PDR). The constructor is explicit because all its
// parameters have defaults; without that, a bare QWidget pointer could convert to a page.
class _INDIVIDUALQE2WUB : public IndividualPage {
 public:
  // Without a position {500, 142}, without a size 653 x 558; hidden.
  explicit _INDIVIDUALQE2WUB(QWidget* owner = nullptr, ui::Pos pos = {500, 142}, ui::Size size = {653, 558},
                             bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  // Expanding the list instead of writing the members out keeps declaration and binding in step,
  // since a new entry gets both. The names are declared here in the derived class, so code that
  // holds just an IndividualPage pointer has to get to the concrete class before it can use INSETR
  // or CHBRIGHT.
  ORV_INDIVIDUALQE2WUB_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::individual
