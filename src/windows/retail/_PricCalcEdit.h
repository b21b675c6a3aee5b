#pragma once
// Layout of the own-price page of the retail price calculation: its 22
// controls, made from one control table and bound to the members below by
// name. Controls only; PricCalcEdit runs it and builds the two lists in
// BROWSER and BROWSEROPT.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignTextButton.h"

// The members in creation order: type and name.
#define ORV_PRICCALCEDIT_CONTROLS(X)   \
  X(QLabel, BROWSER)                   \
  X(QLabel, CSUCHEPROD)                \
  X(ui::XG_DesignSLE, SEARCHPROD)      \
  X(ui::XG_DesignTextButton, PBSEARCH) \
  X(QLabel, BROWSEROPT)                \
  X(ui::XG_DesignTextButton, PBCLEAR)  \
  X(QLabel, CTEXT1)                    \
  X(QLabel, CTEXT2)                    \
  X(QLabel, SELECTIONFRAME)            \
  X(QLabel, SELECTION)                 \
  X(QLabel, STATIC1)                   \
  X(ui::XG_DesignRadioBox, LSV)        \
  X(ui::XG_DesignRadioBox, LMV)        \
  X(QLabel, STATIC2)                   \
  X(ui::XG_DesignRadioBox, LLENS)      \
  X(ui::XG_DesignRadioBox, LOPTION)    \
  X(QLabel, MATERIAL)                  \
  X(ui::XG_DesignRadioBox, LMINERAL)   \
  X(ui::XG_DesignRadioBox, LPLASTIC)   \
  X(QLabel, STATIC3)                   \
  X(ui::XG_DesignRadioBox, LPRICE)     \
  X(ui::XG_DesignRadioBox, LNOPRICE)

namespace orv::windows::retail {

class _PricCalcEdit : public QWidget {
  Q_OBJECT
 public:
  // Alone: on the desktop at {352, 101}, 806 x 631, hidden.
  explicit _PricCalcEdit(QWidget* parent = nullptr, ui::Pos pos = {352, 101}, ui::Size size = {806, 631},
                         bool visible = false);
  _PricCalcEdit& create();

  // The control table, in the order the controls are made.
  static ui::LayoutTable controlTable();
  const ui::BuiltLayout& layout() const { return layout_; }

  ORV_PRICCALCEDIT_CONTROLS(ORV_LAYOUT_MEMBER)

 protected:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::retail
