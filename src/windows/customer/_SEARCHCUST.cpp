/*
 * Builds the customer search window from a static table of control rows. The constructor has the
 * shared layout code create the controls from that table and then picks them out by name; create()
 * must follow to finish the layout, and it shows the window if that was asked for.
 */
#include "windows/customer/_SEARCHCUST.h"

#include "platform/Pub.h"
#include "ui/GeneratedLayout.h"

namespace orv::windows::customer {
namespace {

using ui::ControlRow;
using ui::Family;

constexpr ControlRow kTable[] = {
    ControlRow("CustBrow", Family::Static).at(0, 0).size(548, 440).type(ui::StaticType::Frame),
    ControlRow("CustName", Family::Entry).at(148, 460).size(144, 24).tab(),
    ControlRow("cSucheKunde", Family::Static).at(4, 460).size(140, 24).right().text(7222),
    ControlRow("Static1", Family::Static).at(12, 496).size(280, 20).text(7048),
    ControlRow("CustNo", Family::Entry).at(444, 460).size(80, 24).tab(),
    ControlRow("cSucheNummer", Family::Static).at(300, 460).size(140, 24).right().text(7029),
};

}  // namespace

_SEARCHCUST::_SEARCHCUST(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : ui::VQ_DesignDlg(owner, pos, size, false), visible_(visible) {
  setObjectName("SEARCHCUST");
  layout_ = ui::buildGeneratedLayout(this, oWin, controlTable());
  // The lookup is by string, so these names must stay the same as those in the table.
  CustBrow = layout_.get<QLabel>("CustBrow");
  CustName = layout_.get<ui::XG_DesignSLE>("CustName");
  cSucheKunde = layout_.get<QLabel>("cSucheKunde");
  Static1 = layout_.get<QLabel>("Static1");
  CustNo = layout_.get<ui::XG_DesignSLE>("CustNo");
  cSucheNummer = layout_.get<QLabel>("cSucheNummer");
}

_SEARCHCUST& _SEARCHCUST::create() {
  ui::createGeneratedLayout(oWin, layout_);
  // The base class was given false, so the caller's wish waits in visible_ until the layout is
  // finished.
  if (visible_) show();
  return *this;
}

ui::LayoutTable _SEARCHCUST::controlTable() { return kTable; }

}  // namespace orv::windows::customer
