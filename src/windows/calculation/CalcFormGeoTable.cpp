// The geometry panel's 69 controls: the one place where they are written.
#include "ui/Colors.h"
#include "ui/LayoutTable.h"
#include "windows/calculation/_CALCFORMGEO.h"

namespace orv::windows::calculation {
namespace {

using ui::Caption;
using ui::ControlRow;
using ui::Family;

// Distance from a control of the right eye to its twin for the left: oDiaBCR1 at 102 has oDiaBCL1
// at 464. The spacer at 363 falls between the right headings, which end at 348, and the left ones,
// which begin at 374.
constexpr int kLeft = 362;

// Wraps a text number as a Caption so that it can be joined with literals, as kDecentration does.
constexpr Caption T(int n) { return Caption::text(n); }
// dx is an offset, 0 or kLeft, added to the margin of 12; label, value and crib take the finished
// x instead.
constexpr ControlRow heading(std::string_view name, int dx, int y, Caption c) {
  return ControlRow(name, Family::Static).at(12 + dx, y).size(336, 22).text(c);
}
// Right-aligned against its field: a label at 12 ends at 92, ten pixels before the field at 102.
// The last argument is a text number, not a Caption.
constexpr ControlRow label(std::string_view name, int x, int y, int text) {
  return ControlRow(name, Family::Static).at(x, y).size(80, 22).text(text).right();
}
// The two lens columns stand 38 pixels apart: a field at 102 ends at 137 and its comparison twin
// starts at 140. A wider field would run into that twin.
constexpr ControlRow value(std::string_view name, int x, int y) {
  return ControlRow(name, Family::Entry).at(x, y).size(35, 22).tab();
}
// At 73 pixels a crib field is as wide as two value fields with their gap (35 + 3 + 35). The pair
// covers 102 to 175 and 178 to 251, which fits only because the row at y 171 has no second label
// at 185.
constexpr ControlRow crib(std::string_view name, int x) {
  return ControlRow(name, Family::Entry).at(x, 171).size(73, 22).tab();
}
// "Decentration (boxing centre - optical centre)" from three texts.
constexpr Caption kDecentration =
    T(128) + Caption::literal(" (") + T(204) + Caption::literal(" - ") + T(203) + Caption::literal(")");

// clang-format off
constexpr ControlRow kRows[] = {
    heading("cRight", 0, 259, T(7002)),
    heading("cDiaR", 0, 221, T(11116)),
    label("cDiaBCR", 12, 196, 7120),
    value("oDiaBCR1", 102, 196).max(4),
    label("cDiaOCR", 185, 196, 105),
    value("oDiaOCR1", 275, 196),
    heading("cDezR", 0, 143, kDecentration),
    label("cDezXR", 12, 118, 7128),
    value("oDezXR1", 102, 118),
    label("cDezYR", 185, 118, 7131),
    value("oDezYR1", 275, 118),
    ControlRow("cSpacer1", Family::Static).at(363, 15).size(1, 265).right().colour(ui::clr::Blue),
    heading("cLeft", kLeft, 259, T(7003)),
    heading("cDiaL", kLeft, 221, T(11116)),
    label("cDiaBCL", 12 + kLeft, 196, 7120),
    value("oDiaBCL1", 102 + kLeft, 196).max(4),
    label("cDiaOCL", 185 + kLeft, 196, 105),
    value("oDiaOCL1", 275 + kLeft, 196),
    heading("cDezL", kLeft, 143, kDecentration),
    label("cDezXL", 12 + kLeft, 118, 7128),
    label("cDezYL", 185 + kLeft, 118, 7131),
    value("oDezYL1", 275 + kLeft, 118),
    heading("cInspR", 0, 91, T(7100)),
    label("cSphR", 12, 66, 32),
    value("oSphR1", 102, 66),
    label("cCylR", 12, 41, 35),
    value("oCylR1", 102, 41),
    label("cAxeR", 185, 41, 2),
    value("oAxeR1", 275, 41),
    label("cPrvmR", 12, 16, 29),
    value("oPrvmR1", 102, 16),
    label("cPrvaR", 185, 16, 5),
    value("oPrvaR1", 275, 16),
    value("oDezXL1", 102 + kLeft, 118),
    heading("cInspL", kLeft, 91, T(7100)),
    label("cSphL", 12 + kLeft, 66, 32),
    value("oSphL1", 102 + kLeft, 66),
    label("cCylL", 12 + kLeft, 41, 35),
    value("oCylL1", 102 + kLeft, 41),
    label("cAxeL", 185 + kLeft, 41, 2),
    value("oAxeL1", 275 + kLeft, 41),
    label("cPrvmL", 12 + kLeft, 16, 29),
    value("oPrvmL1", 102 + kLeft, 16),
    label("cPrvaL", 185 + kLeft, 16, 5),
    value("oPrvaL1", 275 + kLeft, 16),
    value("oDiaBCR2", 140, 196).max(4),
    value("oDiaOCR2", 313, 196),
    value("oDezXR2", 140, 118),
    value("oDezYR2", 313, 118),
    value("oSphR2", 140, 66),
    value("oCylR2", 140, 41),
    value("oPrvmR2", 140, 16),
    value("oAxeR2", 313, 41),
    value("oPrvaR2", 313, 16),
    value("oDiaBCL2", 140 + kLeft, 196).max(4),
    value("oDezXL2", 140 + kLeft, 118),
    value("oSphL2", 140 + kLeft, 66),
    value("oCylL2", 140 + kLeft, 41),
    value("oPrvmL2", 140 + kLeft, 16),
    value("oPrvaL2", 313 + kLeft, 16),
    value("oAxeL2", 313 + kLeft, 41),
    value("oDezYL2", 313 + kLeft, 118),
    value("oDiaOCL2", 313 + kLeft, 196),
    label("cCribR", 12, 171, 7237),
    crib("oCribR1", 102 + 0),
    label("cCribL", 12 + kLeft, 171, 7237),
    crib("oCribL1", 102 + kLeft),
    crib("oCribR2", 178 + 0),
    crib("oCribL2", 178 + kLeft),
};
// clang-format on

}  // namespace

// The names in kRows are the keys CalcFormGeo looks up. A field renamed here alone is skipped
// there without an error: it gets no text, stays enabled and ignores the hide settings. Rows are
// not grouped strictly by place (oDezXL1 follows the right inspection block), so search by name
// before adding one.
ui::LayoutTable _CALCFORMGEO::controlTable() { return kRows; }

}  // namespace orv::windows::calculation
