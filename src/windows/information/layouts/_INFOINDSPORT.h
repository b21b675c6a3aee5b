#pragma once
// Layout of the individual information page of the types containing ZOR: its 14 controls, made from
// the table in _INFOINDSPORT.cpp and bound to the members below by name.
#include <QLabel>

#include "windows/information/layouts/InformationPage.h"

// The members in creation order: type and name.
#define ORV_INFOINDSPORT_CONTROLS(X) \
  X(QLabel, BASECURVE)               \
  X(QLabel, PDR)                     \
  X(QLabel, FACEFORM)                \
  X(QLabel, PDL)                     \
  X(QLabel, CGRAD)                   \
  X(QLabel, CPD)                     \
  X(QLabel, CFASSUNGSSCH)            \
  X(QLabel, CBASISKURVE)             \
  X(QLabel, CRECHTS)                 \
  X(QLabel, CLINKS)                  \
  X(QLabel, CMM)                     \
  X(QLabel, CFASSUNGSVOR)            \
  X(QLabel, CGRAD2)                  \
  X(QLabel, PANTO)

namespace orv::windows::information {

class _INFOINDSPORT : public InformationPage {
 public:
  // Without a position {648, 373}, without a size 344 x 213; hidden.
  explicit _INFOINDSPORT(QWidget* parent = nullptr, ui::Pos pos = {648, 373}, ui::Size size = {344, 213},
                         bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INFOINDSPORT_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::information
