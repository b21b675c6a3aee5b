#pragma once
// Layout of the shape and frame information page: its 47 controls, made from
// the table in _INFOFORM.cpp and bound to the members below by name.
#include <QLabel>

#include "windows/information/layouts/InformationPage.h"

// The members in creation order: type and name.
#define ORV_INFOFORM_CONTROLS(X) \
  X(QLabel, SHAPER)              \
  X(QLabel, BOXR)                \
  X(QLabel, CPD)                 \
  X(QLabel, CHOEHE)              \
  X(QLabel, PDR)                 \
  X(QLabel, DECXR)               \
  X(QLabel, CDECX)               \
  X(QLabel, HEIGHTR)             \
  X(QLabel, DECYR)               \
  X(QLabel, CDECY)               \
  X(QLabel, DMR)                 \
  X(QLabel, CDM)                 \
  X(QLabel, CUMFANG)             \
  X(QLabel, CIRCR)               \
  X(QLabel, CUMFKORR)            \
  X(QLabel, CORRR)               \
  X(QLabel, SHAPEL)              \
  X(QLabel, BOXL)                \
  X(QLabel, PDL)                 \
  X(QLabel, DECXL)               \
  X(QLabel, HEIGHTL)             \
  X(QLabel, DECYL)               \
  X(QLabel, DML)                 \
  X(QLabel, CIRCL)               \
  X(QLabel, CORRL)               \
  X(QLabel, STATIC1)             \
  X(QLabel, STATIC2)             \
  X(QLabel, CAZG)                \
  X(QLabel, AZG)                 \
  X(QLabel, CFASSUNGSTYP)        \
  X(QLabel, CFACETTENLAGE)       \
  X(QLabel, CTRACER)             \
  X(QLabel, TRACER)              \
  X(QLabel, CRILLBREITE)         \
  X(QLabel, CKANTENBRUCH)        \
  X(QLabel, CPOLIEREN)           \
  X(QLabel, CFASSUNGSKURVE)      \
  X(QLabel, CFASSUNGSWINKEL)     \
  X(QLabel, EFTYP)               \
  X(QLabel, BEVP)                \
  X(QLabel, GWIDTHDEPTH)         \
  X(QLabel, FPINB)               \
  X(QLabel, POLISH)              \
  X(QLabel, FCRV)                \
  X(QLabel, FTILT)               \
  X(QLabel, CSONDERFORM)         \
  X(QLabel, ADDFORM)

namespace orv::windows::information {

class _INFOFORM : public InformationPage {
 public:
  // Without a position {556, 366}, without a size 791 x 245; hidden.
  explicit _INFOFORM(QWidget* parent = nullptr, ui::Pos pos = {556, 366}, ui::Size size = {791, 245},
                     bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INFOFORM_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::information
