// Entry page of the individual type YUZ. The one-pixel offsets of a few
// controls are part of the layout.
#include "windows/individual/layouts/_INDIVIDUALYUZ.h"

#include "windows/individual/layouts/PageRows.h"

namespace orv::windows::individual {
namespace {

using namespace rows;

// Six entries use this template, among them both HSAK fields; VMAP is the one entry of the page
// that carries no template at all.
constexpr ui::NumberTemplate k51 = trimmed(5, 1);
// FRAMECURVE alone uses this one, so a change here touches no other field.
constexpr ui::NumberTemplate k52 = trimmed(5, 2);

// clang-format off
constexpr ControlRow kRows[] = {
    label("CFASSUNGSVORNEIGUNG", 32, 402, 129, 22, T(92)),
    label("CRECHTS", 172, 508, 44, 20, T(7002)).centred(),
    label("CLINKS", 236, 508, 44, 20, T(7003)).centred(),
    label("CGRAD1", 292, 402, 72, 22, T(7110)),
    label("CFRAMECURVE", 32, 330, 131, 22, T(41)),
    label("CDPT", 292, 330, 72, 22, T(161)),
    entry("PANTO", 205, 402, 44, 22, 5).format(k51),
    entry("FRAMECURVE", 205, 330, 44, 22, 5).format(k52),
    label("CINDIVIDUAL", 80, 560, 124, 20, T(21)),
    label("COBJEKTABSTAND", 32, 366, 128, 22, T(94)),
    label("CMM2", 292, 366, 72, 22, T(7196)),
    label("CFARWORKINGDIST", 32, 294, 129, 22, L("Far working distance")),
    label("CMM4", 292, 294, 72, 22, T(7196)),
    label("CVMAP", 32, 474, 127, 22, L("VMAP")),
    label("CHSA", 32, 438, 132, 22, T(93)),
    label("CMM21", 292, 438, 72, 22, T(7022)),
    entry("HSAKR", 172, 438, 44, 22, 5).format(k51),
    entry("HSAKL", 236, 439, 44, 22, 5).format(k51),
    label("CNEARWORKINGDIST", 32, 258, 129, 22, L("Near working distance")),
    label("CMM41", 294, 258, 72, 22, T(7196)),
    entry("FWD", 205, 294, 44, 21, 5).format(k51),
    entry("NWD", 205, 258, 44, 22, 5).format(k51),
    entry("VMAP", 172, 474, 108, 22, 12),
    entry("OBJECTDIST", 205, 367, 44, 21, 5).format(k51),
};
// clang-format on

}  // namespace

// The base class receives the table first and the body binds the members afterwards, so they must
// not be used while the constructor of IndividualPage is still running.
_INDIVIDUALYUZ::_INDIVIDUALYUZ(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : IndividualPage("_INDIVIDUALYUZ", controlTable(), owner, pos, size,
                     visible){ORV_INDIVIDUALYUZ_CONTROLS(ORV_LAYOUT_BIND)}

      // Static, because the constructor calls it before the base class exists.
      ui::LayoutTable _INDIVIDUALYUZ::controlTable() {
  // OBJECTDIST starts at 367 and is 21 high, so it ends at 388 exactly like its label (366 + 22);
  // changing only one of the two numbers loses that shared edge.
  return kRows;
}

}  // namespace orv::windows::individual
