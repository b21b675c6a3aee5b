#pragma once
// Layout of the individual information page of the type XIQ: its 18 controls,
// made from the table in _INFOINDXIQ.cpp and bound to the members below by
// name.
#include <QLabel>

#include "windows/information/layouts/InformationPage.h"

// The members in creation order: type and name.
#define ORV_INFOINDXIQ_CONTROLS(X) \
  X(QLabel, PROGLENGTH)            \
  X(QLabel, PDR)                   \
  X(QLabel, ADDMEAS)               \
  X(QLabel, PDL)                   \
  X(QLabel, CMM2)                  \
  X(QLabel, CPD)                   \
  X(QLabel, CADDITIONS)            \
  X(QLabel, CKANALLAENGE)          \
  X(QLabel, CRECHTS)               \
  X(QLabel, CLINKS)                \
  X(QLabel, READDIST)              \
  X(QLabel, CLESEDISTANZ)          \
  X(QLabel, CMM3)                  \
  X(QLabel, CMM)                   \
  X(QLabel, INSETR)                \
  X(QLabel, INSETL)                \
  X(QLabel, CINSET)                \
  X(QLabel, CMM1)

namespace orv::windows::information {

class _INFOINDXIQ : public InformationPage {
 public:
  // Without a position {370, 211}, without a size 344 x 213; hidden.
  explicit _INFOINDXIQ(QWidget* parent = nullptr, ui::Pos pos = {370, 211}, ui::Size size = {344, 213},
                       bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INFOINDXIQ_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::information
