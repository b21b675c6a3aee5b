#pragma once
// Layout of the individual information page of the KIW group: its 45
// controls, made from the table in _INFOINDKIW.cpp and bound to the members
// below by name.
#include <QLabel>

#include "windows/information/layouts/InformationPage.h"

// The members in creation order: type and name.
#define ORV_INFOINDKIW_CONTROLS(X)    \
  X(QLabel, INITIAL)                  \
  X(QLabel, PROGLENGTH)               \
  X(QLabel, CINITIAL)                 \
  X(QLabel, HEADEYE)                  \
  X(QLabel, COEFF)                    \
  X(QLabel, CHEADEYE)                 \
  X(QLabel, CSTABILITAETS)            \
  X(QLabel, CPROGRESSION)             \
  X(QLabel, CMM)                      \
  X(QLabel, PANTO)                    \
  X(QLabel, READDIST)                 \
  X(QLabel, FACEFORM)                 \
  X(QLabel, CLESEDISTANZ)             \
  X(QLabel, CFASSUNGSSCHEIBENWINKEL)  \
  X(QLabel, CINKLINATION)             \
  X(QLabel, CGRAD)                    \
  X(QLabel, CCM)                      \
  X(QLabel, CGRAD1)                   \
  X(QLabel, HSAR)                     \
  X(QLabel, CHORNHAUTSCHEITELABSTAND) \
  X(QLabel, CMM2)                     \
  X(QLabel, HEIGHTR)                  \
  X(QLabel, INSETR)                   \
  X(QLabel, PDR)                      \
  X(QLabel, CVARIABLERINSET)          \
  X(QLabel, CPUPILLENDISTANZ)         \
  X(QLabel, CHOEHE)                   \
  X(QLabel, CMM4)                     \
  X(QLabel, CMM3)                     \
  X(QLabel, CMM31)                    \
  X(QLabel, CRECHTS)                  \
  X(QLabel, CLINKS)                   \
  X(QLabel, HSAL)                     \
  X(QLabel, HEIGHTL)                  \
  X(QLabel, INSETL)                   \
  X(QLabel, PDL)                      \
  X(QLabel, DERCR)                    \
  X(QLabel, CAUGENDREHPUNKTDISTANZ)   \
  X(QLabel, CMM5)                     \
  X(QLabel, DERCL)                    \
  X(QLabel, CAP)                      \
  X(QLabel, CKOPFDREHUNG)             \
  X(QLabel, CGRAD2)                   \
  X(QLabel, CFUEHRUNG)                \
  X(QLabel, DOMEYE)

namespace orv::windows::information {

class _INFOINDKIW : public InformationPage {
 public:
  // Without a position {508, 321}, without a size 653 x 239; hidden.
  explicit _INFOINDKIW(QWidget* parent = nullptr, ui::Pos pos = {508, 321}, ui::Size size = {653, 239},
                       bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INFOINDKIW_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::information
