#pragma once
// Layout of the individual information page of the type QEV: its 15 controls, made from
// the table in _INFOINDQEV.cpp and bound to the members below by name.
#include <QLabel>

#include "windows/information/layouts/InformationPage.h"

// The members in creation order: type and name.
#define ORV_INFOINDQEV_CONTROLS(X)   \
  X(QLabel, PANTO)                   \
  X(QLabel, PDR)                     \
  X(QLabel, HSAK)                    \
  X(QLabel, PDL)                     \
  X(QLabel, CGRAD)                   \
  X(QLabel, CPD)                     \
  X(QLabel, CHSA)                    \
  X(QLabel, CFASSUNGSVORNEIGUNG)     \
  X(QLabel, CRECHTS)                 \
  X(QLabel, CLINKS)                  \
  X(QLabel, CMM1)                    \
  X(QLabel, FACEFORM)                \
  X(QLabel, CFASSUNGSSCHEIBENWINKEL) \
  X(QLabel, CGRAD1)                  \
  X(QLabel, CMM)

namespace orv::windows::information {

class _INFOINDQEV : public InformationPage {
 public:
  // Without a position {370, 211}, without a size 344 x 213; hidden.
  explicit _INFOINDQEV(QWidget* parent = nullptr, ui::Pos pos = {370, 211}, ui::Size size = {344, 213},
                       bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INFOINDQEV_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::information
