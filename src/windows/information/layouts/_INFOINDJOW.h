#pragma once
// Layout of the individual information page of the type JOW: its 11 controls, made from
// the table in _INFOINDJOW.cpp and bound to the members below by name.
#include <QLabel>

#include "windows/information/layouts/InformationPage.h"

// The members in creation order: type and name.
#define ORV_INFOINDJOW_CONTROLS(X) \
  X(QLabel, PROGLENGTH)            \
  X(QLabel, PDR)                   \
  X(QLabel, DESIGN)                \
  X(QLabel, PDL)                   \
  X(QLabel, CMM1)                  \
  X(QLabel, CPD)                   \
  X(QLabel, CDESIGN)               \
  X(QLabel, CCORRIDOR)             \
  X(QLabel, CRECHTS)               \
  X(QLabel, CLINKS)                \
  X(QLabel, CMM)

namespace orv::windows::information {

class _INFOINDJOW : public InformationPage {
 public:
  // Without a position {370, 211}, without a size 344 x 213; hidden.
  explicit _INFOINDJOW(QWidget* parent = nullptr, ui::Pos pos = {370, 211}, ui::Size size = {344, 213},
                       bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INFOINDJOW_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::information
