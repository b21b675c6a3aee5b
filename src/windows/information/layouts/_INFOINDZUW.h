#pragma once
// Layout of the individual information page of the ZUW types: its 64
// controls, made from the table in _INFOINDZUW.cpp and bound to the members
// below by name.
#include <QLabel>

#include "windows/information/layouts/InformationPage.h"

// The members in creation order: type and name.
#define ORV_INFOINDZUW_CONTROLS(X)    \
  X(QLabel, INITIAL)                  \
  X(QLabel, PROGLENGTH)               \
  X(QLabel, CINITIAL)                 \
  X(QLabel, CPROGRESSION)             \
  X(QLabel, CMM)                      \
  X(QLabel, PANTO)                    \
  X(QLabel, READDIST)                 \
  X(QLabel, FACEFORM)                 \
  X(QLabel, CNOD)                     \
  X(QLabel, CFASSUNGSSCHEIBENWINKEL)  \
  X(QLabel, CINKLINATION)             \
  X(QLabel, CGRAD)                    \
  X(QLabel, CMM6)                     \
  X(QLabel, CGRAD1)                   \
  X(QLabel, HSAR)                     \
  X(QLabel, CHORNHAUTSCHEITELABSTAND) \
  X(QLabel, CMM2)                     \
  X(QLabel, INSETR)                   \
  X(QLabel, CINSET)                   \
  X(QLabel, CMM3)                     \
  X(QLabel, CRECHTS)                  \
  X(QLabel, CLINKS)                   \
  X(QLabel, HSAL)                     \
  X(QLabel, INSETL)                   \
  X(QLabel, CDESIGNCODE)              \
  X(QLabel, DESIGNCODE)               \
  X(QLabel, CCORRCODE)                \
  X(QLabel, CORRIDORCODE)             \
  X(QLabel, CDERC)                    \
  X(QLabel, DERCR)                    \
  X(QLabel, DERCL)                    \
  X(QLabel, CMM4)                     \
  X(QLabel, CCAP)                     \
  X(QLabel, CAP)                      \
  X(QLabel, CGRAD2)                   \
  X(QLabel, CNVB)                     \
  X(QLabel, NVB)                      \
  X(QLabel, CDOMEYE)                  \
  X(QLabel, DOMEYE)                   \
  X(QLabel, CPHORIA)                  \
  X(QLabel, PHORIAR)                  \
  X(QLabel, PHORIAL)                  \
  X(QLabel, CDPT1)                    \
  X(QLabel, CDEGRESSION)              \
  X(QLabel, DEGRESSIONR)              \
  X(QLabel, DEGRESSIONL)              \
  X(QLabel, CDPT2)                    \
  X(QLabel, CVMAP)                    \
  X(QLabel, VMAP)                     \
  X(QLabel, CDESIGNTYPE)              \
  X(QLabel, DESIGNTYPE)               \
  X(QLabel, CNVS)                     \
  X(QLabel, NVS)                      \
  X(QLabel, CFVS)                     \
  X(QLabel, FVS)                      \
  X(QLabel, CEDGEBLEND)               \
  X(QLabel, EDGEBLEND)                \
  X(QLabel, LENTIDIA)                 \
  X(QLabel, CMM5)                     \
  X(QLabel, CLENTIANG)                \
  X(QLabel, LENTIANG)                 \
  X(QLabel, CGRAD3)                   \
  X(QLabel, CFINEEDGE)                \
  X(QLabel, FINEEDGE)

namespace orv::windows::information {

class _INFOINDZUW : public InformationPage {
 public:
  // Without a position {575, 482}, without a size 1100 x 237; hidden.
  explicit _INFOINDZUW(QWidget* parent = nullptr, ui::Pos pos = {575, 482}, ui::Size size = {1100, 237},
                       bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INFOINDZUW_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::information
