// The individual information page of the type XAJ.
#include "windows/information/layouts/_INFOINDXAJ.h"

#include "windows/information/layouts/InfoRows.h"

namespace orv::windows::information {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    value("PROGLENGTH", 184, 56, 48, 24).right(),
    value("PDR", 156, 104, 52, 24).right(),
    value("BASECURVE", 156, 80, 108, 24).centred(),
    value("PDL", 212, 104, 52, 24).right(),
    label("CMM2", 268, 56, 52, 24, T(7022)),
    label("CPD", 16, 104, 132, 24, T(27)),
    label("CBASISKURVEN", 16, 80, 132, 24, T(146)),
    label("CKANALLAENGE", 16, 56, 132, 24, T(145)),
    label("CRECHTS", 156, 132, 52, 24, T(7002)).right(),
    label("CLINKS", 212, 132, 52, 24, T(7003)).right(),
    value("READDIST", 184, 32, 48, 24).right(),
    label("CLESEDISTANZ", 16, 32, 132, 24, T(143)),
    label("CMM3", 268, 32, 52, 24, T(7196)),
    label("CMM", 268, 104, 52, 24, T(7022)),
};
// clang-format on

}  // namespace

// The base must receive the whole table before the body runs, because the bindings look for
// controls by the names given in its rows.
_INFOINDXAJ::_INFOINDXAJ(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : InformationPage("_INFOINDXAJ", controlTable(), parent, pos, size,
                      visible){ORV_INFOINDXAJ_CONTROLS(ORV_LAYOUT_BIND)}

      // BASECURVE is one value across both eye columns: its width of 108 is 52 + 4 + 52, from x
      // 156 to 264, and it is centred instead of right-aligned. The T number sets a unit's text,
      // not the control's name: CMM2 shows T(7022), but CMM3 shows T(7196).
      ui::LayoutTable _INFOINDXAJ::controlTable() {
  return kRows;
}

}  // namespace orv::windows::information
