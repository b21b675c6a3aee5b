// The inspection-values page's 109 controls: the one place where they are
// written. Each lens block is the order block moved down (144, then 270
// more) without the centration columns.
#include "ui/Colors.h"
#include "ui/LayoutTable.h"
#include "windows/calculation/_CALCMEAS.h"

namespace orv::windows::calculation {
namespace {

using ui::ControlRow;
using ui::Family;

// Headings are 20 high and keep the default alignment. The y values grow upwards: a heading at 619
// stands over its captions at 599, and these over the field rows at 574 and 550.
constexpr ControlRow heading(std::string_view name, int x, int y, int w, int text) {
  return ControlRow(name, Family::Static).at(x, y).size(w, 20).text(text);
}
// Column captions, centred over their 48-wide fields.
constexpr ControlRow caption(std::string_view name, int x, int y, int w, int text) {
  // The field starts (w - 48) / 2 to the right of its caption, which puts both on one centre. The
  // cylinder caption at 275 is 64 wide, so its field starts at 283 and both centre on 307. Moving
  // one of them means moving the other.
  return ControlRow(name, Family::Static).at(x, y).size(w, 22).text(text).centred();
}
// The side labels stand just left of the side's check box.
constexpr ControlRow side(std::string_view name, int y, int text) {
  // The label ends at 198, five pixels before the check box at 203. Its text is aligned right to
  // keep that gap the same for both sides.
  return ControlRow(name, Family::Static).at(178, y).size(20, 20).text(text).right();
}
// A separator is a static control without text, one pixel wide or high, drawn in blue. The one at
// 270 runs midway between the two selection frames, which end at 260 and begin at 280.
constexpr ControlRow line(std::string_view name, int x, int y, int w, int h) {
  return ControlRow(name, Family::Static).at(x, y).size(w, h).right().colour(ui::clr::Blue);
}
// CalcMeas finds the fields by name: row, then "R" or "L", then nothing, "1" or "2" for the block.
// A renamed row is no longer found there, and LoadOrder uses its fields without a null test.
constexpr ControlRow field(std::string_view name, int x, int y) {
  return ControlRow(name, Family::Entry).at(x, y).size(48, 22).tab();
}
// The box fills 203 to 218 and leaves five pixels to the first field at 223. Its y is that of the
// field row it belongs to, and its name follows "lRight" or "lLeft" plus the block's digit, as
// LoadOrder puts it together.
constexpr ControlRow check(std::string_view name, int y) {
  return ControlRow(name, Family::CheckBox).at(203, y).size(15, 22).tab();
}
// One container holds one radio group.
constexpr ControlRow radio(std::string_view name, std::string_view container, int y, int text) {
  // Positions count from the container, so both panels use the same numbers. Rows are 24 apart,
  // from 4 at the bottom up to 52 for materials and 76 for lens groups. In the table a container
  // comes before the boxes that name it, and a selection frame before its containers. A box in the
  // wrong container would join the other group.
  return ControlRow(name, Family::RadioBox).in(container).at(28, y).size(100, 22).text(text);
}

// clang-format off
constexpr ControlRow kRows[] = {
    heading("cRefraction", 196, 619, 80, 31),
    caption("cSphere", 219, 599, 56, 32),
    caption("cCylinder", 275, 599, 64, 35),
    caption("cAxis", 339, 599, 56, 2),
    caption("cAddition", 395, 599, 64, 3),
    side("cRight", 575, 7004),
    side("cLeft", 550, 7005),
    heading("cPrismHead", 514, 619, 120, 107),
    caption("cPrism", 519, 599, 56, 29),
    caption("cBase", 579, 599, 56, 5),
    heading("cCentering", 693, 619, 80, 34),
    caption("cPD", 699, 599, 56, 27),
    caption("cHeight", 759, 599, 56, 20),
    ControlRow("cLens1", Family::Static).at(196, 510).size(150, 22).text(86),
    ControlRow("cLens2", Family::Static).at(196, 240).size(150, 22).text(87),
    line("cSpacer5", 10, 270, 861, 1),
    line("cSpacer1", 487, 550, 1, 90),
    line("cSpacer2", 667, 550, 1, 90),
    line("cSpacer3", 10, 540, 861, 1),
    field("oSphR", 223, 574),
    field("oCylR", 283, 574),
    field("oAxisR", 343, 574),
    field("oAddR", 403, 574),
    field("oPrsR", 523, 574),
    field("oBasR", 583, 574),
    field("oPDR", 703, 574),
    field("oHeightR", 763, 574),
    field("oSphL", 223, 550),
    field("oCylL", 283, 550),
    field("oAxisL", 343, 550),
    field("oAddL", 403, 550),
    field("oPrsL", 523, 550),
    field("oBasL", 583, 550),
    field("oPDL", 703, 550),
    field("oHeightL", 763, 550),
    check("lLeft", 550),
    check("lRight", 574),
    ControlRow("cSelection1", Family::LineFrame).at(10, 280).size(160, 250),
    ControlRow("cMaterial1", Family::Static).in("cSelection1").at(13, 139).size(132, 96),
    radio("lPlastic1", "cMaterial1", 52, 22),
    radio("lGlass1", "cMaterial1", 28, 25),
    radio("lPolycarb1", "cMaterial1", 4, 28),
    ControlRow("cGroup1", Family::Static).in("cSelection1").at(13, 16).size(132, 110),
    radio("lSingle1", "cGroup1", 76, 10),
    radio("lMulti1", "cGroup1", 52, 23),
    radio("lProgressiv1", "cGroup1", 28, 90),
    radio("lOffice1", "cGroup1", 4, 89),
    ControlRow("cSelection2", Family::LineFrame).at(10, 10).size(160, 250),
    ControlRow("cMaterial2", Family::Static).in("cSelection2").at(13, 139).size(132, 96),
    radio("lPlastic2", "cMaterial2", 52, 22),
    radio("lGlass2", "cMaterial2", 28, 25),
    radio("lPolycarb2", "cMaterial2", 4, 28),
    ControlRow("cGroup2", Family::Static).in("cSelection2").at(13, 16).size(132, 110),
    radio("lSingle2", "cGroup2", 76, 10).width(80),
    radio("lMulti2", "cGroup2", 52, 23),
    radio("lProgressiv2", "cGroup2", 28, 90),
    radio("lOffice2", "cGroup2", 4, 89),
    caption("cDbl", 819, 599, 56, 39),
    field("oDbl", 823, 574),
    heading("cRefraction1", 196, 475, 80, 31),
    caption("cSphere1", 219, 455, 56, 32),
    caption("cCylinder1", 275, 455, 64, 35),
    caption("cAxis1", 339, 455, 56, 2),
    caption("cAddition1", 395, 455, 64, 3),
    side("cRight1", 431, 7004),
    side("cLeft1", 406, 7005),
    heading("cPrismHead1", 514, 475, 120, 107),
    caption("cPrism1", 519, 455, 56, 29),
    caption("cBase1", 579, 455, 56, 5),
    line("cSpacer4", 487, 406, 1, 90),
    field("oSphR1", 223, 430),
    field("oCylR1", 283, 430),
    field("oAxisR1", 343, 430),
    field("oAddR1", 403, 430),
    field("oPrsR1", 523, 430),
    field("oBasR1", 583, 430),
    field("oSphL1", 223, 406),
    field("oCylL1", 283, 406),
    field("oAxisL1", 343, 406),
    field("oAddL1", 403, 406),
    field("oPrsL1", 523, 406),
    field("oBasL1", 583, 406),
    check("lLeft1", 406),
    check("lRight1", 430),
    heading("cRefraction2", 196, 205, 80, 31),
    caption("cSphere2", 219, 185, 56, 32),
    caption("cCylinder2", 275, 185, 64, 35),
    caption("cAxis2", 339, 185, 56, 2),
    caption("cAddition2", 395, 185, 64, 3),
    side("cRight2", 161, 7004),
    side("cLeft2", 136, 7005),
    heading("cPrismHead2", 514, 205, 120, 107),
    caption("cPrism2", 519, 185, 56, 29),
    caption("cBase2", 579, 185, 56, 5),
    line("cSpacer51", 487, 136, 1, 90),
    field("oSphR2", 223, 160),
    field("oCylR2", 283, 160),
    field("oAxisR2", 343, 160),
    field("oAddR2", 403, 160),
    field("oPrsR2", 523, 160),
    field("oBasR2", 583, 160),
    field("oSphL2", 223, 136),
    field("oCylL2", 283, 136),
    field("oAxisL2", 343, 136),
    field("oAddL2", 403, 136),
    field("oPrsL2", 523, 136),
    field("oBasL2", 583, 136),
    check("lLeft2", 136),
    check("lRight2", 160),
};
// clang-format on

}  // namespace

// kRows has static storage, so the rows and their names last as long as the program.
// CalcMeas::create() walks through the controls made from them, so a new entry field or check box
// is disabled there without further code.
ui::LayoutTable _CALCMEAS::controlTable() { return kRows; }

}  // namespace orv::windows::calculation
