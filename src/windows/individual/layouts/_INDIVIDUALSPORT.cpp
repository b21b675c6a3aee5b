// Entry page of the individual types containing ZOR. BASECUR and the list
// CBBASECURVE share one place; the window shows one of them.
#include "windows/individual/layouts/_INDIVIDUALSPORT.h"

#include "windows/individual/layouts/PageRows.h"

namespace orv::windows::individual {
namespace {

using namespace rows;

// Used by PDR, FACEFORM, PDL and PANTO.
constexpr ui::NumberTemplate k51 = trimmed(5, 1);
// Used by BASECUR alone, which takes 2 as the second argument where the other entries take 1.
constexpr ui::NumberTemplate k52 = trimmed(5, 2);

// clang-format off
constexpr ControlRow kRows[] = {
    label("CPD", 32, 480, 132, 22, T(27)),
    label("CBASISKURVE", 32, 412, 152, 22, T(6)),
    label("CRECHTS", 172, 508, 44, 20, T(7002)).centred(),
    label("CLINKS", 236, 508, 44, 20, T(7003)).centred(),
    label("CMM1", 292, 480, 72, 22, T(7022)),
    label("CFASSUNGSCH", 32, 448, 152, 22, T(91)),
    label("CGRAD", 292, 448, 72, 22, T(7110)),
    entry("PDR", 172, 480, 44, 22, 5).format(k51),
    entry("BASECUR", 204, 412, 44, 22, 5).format(k52),
    entry("FACEFORM", 204, 448, 44, 22, 5).format(k51),
    entry("PDL", 236, 480, 44, 22, 5).format(k51),
    label("CINDIVIDUAL", 80, 560, 124, 20, T(83)),
    list("CBBASECURVE", 204, 295, 60, 140),
    label("CFASSUNGVOR", 32, 378, 152, 22, T(92)),
    entry("PANTO", 204, 378, 44, 22, 5).format(k51),
    label("CGRAD2", 292, 378, 72, 22, T(7110)),
};
// clang-format on

}  // namespace

// CBBASECURVE is created after BASECUR, so in Qt it would lie on top if both were visible.
_INDIVIDUALSPORT::_INDIVIDUALSPORT(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : IndividualPage("_INDIVIDUALSPORT", controlTable(), owner, pos, size,
                     visible){ORV_INDIVIDUALSPORT_CONTROLS(ORV_LAYOUT_BIND)}

      // A list is placed so that y plus height meets the edge of its row: CBBASECURVE gives 295 +
      // 140 = 435, BASECUR 412 + 22 = 434. When the height of the list changes, y has to change by
      // the opposite amount to keep it there.
      ui::LayoutTable _INDIVIDUALSPORT::controlTable() {
  return kRows;
}

}  // namespace orv::windows::individual
