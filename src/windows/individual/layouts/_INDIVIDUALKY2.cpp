// Entry page of the individual type KY2, the sister of the KYB page.
#include "windows/individual/layouts/_INDIVIDUALKY2.h"

#include "windows/individual/layouts/PageRows.h"

namespace orv::windows::individual {
namespace {

using namespace rows;

constexpr ui::NumberTemplate k51 = trimmed(5, 1);

// clang-format off
constexpr ControlRow kRows[] = {
    label("CPD", 24, 484, 92, 24, T(88)),
    label("CHSA", 24, 420, 92, 24, T(93)),
    label("CHOEHENULL", 24, 452, 144, 24, T(20) + L(" ") + T(144)),
    label("CRECHTS", 168, 516, 44, 20, T(7002)).centred(),
    label("CLINKS", 232, 516, 44, 20, T(7003)).centred(),
    label("STATIC3", 288, 484, 48, 24, T(7022)),
    label("STATIC4", 288, 420, 48, 24, T(7022)),
    label("STATIC5", 288, 452, 48, 24, T(7022)),
    label("CPRAEFERENZ", 88, 372, 124, 20, T(96)),
    label("CNAH", 100, 344, 68, 24, T(70)),
    entry("PDR", 168, 484, 44, 24, 5).format(k51),
    entry("HSAK", 200, 420, 44, 24, 5).format(k51),
    entry("HEIGHTNULLR", 168, 452, 44, 24, 5).format(k51),
    entry("PDL", 232, 484, 44, 24, 5).format(k51),
    label("CINDIVIDUAL", 80, 560, 124, 20, T(21)),
    label("CKEIN", 100, 296, 68, 24, T(7057)),
    label("CFERN", 100, 320, 68, 24, T(72)),
    check("CHBNEAR", 184, 344, 36, 24),
    check("CHBNO", 184, 296, 36, 24),
    check("CHBFAR", 184, 320, 36, 24),
    entry("HEIGHTNULLL", 232, 452, 44, 24, 5).format(k51),
};
// clang-format on

}  // namespace

_INDIVIDUALKY2::_INDIVIDUALKY2(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : IndividualPage("_INDIVIDUALKY2", controlTable(), owner, pos, size,
                     visible){ORV_INDIVIDUALKY2_CONTROLS(ORV_LAYOUT_BIND)}

      ui::LayoutTable _INDIVIDUALKY2::controlTable() {
  return kRows;
}

}  // namespace orv::windows::individual
