#pragma once
// Layout of the individual information page of the type KY2: its 15 controls,
// made from the table in _INFOINDKY2.cpp and bound to the members below by
// name.
#include <QLabel>

#include "windows/information/layouts/InformationPage.h"

// The members in creation order: type and name.
#define ORV_INFOINDKY2_CONTROLS(X) \
  X(QLabel, HEIGHTNULLR)           \
  X(QLabel, PDR)                   \
  X(QLabel, HSAK)                  \
  X(QLabel, PDL)                   \
  X(QLabel, CMM2)                  \
  X(QLabel, CPD)                   \
  X(QLabel, CHOEHENULL)            \
  X(QLabel, CHSA)                  \
  X(QLabel, CRECHTS)               \
  X(QLabel, CLINKS)                \
  X(QLabel, CMM1)                  \
  X(QLabel, PREFERENCE)            \
  X(QLabel, CPRAEFERENZ)           \
  X(QLabel, CMM)                   \
  X(QLabel, HEIGHTNULLL)

namespace orv::windows::information {

class _INFOINDKY2 : public InformationPage {
 public:
  // Without a position {370, 211}, without a size 344 x 213; hidden.
  explicit _INFOINDKY2(QWidget* parent = nullptr, ui::Pos pos = {370, 211}, ui::Size size = {344, 213},
                       bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INFOINDKY2_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::information
