// Entry page of the individual type XAJ: PD, base curve, channel length and
// reading distance.
#include "windows/individual/layouts/_INDIVIDUALXAJ.h"

#include "windows/individual/layouts/PageRows.h"

namespace orv::windows::individual {
namespace {

using namespace rows;

// PDR and PDL are the only entry rows; the three lists take no template.
constexpr ui::NumberTemplate k51 = trimmed(5, 1);

// clang-format off
constexpr ControlRow kRows[] = {
    label("CPD", 24, 484, 132, 24, T(27)),
    label("CBASISKURVEN", 24, 452, 140, 24, T(146)),
    label("CRECHTS", 168, 516, 44, 20, T(7002)).centred(),
    label("CLINKS", 232, 516, 44, 20, T(7003)).centred(),
    label("CMM", 288, 484, 48, 24, T(7022)),
    entry("PDR", 168, 484, 44, 24, 5).format(k51),
    entry("PDL", 232, 484, 44, 24, 5).format(k51),
    label("CINDIVIDUAL", 80, 560, 124, 20, T(21)),
    label("CKANALLAENGE", 24, 420, 148, 24, T(145)),
    label("CLESEDISTANZ", 24, 388, 148, 24, T(143)),
    label("CMM2", 288, 420, 48, 24, T(7022)),
    label("CMM3", 288, 388, 48, 24, T(7196)),
    list("PROGLENGTH", 196, 292, 56, 152),
    list("READDIST", 196, 100, 56, 312),
    list("BASECURVE", 168, 356, 108, 120),
};
// clang-format on

}  // namespace

// READDIST is bound as a combo box here but is an entry field in _INDIVIDUALWUF, so code for both
// pages cannot treat it alike.
_INDIVIDUALXAJ::_INDIVIDUALXAJ(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : IndividualPage("_INDIVIDUALXAJ", controlTable(), owner, pos, size,
                     visible){ORV_INDIVIDUALXAJ_CONTROLS(ORV_LAYOUT_BIND)}

      // Each list ends level with its caption: PROGLENGTH 292 + 152 = 444 = 420 + 24, READDIST 100
      // + 312 = 412 = 388 + 24.
      ui::LayoutTable _INDIVIDUALXAJ::controlTable() {
  // BASECURVE spans both eye columns, from x 168 to 168 + 108 = 276, where PDL ends.
  return kRows;
}

}  // namespace orv::windows::individual
