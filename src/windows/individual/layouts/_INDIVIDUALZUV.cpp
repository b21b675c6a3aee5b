// Entry page of the individual type ZUV: initials and two lines of free text.
#include "windows/individual/layouts/_INDIVIDUALZUV.h"

#include "windows/individual/layouts/PageRows.h"

namespace orv::windows::individual {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    label("CINDIVIDUAL", 80, 560, 124, 20, T(21)),
    label("CINITIAL", 48, 516, 84, 24, T(78)),
    entry("INITIAL", 140, 516, 60, 24, 6),
    label("CFREETEXT1", 48, 480, 84, 24, L("Free text 1")),
    label("CFREETEXT2", 48, 444, 84, 24, L("Free text 2")),
    entry("FREETEXT1", 140, 480, 224, 24, 50),
    entry("FREETEXT2", 140, 444, 224, 24, 50),
};
// clang-format on

}  // namespace

_INDIVIDUALZUV::_INDIVIDUALZUV(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : IndividualPage("_INDIVIDUALZUV", controlTable(), owner, pos, size,
                     visible){ORV_INDIVIDUALZUV_CONTROLS(ORV_LAYOUT_BIND)}

      ui::LayoutTable _INDIVIDUALZUV::controlTable() {
  return kRows;
}

}  // namespace orv::windows::individual
