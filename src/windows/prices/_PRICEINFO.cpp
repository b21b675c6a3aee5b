/*
 * Builds the price information window's controls from one constant table and binds them to the
 * members by name; create then realises them and shows the window if that was asked for.
 */
#include "windows/prices/_PRICEINFO.h"

#include "platform/Pub.h"
#include "ui/GeneratedLayout.h"

namespace orv::windows::prices {
namespace {

using ui::ControlRow;
using ui::Family;

// Positions count from the bottom: addresses at 20 to 190, the list at 200 to 680, the heading
// from 690.
constexpr ControlRow kRows[] = {
    ControlRow("CPRICEINFO", Family::Static).at(20, 690).size(600, 24).text(11045),
    ControlRow("LBPRICELINES", Family::ListBox).at(20, 200).size(830, 480).tab(),
    ControlRow("CCUSTADRESS", Family::Static).at(20, 20).size(270, 170),
    ControlRow("CDELVADRESS", Family::Static).at(305, 20).size(270, 170),
    ControlRow("CINVADRESS", Family::Static).at(590, 20).size(270, 170),
};

}  // namespace

ui::LayoutTable _PRICEINFO::controlTable() { return kRows; }

_PRICEINFO::_PRICEINFO(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : ui::VQ_DesignDlg(owner, pos, size, false), visible_(visible) {
  setObjectName("PRICEINFO");
  layout_ = ui::buildGeneratedLayout(this, oWin, controlTable());
  // Each name must match its table row.
  CPRICEINFO = layout_.get<QLabel>("CPRICEINFO");
  LBPRICELINES = layout_.get<ui::XG_DesignListBox>("LBPRICELINES");
  CCUSTADRESS = layout_.get<QLabel>("CCUSTADRESS");
  CDELVADRESS = layout_.get<QLabel>("CDELVADRESS");
  CINVADRESS = layout_.get<QLabel>("CINVADRESS");
}

_PRICEINFO& _PRICEINFO::create() {
  ui::createGeneratedLayout(oWin, layout_);
  if (visible_) show();
  return *this;
}

}  // namespace orv::windows::prices
