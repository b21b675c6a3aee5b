// The individual information page of the type KY2; its grid stands 8 pixels
// right of the KYB page's.
#include "windows/information/layouts/_INFOINDKY2.h"

#include "windows/information/layouts/InfoRows.h"

namespace orv::windows::information {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    value("HEIGHTNULLR", 164, 80, 52, 24).right(),
    value("PDR", 164, 104, 52, 24).right(),
    value("HSAK", 192, 56, 52, 24).right(),
    value("PDL", 220, 104, 52, 24).right(),
    label("CMM2", 276, 56, 52, 24, T(7022)),
    label("CPD", 16, 104, 132, 24, T(88)),
    label("CHOEHENULL", 16, 80, 148, 24, T(20) + L(" ") + T(144)),
    label("CHSA", 16, 56, 132, 24, T(93)),
    label("CRECHTS", 164, 132, 52, 24, T(7002)).right(),
    label("CLINKS", 220, 132, 52, 24, T(7003)).right(),
    label("CMM1", 276, 80, 52, 24, T(7022)),
    value("PREFERENCE", 192, 32, 132, 24),
    label("CPRAEFERENZ", 16, 32, 132, 24, T(96)),
    label("CMM", 276, 104, 52, 24, T(7022)),
    value("HEIGHTNULLL", 220, 80, 52, 24).right(),
};
// clang-format on

}  // namespace

// The base class gets the table first, and only then does the body bind the members, since binding
// by name needs the controls made from that table. One macro list both declares and binds the
// members, so a new control needs a row in kRows and an entry in that list under the same name.
_INFOINDKY2::_INFOINDKY2(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : InformationPage("_INFOINDKY2", controlTable(), parent, pos, size,
                      visible){ORV_INFOINDKY2_CONTROLS(ORV_LAYOUT_BIND)}

      ui::LayoutTable _INFOINDKY2::controlTable() {
  // The eye columns start at x 164 and 220, each 52 wide, and span 164 to 272; a single value at
  // 192 shares their centre, 218. CHOEHENULL ends at 16 + 148 = 164, exactly where HEIGHTNULLR
  // begins, so it can't grow wider without overlapping.
  return kRows;
}

}  // namespace orv::windows::information
