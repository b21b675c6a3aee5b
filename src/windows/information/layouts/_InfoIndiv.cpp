// The individual page container: no background of its own and no font at
// create, only the remark field in the system's entry-field colour.
#include "windows/information/layouts/_InfoIndiv.h"

#include "ui/Colors.h"
#include "windows/information/layouts/InfoRows.h"

namespace orv::windows::information {
namespace {

using namespace rows;

constexpr ControlRow kRows[] = {
    ControlRow("AddRemark", Family::MultiLine).at(372, 4).size(364, 160).tab().colour(ui::clr::SysEntryField),
};

}  // namespace

_InfoIndiv::_InfoIndiv(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : InformationPage("_InfoIndiv", controlTable(), parent, pos, size, visible, false) {
  setWindowTitle("InfoIndiv");
  ORV_INFOINDIV_CONTROLS(ORV_LAYOUT_BIND)
}

ui::LayoutTable _InfoIndiv::controlTable() { return kRows; }

}  // namespace orv::windows::information
