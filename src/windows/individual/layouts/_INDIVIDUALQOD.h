/*
 * Gives one page the controls of a whole family of types at once and leaves it to the page's user
 * to decide which of them are visible. The class holds no rule for that choice: it declares its
 * members from the list macro, binds them in the constructor and offers them publicly. The same
 * list drives both steps, so its names must match the table rows exactly. Code that shows one
 * control of a shared place has to hide the other, as with FRAMEFIT and CBPROGLENGTH.
 */
#pragma once
// Layout of the entry page of the QOD family: its 51 controls, made from the
// table in _INDIVIDUALQOD.cpp and bound to the members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/layouts/IndividualPage.h"

// The members in creation order: type and name.
#define ORV_INDIVIDUALQOD_CONTROLS(X)         \
  X(QLabel, CPD)                              \
  X(QLabel, CFASSUNGSVORNEIGUNG)              \
  X(QLabel, CHOEHE)                           \
  X(QLabel, CRECHTS)                          \
  X(QLabel, CLINKS)                           \
  X(QLabel, CMM1)                             \
  X(QLabel, CMM3)                             \
  X(QLabel, CGRAD1)                           \
  X(QLabel, CFASSUNGSCH)                      \
  X(QLabel, CGRAD2)                           \
  X(ui::XG_DesignSLE, PDR)                    \
  X(ui::XG_DesignSLE, HEIGHTR)                \
  X(ui::XG_DesignSLE, PANTO)                  \
  X(ui::XG_DesignSLE, FACEFORM)               \
  X(ui::XG_DesignSLE, PDL)                    \
  X(QLabel, CINDIVIDUAL)                      \
  X(QLabel, COBJEKTABSTAND)                   \
  X(QLabel, CMM2)                             \
  X(ui::XG_DesignSLE, OBJECTDIST)             \
  X(ui::XG_DesignComboBox, CBPROGLENGTH)      \
  X(QLabel, CPROGRESSIONSLAENGE)              \
  X(QLabel, CMM4)                             \
  X(ui::XG_DesignSLE, HEIGHTL)                \
  X(QLabel, CINITIAL)                         \
  X(ui::XG_DesignSLE, INITIAL)                \
  X(ui::XG_DesignSLE, FRAMEFIT)               \
  X(QLabel, CHSA)                             \
  X(QLabel, CMM21)                            \
  X(ui::XG_DesignSLE, HSAKR)                  \
  X(ui::XG_DesignSLE, HSAKL)                  \
  X(QLabel, CNAHBEREICHSTYP)                  \
  X(QLabel, CBASISKURVE)                      \
  X(QLabel, CSCHEINGLAS)                      \
  X(ui::XG_DesignCheckBox, CHBFICTR)          \
  X(ui::XG_DesignCheckBox, CHBFICTL)          \
  X(QLabel, GRPNEAR)                          \
  X(ui::XG_DesignRadioButton, RBBALANCED)     \
  X(ui::XG_DesignRadioButton, RBNEAR)         \
  X(ui::XG_DesignRadioButton, RBINTERMEDIATE) \
  X(QLabel, CBALANCED)                        \
  X(QLabel, CNEAR)                            \
  X(QLabel, CINTERMEDIATE)                    \
  X(QLabel, GRPBASE)                          \
  X(ui::XG_DesignRadioButton, RBSTANDARD)     \
  X(ui::XG_DesignRadioButton, RBFLAT)         \
  X(ui::XG_DesignRadioButton, RBSTEEP)        \
  X(QLabel, CSTANDARDKURVE)                   \
  X(QLabel, CFLACH)                           \
  X(QLabel, CSTEIL)                           \
  X(ui::XG_DesignSLE, MID)                    \
  X(ui::XG_DesignComboBox, CBBASECURVE)

namespace orv::windows::individual {

// GRPNEAR and GRPBASE are declared as QLabel like any caption, yet each is a container for three
// radio buttons and three labels. Hiding a parent widget in Qt hides its children too, so calling
// show() on RBNEAR has no visible effect while GRPNEAR is hidden.
class _INDIVIDUALQOD : public IndividualPage {
 public:
  // Without a position {927, 63}, without a size 404 x 639; hidden.
  explicit _INDIVIDUALQOD(QWidget* owner = nullptr, ui::Pos pos = {927, 63}, ui::Size size = {404, 639},
                          bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  // HSAKR and HSAKL form a pair here where pages such as _INDIVIDUALQEV have a single HSAK, so
  // code written for several pages cannot count on a member HSAK in this one.
  ORV_INDIVIDUALQOD_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::individual
