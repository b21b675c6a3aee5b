#pragma once
// Layout of the individual information page of the type ZIT: its 25 controls, made from
// the table in _INFOINDZIT.cpp and bound to the members below by name.
#include <QLabel>

#include "windows/information/layouts/InformationPage.h"

// The members in creation order: type and name.
#define ORV_INFOINDZIT_CONTROLS(X)    \
  X(QLabel, PANTO)                    \
  X(QLabel, OBJECTDIST)               \
  X(QLabel, FACEFORM)                 \
  X(QLabel, CNOD)                     \
  X(QLabel, CFASSUNGSSCHEIBENWINKEL)  \
  X(QLabel, CINKLINATION)             \
  X(QLabel, CGRAD)                    \
  X(QLabel, CMM1)                     \
  X(QLabel, CGRAD1)                   \
  X(QLabel, HSAR)                     \
  X(QLabel, CHORNHAUTSCHEITELABSTAND) \
  X(QLabel, CMM2)                     \
  X(QLabel, CMM3)                     \
  X(QLabel, CRECHTS)                  \
  X(QLabel, CLINKS)                   \
  X(QLabel, HSAL)                     \
  X(QLabel, PDR)                      \
  X(QLabel, CPD)                      \
  X(QLabel, PDL)                      \
  X(QLabel, HEIGHTR)                  \
  X(QLabel, CHOEHE)                   \
  X(QLabel, HEIGHTL)                  \
  X(QLabel, CCM)                      \
  X(QLabel, CLIFESTYLE)               \
  X(QLabel, LIFESTYLE)

namespace orv::windows::information {

class _INFOINDZIT : public InformationPage {
 public:
  // Without a position {508, 321}, without a size 775 x 237; hidden.
  explicit _INFOINDZIT(QWidget* parent = nullptr, ui::Pos pos = {508, 321}, ui::Size size = {775, 237},
                       bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INFOINDZIT_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::information
