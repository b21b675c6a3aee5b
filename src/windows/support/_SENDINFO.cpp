/*
 * Fills the support-files dialog from the constexpr rows below, whose names tie them to the
 * members that the control macro declares. The constructor builds the layout and binds the
 * members; create() then passes the kept layout_ on to the window, so it relies on the
 * constructor's result.
 */
#include "windows/support/_SENDINFO.h"

namespace orv::windows::support {
namespace {

using ui::ControlRow;
using ui::Family;

// Seven boxes stand 24 apart from y 232 to 376. Each ends at x 44 + 20 = 64, where its label
// starts.
constexpr ControlRow box(std::string_view name, int y) {
  return ControlRow(name, Family::CheckBox).at(44, y).size(20, 20).tab();
}
constexpr ControlRow label(std::string_view name, int x, int y, int w) {
  return ControlRow(name, Family::Static).at(x, y).size(w, 20);
}

// clang-format off
constexpr ControlRow kRows[] = {
    ControlRow("REMARK", Family::MultiLine).at(40, 20).size(400, 164).tab(),
    box("CHBINI", 376),
    box("CHBINTERFACE", 352),
    box("CHBARCHIVE", 328),
    box("CHBORDER", 304),
    label("CBEMERKUNG", 40, 192, 396).text(7001),
    label("CSUPPORT", 40, 408, 408),
    label("CINIFILES", 64, 376, 268).text(10144),
    label("CSCHNITTSTELLEN", 64, 352, 268).text(10149),
    label("CARCHIV", 64, 328, 268).text(10142),
    label("CAUFTRAGSTABELLEN", 64, 304, 268).text(10156),
    box("CHBSYSTEM", 232),
    label("CSYSTEMDATEIEN", 64, 232, 268).text(10145),
    box("CHBSALES", 256),
    label("CFORM", 64, 256, 268).text(10143),
    box("CHBORDERARCHIVE", 280),
    label("CARCHIV1", 64, 280, 268).text(10150),
};
// clang-format on

}  // namespace

ui::LayoutTable _SENDINFO::controlTable() { return kRows; }

// The base is told false, so the requested visibility takes effect after the controls are built
// and bound.
_SENDINFO::_SENDINFO(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : VQ_DesignDlg(owner, pos, size, false) {
  setObjectName("SENDINFO");
  layout_ = ui::buildGeneratedLayout(this, oWin, controlTable());
  ORV_SENDINFO_CONTROLS(ORV_LAYOUT_BIND)
  setVisible(visible);
}

_SENDINFO& _SENDINFO::create() {
  ui::createGeneratedLayout(oWin, layout_);
  return *this;
}

}  // namespace orv::windows::support
