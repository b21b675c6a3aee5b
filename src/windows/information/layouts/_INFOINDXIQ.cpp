// The individual information page of the type XIQ.
#include "windows/information/layouts/_INFOINDXIQ.h"

#include "windows/information/layouts/InfoRows.h"

namespace orv::windows::information {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    value("PROGLENGTH", 184, 44, 48, 24).right(),
    value("PDR", 156, 116, 52, 24).right(),
    value("ADDMEAS", 156, 68, 108, 24).centred(),
    value("PDL", 212, 116, 52, 24).right(),
    label("CMM2", 268, 44, 52, 24, T(7022)),
    label("CPD", 16, 116, 132, 24, T(27)),
    label("CADDITIONS", 16, 68, 132, 24, L("Additionsme\u00a0verfahren")),
    label("CKANALLAENGE", 16, 44, 132, 24, T(145)),
    label("CRECHTS", 156, 144, 52, 24, T(7002)).right(),
    label("CLINKS", 212, 144, 52, 24, T(7003)).right(),
    value("READDIST", 184, 20, 48, 24).right(),
    label("CLESEDISTANZ", 16, 20, 132, 24, T(143)),
    label("CMM3", 268, 20, 52, 24, T(7022)),
    label("CMM", 268, 116, 52, 24, T(7022)),
    value("INSETR", 156, 92, 52, 24).right(),
    value("INSETL", 212, 92, 52, 24).right(),
    label("CINSET", 16, 92, 132, 24, T(155)),
    label("CMM1", 268, 92, 52, 24, T(7022)),
};
// clang-format on

}  // namespace

// Each name in the macro list is bound once, so a name has to be unique within the table. That is
// why the four unit labels are numbered; the numbers don't follow the rows: CMM3 stands at y 20,
// CMM2 at 44, CMM1 at 92 and CMM at 116.
_INFOINDXIQ::_INFOINDXIQ(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : InformationPage("_INFOINDXIQ", controlTable(), parent, pos, size,
                      visible){ORV_INFOINDXIQ_CONTROLS(ORV_LAYOUT_BIND)}

      ui::LayoutTable _INFOINDXIQ::controlTable() {
  // ADDMEAS spans both eye columns, 156 + 108 = 264, which is also where INSETL and PDL end. Its
  // row at y 68 therefore has no separate right and left values and no unit label.
  return kRows;
}

}  // namespace orv::windows::information
