#pragma once
// Layout of the entry page of the individual types WUF and WU2: its 15
// controls, made from the table in _INDIVIDUALWUF.cpp and bound to the
// members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/layouts/IndividualPage.h"

// The members in creation order: type and name.
#define ORV_INDIVIDUALWUF_CONTROLS(X) \
  X(QLabel, CLESEDISTANZ)             \
  X(QLabel, CFASSUNGSVORNEIGUNG)      \
  X(QLabel, CHSA)                     \
  X(QLabel, CRECHTS)                  \
  X(QLabel, CLINKS)                   \
  X(QLabel, CCM)                      \
  X(QLabel, CMM2)                     \
  X(QLabel, CGRAD1)                   \
  X(QLabel, CFASSUNGSCH)              \
  X(QLabel, CGRAD2)                   \
  X(ui::XG_DesignSLE, HSAK)           \
  X(ui::XG_DesignSLE, PANTO)          \
  X(ui::XG_DesignSLE, FACEFORM)       \
  X(QLabel, CINDIVIDUAL)              \
  X(ui::XG_DesignSLE, READDIST)

namespace orv::windows::individual {

class _INDIVIDUALWUF : public IndividualPage {
 public:
  // Without a position {556, 37}, without a size 404 x 639; hidden.
  explicit _INDIVIDUALWUF(QWidget* owner = nullptr, ui::Pos pos = {556, 37}, ui::Size size = {404, 639},
                          bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INDIVIDUALWUF_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::individual
