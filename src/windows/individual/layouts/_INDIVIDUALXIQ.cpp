// Entry page of the individual type XIQ: PD and inset per eye, the
// addition-measuring method, channel length and reading distance.
#include "windows/individual/layouts/_INDIVIDUALXIQ.h"

#include "windows/individual/layouts/PageRows.h"

namespace orv::windows::individual {
namespace {

using namespace rows;

constexpr ui::NumberTemplate k51 = trimmed(5, 1);

// clang-format off
constexpr ControlRow kRows[] = {
    label("CPD", 44, 472, 92, 24, T(27)),
    label("CADDITIONMEAS", 44, 408, 136, 24, L("Additionsme\u00a0verfahren")),
    label("CINSET", 44, 440, 92, 24, L("Inset")),
    label("CRECHTS", 188, 504, 44, 20, T(7002)).centred(),
    label("CLINKS", 252, 504, 44, 20, T(7003)).centred(),
    label("CMM", 308, 472, 48, 24, T(7022)),
    label("CMM1", 308, 440, 48, 24, T(7022)),
    entry("PDR", 188, 472, 44, 24, 5).format(k51),
    entry("INSETR", 188, 440, 44, 24, 5).format(k51),
    entry("PDL", 252, 472, 44, 24, 5).format(k51),
    label("CINDIVIDUAL", 80, 560, 124, 20, T(21)),
    entry("INSETL", 252, 440, 44, 24, 5).format(k51),
    label("CKANALLAENGE", 44, 376, 92, 24, L("Kanallänge")),
    label("CLESEDISTANZ", 44, 344, 96, 24, L("Lesedistanz")),
    label("CMM2", 308, 376, 48, 24, T(7022)),
    label("CMM3", 308, 344, 48, 24, T(7022)),
    list("PROGLENGTH", 216, 248, 56, 152),
    list("READDIST", 216, 228, 56, 140),
    list("ADDMEAS", 188, 312, 152, 116),
    radio("RBINSET", "", 20, 440, 20, 24),
    radio("RBREADDIST", "", 20, 344, 20, 24),
};
// clang-format on

}  // namespace

_INDIVIDUALXIQ::_INDIVIDUALXIQ(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : IndividualPage("_INDIVIDUALXIQ", controlTable(), owner, pos, size, visible) {
  ORV_INDIVIDUALXIQ_CONTROLS(ORV_LAYOUT_BIND)
  // Nothing shows, reads or sets the two radio buttons; they exist by name only.
  RBINSET->hide();
  RBREADDIST->hide();
}

ui::LayoutTable _INDIVIDUALXIQ::controlTable() { return kRows; }

}  // namespace orv::windows::individual
