// The thickness-over-shape page's 92 controls: the one place where they are
// written. The left value table is the right one moved kLeft pixels.
#include "ui/Colors.h"
#include "ui/LayoutTable.h"
#include "windows/calculation/_CalcForm.h"

namespace orv::windows::calculation {
namespace {

using ui::ControlRow;
using ui::Family;

// Applies to the shape frames as well as the tables: cShapeR covers x 172 to 524 and cShapeL 534
// to 886, which leaves ten pixels between them.
constexpr int kLeft = 362;

// Takes x, y, width and height in window pixels. Two of these frames, cSelection and oLegend, are
// also the names that other rows pass to in().
constexpr ControlRow frame(std::string_view name, int x, int y, int w, int h) {
  return ControlRow(name, Family::LineFrame).at(x, y).size(w, h);
}
// Value tables: headings, row labels and the two lens columns.
constexpr ControlRow heading(std::string_view name, int dx, int y, int text) {
  // dx is 0 or kLeft, not a finished x. From 178 the width of 336 reaches 514, just where the last
  // field of the row ends (479 + 35), so a heading spans both pairs of label and fields.
  return ControlRow(name, Family::Static).at(178 + dx, y).size(336, 22).text(text);
}
// The width of 80 leaves ten pixels before the field: L1 ends at 258 with F11 at 268, and L2 ends
// at 431 with F21 at 441. Moving a column constant means moving its partners too.
constexpr ControlRow label(std::string_view name, int x, int y, int text) {
  return ControlRow(name, Family::Static).at(x, y).size(80, 22).text(text).right();
}
// Fields of one pair start 38 pixels apart, so a width of 35 leaves a gap of three: F11 ends at
// 303 and F12 begins at 306. The digit closing the name tells the lens column, 1 at F11 or F21 and
// 2 at F12 or F22.
constexpr ControlRow value(std::string_view name, int x, int y) {
  return ControlRow(name, Family::Entry).at(x, y).size(35, 22);
}
// Readout inside cSelection.
constexpr ControlRow readHeading(std::string_view name, int y, int text) {
  // Positions here count within the cSelection frame, not the window. The frame is 152 by 352, so
  // a heading at x 10 ends at 150, and the topmost one at y 320 ends at 342.
  return ControlRow(name, Family::Static).in("cSelection").at(10, y).size(140, 22).text(text);
}
// Takes a Caption instead of a text number because the X and Y rows carry literals while the
// others carry numbered texts.
constexpr ControlRow readLabel(std::string_view name, int y, ui::Caption c) {
  // As wide as the frame allows, so "Comparison lens" and its German fit.
  return ControlRow(name, Family::Static).in("cSelection").at(2, y).size(86, 22).text(c).right();
}
// Starts five pixels after the label, which ends at 88, and ends at 133 inside the frame's 152. A
// field must share the y of its label, as oRadius and cRadius do at 290.
constexpr ControlRow readField(std::string_view name, int y) {
  return ControlRow(name, Family::Entry).in("cSelection").at(93, y).size(40, 22);
}
// Needed only where a Caption is asked for, as by readLabel; heading, label and readHeading take
// the bare number.
constexpr ui::Caption T(int n) { return ui::Caption::text(n); }

// Columns: first label 178, its fields 268 and 306; second label 351, its
// fields 441 and 479 (left side plus kLeft).
constexpr int L1 = 178, F11 = 268, F12 = 306, L2 = 351, F21 = 441, F22 = 479;

// clang-format off
constexpr ControlRow kRows[] = {
    frame("cShapeR", 172, 290, 352, 352),
    frame("cShapeL", 172 + kLeft, 290, 352, 352),

    heading("cCTR", 0, 221, 84),
    label("cCTgeoR", L1, 196, 7120),
    label("cCToptR", L2, 196, 105),
    heading("cETR", 0, 156, 102),
    label("cETMinR", L1, 131, 7122),
    label("cETMaxR", L2, 131, 7121),
    label("cETTopR", L1, 106, 7123),
    label("cETBottomR", L2, 106, 7124),
    label("cETNasalR", L1, 81, 104),
    label("cETTempR", L2, 81, 106),
    heading("cGeometryR", 0, 41, 16),
    label("cBaseR", L1, 16, 6),

    heading("cCTL", kLeft, 221, 84),
    label("cCTgeoL", L1 + kLeft, 196, 7120),
    label("cCToptL", L2 + kLeft, 196, 105),
    heading("cETL", kLeft, 156, 102),
    label("cETMinL", L1 + kLeft, 131, 7122),
    label("cETMaxL", L2 + kLeft, 131, 7121),
    label("cETTopL", L1 + kLeft, 106, 7123),
    label("cETBottomL", L2 + kLeft, 106, 7124),
    label("cETNasalL", L1 + kLeft, 81, 104),
    label("cETTempL", L2 + kLeft, 81, 106),
    heading("cGeometryL", kLeft, 41, 16),
    label("cBaseL", L1 + kLeft, 16, 6),

    ControlRow("cSpacer1", Family::Static).at(529, 15).size(1, 265).colour(ui::clr::Blue),

    value("oCTgeoR2", F12, 196),
    value("oCToptR1", F21, 196),
    value("oCToptR2", F22, 196),
    value("oETMinR1", F11, 131),
    value("oETMinR2", F12, 131),
    value("oETMaxR1", F21, 131),
    value("oETMaxR2", F22, 131),
    value("oETTopR1", F11, 106),
    value("oETTopR2", F12, 106),
    value("oETBottomR1", F21, 106),
    value("oETBottomR2", F22, 106),
    value("oETNasalR1", F11, 81),
    value("oETNasalR2", F12, 81),
    value("oETTempR1", F21, 81),
    value("oETTempR2", F22, 81),
    value("oBaseR2", F12, 16),

    value("oCTgeoL1", F11 + kLeft, 196),
    value("oCTgeoL2", F12 + kLeft, 196),
    value("oCToptL1", F21 + kLeft, 196),
    value("oCToptL2", F22 + kLeft, 196),
    value("oETMinL1", F11 + kLeft, 131),
    value("oETMinL2", F12 + kLeft, 131),
    value("oETMaxL1", F21 + kLeft, 131),
    value("oETMaxL2", F22 + kLeft, 131),
    value("oETTopL1", F11 + kLeft, 106),
    value("oETTopL2", F12 + kLeft, 106),
    value("oETBottomL1", F21 + kLeft, 106),
    value("oETBottomL2", F22 + kLeft, 106),
    value("oETNasalL1", F11 + kLeft, 81),
    value("oETNasalL2", F12 + kLeft, 81),
    value("oETTempL1", F21 + kLeft, 81),
    value("oETTempL2", F22 + kLeft, 81),
    value("oBaseL1", F11 + kLeft, 16),
    value("oBaseL2", F12 + kLeft, 16),

    value("oCTgeoR1", F11, 196),
    value("oBaseR1", F11, 16),

    frame("cSelection", 10, 290, 152, 352),
    readHeading("cPosition", 320, 7116),
    readLabel("cRadius", 290, T(101)),
    readLabel("cAngle", 265, T(103)),
    readLabel("cX", 220, ui::Caption::literal("X")),
    readLabel("cY", 195, ui::Caption::literal("Y")),
    readHeading("cThickness", 150, 100),
    readLabel("cThkOrg", 120, T(7118)),
    readLabel("cThkCmp", 95, T(7119)),
    readField("oRadius", 290),
    readField("oAngle", 265),
    readField("oX", 220),
    readField("oY", 195),
    readField("oThkOrg", 120),
    readField("oThkCmp", 95),

    frame("oLegend", 10, 16, 152, 265),
    ControlRow("cLegend", Family::Static).in("oLegend").at(15, 233).size(80, 20).text(7117),
    ControlRow("oDraw1", Family::Static).in("oLegend").at(15, 203).size(22, 22),
    ControlRow("oDraw2", Family::Static).in("oLegend").at(15, 173).size(22, 22),
    ControlRow("cLegend1", Family::Static).in("oLegend").at(48, 203).size(120, 22).text(86),
    ControlRow("cLegend2", Family::Static).in("oLegend").at(48, 173).size(120, 22).text(87),

    label("cWeightR", L2, 16, 7181),
    value("oWeightR1", F21, 16),
    value("oWeightR2", F22, 16),
    label("cWeightL", L2 + kLeft, 16, 7181),
    value("oWeightL1", F21 + kLeft, 16),
    value("oWeightL2", F22 + kLeft, 16),

    heading("cRight", 0, 259, 7002),
    heading("cLeft", kLeft, 259, 7003),
};
// clang-format on

}  // namespace

// The names follow row, side and lens digit, so "oETMin", "L" and "2" make oETMinL2 for the left
// comparison value. Rows of one block can stand far apart: oCTgeoR1 and oBaseR1 come after the
// whole left table, and the weight rows after the legend. Check the full list for a name or a
// position before adding a control, and give a new table value four fields, one for each side and
// lens.
ui::LayoutTable _CalcForm::controlTable() { return kRows; }

}  // namespace orv::windows::calculation
