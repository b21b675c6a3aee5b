// The lens comparison page's 133 controls: the one place where they are
// written. Each lens group holds a right and a left column, the left one
// 386 pixels further right; the comparison group lies 1 pixel higher in its
// group than the ordered one.
#include "ui/Colors.h"
#include "ui/LayoutTable.h"
#include "windows/calculation/_Calc.h"

namespace orv::windows::calculation {
namespace {

using ui::ControlRow;
using ui::Family;

// The widest rows of the left column end at 275 + 386 + 205 = 866, and the groups are 870 wide, so
// a larger offset soon runs past their edge. The right column ends at 480 and the left captions
// start at 170 + 386 = 556. The upright line between the columns has its own fixed x of 525 and
// doesn't follow this constant.
constexpr int kLeft = 386;  // from the right column to the left one

// A number too wide for its format is shown whole rather than cut.
constexpr ui::NumberTemplate fmt(int width, int decimals) {
  ui::NumberTemplate t;
  t.width = width;
  t.decimals = decimals;
  // Every formatted entry of the page gets its template here, so this one choice decides how all
  // of them treat a number that is too wide.
  t.tooWide = ui::TooWide::Whole;
  return t;
}

// The upper line of the headings over the entry fields. Its callers place it at y 619, above the
// captions fixed at 599, because y grows upwards in this table. The last argument is the number of
// a language text, not the text itself.
constexpr ControlRow heading(std::string_view name, int x, int y, int w, int text) {
  return ControlRow(name, Family::Static).at(x, y).size(w, 20).text(text);
}
// The text is centred in its own width, so x and w must move together to keep it over its field.
// With fields 48 wide, x is the field's x + 24 - w / 2: the field at 223 with a caption 56 wide
// gives 223 + 24 - 28 = 219.
constexpr ControlRow caption(std::string_view name, int x, int w, int text) {
  return ControlRow(name, Family::Static).at(x, 599).size(w, 22).text(text).centred();
}
// Right-aligned so that the text ends at 178 + 20 = 198, five pixels before the check box of the
// same row at 203.
constexpr ControlRow side(std::string_view name, int y, int text) {
  return ControlRow(name, Family::Static).at(178, y).size(20, 20).text(text).right();
}
// A separator is a Static without text that is one pixel thick in one direction: 1 by 90 stands
// upright, 999 by 1 lies flat. The position counts from the container named by the second
// argument.
constexpr ControlRow line(std::string_view name, std::string_view in, int x, int y, int w, int h) {
  return ControlRow(name, Family::Static).in(in).at(x, y).size(w, h).colour(ui::clr::Blue);
}
// Leaves the number format to the caller. The rows for prism, its base and the oDbl field add
// none, so a new numeric field has to bring its own format() call.
constexpr ControlRow field(std::string_view name, int x, int y) {
  return ControlRow(name, Family::Entry).at(x, y).size(48, 22).tab();
}
// Ends at 203 + 15 = 218, which leaves five pixels to the first entry field at 223. The y must
// match that of the fields of the same side, 574 or 550.
constexpr ControlRow check(std::string_view name, int y) {
  return ControlRow(name, Family::CheckBox).at(203, y).size(15, 22).tab();
}
// Positions count from the container, so nesting adds up: lGlass2 lies in CMATERIAL2, that in
// cSelection2 and that in CmpGrp, which puts it at x 5 + 5 + 13 + 28 = 51 on the page. The buttons
// of a container stand 24 apart, and the first one listed has the highest y because it is the top
// one.
constexpr ControlRow radio(std::string_view name, std::string_view container, int y, int text) {
  return ControlRow(name, Family::RadioBox).in(container).at(28, y).size(100, 22).text(text);
}
// A row caption of a lens column; dx the column, dy the group. Right-aligned
// at 270 and 100 wide, so the longest caption of both languages fits.
constexpr ControlRow label(std::string_view name, std::string_view group, int dx, int dy, int y, int text) {
  // The entry of the same row starts at 275, five pixels after this caption's right edge. For
  // CCTL2 the offsets give x 170 + 386 = 556 and y 124 + 1 = 125. Pass the same dx and dy here as
  // for the entry, or the two drift apart.
  return ControlRow(name, Family::Static).in(group).at(170 + dx, y + dy).size(100, 22).text(text).right();
}
// The caption is a literal and not a text number, so it reads the same in every language. It
// starts at 380, five pixels after the check box made by ctoBox(), which covers 360 to 375 on the
// same row.
constexpr ControlRow cto(std::string_view name, std::string_view group, int dx, int dy) {
  return ControlRow(name, Family::Static).in(group).at(380 + dx, 154 + dy).size(100, 22).text("CTO");
}
// The common base of the entries in a lens column; it sets no number format, which thickness() and
// base() add. The ordered group also uses it directly for lens type and diameter, where the
// comparison group has lists made by list() to choose from.
constexpr ControlRow value(std::string_view name, std::string_view group, int dx, int dy, int y, int w) {
  return ControlRow(name, Family::Entry).in(group).at(275 + dx, y + dy).size(w, 22).tab();
}
// Only the row varies; width and format are shared so that the three thickness entries of a column
// line up and show their figures alike.
constexpr ControlRow thickness(std::string_view name, std::string_view group, int dx, int dy, int y) {
  return value(name, group, dx, dy, y, 50).format(fmt(5, 1));
}
// The row is fixed at 34, the lowest of the captioned rows, and must match the y given to the
// CBASE captions.
constexpr ControlRow base(std::string_view name, std::string_view group, int dx, int dy) {
  return value(name, group, dx, dy, 34, 50).format(fmt(4, 2));
}
// Lies below the captioned rows, from 180 to 480, so that it ends flush with the shape frame and
// the lens type entry of its column.
constexpr ControlRow message(std::string_view name, std::string_view group, int dx, int dy) {
  return ControlRow(name, Family::Entry).in(group).at(180 + dx, 4 + dy).size(300, 22).tab();
}
// Shares the row of the diameter at y 154. The diameter control ends at 275 + 80 = 355, so the box
// at 360 just clears it; widening one means moving the other and the text from cto().
constexpr ControlRow ctoBox(std::string_view name, std::string_view group, int dx, int dy) {
  return ControlRow(name, Family::CheckBox).in(group).at(360 + dx, 154 + dy).size(15, 22).tab();
}
// Spans the four rows beside it: from y 34, where the lowest begins, to 34 + 112 = 146, where the
// one at 124 ends. It starts at 345, clear of the 50 pixel entries that end at 325.
constexpr ControlRow shape(std::string_view name, std::string_view group, int dx, int dy) {
  return ControlRow(name, Family::LineFrame).in(group).at(345 + dx, 34 + dy).size(135, 112);
}
// Unlike the other helpers this one takes a finished y and belongs to CmpGrp only. The height of
// 200 covers the opened list too, so y is set to make the top edges meet: 7 + 200 = 207 equals 185
// + 22 of the lens type caption, and -23 + 200 = 177 equals 155 + 22 of the diameter caption. A
// change of height needs the opposite change of y.
constexpr ControlRow list(std::string_view name, int dx, int y, int w) {
  return ControlRow(name, Family::ComboBox)
      .in("CmpGrp")
      .at(275 + dx, y)
      .size(w, 200)
      .list(ui::ListType::DropDownList);
}

// clang-format off
constexpr ControlRow kRows[] = {
    heading("cRefraction", 196, 619, 80, 31),
    caption("CSPHERE", 219, 56, 32),
    caption("CCYLINDER", 275, 64, 35),
    caption("CAXIS", 339, 56, 2),
    caption("CADDITION", 395, 64, 3),
    side("CRIGHT", 575, 7004),
    side("CLEFT", 550, 7005),
    heading("cPrismHead", 514, 619, 120, 107),
    caption("CPRISM", 519, 56, 29),
    // Wider than its field, centred over it as before, so both languages' heading fits.
    caption("CBASE", 571, 72, 5),
    heading("cCentering", 693, 619, 80, 34),
    caption("CPD", 699, 56, 27),
    caption("CHEIGHT", 759, 56, 20),
    line("CSPACER1", "", 487, 550, 1, 90),
    line("CSPACER2", "", 667, 550, 1, 90),
    line("CSPACER3", "", 0, 540, 999, 1),
    field("oSphR", 223, 574).format(fmt(6, 2)),
    field("oCylR", 283, 574).format(fmt(6, 2)),
    field("oAxisR", 343, 574).format(fmt(3, 0)),
    field("oAddR", 403, 574).format(fmt(4, 2)),
    field("oPrsR", 523, 574),
    field("oBasR", 583, 574),
    field("oPDR", 703, 574).format(fmt(4, 1)),
    field("oHeightR", 763, 574).format(fmt(4, 1)),
    field("oSphL", 223, 550).format(fmt(6, 2)),
    field("oCylL", 283, 550).format(fmt(6, 2)),
    field("oAxisL", 343, 550).format(fmt(3, 0)),
    field("oAddL", 403, 550).format(fmt(4, 2)),
    field("oPrsL", 523, 550),
    field("oBasL", 583, 550),
    field("oPDL", 703, 550).format(fmt(4, 1)),
    field("oHeightL", 763, 550).format(fmt(4, 1)),
    check("lLeft", 550),
    check("lRight", 574),
    caption("CDBL", 813, 68, 39),
    field("oDbl", 823, 574),

    ControlRow("CmpGrp", Family::Static).at(5, 5).size(870, 270),
    line("CSPACER5", "CmpGrp", 5, 265, 861, 1),
    ControlRow("cSelection2", Family::LineFrame).in("CmpGrp").at(5, 5).size(160, 250),
    ControlRow("CMATERIAL2", Family::Static).in("cSelection2").at(13, 139).size(132, 96),
    radio("lPlastic2", "CMATERIAL2", 52, 22),
    radio("lGlass2", "CMATERIAL2", 28, 25),
    radio("lPolycarb2", "CMATERIAL2", 4, 28),
    ControlRow("CGROUP2", Family::Static).in("cSelection2").at(13, 16).size(132, 110),
    radio("lSingle2", "CGROUP2", 76, 10).width(80),
    radio("lMulti2", "CGROUP2", 52, 23),
    radio("lProgressiv2", "CGROUP2", 28, 90),
    radio("lOffice2", "CGROUP2", 4, 89),
    ControlRow("cLens2", Family::Static).in("CmpGrp").at(190, 235).size(150, 22).text(87),
    ControlRow("oRight2", Family::UnderScoreButton).in("CmpGrp").at(190, 210).size(80, 22)
        .text(ui::Caption::text(7002) + ui::Caption::literal(" >>")),
    label("CLENSTYPR2", "CmpGrp", 0, 1, 184, 17),
    label("CDIAMETERR2", "CmpGrp", 0, 1, 154, 9),
    cto("cCTOR2", "CmpGrp", 0, 1),
    label("CCTR2", "CmpGrp", 0, 1, 124, 84),
    label("CETMINR2", "CmpGrp", 0, 1, 94, 85),
    label("CETMAXR2", "CmpGrp", 0, 1, 64, 7109),
    label("CBASER2", "CmpGrp", 0, 1, 34, 6),
    ControlRow("oLeft2", Family::UnderScoreButton).in("CmpGrp").at(190 + kLeft, 210).size(80, 22)
        .text(ui::Caption::literal("<< ") + ui::Caption::text(7003)),
    label("CLENSTYPL2", "CmpGrp", kLeft, 1, 184, 17),
    label("CDIAMETERL2", "CmpGrp", kLeft, 1, 154, 9),
    cto("cCTOL2", "CmpGrp", kLeft, 1),
    label("CCTL2", "CmpGrp", kLeft, 1, 124, 84),
    label("CETMINL2", "CmpGrp", kLeft, 1, 94, 85),
    label("CETMAXL2", "CmpGrp", kLeft, 1, 64, 7109),
    label("CBASEL2", "CmpGrp", kLeft, 1, 34, 6),
    line("cSpacer6", "CmpGrp", 525, 5, 1, 180),
    ControlRow("lLens2", Family::CheckBox).in("CmpGrp").at(170, 235).size(15, 22).tab(),
    list("oLensTypR2", 0, 7, 205),
    list("oDiameterR2", 0, -23, 80),
    thickness("oCTR2", "CmpGrp", 0, 1, 124),
    thickness("oETMinR2", "CmpGrp", 0, 1, 94),
    thickness("oETMaxR2", "CmpGrp", 0, 1, 64),
    base("oBaseR2", "CmpGrp", 0, 1),
    message("oMsgR2", "CmpGrp", 0, 1),
    list("oLensTypL2", kLeft, 7, 205),
    list("oDiameterL2", kLeft, -23, 80),
    ctoBox("lCTOL2", "CmpGrp", kLeft, 1),
    thickness("oCTL2", "CmpGrp", kLeft, 1, 124),
    thickness("oETMinL2", "CmpGrp", kLeft, 1, 94),
    thickness("oETMaxL2", "CmpGrp", kLeft, 1, 64),
    base("oBaseL2", "CmpGrp", kLeft, 1),
    message("oMsgL2", "CmpGrp", kLeft, 1),
    ctoBox("lCTOR2", "CmpGrp", 0, 1),
    shape("cShape2R", "CmpGrp", 0, 1),
    shape("cShape2L", "CmpGrp", kLeft, 1),

    ControlRow("ORGGRP", Family::Static).at(5, 276).size(870, 260),
    ControlRow("cLens1", Family::Static).in("ORGGRP").at(190, 234).size(150, 22).text(86),
    ControlRow("cRight1", Family::Static).in("ORGGRP").at(190, 209).size(80, 22).text(7002),
    label("CLENSTYPR1", "ORGGRP", 0, 0, 184, 17),
    label("CDIAMETERR1", "ORGGRP", 0, 0, 154, 9),
    cto("cCTOR1", "ORGGRP", 0, 0),
    label("CCTR1", "ORGGRP", 0, 0, 124, 84),
    label("CETMINR1", "ORGGRP", 0, 0, 94, 85),
    label("CETMAXR1", "ORGGRP", 0, 0, 64, 7109),
    label("CBASER1", "ORGGRP", 0, 0, 34, 6),
    line("cSpacer4", "ORGGRP", 525, 4, 1, 180),
    ControlRow("cLeft1", Family::Static).in("ORGGRP").at(190 + kLeft, 209).size(80, 22).text(7003),
    label("CLENSTYPL1", "ORGGRP", kLeft, 0, 184, 17),
    label("CDIAMETERL1", "ORGGRP", kLeft, 0, 154, 9),
    cto("cCTOL1", "ORGGRP", kLeft, 0),
    label("CCTL1", "ORGGRP", kLeft, 0, 124, 84),
    label("CETMINL1", "ORGGRP", kLeft, 0, 94, 85),
    label("CETMAXL1", "ORGGRP", kLeft, 0, 64, 7109),
    label("CBASEL1", "ORGGRP", kLeft, 0, 34, 6),
    shape("cShape1R", "ORGGRP", 0, 0),
    shape("cShape1L", "ORGGRP", kLeft, 0),
    ControlRow("cSelection1", Family::LineFrame).in("ORGGRP").at(5, 4).size(160, 250),
    ControlRow("CMATERIAL1", Family::Static).in("cSelection1").at(13, 139).size(132, 96),
    radio("lPlastic1", "CMATERIAL1", 52, 22),
    radio("lGlass1", "CMATERIAL1", 28, 25),
    radio("lPolycarb1", "CMATERIAL1", 4, 28),
    ControlRow("CGROUP1", Family::Static).in("cSelection1").at(13, 16).size(132, 110),
    radio("lSingle1", "CGROUP1", 76, 10),
    radio("lMulti1", "CGROUP1", 52, 23),
    radio("lProgressiv1", "CGROUP1", 28, 90),
    radio("lOffice1", "CGROUP1", 4, 89),
    value("oLensTypR1", "ORGGRP", 0, 0, 184, 205),
    value("oDiameterR1", "ORGGRP", 0, 0, 154, 80),
    ctoBox("lCTOR1", "ORGGRP", 0, 0),
    thickness("oCTR1", "ORGGRP", 0, 0, 124),
    thickness("oETMinR1", "ORGGRP", 0, 0, 94),
    thickness("oETMaxR1", "ORGGRP", 0, 0, 64),
    base("oBaseR1", "ORGGRP", 0, 0),
    message("oMsgR1", "ORGGRP", 0, 0),
    value("oLensTypL1", "ORGGRP", kLeft, 0, 184, 205),
    value("oDiameterL1", "ORGGRP", kLeft, 0, 154, 80),
    ctoBox("lCTOL1", "ORGGRP", kLeft, 0),
    thickness("oCTL1", "ORGGRP", kLeft, 0, 124),
    thickness("oETMinL1", "ORGGRP", kLeft, 0, 94),
    thickness("oETMaxL1", "ORGGRP", kLeft, 0, 64),
    base("oBaseL1", "ORGGRP", kLeft, 0),
    message("oMsgL1", "ORGGRP", kLeft, 0),
    ControlRow("Logo", Family::Static).at(1, 541).size(166, 112).type(ui::StaticType::Bitmap),
};
// clang-format on

}  // namespace

// kRows lives as long as the program, so it outlasts whatever is made from it. In the table each
// container stands before the rows placed in it. The names are looked up as text elsewhere:
// LoadOrder, for instance, sets the focus to oLensTypR2 and passes over it silently when no
// control has that name.
ui::LayoutTable _Calc::controlTable() { return kRows; }

}  // namespace orv::windows::calculation
