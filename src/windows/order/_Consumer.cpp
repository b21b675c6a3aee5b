/*
 * Describes the short end-customer form as a table and binds its widgets to members.
 * ORV_CONSUMER_CONTROLS declares the members in the header and binds them in the constructor,
 * while create() later completes the layout and shows the form on request.
 */
#include "windows/order/_Consumer.h"

#include "ui/GeneratedLayout.h"

namespace orv::windows::order {
namespace {

using ui::ControlRow;
using ui::Family;

constexpr ControlRow label(std::string_view name, int x, int y, int w, int text) {
  return ControlRow(name, Family::Static).at(x, y).size(w, 24).text(text);
}
// w is the width on screen, maxLength the number of characters accepted: NAME is 160 wide but
// takes 30.
constexpr ControlRow entry(std::string_view name, int x, int y, int w, int maxLength) {
  return ControlRow(name, Family::Entry).at(x, y).size(w, 24).max(maxLength);
}

// The surname also becomes the order's reference, 30 characters in the
// order tables; the forename takes what the end-customer window takes.
constexpr ControlRow kRows[] = {
    label("CNAME", 12, 108, 72, 7011), label("CSTRASSE", 12, 76, 72, 7067),
    label("CPLZ", 12, 44, 72, 7066),   label("CORT", 152, 44, 52, 7065),
    entry("ZIPCODE", 84, 44, 64, 5),   entry("NAME", 84, 108, 160, 30),
    entry("VNAME", 312, 108, 112, 20), label("CVORNAME", 252, 108, 60, 7226),
    entry("STREET", 84, 76, 340, 30),  entry("CITY", 204, 44, 220, 30),
};

}  // namespace

ui::LayoutTable _Consumer::controlTable() { return kRows; }

_Consumer::_Consumer(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : ui::VQ_DesignDlg(owner, pos, size, false), visible_(visible) {
  setObjectName("CONSUMER");
  layout_ = ui::buildGeneratedLayout(this, oWin, controlTable());
  // Binding goes by name, so a new control needs both a row in kRows and an entry in the macro
  // list.
  ORV_CONSUMER_CONTROLS(ORV_LAYOUT_BIND)
}

_Consumer& _Consumer::create() {
  ui::createGeneratedLayout(oWin, layout_);
  if (visible_) show();
  return *this;
}

}  // namespace orv::windows::order
