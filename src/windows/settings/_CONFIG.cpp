#include "windows/settings/_CONFIG.h"

#include "platform/Pub.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"

namespace orv::windows::settings {
namespace {

using ui::ControlRow;
using ui::Family;

constexpr ControlRow kRows[] = {
    ControlRow("oExpertMode", Family::CheckBox).at(10, 380).size(15, 22).tab(),
    ControlRow("cExpertMode", Family::Static).at(30, 380).size(150, 22).text(7060),
};

}  // namespace

_CONFIG::_CONFIG(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : VQ_DesignDlg(owner, pos, size, false) {
  setObjectName("ConfigDlg");
  oConfigMenu = new QTreeWidget(oWin);
  oConfigMenu->setObjectName("oConfigMenu");
  oConfigMenu->setHeaderHidden(true);
  oConfigMenu->setFocusPolicy(Qt::StrongFocus);
  ui::place(oConfigMenu, {10, 10}, {170, 362});
  layout_ = ui::buildGeneratedLayout(this, oWin, controlTable());
  ORV_CONFIG_CONTROLS(ORV_LAYOUT_BIND)
  setVisible(visible);
}

_CONFIG& _CONFIG::create() {
  ui::createGeneratedLayout(oWin, layout_);
  return *this;
}

ui::LayoutTable _CONFIG::controlTable() { return kRows; }

}  // namespace orv::windows::settings
