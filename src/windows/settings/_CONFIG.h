#pragma once
// Layout of the settings window: the page tree and the expert-mode box with
// its label. The tree is made here by hand (the control tables have no tree
// view); the box and label come from the control table.
#include <QLabel>
#include <QTreeWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/dialogs/VQ_DesignDlg.h"

#define ORV_CONFIG_CONTROLS(X)          \
  X(ui::XG_DesignCheckBox, oExpertMode) \
  X(QLabel, cExpertMode)

namespace orv::windows::settings {

class _CONFIG : public ui::VQ_DesignDlg {
 public:
  explicit _CONFIG(QWidget* owner = nullptr, ui::Pos pos = {371, 156}, ui::Size size = {722, 455},
                   bool visible = false);
  _CONFIG& create();

  static ui::LayoutTable controlTable();

  QTreeWidget* oConfigMenu = nullptr;
  ORV_CONFIG_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::settings
