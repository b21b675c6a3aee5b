#pragma once
// Layout of the main information page: its 54 controls, made from the table in
// _INFOMAIN.cpp and bound to the members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignUnderScoreButton.h"
#include "windows/information/layouts/InformationPage.h"

// The members in creation order: type and name.
#define ORV_INFOMAIN_CONTROLS(X)               \
  X(QLabel, CSPH)                              \
  X(QLabel, CZYL)                              \
  X(QLabel, CAXE)                              \
  X(QLabel, CADD)                              \
  X(QLabel, CPRS1)                             \
  X(QLabel, CBAS1)                             \
  X(QLabel, CRECHTS)                           \
  X(QLabel, CL)                                \
  X(QLabel, SPHERER)                           \
  X(QLabel, SPHEREL)                           \
  X(QLabel, CYLINDERR)                         \
  X(QLabel, CYLINDERL)                         \
  X(QLabel, AXISR)                             \
  X(QLabel, AXISL)                             \
  X(QLabel, ADDITIONR)                         \
  X(QLabel, ADDITIONL)                         \
  X(QLabel, PRISM1R)                           \
  X(QLabel, PRISM1L)                           \
  X(QLabel, BASE1R)                            \
  X(QLabel, BASE1L)                            \
  X(QLabel, CRECHTS1)                          \
  X(QLabel, CL1)                               \
  X(QLabel, PRODR)                             \
  X(QLabel, PRODL)                             \
  X(QLabel, REFERENCE)                         \
  X(QLabel, CPRS2)                             \
  X(QLabel, CBAS2)                             \
  X(QLabel, PRISM2R)                           \
  X(QLabel, PRISM2L)                           \
  X(QLabel, BASE2R)                            \
  X(QLabel, BASE2L)                            \
  X(QLabel, FORM)                              \
  X(QLabel, CPD)                               \
  X(QLabel, CHOEHE)                            \
  X(QLabel, PDR)                               \
  X(QLabel, PDL)                               \
  X(QLabel, HEIGHTR)                           \
  X(QLabel, HEIGHTL)                           \
  X(QLabel, REMARK)                            \
  X(QLabel, CMITTEND)                          \
  X(QLabel, CRANDD)                            \
  X(QLabel, MDR)                               \
  X(QLabel, MDL)                               \
  X(QLabel, RDR)                               \
  X(QLabel, RDL)                               \
  X(QLabel, CBASISK)                           \
  X(QLabel, BASECURR)                          \
  X(QLabel, BASECURL)                          \
  X(QLabel, CREFERENZ)                         \
  X(QLabel, CBEMERKUNG)                        \
  X(QLabel, CKUNDE)                            \
  X(QLabel, CUSTNAME)                          \
  X(ui::XG_DesignUnderScoreButton, EDITREMINT) \
  X(QLabel, SECONDPAIR)

namespace orv::windows::information {

class _INFOMAIN : public InformationPage {
 public:
  // Without a position {-85, 424}, without a size 791 x 214; hidden.
  explicit _INFOMAIN(QWidget* parent = nullptr, ui::Pos pos = {-85, 424}, ui::Size size = {791, 214},
                     bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INFOMAIN_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::information
