// Entry page of the individual type JOW: PD, design, corridor length and
// initials.
#include "windows/individual/layouts/_INDIVIDUALJOW.h"

#include "windows/individual/layouts/PageRows.h"

namespace orv::windows::individual {
namespace {

using namespace rows;

constexpr ui::NumberTemplate k51 = trimmed(5, 1);

// clang-format off
constexpr ControlRow kRows[] = {
    label("CINDIVIDUAL", 80, 560, 124, 20, T(21)),
    label("CCORRIDOR", 64, 424, 104, 22, T(98)),
    list("PROGLENGTH", 212, 368, 60, 80),
    label("CMM", 304, 428, 52, 22, T(7022)),
    label("CDESIGN", 64, 460, 104, 22, T(97)),
    list("DESIGN", 172, 304, 144, 180),
    label("CPD", 64, 496, 84, 22, T(27)),
    label("CRECHTS", 172, 528, 44, 20, T(7002)).centred(),
    label("CLINKS", 252, 528, 44, 20, T(7003)).centred(),
    label("CMM1", 304, 496, 52, 22, T(7022)),
    entry("PDR", 172, 496, 44, 22, 5).format(k51),
    entry("PDL", 252, 496, 44, 22, 5).format(k51),
    label("CINITIAL", 64, 392, 104, 22, T(78)),
    entry("INITIAL", 212, 392, 56, 22, 4),
};
// clang-format on

}  // namespace

_INDIVIDUALJOW::_INDIVIDUALJOW(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : IndividualPage("_INDIVIDUALJOW", controlTable(), owner, pos, size,
                     visible){ORV_INDIVIDUALJOW_CONTROLS(ORV_LAYOUT_BIND)}

      ui::LayoutTable _INDIVIDUALJOW::controlTable() {
  return kRows;
}

}  // namespace orv::windows::individual
