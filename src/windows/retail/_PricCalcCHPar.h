/*
 * Keeps the page's controls in one macro list that is expanded twice: in the class to declare the
 * members, and in the constructor to bind each one to the control of the same name. A new control
 * therefore needs an entry in this list and a row with the same name in the control table. The
 * type given here is the type the rest of the code sees.
 */
#pragma once
// Layout of the parameter page of the retail price calculation: its 66
// controls, made from one control table (PricCalcCHParTable.cpp) and bound
// to the members below by name. Controls only; PricCalcCHPar runs it.
#include <QLabel>
#include <QWidget>
#include <algorithm>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/controls/XG_DesignSLE.h"

// The members in creation order: type and name.
#define ORV_PRICCALCCHPAR_CONTROLS(X)   \
  X(QLabel, CMATERIAL)                  \
  X(QLabel, CKEINERUNDUNG)              \
  X(ui::XG_DesignRadioButton, RBR0)     \
  X(ui::XG_DesignRadioButton, RBR10)    \
  X(ui::XG_DesignRadioButton, RBR50)    \
  X(ui::XG_DesignRadioButton, RBR100)   \
  X(QLabel, C10CHF)                     \
  X(QLabel, C50CHF)                     \
  X(QLabel, C100CHF)                    \
  X(QLabel, CBONUS)                     \
  X(QLabel, CPR1)                       \
  X(QLabel, CINDEX)                     \
  X(QLabel, CPR2)                       \
  X(QLabel, CRISIKO)                    \
  X(QLabel, CPR3)                       \
  X(QLabel, CKREDITKART)                \
  X(QLabel, CPR4)                       \
  X(QLabel, CMEHRWERTSTEUER)            \
  X(QLabel, CPR5)                       \
  X(QLabel, CLOGISTIKZUSCHLAG)          \
  X(QLabel, CZEITBERATUNG1)             \
  X(QLabel, CMIN1)                      \
  X(QLabel, CZEITMONTAGE1)              \
  X(QLabel, CMIN2)                      \
  X(ui::XG_DesignSLE, PSK)              \
  X(QLabel, CPERSONALKOSTEN)            \
  X(QLabel, CCHFH)                      \
  X(QLabel, CBERUNDMONTAGE)             \
  X(QLabel, CRUNDUNG)                   \
  X(QLabel, CGRENZE)                    \
  X(QLabel, CCHF1)                      \
  X(QLabel, CBISCHF)                    \
  X(QLabel, CCHF2)                      \
  X(QLabel, CABCHF)                     \
  X(QLabel, CCHF3)                      \
  X(ui::XG_DesignSLE, AUFSCHLAG)        \
  X(QLabel, CAUFSCHLAG)                 \
  X(QLabel, CCHF4)                      \
  X(ui::XG_DesignSLE, LOGWERT2)         \
  X(ui::XG_DesignSLE, LOGWERT1)         \
  X(ui::XG_DesignSLE, GRENZE)           \
  X(ui::XG_DesignSLE, BONUS)            \
  X(ui::XG_DesignSLE, INDEX)            \
  X(ui::XG_DesignSLE, RISIKO)           \
  X(ui::XG_DesignSLE, KKK)              \
  X(ui::XG_DesignSLE, MWST)             \
  X(ui::XG_DesignSLE, BERES)            \
  X(ui::XG_DesignSLE, MONES)            \
  X(QLabel, CZEITBERATUNG2)             \
  X(QLabel, CMIN3)                      \
  X(QLabel, CZEITMONTAGE2)              \
  X(QLabel, CMIN4)                      \
  X(ui::XG_DesignSLE, BERMS)            \
  X(ui::XG_DesignSLE, MONMS)            \
  X(QLabel, CEINSTAERKEN)               \
  X(QLabel, CMEHRSTAERKEN)              \
  X(QLabel, CPREISLISTE)                \
  X(ui::XG_DesignComboBox, CBPRICELIST) \
  X(ui::XG_DesignSLE, INDEXOPT)         \
  X(QLabel, CINDEXOPT)                  \
  X(QLabel, CZEITINDIVIDUAL1)           \
  X(ui::XG_DesignSLE, INDES)            \
  X(QLabel, CMIN5)                      \
  X(QLabel, CZEITINDIVIDUAL2)           \
  X(ui::XG_DesignSLE, INDMS)            \
  X(QLabel, CMIN6)

namespace orv::windows::retail {

// The members are bound in the constructor's body, so a derived constructor can already use them
// in its own body. The page stays hidden unless visible is passed as true.
class _PricCalcCHPar : public QWidget {
  Q_OBJECT
 public:
  // Alone: on the desktop at {368, 209}, 806 x 501, hidden.
  explicit _PricCalcCHPar(QWidget* parent = nullptr, ui::Pos pos = {368, 209}, ui::Size size = {806, 501},
                          bool visible = false);
  // Second step after construction, working on the layout the constructor stored. It is not
  // virtual: a derived create() hides it and has to call it by its qualified name, and a call
  // through this class runs only this step. The returned reference allows chaining.
  _PricCalcCHPar& create();

  // The control table, in the order the controls are made.
  static ui::LayoutTable controlTable();
  // Read-only view of the page's own layout; the reference is valid only as long as the page
  // exists.
  const ui::BuiltLayout& layout() const { return layout_; }

  // Declares one public member per entry of the list, so X(ui::XG_DesignSLE, MWST) yields the
  // member MWST for that entry field.
  ORV_PRICCALCCHPAR_CONTROLS(ORV_LAYOUT_MEMBER)

 protected:
  // Filled by the constructor and needed again by create(), so it must stay intact between the
  // two.
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::retail
