// The individual information page of the QOD family.
#include "windows/information/layouts/_INFOINDQOD.h"

#include "windows/information/layouts/InfoRows.h"

namespace orv::windows::information {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    value("PANTO", 184, 96, 52, 24).right(),
    value("PDR", 156, 144, 52, 24).right(),
    value("HSAKR", 156, 120, 52, 24).right(),
    value("PDL", 212, 144, 52, 24).right(),
    label("CGRAD", 268, 96, 52, 24, T(7110)),
    label("CPD", 16, 144, 136, 24, T(27)),
    label("CHSA", 16, 120, 132, 24, T(93)),
    label("CFASSUNGSVORNEIGUNG", 16, 96, 132, 24, T(92)),
    label("CRECHTS", 156, 168, 52, 24, T(7002)).right(),
    label("CLINKS", 212, 168, 52, 24, T(7003)).right(),
    label("CMM1", 268, 120, 52, 24, T(7022)),
    value("OBJECTDIST", 184, 72, 52, 24).right(),
    label("COBJEKTABSTAND", 16, 72, 132, 24, T(94)),
    label("CMM2", 268, 72, 52, 24, T(7196)),
    label("CMM", 268, 144, 52, 24, T(7022)),
    value("HSAKL", 212, 120, 52, 24).right(),
    value("FACEFORM", 184, 48, 52, 24).right(),
    label("CFASSUNGSSCHEIBENWINKEL", 16, 48, 132, 24, T(91)),
    label("CGRAD1", 268, 48, 52, 24, T(7110)),
    value("PROGLENGTH", 184, 24, 52, 24).right(),
    label("CPROGRESSIONSLAENGE", 16, 24, 132, 24, T(77)),
    label("CMM3", 268, 24, 52, 24, T(7022)),
    label("CINITIAL", 16, 0, 132, 24, L("Initialgravur")),
    value("INITIAL", 184, 0, 52, 24).right(),
    label("CSCHEINGLAS", 328, 144, 124, 24, T(10252)),
    label("CNAHBEREICHSTYP", 328, 120, 124, 24, T(10251)),
    label("CBASISKURVE", 328, 96, 124, 24, T(6)),
    value("FICTIV", 456, 144, 144, 24),
    value("NEARTYPE", 456, 120, 144, 24),
    value("BASECURVE", 456, 96, 144, 24),
    label("CMID", 328, 72, 124, 24, L("M.I.D.")),
    value("MID", 456, 72, 52, 24),
    label("CMM4", 512, 72, 52, 24, T(7196)),
};
// clang-format on

}  // namespace

// The body expands the macro list into one binding for each of the 33 names, after the base has
// received the table. Renaming a control therefore takes the same change in kRows and in the list;
// a change in just one of them leaves the two without a match.
_INFOINDQOD::_INFOINDQOD(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : InformationPage("_INFOINDQOD", controlTable(), parent, pos, size,
                      visible){ORV_INFOINDQOD_CONTROLS(ORV_LAYOUT_BIND)}

      ui::LayoutTable _INFOINDQOD::controlTable() {
  // The left block has rows 24 apart from y 0 to 144, with the eye headings at 168. The right
  // block reuses the y values 72 to 144, so moving a row there also means checking its neighbour:
  // CMID lines up with COBJEKTABSTAND at 72. Its values start at 456, and the widest end at 456 +
  // 144 = 600, within the default width of 619. MID is only 52 wide, which leaves room for its
  // unit at 512.
  return kRows;
}

}  // namespace orv::windows::information
