#pragma once
// Layout of the entry page of the individual type JOW: its 14 controls, made
// from the table in _INDIVIDUALJOW.cpp and bound to the members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/layouts/IndividualPage.h"

// The members in creation order: type and name.
#define ORV_INDIVIDUALJOW_CONTROLS(X)  \
  X(QLabel, CINDIVIDUAL)               \
  X(QLabel, CCORRIDOR)                 \
  X(ui::XG_DesignComboBox, PROGLENGTH) \
  X(QLabel, CMM)                       \
  X(QLabel, CDESIGN)                   \
  X(ui::XG_DesignComboBox, DESIGN)     \
  X(QLabel, CPD)                       \
  X(QLabel, CRECHTS)                   \
  X(QLabel, CLINKS)                    \
  X(QLabel, CMM1)                      \
  X(ui::XG_DesignSLE, PDR)             \
  X(ui::XG_DesignSLE, PDL)             \
  X(QLabel, CINITIAL)                  \
  X(ui::XG_DesignSLE, INITIAL)

namespace orv::windows::individual {

class _INDIVIDUALJOW : public IndividualPage {
 public:
  // Without a position {255, 56}, without a size 419 x 640; hidden.
  explicit _INDIVIDUALJOW(QWidget* owner = nullptr, ui::Pos pos = {255, 56}, ui::Size size = {419, 640},
                          bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INDIVIDUALJOW_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::individual
