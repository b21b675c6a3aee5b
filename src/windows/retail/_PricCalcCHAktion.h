#pragma once
// Layout of the promotion page of the retail price calculation: its 9
// controls, made from one control table and bound to the members below by
// name. Controls only; PricCalcCHAktion runs it.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignListBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignTextButton.h"

// The members in creation order: type and name.
#define ORV_PRICCALCCHAKTION_CONTROLS(X) \
  X(QLabel, CGLAESEROHNE)                \
  X(ui::XG_DesignSLE, AKTIONABZUG)       \
  X(QLabel, CBERVK)                      \
  X(QLabel, CPRZ)                        \
  X(QLabel, CAKTIONSGLAESER)             \
  X(ui::XG_DesignListBox, LBLENS)        \
  X(ui::XG_DesignListBox, LBAKTION)      \
  X(ui::XG_DesignTextButton, PBADD)      \
  X(ui::XG_DesignTextButton, PBDEL)

namespace orv::windows::retail {

class _PricCalcCHAktion : public QWidget {
  Q_OBJECT
 public:
  // Alone: on the desktop at {368, 209}, 806 x 550, hidden.
  explicit _PricCalcCHAktion(QWidget* parent = nullptr, ui::Pos pos = {368, 209}, ui::Size size = {806, 550},
                             bool visible = false);
  _PricCalcCHAktion& create();

  // The control table, in the order the controls are made.
  static ui::LayoutTable controlTable();
  const ui::BuiltLayout& layout() const { return layout_; }

  ORV_PRICCALCCHAKTION_CONTROLS(ORV_LAYOUT_MEMBER)

 protected:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::retail
