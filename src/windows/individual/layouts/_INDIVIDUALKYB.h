#pragma once
// Layout of the entry page of the individual type KYB: its 20 controls, made
// from the table in _INDIVIDUALKYB.cpp and bound to the members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/layouts/IndividualPage.h"

// The members in creation order: type and name.
#define ORV_INDIVIDUALKYB_CONTROLS(X) \
  X(QLabel, CPD)                      \
  X(QLabel, CKOPFNEIGUNG)             \
  X(QLabel, CHSA)                     \
  X(QLabel, CRECHTS)                  \
  X(QLabel, CLINKS)                   \
  X(QLabel, STATIC3)                  \
  X(QLabel, STATIC4)                  \
  X(QLabel, STATIC5)                  \
  X(QLabel, CPRAEFERENZ)              \
  X(ui::XG_DesignSLE, PDR)            \
  X(ui::XG_DesignSLE, PDL)            \
  X(ui::XG_DesignSLE, HSAK)           \
  X(ui::XG_DesignSLE, HEAD)           \
  X(QLabel, CINDIVIDUAL)              \
  X(QLabel, CNAH)                     \
  X(QLabel, CMITTE)                   \
  X(QLabel, CFERN)                    \
  X(ui::XG_DesignCheckBox, CHBNEAR)   \
  X(ui::XG_DesignCheckBox, CHBMID)    \
  X(ui::XG_DesignCheckBox, CHBFAR)

namespace orv::windows::individual {

class _INDIVIDUALKYB : public IndividualPage {
 public:
  // Without a position {121, 231}, without a size 371 x 343; hidden.
  explicit _INDIVIDUALKYB(QWidget* owner = nullptr, ui::Pos pos = {121, 231}, ui::Size size = {371, 343},
                          bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INDIVIDUALKYB_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::individual
