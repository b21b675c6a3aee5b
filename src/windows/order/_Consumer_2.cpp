/*
 * Lays out the full end-customer form from one table of labels, entries, two drop-down lists and a
 * check box. The constructor builds the widgets and binds them through the header's control list;
 * create() is the second step, which completes the layout and shows the window if it was
 * requested.
 */
#include "windows/order/_Consumer_2.h"

#include "ui/GeneratedLayout.h"

namespace orv::windows::order {
namespace {

using ui::ControlRow;
using ui::Family;

constexpr ControlRow label(std::string_view name, int x, int y, int w, int text) {
  return ControlRow(name, Family::Static).at(x, y).size(w, 24).text(text);
}
constexpr ControlRow entry(std::string_view name, int x, int y, int w, int maxLength) {
  return ControlRow(name, Family::Entry).at(x, y).size(w, 24).max(maxLength);
}
// h covers the opened list, so y is the bottom of the drop-down area, not of the closed box.
// CBLANGUAGE at 232 with height 104 ends at 336, level with the top of its label (312 + 24).
constexpr ControlRow list(std::string_view name, int y, int h) {
  return ControlRow(name, Family::ComboBox).at(92, y).size(124, h);
}

constexpr ControlRow kRows[] = {
    label("CNAME", 20, 216, 72, 7011),
    label("CADRESSE", 20, 184, 72, 7211),
    label("CPLZ", 20, 152, 72, 7066),
    label("CORT", 168, 152, 44, 7065),
    entry("ZIPCODE", 92, 152, 68, 5),
    label("CVORNAME", 20, 248, 72, 7226),
    entry("STREET", 92, 184, 280, 30),
    entry("CITY", 212, 152, 160, 30),
    label("CSPRACHE", 20, 312, 72, 7248),
    label("CANRED", 20, 280, 72, 7305),
    list("CBLANGUAGE", 232, 104),
    list("CBTITLE", 216, 88),
    label("CGEBURTSDATUM", 20, 112, 72, 10194),
    label("CTELEFONNUMMER", 20, 80, 72, 7191),
    entry("BIRTHDAY", 92, 112, 120, 10),
    entry("FORENAME", 92, 248, 280, 20),
    entry("NAME", 92, 216, 280, 30),
    entry("PHONENUMBER", 92, 80, 120, 18),
    label("CMAIL", 20, 48, 72, 7235),
    label("CWERBUNG", 20, 16, 68, 10223),
    ControlRow("CHBCOMMERCIAL", Family::CheckBox).at(92, 16).size(20, 24).tab(),
    entry("MAIL", 92, 48, 280, 30),
};

}  // namespace

ui::LayoutTable _Consumer_2::controlTable() { return kRows; }

// The base class is told false whatever the caller asked; the wish is kept in visible_ until
// create() has finished the layout.
_Consumer_2::_Consumer_2(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : ui::VQ_DesignDlg(owner, pos, size, false), visible_(visible) {
  setObjectName("CONSUMER_2");
  layout_ = ui::buildGeneratedLayout(this, oWin, controlTable());
  ORV_CONSUMER_2_CONTROLS(ORV_LAYOUT_BIND)
}

_Consumer_2& _Consumer_2::create() {
  ui::createGeneratedLayout(oWin, layout_);
  if (visible_) show();
  return *this;
}

}  // namespace orv::windows::order
