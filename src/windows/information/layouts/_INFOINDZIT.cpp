// The individual information page of the type ZIT.
#include "windows/information/layouts/_INFOINDZIT.h"

#include "windows/information/layouts/InfoRows.h"

namespace orv::windows::information {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    value("PANTO", 160, 76, 44, 20).right(),
    value("OBJECTDIST", 160, 36, 44, 20).right(),
    value("FACEFORM", 160, 56, 44, 20).right(),
    label("CNOD", 16, 36, 132, 20, T(94)),
    label("CFASSUNGSSCHEIBENWINKEL", 16, 56, 132, 20, T(91)),
    label("CINKLINATION", 16, 76, 132, 20, T(92)),
    label("CGRAD", 240, 56, 36, 20, T(7110)),
    label("CMM1", 240, 96, 36, 20, T(7022)),
    label("CGRAD1", 240, 76, 36, 20, T(7110)),
    value("HSAR", 148, 96, 40, 20).right(),
    label("CHORNHAUTSCHEITELABSTAND", 16, 96, 132, 20, L("HSA (Korrektion)")),
    label("CMM2", 240, 136, 36, 20, T(7022)),
    label("CMM3", 240, 116, 36, 20, T(7022)),
    label("CRECHTS", 140, 156, 48, 20, T(7002)).right(),
    label("CLINKS", 192, 156, 44, 20, T(7003)).right(),
    value("HSAL", 192, 96, 40, 20).right(),
    value("PDR", 148, 136, 40, 20).right(),
    label("CPD", 16, 136, 132, 20, T(27)),
    value("PDL", 192, 136, 40, 20).right(),
    value("HEIGHTR", 148, 116, 40, 20).right(),
    label("CHOEHE", 16, 116, 132, 20, T(20)),
    value("HEIGHTL", 192, 116, 40, 20).right(),
    label("CCM", 240, 36, 36, 20, T(7196)),
    label("CLIFESTYLE", 16, 16, 132, 20, L("Lifestyle")),
    value("LIFESTYLE", 160, 16, 116, 20),
};
// clang-format on

}  // namespace

// Table and macro list must name the same 25 controls, because the base works from the table while
// the body binds from the list. Their shared order scatters the pairs, with HSAR and HSAL six
// entries apart, so look controls up by name and not by neighbourhood.
_INFOINDZIT::_INFOINDZIT(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : InformationPage("_INFOINDZIT", controlTable(), parent, pos, size,
                      visible){ORV_INFOINDZIT_CONTROLS(ORV_LAYOUT_BIND)}

      ui::LayoutTable _INFOINDZIT::controlTable() {
  // Rows are 20 high and 20 apart, so they touch without a gap, and a taller control would run
  // into the next row. LIFESTYLE has no unit and fills that space too: 160 + 116 = 276, the same
  // right edge as the unit labels, 240 + 36. The heading CRECHTS ends at 140 + 48 = 188, flush
  // with the right-hand values at 148 + 40.
  return kRows;
}

}  // namespace orv::windows::information
