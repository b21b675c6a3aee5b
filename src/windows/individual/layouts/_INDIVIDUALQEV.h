#pragma once
// Layout of the entry page of the individual type QEV: its 16 controls, made
// from the table in _INDIVIDUALQEV.cpp and bound to the members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/layouts/IndividualPage.h"

// The members in creation order: type and name.
#define ORV_INDIVIDUALQEV_CONTROLS(X) \
  X(QLabel, CPD)                      \
  X(QLabel, CFASSUNGSVORNEIGUNG)      \
  X(QLabel, CHSA)                     \
  X(QLabel, CRECHTS)                  \
  X(QLabel, CLINKS)                   \
  X(QLabel, CMM1)                     \
  X(QLabel, CMM2)                     \
  X(QLabel, CGRAD1)                   \
  X(QLabel, CFASSUNGSCH)              \
  X(QLabel, CGRAD2)                   \
  X(ui::XG_DesignSLE, PDR)            \
  X(ui::XG_DesignSLE, HSAK)           \
  X(ui::XG_DesignSLE, PANTO)          \
  X(ui::XG_DesignSLE, FACEFORM)       \
  X(ui::XG_DesignSLE, PDL)            \
  X(QLabel, CINDIVIDUAL)

namespace orv::windows::individual {

class _INDIVIDUALQEV : public IndividualPage {
 public:
  // Without a position {85, 235}, without a size 404 x 343; hidden.
  explicit _INDIVIDUALQEV(QWidget* owner = nullptr, ui::Pos pos = {85, 235}, ui::Size size = {404, 343},
                          bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INDIVIDUALQEV_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::individual
