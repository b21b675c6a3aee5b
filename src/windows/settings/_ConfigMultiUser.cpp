/*
 * Lays out the page from a compile-time table in which one large label, MULTISTATION, is the
 * container of the other controls. The constructor builds the hidden panel and binds the members;
 * create() then completes the layout and colours one button, so it needs the members already
 * bound.
 */
#include "windows/settings/_ConfigMultiUser.h"

#include "ui/Colors.h"

namespace orv::windows::settings {
namespace {

using ui::ControlRow;
using ui::Family;

// Takes a finished row and puts it into the container. The container sits at 0, 0, so offsets
// inside it equal page coordinates. Its own row is the one that must stay unwrapped.
constexpr ControlRow in(ControlRow row) { return row.in("MULTISTATION"); }

// clang-format off
constexpr ControlRow kRows[] = {
    ControlRow("MULTISTATION", Family::Static).at(0, 0).size(400, 420),
    in(ControlRow("CMEHRPLATZ", Family::Static).at(10, 380).size(200, 24).text(7079)),
    in(ControlRow("CMEHRPLATZ1", Family::Static).at(54, 340).size(150, 22).text(7079)),
    in(ControlRow("CBENUTZER", Family::Static).at(10, 300).size(120, 22).right().text(7076)),
    in(ControlRow("CMEHRPLATZLOKAL", Family::Static).at(54, 260).size(200, 22).text(7289)),
    in(ControlRow("CPFAD", Family::Static).at(10, 220).size(120, 22).right().text(7224)),
    in(ControlRow("BTMANUAL", Family::TextButton).at(260, 340).size(120, 22).centred().text(10382)),
    in(ControlRow("CHBMULTIUSER", Family::CheckBox).at(30, 340).size(16, 22).tab()),
    in(ControlRow("USER", Family::Entry).at(140, 300).size(120, 22).max(10).tab()),
    in(ControlRow("CHBMULTLOCAL", Family::CheckBox).at(30, 260).size(16, 22).tab()),
    in(ControlRow("PATH", Family::Entry).at(140, 220).size(210, 22).max(250).tab()),
    in(ControlRow("PBDIR", Family::TextButton).at(355, 220).size(22, 22).centred().text("...").tab()),
};
// clang-format on

}  // namespace

_ConfigMultiUser::_ConfigMultiUser(QWidget* parent, ui::Pos pos, ui::Size size) : QWidget(parent) {
  setObjectName("ConfigMultiUser");
  hide();
  // The position and size come from the caller or from the header's defaults; the table's
  // coordinates are relative to this panel and need no change when it moves.
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  ORV_CONFIGMULTIUSER_CONTROLS(ORV_LAYOUT_BIND)
}

_ConfigMultiUser& _ConfigMultiUser::create() {
  ui::createGeneratedLayout(this, layout_);
  // The table row carries no colour, so it is set here on the bound member.
  ui::setForeground(BTMANUAL, ui::clr::Blue);
  return *this;
}

ui::LayoutTable _ConfigMultiUser::controlTable() { return kRows; }

}  // namespace orv::windows::settings
