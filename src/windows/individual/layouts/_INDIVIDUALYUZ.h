#pragma once
// Layout of the entry page of the individual type YUZ: its 24 controls, made
// from the table in _INDIVIDUALYUZ.cpp and bound to the members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/layouts/IndividualPage.h"

// The members in creation order: type and name.
#define ORV_INDIVIDUALYUZ_CONTROLS(X) \
  X(QLabel, CFASSUNGSVORNEIGUNG)      \
  X(QLabel, CRECHTS)                  \
  X(QLabel, CLINKS)                   \
  X(QLabel, CGRAD1)                   \
  X(QLabel, CFRAMECURVE)              \
  X(QLabel, CDPT)                     \
  X(ui::XG_DesignSLE, PANTO)          \
  X(ui::XG_DesignSLE, FRAMECURVE)     \
  X(QLabel, CINDIVIDUAL)              \
  X(QLabel, COBJEKTABSTAND)           \
  X(QLabel, CMM2)                     \
  X(QLabel, CFARWORKINGDIST)          \
  X(QLabel, CMM4)                     \
  X(QLabel, CVMAP)                    \
  X(QLabel, CHSA)                     \
  X(QLabel, CMM21)                    \
  X(ui::XG_DesignSLE, HSAKR)          \
  X(ui::XG_DesignSLE, HSAKL)          \
  X(QLabel, CNEARWORKINGDIST)         \
  X(QLabel, CMM41)                    \
  X(ui::XG_DesignSLE, FWD)            \
  X(ui::XG_DesignSLE, NWD)            \
  X(ui::XG_DesignSLE, VMAP)           \
  X(ui::XG_DesignSLE, OBJECTDIST)

namespace orv::windows::individual {

class _INDIVIDUALYUZ : public IndividualPage {
 public:
  // Without a position {556, 37}, without a size 404 x 639; hidden.
  explicit _INDIVIDUALYUZ(QWidget* owner = nullptr, ui::Pos pos = {556, 37}, ui::Size size = {404, 639},
                          bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INDIVIDUALYUZ_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::individual
