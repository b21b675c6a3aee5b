#pragma once
// Layout of the individual information page of the types QE2 to QE4: its 25 controls, made from
// the table in _INFOINDQE2.cpp and bound to the members below by name.
#include <QLabel>

#include "windows/information/layouts/InformationPage.h"

// The members in creation order: type and name.
#define ORV_INFOINDQE2_CONTROLS(X)   \
  X(QLabel, PANTO)                   \
  X(QLabel, PDR)                     \
  X(QLabel, HSAK)                    \
  X(QLabel, PDL)                     \
  X(QLabel, CPD)                     \
  X(QLabel, CHSA)                    \
  X(QLabel, CFASSUNGSVORNEIGUNG)     \
  X(QLabel, CRECHTS)                 \
  X(QLabel, CLINKS)                  \
  X(QLabel, FACEFORM)                \
  X(QLabel, CFASSUNGSSCHEIBENWINKEL) \
  X(QLabel, HEIGHTR)                 \
  X(QLabel, HEIGHTL)                 \
  X(QLabel, CHOEHE)                  \
  X(QLabel, BODYHEIGHT)              \
  X(QLabel, OBJECTDIST)              \
  X(QLabel, CLESEDISTANZ)            \
  X(QLabel, CGROESSE)                \
  X(QLabel, INSETR)                  \
  X(QLabel, CINSET)                  \
  X(QLabel, INSETL)                  \
  X(QLabel, CRECHTS2)                \
  X(QLabel, CLINKS1)                 \
  X(QLabel, CHAENDIGKEIT)            \
  X(QLabel, HAND)

namespace orv::windows::information {

class _INFOINDQE2 : public InformationPage {
 public:
  // Without a position {101, 355}, without a size 786 x 213; hidden.
  explicit _INFOINDQE2(QWidget* parent = nullptr, ui::Pos pos = {101, 355}, ui::Size size = {786, 213},
                       bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INFOINDQE2_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::information
