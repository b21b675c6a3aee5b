#pragma once
// Layout of the entry page of the individual type ZUV: its 7 controls, made
// from the table in _INDIVIDUALZUV.cpp and bound to the members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/layouts/IndividualPage.h"

// The members in creation order: type and name.
#define ORV_INDIVIDUALZUV_CONTROLS(X) \
  X(QLabel, CINDIVIDUAL)              \
  X(QLabel, CINITIAL)                 \
  X(ui::XG_DesignSLE, INITIAL)        \
  X(QLabel, CFREETEXT1)               \
  X(QLabel, CFREETEXT2)               \
  X(ui::XG_DesignSLE, FREETEXT1)      \
  X(ui::XG_DesignSLE, FREETEXT2)

namespace orv::windows::individual {

class _INDIVIDUALZUV : public IndividualPage {
 public:
  // Without a position {255, 56}, without a size 419 x 640; hidden.
  explicit _INDIVIDUALZUV(QWidget* owner = nullptr, ui::Pos pos = {255, 56}, ui::Size size = {419, 640},
                          bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INDIVIDUALZUV_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::individual
