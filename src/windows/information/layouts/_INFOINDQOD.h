#pragma once
// Layout of the individual information page of the QOD family: its 33 controls, made from
// the table in _INFOINDQOD.cpp and bound to the members below by name.
#include <QLabel>

#include "windows/information/layouts/InformationPage.h"

// The members in creation order: type and name.
#define ORV_INFOINDQOD_CONTROLS(X)   \
  X(QLabel, PANTO)                   \
  X(QLabel, PDR)                     \
  X(QLabel, HSAKR)                   \
  X(QLabel, PDL)                     \
  X(QLabel, CGRAD)                   \
  X(QLabel, CPD)                     \
  X(QLabel, CHSA)                    \
  X(QLabel, CFASSUNGSVORNEIGUNG)     \
  X(QLabel, CRECHTS)                 \
  X(QLabel, CLINKS)                  \
  X(QLabel, CMM1)                    \
  X(QLabel, OBJECTDIST)              \
  X(QLabel, COBJEKTABSTAND)          \
  X(QLabel, CMM2)                    \
  X(QLabel, CMM)                     \
  X(QLabel, HSAKL)                   \
  X(QLabel, FACEFORM)                \
  X(QLabel, CFASSUNGSSCHEIBENWINKEL) \
  X(QLabel, CGRAD1)                  \
  X(QLabel, PROGLENGTH)              \
  X(QLabel, CPROGRESSIONSLAENGE)     \
  X(QLabel, CMM3)                    \
  X(QLabel, CINITIAL)                \
  X(QLabel, INITIAL)                 \
  X(QLabel, CSCHEINGLAS)             \
  X(QLabel, CNAHBEREICHSTYP)         \
  X(QLabel, CBASISKURVE)             \
  X(QLabel, FICTIV)                  \
  X(QLabel, NEARTYPE)                \
  X(QLabel, BASECURVE)               \
  X(QLabel, CMID)                    \
  X(QLabel, MID)                     \
  X(QLabel, CMM4)

namespace orv::windows::information {

class _INFOINDQOD : public InformationPage {
 public:
  // Without a position {357, 366}, without a size 619 x 232; hidden.
  explicit _INFOINDQOD(QWidget* parent = nullptr, ui::Pos pos = {357, 366}, ui::Size size = {619, 232},
                       bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INFOINDQOD_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::information
