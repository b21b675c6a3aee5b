#pragma once
// Layout of the entry page of the individual types KIW and KI2 to KI7: its 46
// controls, made from the table in _INDIVIDUALKIW.cpp and bound to the
// members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/layouts/IndividualPage.h"

// The members in creation order: type and name.
#define ORV_INDIVIDUALKIW_CONTROLS(X)  \
  X(QLabel, CINITIAL)                  \
  X(QLabel, CINDIVIDUAL)               \
  X(ui::XG_DesignSLE, COEFF)           \
  X(QLabel, CHEADEYE)                  \
  X(QLabel, CSTABILITAET)              \
  X(QLabel, CPROGRESS)                 \
  X(ui::XG_DesignSLE, HEADEYE)         \
  X(ui::XG_DesignComboBox, PROGLENGTH) \
  X(QLabel, CMM1)                      \
  X(ui::XG_DesignSLE, INITIAL)         \
  X(QLabel, CLESEDISTANZ)              \
  X(QLabel, CFASSUNGSSCHEIBENWINKEL)   \
  X(QLabel, CINKLINATION)              \
  X(QLabel, CCM)                       \
  X(QLabel, CGRAD1)                    \
  X(QLabel, CGRAD2)                    \
  X(ui::XG_DesignSLE, READDIST)        \
  X(QLabel, CHORNHAUTSCHEITELABSTAND)  \
  X(QLabel, CVARINSET)                 \
  X(QLabel, CPUPILLENDISTANZ)          \
  X(ui::XG_DesignSLE, PDR)             \
  X(ui::XG_DesignSLE, PDL)             \
  X(QLabel, CHOEHE)                    \
  X(ui::XG_DesignSLE, HEIGHTR)         \
  X(ui::XG_DesignSLE, HEIGHTL)         \
  X(QLabel, CMM3)                      \
  X(QLabel, CMM4)                      \
  X(QLabel, CMM5)                      \
  X(QLabel, CMM6)                      \
  X(QLabel, CRECHTS)                   \
  X(QLabel, CLINKS)                    \
  X(ui::XG_DesignSLE, CAP)             \
  X(QLabel, CKOPFDREHUNG)              \
  X(QLabel, CGRAD3)                    \
  X(QLabel, CAUGENDREHPUNKT)           \
  X(QLabel, CMM2)                      \
  X(ui::XG_DesignSLE, DERCL)           \
  X(ui::XG_DesignSLE, DERCR)           \
  X(ui::XG_DesignSLE, FACEFORM)        \
  X(ui::XG_DesignSLE, HSAR)            \
  X(ui::XG_DesignSLE, INSETR)          \
  X(ui::XG_DesignSLE, INSETL)          \
  X(ui::XG_DesignSLE, HSAL)            \
  X(ui::XG_DesignSLE, PANTO)           \
  X(QLabel, CFUEHRUNG)                 \
  X(ui::XG_DesignComboBox, DOMINATEEYE)

namespace orv::windows::individual {

class _INDIVIDUALKIW : public IndividualPage {
 public:
  // Without a position {697, 54}, without a size 522 x 605; hidden.
  explicit _INDIVIDUALKIW(QWidget* owner = nullptr, ui::Pos pos = {697, 54}, ui::Size size = {522, 605},
                          bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INDIVIDUALKIW_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::individual
