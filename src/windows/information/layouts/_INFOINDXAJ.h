#pragma once
// Layout of the individual information page of the type XAJ: its 14 controls, made from
// the table in _INFOINDXAJ.cpp and bound to the members below by name.
#include <QLabel>

#include "windows/information/layouts/InformationPage.h"

// The members in creation order: type and name.
#define ORV_INFOINDXAJ_CONTROLS(X) \
  X(QLabel, PROGLENGTH)            \
  X(QLabel, PDR)                   \
  X(QLabel, BASECURVE)             \
  X(QLabel, PDL)                   \
  X(QLabel, CMM2)                  \
  X(QLabel, CPD)                   \
  X(QLabel, CBASISKURVEN)          \
  X(QLabel, CKANALLAENGE)          \
  X(QLabel, CRECHTS)               \
  X(QLabel, CLINKS)                \
  X(QLabel, READDIST)              \
  X(QLabel, CLESEDISTANZ)          \
  X(QLabel, CMM3)                  \
  X(QLabel, CMM)

namespace orv::windows::information {

class _INFOINDXAJ : public InformationPage {
 public:
  // Without a position {370, 211}, without a size 344 x 213; hidden.
  explicit _INFOINDXAJ(QWidget* parent = nullptr, ui::Pos pos = {370, 211}, ui::Size size = {344, 213},
                       bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INFOINDXAJ_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::information
