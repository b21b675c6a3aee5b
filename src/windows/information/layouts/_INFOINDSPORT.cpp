// The individual information page of the types containing ZOR; the tilt row
// stands at the bottom.
#include "windows/information/layouts/_INFOINDSPORT.h"

#include "windows/information/layouts/InfoRows.h"

namespace orv::windows::information {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    value("BASECURVE", 184, 44, 52, 24).right(),
    value("PDR", 156, 92, 52, 24).right(),
    value("FACEFORM", 184, 68, 52, 24).right(),
    value("PDL", 212, 92, 52, 24).right(),
    label("CGRAD", 268, 68, 52, 24, T(7110)),
    label("CPD", 16, 92, 132, 24, T(27)),
    label("CFASSUNGSSCH", 16, 68, 132, 24, T(91)),
    label("CBASISKURVE", 16, 44, 132, 24, T(6)),
    label("CRECHTS", 156, 120, 52, 24, T(7002)).right(),
    label("CLINKS", 212, 120, 52, 24, T(7003)).right(),
    label("CMM", 268, 92, 52, 24, T(7022)),
    label("CFASSUNGSVOR", 16, 20, 132, 24, T(92)),
    label("CGRAD2", 268, 20, 52, 24, T(7110)),
    value("PANTO", 184, 20, 52, 24).right(),
};
// clang-format on

}  // namespace

// The names bound here are this page's own: the captions for T(91) and T(92) are called
// CFASSUNGSSCH and CFASSUNGSVOR, so rows copied from a page that uses longer names must be renamed
// to match the macro list.
_INFOINDSPORT::_INFOINDSPORT(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : InformationPage("_INFOINDSPORT", controlTable(), parent, pos, size,
                      visible){ORV_INFOINDSPORT_CONTROLS(ORV_LAYOUT_BIND)}

      ui::LayoutTable _INFOINDSPORT::controlTable() {
  // The tilt row at the bottom has the smallest y, 20, so y counts upwards and the headings at 120
  // stand above the values. BASECURVE at y 44 is the one value row without a unit label.
  return kRows;
}

}  // namespace orv::windows::information
