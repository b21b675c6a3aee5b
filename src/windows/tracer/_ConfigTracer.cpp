/*
 * Builds the tracer page as a hidden panel from one constant table of control rows. The
 * constructor places the panel, makes the controls and binds them to the members; create() then
 * runs the layout's second step on what layout_ holds. Row positions count from the panel's lower
 * edge, so a larger y stands higher.
 */
#include "windows/tracer/_ConfigTracer.h"

#include "platform/Pub.h"
#include "ui/Fonts.h"

namespace orv::windows::tracer {
namespace {

using ui::ControlRow;
using ui::Family;

// Lists: the rectangle holds the opened list, the entry line is its top.
// clang-format off
constexpr ControlRow kRows[] = {
    ControlRow("cTracer", Family::Static).at(10, 380).size(200, 24).text(7095),
    ControlRow("cTrcTyp", Family::Static).at(30, 350).size(120, 22).right().text(49),
    ControlRow("cOMA", Family::Static).at(180, 320).size(80, 22).text(138),
    ControlRow("cTrcMode", Family::Static).at(30, 290).size(120, 22).right().text(7091),
    ControlRow("cTrcPort", Family::Static).at(30, 260).size(120, 22).right().text(7093),
    ControlRow("cTrcBaud", Family::Static).at(29, 230).size(120, 22).right().text(7089),
    ControlRow("cTrcParity", Family::Static).at(30, 200).size(120, 22).right().text(7092),
    ControlRow("cTrcDatabit", Family::Static).at(30, 170).size(120, 22).right().text(7090),
    ControlRow("cTrcStopbit", Family::Static).at(30, 140).size(120, 22).right().text(7094),
    ControlRow("cIP", Family::Static).at(30, 110).size(120, 22).right().text("IP filter"),
    ControlRow("cSN", Family::Static).at(30, 80).size(120, 22).right().text("Serial number filter"),
    ControlRow("oTrcTyp", Family::ComboBox).at(160, 72).size(175, 300),
    ControlRow("oOMA", Family::CheckBox).at(160, 320).size(15, 22).tab(),
    ControlRow("oTrcMode", Family::ComboBox).at(160, 113).size(80, 200),
    ControlRow("oTrcPort", Family::ComboBox).at(160, 82).size(80, 200),
    ControlRow("oTrcBaud", Family::ComboBox).at(160, 52).size(80, 200),
    ControlRow("oTrcParity", Family::ComboBox).at(160, 22).size(80, 200),
    ControlRow("oTrcDatabit", Family::ComboBox).at(160, -8).size(80, 200),
    ControlRow("oTrcStopbit", Family::ComboBox).at(160, -38).size(80, 200),
    ControlRow("oIP", Family::Entry).at(160, 110).size(120, 22).tab(),
    ControlRow("oSN", Family::Entry).at(160, 80).size(120, 22).tab(),
    ControlRow("oTrcPortSLE", Family::Entry).at(160, 260).size(80, 22).max(5).tab(),
    ControlRow("cHandshake", Family::Static).at(30, 50).size(120, 22).right().text(7380),
    ControlRow("CBHandshake", Family::ComboBox).at(160, -128).size(120, 200),
};
// clang-format on

}  // namespace

// The panel has no separate drawing area, so it is passed twice to the layout builder. The binding
// comes last because it needs the controls just made.
_ConfigTracer::_ConfigTracer(QWidget* parent, ui::Pos pos, ui::Size size) : QWidget(parent) {
  setObjectName("ConfigTracer");
  hide();
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  ORV_CONFIGTRACER_CONTROLS(ORV_LAYOUT_BIND)
}

_ConfigTracer& _ConfigTracer::create() {
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

// A list's y lets its top meet the top of its label, within a pixel: oTrcPort at 82 and 200 high
// ends at 282, as does cTrcPort at 260 and 22 high. A list made taller needs its y lowered by as
// much. oTrcPortSLE takes the same spot as the entry line of oTrcPort.
ui::LayoutTable _ConfigTracer::controlTable() { return kRows; }

}  // namespace orv::windows::tracer
