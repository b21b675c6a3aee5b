// The individual information page of the types QE2 to QE4, with two pairs of
// eye headings.
#include "windows/information/layouts/_INFOINDQE2.h"

#include "windows/information/layouts/InfoRows.h"

namespace orv::windows::information {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    value("PANTO", 200, 32, 96, 24),
    value("PDR", 168, 108, 48, 24).right(),
    value("HSAK", 200, 56, 96, 24),
    value("PDL", 220, 108, 48, 24).right(),
    label("CPD", 12, 108, 148, 24, T(27) + L(" (") + T(7022) + L(")")),
    label("CHSA", 12, 56, 148, 24, T(93) + L(" (") + T(7022) + L(")")),
    label("CFASSUNGSVORNEIGUNG", 12, 32, 160, 24, T(127) + L(" (°)")),
    label("CRECHTS", 168, 136, 52, 24, T(7002)).right(),
    label("CLINKS", 220, 136, 52, 24, T(7003)).right(),
    value("FACEFORM", 200, 8, 96, 24),
    label("CFASSUNGSSCHEIBENWINKEL", 12, 8, 160, 24, T(91) + L(" (°)")),
    value("HEIGHTR", 168, 84, 48, 24).right(),
    value("HEIGHTL", 220, 84, 48, 24).right(),
    label("CHOEHE", 12, 84, 148, 24, T(20) + L(" (") + T(7022) + L(")")),
    value("BODYHEIGHT", 504, 32, 76, 24),
    value("OBJECTDIST", 504, 56, 48, 24).right(),
    label("CLESEDISTANZ", 308, 56, 160, 24, T(143) + L(" (") + T(7196) + L(")")),
    label("CGROESSE", 308, 32, 184, 24, T(10261) + L(" (") + T(7196) + L(")")),
    value("INSETR", 480, 8, 48, 24).right(),
    label("CINSET", 308, 8, 164, 24, T(155) + L(" (") + T(7022) + L(")")),
    value("INSETL", 532, 8, 48, 24).right(),
    label("CRECHTS2", 476, 80, 52, 24, T(7002)).right(),
    label("CLINKS1", 528, 80, 52, 24, T(7003)).right(),
    label("CHAENDIGKEIT", 392, 136, 80, 24, T(10316)),
    value("HAND", 472, 136, 136, 24),
};
// clang-format on

}  // namespace

// Binding goes by name, so the near-identical headings must not be swapped: CRECHTS and CLINKS
// belong to the left block, CRECHTS2 and CLINKS1 to the right block, though each pair uses the
// same two texts, T(7002) and T(7003).
_INFOINDQE2::_INFOINDQE2(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : InformationPage("_INFOINDQE2", controlTable(), parent, pos, size,
                      visible){ORV_INFOINDQE2_CONTROLS(ORV_LAYOUT_BIND)}

      ui::LayoutTable _INFOINDQE2::controlTable() {
  // Units are part of the captions here, as in T(27) + L(" (") + T(7022) + L(")"), so a change of
  // unit means editing the caption, not a separate label. In the right block the headings end
  // where the inset values end: 476 + 52 = 480 + 48 = 528, and 528 + 52 = 532 + 48 = 580.
  // CHAENDIGKEIT ends at 392 + 80 = 472, where HAND starts.
  return kRows;
}

}  // namespace orv::windows::information
