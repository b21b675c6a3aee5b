#pragma once
// Layout of the status change dialog: its 18 controls, made from one control
// table (ChangeStatusTable.cpp) and bound to the members below by name.
#include <QLabel>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/dialogs/VQ_DesignDlg.h"

// The members in creation order: type and name.
#define ORV_CHANGESTATUS_CONTROLS(X)      \
  X(QLabel, cStatusaendern)               \
  X(QLabel, cStatusaenderung)             \
  X(QLabel, TYPE)                         \
  X(QLabel, CMARKIERTE)                   \
  X(QLabel, CALLEAUFTRAEGE)               \
  X(ui::XG_DesignRadioButton, RBMark)     \
  X(ui::XG_DesignRadioButton, RBAll)      \
  X(QLabel, STATIC1)                      \
  X(QLabel, CENTWURFVORBEREITET)          \
  X(QLabel, CBESTELLTGELIEFERT)           \
  X(ui::XG_DesignRadioButton, RBRequPrep) \
  X(ui::XG_DesignRadioButton, RBOrdrDelv) \
  X(QLabel, CBESTELLTGELIEFERT1)          \
  X(ui::XG_DesignRadioButton, RBPrepOrdM) \
  X(QLabel, cArchivierung)                \
  X(ui::XG_DesignRadioButton, RBArchive)  \
  X(QLabel, CVORBEREITETENTWURF)          \
  X(ui::XG_DesignRadioButton, RBPrepRequ)

namespace orv::windows::orderlist {

class _ChangeStatus : public ui::VQ_DesignDlg {
 public:
  // Without a position {386, 166}, without a size 436 x 349; hidden.
  explicit _ChangeStatus(QWidget* owner = nullptr, ui::Pos pos = {386, 166}, ui::Size size = {436, 349},
                         bool visible = false);
  _ChangeStatus& create();

  // The control table, in the order the controls are placed.
  static ui::LayoutTable controlTable();
  const ui::BuiltLayout& layout() const { return layout_; }

  ORV_CHANGESTATUS_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::orderlist
