#pragma once
// Layout of the individual information page of the KWV types: its 36
// controls, made from the table in _INFOINDKWI.cpp and bound to the members
// below by name.
#include <QLabel>

#include "windows/information/layouts/InformationPage.h"

// The members in creation order: type and name.
#define ORV_INFOINDKWI_CONTROLS(X)   \
  X(QLabel, HEAD)                    \
  X(QLabel, PDR)                     \
  X(QLabel, PANTO)                   \
  X(QLabel, PDL)                     \
  X(QLabel, CGRAD2)                  \
  X(QLabel, CPD)                     \
  X(QLabel, CFASSUNGSVORNEIGUNG)     \
  X(QLabel, CKOPFNEIGUNG)            \
  X(QLabel, CRECHTS)                 \
  X(QLabel, CLINKS)                  \
  X(QLabel, CGRAD)                   \
  X(QLabel, PREFERENCE)              \
  X(QLabel, CPRAEFERENZ)             \
  X(QLabel, CMM)                     \
  X(QLabel, HEIGHTNULLR)             \
  X(QLabel, HEIGHTNULLL)             \
  X(QLabel, CHOEHENULL)              \
  X(QLabel, CMM1)                    \
  X(QLabel, HSAK)                    \
  X(QLabel, CHSA)                    \
  X(QLabel, CMM2)                    \
  X(QLabel, FACEFORM)                \
  X(QLabel, CFASSUNGSSCHEIBENWINKEL) \
  X(QLabel, CGRAD1)                  \
  X(QLabel, READDIST)                \
  X(QLabel, CLESEDISTANZ)            \
  X(QLabel, CCM)                     \
  X(QLabel, CPROGRESSION)            \
  X(QLabel, PROGLEN)                 \
  X(QLabel, CMM3)                    \
  X(QLabel, CROT)                    \
  X(QLabel, ROTR)                    \
  X(QLabel, ROTL)                    \
  X(QLabel, CMM4)                    \
  X(QLabel, CLATERALITY)             \
  X(QLabel, LATERALITY)

namespace orv::windows::information {

class _INFOINDKWI : public InformationPage {
 public:
  // Without a position {501, 264}, without a size 711 x 265; hidden.
  explicit _INFOINDKWI(QWidget* parent = nullptr, ui::Pos pos = {501, 264}, ui::Size size = {711, 265},
                       bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INFOINDKWI_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::information
