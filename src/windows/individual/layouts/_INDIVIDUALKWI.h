#pragma once
// Layout of the combined entry page: its 49 controls, made from the table in
// _INDIVIDUALKWI.cpp and bound to the members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/layouts/IndividualPage.h"

// The members in creation order: type and name.
#define ORV_INDIVIDUALKWI_CONTROLS(X)    \
  X(QLabel, CPD)                         \
  X(QLabel, CHSA)                        \
  X(QLabel, CKOPFNEIGUNG)                \
  X(QLabel, CRECHTS)                     \
  X(QLabel, CLINKS)                      \
  X(QLabel, CMM1)                        \
  X(QLabel, CMM3)                        \
  X(QLabel, CGRAD3)                      \
  X(ui::XG_DesignSLE, PDR)               \
  X(ui::XG_DesignSLE, HSAK)              \
  X(ui::XG_DesignSLE, HEAD)              \
  X(ui::XG_DesignSLE, PDL)               \
  X(QLabel, CINDIVIDUAL)                 \
  X(QLabel, CHOEHENULL)                  \
  X(QLabel, CMM2)                        \
  X(ui::XG_DesignSLE, HEIGHTNULLR)       \
  X(ui::XG_DesignSLE, HEIGHTNULLL)       \
  X(QLabel, CLESEDISTANZ)                \
  X(QLabel, CCM1)                        \
  X(QLabel, CFASSUNGSVORNEIGUNG)         \
  X(QLabel, CGRAD1)                      \
  X(ui::XG_DesignSLE, PANTO)             \
  X(QLabel, CFASSUNGSSCHEIBENWINKEL)     \
  X(QLabel, CGRAD2)                      \
  X(ui::XG_DesignSLE, FACEFORM)          \
  X(ui::XG_DesignSLE, READDIST)          \
  X(QLabel, CGEMESSEN)                   \
  X(QLabel, INFO1)                       \
  X(QLabel, CPROGLEN)                    \
  X(QLabel, CMM6)                        \
  X(ui::XG_DesignComboBox, CBPROGLEN)    \
  X(QLabel, PREFERENCEGRP)               \
  X(QLabel, CPRAEFERENZ)                 \
  X(QLabel, CNAH)                        \
  X(QLabel, CMITTE)                      \
  X(QLabel, CFERN)                       \
  X(ui::XG_DesignCheckBox, CHBNEAR)      \
  X(ui::XG_DesignCheckBox, CHBMID)       \
  X(ui::XG_DesignCheckBox, CHBFAR)       \
  X(QLabel, LATERALITYGRP)               \
  X(QLabel, CLATERALITY)                 \
  X(QLabel, CRIGHTHAND)                  \
  X(QLabel, CLEFTHAND)                   \
  X(ui::XG_DesignCheckBox, CHBRIGHTHAND) \
  X(ui::XG_DesignCheckBox, CHBLEFTHAND)  \
  X(QLabel, CDREHPUNKT)                  \
  X(QLabel, CMM4)                        \
  X(ui::XG_DesignSLE, ROTR)              \
  X(ui::XG_DesignSLE, ROTL)

namespace orv::windows::individual {

class _INDIVIDUALKWI : public IndividualPage {
 public:
  // Without a position {521, 81}, without a size 416 x 662; hidden.
  explicit _INDIVIDUALKWI(QWidget* owner = nullptr, ui::Pos pos = {521, 81}, ui::Size size = {416, 662},
                          bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INDIVIDUALKWI_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::individual
