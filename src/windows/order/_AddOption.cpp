/*
 * Builds the controls of the add-on picker from one constant table. The constructor turns the rows
 * into widgets and fetches each by its row name, so both spellings must agree; create() must
 * follow, as it finishes the layout and only then shows the dialog if asked.
 */
#include "windows/order/_AddOption.h"

#include "platform/Pub.h"
#include "ui/Actions.h"
#include "ui/GeneratedLayout.h"

namespace orv::windows::order {
namespace {

using ui::ControlRow;
using ui::Family;

// A row's y is its lower edge, counted upwards: the left list spans 16 to 268, just below the
// title at 276.
constexpr ControlRow kRows[] = {
    ControlRow("ADDOPTIONS", Family::Static).at(24, 276).size(268, 24).text("Add options"),
    ControlRow("LBSELOPT", Family::ListBox).at(20, 16).size(220, 252).tab(),
    ControlRow("LBPRODOPT", Family::ListBox).at(320, 16).size(220, 248).tab(),
    ControlRow("PBDEL", Family::TextButton).at(252, 172).size(56, 24).text(">>").tab(),
    ControlRow("PBADD", Family::TextButton).at(252, 200).size(56, 24).text("<<").tab(),
};

}  // namespace

ui::LayoutTable _AddOption::controlTable() { return kRows; }

_AddOption::_AddOption(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : ui::VQ_DesignDlg(owner, pos, size, false), visible_(visible) {
  setObjectName("ADDOPTION");
  layout_ = ui::buildGeneratedLayout(this, oWin, controlTable());
  ADDOPTIONS = layout_.get<QLabel>("ADDOPTIONS");
  LBSELOPT = layout_.get<ui::XG_DesignListBox>("LBSELOPT");
  LBPRODOPT = layout_.get<ui::XG_DesignListBox>("LBPRODOPT");
  PBDEL = layout_.get<ui::XG_DesignTextButton>("PBDEL");
  PBADD = layout_.get<ui::XG_DesignTextButton>("PBADD");
}

_AddOption& _AddOption::create() {
  ui::createGeneratedLayout(oWin, layout_);
  if (visible_) show();
  return *this;
}

}  // namespace orv::windows::order
