// Entry page of the individual type QEV: pupillary distance per eye, vertex
// distance, pantoscopic tilt and face-form angle.
#include "windows/individual/layouts/_INDIVIDUALQEV.h"

#include "windows/individual/layouts/PageRows.h"

namespace orv::windows::individual {
namespace {

using namespace rows;

// Applies to all five entry rows. It sits in the unnamed namespace, so the k51 of another page can
// change without touching this one.
constexpr ui::NumberTemplate k51 = trimmed(5, 1);

// clang-format off
constexpr ControlRow kRows[] = {
    label("CPD", 32, 480, 132, 24, T(27)),
    label("CFASSUNGSVORNEIGUNG", 32, 408, 152, 24, T(92)),
    label("CHSA", 32, 444, 152, 24, T(93)),
    label("CRECHTS", 172, 508, 44, 20, T(7002)).centred(),
    label("CLINKS", 236, 508, 44, 20, T(7003)).centred(),
    label("CMM1", 292, 480, 72, 24, T(7022)),
    label("CMM2", 292, 444, 72, 24, T(7022)),
    label("CGRAD1", 292, 408, 72, 24, T(7110)),
    label("CFASSUNGSCH", 32, 372, 152, 24, T(91)),
    label("CGRAD2", 292, 376, 72, 24, T(7110)),
    entry("PDR", 172, 480, 44, 24, 5).format(k51),
    entry("HSAK", 204, 444, 44, 24, 5).format(k51),
    entry("PANTO", 204, 408, 44, 24, 5).format(k51),
    entry("FACEFORM", 204, 372, 44, 24, 5).format(k51),
    entry("PDL", 236, 480, 44, 24, 5).format(k51),
    label("CINDIVIDUAL", 80, 560, 124, 20, T(21)),
};
// clang-format on

}  // namespace

// The bind list runs in the body, after the base class has received the table; until it has run,
// no control member may be used.
_INDIVIDUALQEV::_INDIVIDUALQEV(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : IndividualPage("_INDIVIDUALQEV", controlTable(), owner, pos, size,
                     visible){ORV_INDIVIDUALQEV_CONTROLS(ORV_LAYOUT_BIND)}

      // HSAK, PANTO and FACEFORM are single fields centred on the pair PDR and PDL: the pair spans
      // x 172 to 236 + 44 = 280, its middle is 226, and 204 + 22 gives the same 226.
      ui::LayoutTable _INDIVIDUALQEV::controlTable() {
  return kRows;
}

}  // namespace orv::windows::individual
