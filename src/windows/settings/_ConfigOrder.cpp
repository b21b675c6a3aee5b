/*
 * Builds the order page from a compile-time table: the constructor makes the hidden panel and its
 * bound controls, and create() then works on the layout_ stored there.
 */
#include "windows/settings/_ConfigOrder.h"

namespace orv::windows::settings {
namespace {

using ui::ControlRow;
using ui::Family;

// Captions are 20 high and the buttons beside them 24, so a button's y is 2 less to share the
// centre line: CVORBEREITET at 314 + 10 and RBPrep at 312 + 12 both give 324.
constexpr ControlRow text(std::string_view name, int x, int y, int caption) {
  return ControlRow(name, Family::Static).at(x, y).size(200, 20).text(caption);
}
constexpr ControlRow radio(std::string_view name, int y) {
  return ControlRow(name, Family::Radio).at(40, y).size(16, 24).tab();
}

constexpr ControlRow kRows[] = {
    ControlRow("cAuftragsverarbeitung", Family::Static).at(10, 380).size(200, 24).text(7103),
    text("CVORBEREITET", 64, 314, 7086),
    text("CENTWURF", 64, 290, 7024),
    text("cZentrale2", 64, 266, 7083),
    text("CAUFTRAGSP", 20, 340, 7084),
    text("CSICHERHEIT", 64, 194, 7085),
    text("CAUFTRAGSP1", 20, 220, 7044),
    radio("RBPrep", 312),
    radio("RBRequ", 288),
    radio("RBConfirm", 264),
    // The shop's own state, shown only when the key names one.
    radio("RBOwn", 240),
    ControlRow("COwn", Family::Static).at(64, 242).size(200, 20),
    ControlRow("CHBConfirmDel", Family::CheckBox).at(40, 192).size(16, 24).tab(),
};

}  // namespace

_ConfigOrder::_ConfigOrder(QWidget* parent, ui::Pos pos, ui::Size size) : QWidget(parent) {
  setObjectName("ConfigOrder");
  // An explicit hide keeps Qt from showing the panel along with its parent; it appears when it is
  // shown itself.
  hide();
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  ORV_CONFIGORDER_CONTROLS(ORV_LAYOUT_BIND)
}

_ConfigOrder& _ConfigOrder::create() {
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

ui::LayoutTable _ConfigOrder::controlTable() { return kRows; }

}  // namespace orv::windows::settings
