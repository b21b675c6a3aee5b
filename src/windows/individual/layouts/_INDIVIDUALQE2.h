/*
 * Declares a page whose members come from one X-macro list, so the same types and names can be
 * expanded once into member declarations and again into the code that binds them. Because binding
 * goes by name, a control needs an entry in the list and a row of the identical name in the
 * control table; changing one alone breaks the pair. The class itself adds just a constructor and
 * the static table to what IndividualPage gives it. The list macro stays defined after the class
 * so that it is there for the second expansion.
 */
#pragma once
// Layout of the entry page of the individual types QE2 to QE4 under edition
// KWE: its 58 controls, made from the table in _INDIVIDUALQE2.cpp and bound
// to the members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/layouts/IndividualPage.h"

// The members in creation order: type and name.
#define ORV_INDIVIDUALQE2_CONTROLS(X)    \
  X(QLabel, CPD)                         \
  X(QLabel, CINKLINATION)                \
  X(QLabel, CHOEHE)                      \
  X(QLabel, CRECHTS)                     \
  X(QLabel, CLINKS)                      \
  X(QLabel, CFASSUNGSCH)                 \
  X(ui::XG_DesignSLE, PDR)               \
  X(ui::XG_DesignSLE, HEIGHTR)           \
  X(ui::XG_DesignSLE, PANTO)             \
  X(ui::XG_DesignSLE, FACEFORM)          \
  X(ui::XG_DesignSLE, PDL)               \
  X(QLabel, CLESEDISTANZ)                \
  X(ui::XG_DesignSLE, OBJECTDIST)        \
  X(ui::XG_DesignSLE, HEIGHTL)           \
  X(QLabel, CHSA)                        \
  X(ui::XG_DesignSLE, HSAK)              \
  X(QLabel, CINSET)                      \
  X(ui::XG_DesignSLE, INSETR)            \
  X(ui::XG_DesignSLE, INSETL)            \
  X(QLabel, CGEMESSEN)                   \
  X(QLabel, CANGENAEHERTE)               \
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
  X(QLabel, INFO1)                       \
  X(QLabel, INFO2)                       \
  X(QLabel, INFO3)                       \
  X(QLabel, INFO4)                       \
  X(QLabel, INFO5)                       \
  X(QLabel, INFO6)                       \
  X(QLabel, CR)                          \
  X(QLabel, CL)                          \
  X(QLabel, CINDIVIDUAL)                 \
  X(QLabel, CHAENDIGKEIT)                \
  X(ui::XG_DesignCheckBox, CHBRIGHT)     \
  X(ui::XG_DesignCheckBox, CHBLEFT)      \
  X(QLabel, CRECHTS2)                    \
  X(QLabel, CLINKS2)

namespace orv::windows::individual {

// Names such as PDR, HSAK and CHBHSASHORT also occur in _INDIVIDUALQE2WUB, but each class declares
// its own members, so a pointer to one page cannot stand in for the other. The creation order
// differs too: here PANTO comes before FACEFORM and HSAK follows CHSA, while there the two have
// changed places.
class _INDIVIDUALQE2 : public IndividualPage {
 public:
  // Without a position {368, 164}, without a size 605 x 521; hidden.
  explicit _INDIVIDUALQE2(QWidget* owner = nullptr, ui::Pos pos = {368, 164}, ui::Size size = {605, 521},
                          bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  // Each entry X(type, name) becomes one public member. A new entry needs a backslash at the end
  // of the line before it, and a // comment inside the list would swallow the entries after it,
  // because continued lines are joined before comments are removed.
  ORV_INDIVIDUALQE2_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::individual
