// Entry page of the individual type ZIT. Its captions are fixed German
// texts in every language.
#include "windows/individual/layouts/_INDIVIDUALZIT.h"

#include "windows/individual/layouts/PageRows.h"

namespace orv::windows::individual {
namespace {

using namespace rows;

// All nine entries of the page share this template, so a change here reaches the distances and the
// angles alike.
constexpr ui::NumberTemplate k51 = trimmed(5, 1);

// clang-format off
constexpr ControlRow kRows[] = {
    label("CPD", 32, 276, 132, 24, L("PD")),
    label("CFASSUNGSVORNEIGUNG", 32, 168, 132, 24, L("Fassungsvorneigung")),
    label("CHOEHE", 32, 240, 132, 24, L("Höhe")),
    label("CRECHTS", 172, 304, 44, 20, L("Rechts")).centred(),
    label("CLINKS", 236, 304, 44, 20, L("Links")).centred(),
    label("CMM1", 292, 276, 40, 24, L("mm")),
    label("CMM3", 292, 240, 40, 24, L("mm")),
    label("CGRAD1", 292, 168, 40, 24, L("Grad")),
    label("CFASSUNGSCH", 32, 132, 152, 24, L("Fassungsscheibenwinkel")),
    label("CGRAD2", 292, 132, 40, 24, L("Grad")),
    entry("PDR", 172, 276, 44, 24, 5).format(k51),
    entry("HEIGHTR", 172, 240, 44, 24, 5).format(k51),
    entry("PANTO", 204, 168, 44, 24, 5).format(k51),
    entry("OBJECTDIST", 204, 96, 44, 24, 5).format(k51),
    entry("PDL", 236, 276, 44, 24, 5).format(k51),
    label("CLESEABSTAND", 32, 96, 152, 24, L("Leseabstand")),
    label("CMM2", 292, 96, 40, 24, L("cm")),
    entry("FACEFORM", 204, 132, 44, 24, 5).format(k51),
    entry("HEIGHTL", 236, 240, 44, 24, 5).format(k51),
    label("CHSA", 32, 204, 132, 24, L("HSA (Korrektion)")),
    label("CMM21", 292, 204, 40, 24, L("mm")),
    entry("HSAKR", 172, 204, 44, 24, 5).format(k51),
    entry("HSAKL", 236, 204, 44, 24, 5).format(k51),
    label("CLIFESTYLE", 32, 52, 136, 24, L("Lifestyle")),
    check("CHBSPONTAN", 204, 52, 16, 24),
    check("CHBDRIVE", 204, 20, 16, 24),
    label("CSPONTAN", 232, 52, 72, 24, L("Spontan")),
    label("CDRIVE", 232, 20, 72, 24, L("Drive")),
    label("CSTANDARD7", 340, 168, 140, 24, L("Standardwert 7 Grad")),
    label("CSTANDARD4", 340, 132, 140, 24, L("Standardwert 4 Grad")),
    label("CSTANDARD40", 340, 96, 140, 24, L("Standardwert 40 cm")),
    label("CINDIVIDUAL", 0, 0, 0, 0).right(),
};
// clang-format on

}  // namespace

// Each name in the member list needs a row of the same name in kRows. That is why CINDIVIDUAL
// keeps its row although it measures 0 x 0 and has no caption.
_INDIVIDUALZIT::_INDIVIDUALZIT(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : IndividualPage("_INDIVIDUALZIT", controlTable(), owner, pos, size,
                     visible){ORV_INDIVIDUALZIT_CONTROLS(ORV_LAYOUT_BIND)}

      // Uses no object state, which lets the constructor call it while the base class is still to
      // be built.
      ui::LayoutTable _INDIVIDUALZIT::controlTable() {
  // The captions are literals in the rows, one of them with a non-ASCII letter (CHOEHE), so the
  // encoding of the file has to survive an edit. The unit follows the row and not the control
  // name: CMM2 at y 96 reads "cm", to agree with the CSTANDARD40 label on the same row.
  return kRows;
}

}  // namespace orv::windows::individual
