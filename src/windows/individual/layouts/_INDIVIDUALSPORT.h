#pragma once
// Layout of the entry page of the individual types containing ZOR: its 16
// controls, made from the table in _INDIVIDUALSPORT.cpp and bound to the
// members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/layouts/IndividualPage.h"

// The members in creation order: type and name.
#define ORV_INDIVIDUALSPORT_CONTROLS(X) \
  X(QLabel, CPD)                        \
  X(QLabel, CBASISKURVE)                \
  X(QLabel, CRECHTS)                    \
  X(QLabel, CLINKS)                     \
  X(QLabel, CMM1)                       \
  X(QLabel, CFASSUNGSCH)                \
  X(QLabel, CGRAD)                      \
  X(ui::XG_DesignSLE, PDR)              \
  X(ui::XG_DesignSLE, BASECUR)          \
  X(ui::XG_DesignSLE, FACEFORM)         \
  X(ui::XG_DesignSLE, PDL)              \
  X(QLabel, CINDIVIDUAL)                \
  X(ui::XG_DesignComboBox, CBBASECURVE) \
  X(QLabel, CFASSUNGVOR)                \
  X(ui::XG_DesignSLE, PANTO)            \
  X(QLabel, CGRAD2)

namespace orv::windows::individual {

class _INDIVIDUALSPORT : public IndividualPage {
 public:
  // Without a position {556, 37}, without a size 404 x 639; hidden.
  explicit _INDIVIDUALSPORT(QWidget* owner = nullptr, ui::Pos pos = {556, 37}, ui::Size size = {404, 639},
                            bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INDIVIDUALSPORT_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::individual
