// Entry page of the individual type KYB. Its rows stand above the default
// page height until the window moves them into view.
#include "windows/individual/layouts/_INDIVIDUALKYB.h"

#include "windows/individual/layouts/PageRows.h"

namespace orv::windows::individual {
namespace {

using namespace rows;

constexpr ui::NumberTemplate k20 = trimmed(2, 0);
constexpr ui::NumberTemplate k51 = trimmed(5, 1);

// clang-format off
constexpr ControlRow kRows[] = {
    label("CPD", 48, 484, 76, 24, T(27)),
    label("CKOPFNEIGUNG", 48, 412, 76, 24, T(95)),
    label("CHSA", 48, 448, 76, 24, T(93)),
    label("CRECHTS", 132, 516, 44, 20, T(7002)).centred(),
    label("CLINKS", 196, 516, 44, 20, T(7003)).centred(),
    label("STATIC3", 252, 484, 48, 24, T(7022)),
    label("STATIC4", 252, 448, 48, 24, T(7022)),
    label("STATIC5", 252, 412, 48, 24, T(7110)),
    label("CPRAEFERENZ", 80, 372, 124, 20, T(96)).unaligned(),
    entry("PDR", 132, 484, 44, 24, 5).format(k51),
    entry("PDL", 196, 484, 44, 24, 5).format(k51),
    entry("HSAK", 164, 448, 44, 24, 5).format(k51),
    entry("HEAD", 164, 412, 44, 24, 5).format(k20),
    label("CINDIVIDUAL", 80, 560, 124, 20, T(21)),
    label("CNAH", 92, 344, 68, 24, T(70)).right(),
    label("CMITTE", 92, 320, 68, 24, T(71)).right(),
    label("CFERN", 92, 296, 68, 24, T(72)).right(),
    check("CHBNEAR", 176, 344, 36, 24),
    check("CHBMID", 176, 320, 36, 24),
    check("CHBFAR", 176, 296, 36, 24),
};
// clang-format on

}  // namespace

_INDIVIDUALKYB::_INDIVIDUALKYB(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : IndividualPage("_INDIVIDUALKYB", controlTable(), owner, pos, size,
                     visible){ORV_INDIVIDUALKYB_CONTROLS(ORV_LAYOUT_BIND)}

      ui::LayoutTable _INDIVIDUALKYB::controlTable() {
  return kRows;
}

}  // namespace orv::windows::individual
