// The digitiser window's controls: the one place where they are written.
#include "ui/Colors.h"
#include "ui/LayoutTable.h"
#include "windows/tracer/_TableauDlg.h"

namespace orv::windows::tracer {
namespace {

using ui::Caption;
using ui::ControlRow;
using ui::Family;

// A group's outline: its blue background shows as a line around the inner panel.
constexpr ControlRow outline(std::string_view name, int x, int y, int w, int h) {
  // Places an outline straight in the window, with no parent panel; the row helpers below put
  // their controls inside a panel instead, so their positions are relative to it.
  return ControlRow(name, Family::Static).at(x, y).size(w, h).right().colour(ui::clr::Blue);
}
// Sits at (1, 1), so w and h must be 2 less than those of the outline to leave one blue pixel on
// each side: oOptionsFrame is 137 x 177, oOptions 135 x 175.
constexpr ControlRow inner(std::string_view name, std::string_view outline, int w, int h) {
  return ControlRow(name, Family::Static).in(outline).at(1, 1).size(w, h).right();
}
// The caption is given as a text number. A label beside a radio button starts 5 pixels after it: x
// 25 plus width 15 ends at 40, the label begins at 45.
constexpr ControlRow label(std::string_view name, std::string_view parent, int x, int y, int w, int h,
                           int text) {
  return ControlRow(name, Family::Static).in(parent).at(x, y).size(w, h).text(text);
}
// The button has no caption of its own. Its text is a separate label row, so whoever moves or
// hides an option has to treat both controls.
constexpr ControlRow radio(std::string_view name, std::string_view parent, int x, int y) {
  return ControlRow(name, Family::Radio).in(parent).at(x, y).size(15, 22).tab();
}
// Parent, x and size are fixed because both entries share the oBoxing panel. The limit of 4 fits a
// value such as 45.5.
constexpr ControlRow entry(std::string_view name, int y) {
  return ControlRow(name, Family::Entry).in("oBoxing").at(20, y).size(50, 30).max(4).tab();
}

// clang-format off
constexpr ControlRow kRows[] = {
    ControlRow("oStatic", Family::Static).at(0, 744).size(1024, 24).centred(),
    ControlRow("cShape", Family::LineFrame).at(192, 52).size(0, 0),
    outline("oOptionsFrame", 14, 404, 137, 177),
    inner("oOptions", "oOptionsFrame", 135, 175),
    label("cSmooth", "oOptions", 10, 150, 100, 22, 113),
    label("cSmoothNone", "oOptions", 45, 120, 80, 22, 7057),
    label("cSmoothSmall", "oOptions", 45, 85, 80, 22, 7133),
    label("cSmoothMedium", "oOptions", 45, 50, 80, 22, 7134),
    label("cSmoothLarge", "oOptions", 45, 15, 80, 22, 7135),
    radio("lSmoothNone", "oOptions", 25, 120),
    radio("lSmoothSmall", "oOptions", 25, 85),
    radio("lSmoothMedium", "oOptions", 25, 50),
    radio("lSmoothLarge", "oOptions", 25, 15),
    outline("oBoxingFrame", 14, 214, 137, 132),
    inner("oBoxing", "oBoxingFrame", 135, 130),
    label("cBoxing", "oBoxing", 10, 105, 115, 22, 37),
    label("cWidth", "oBoxing", 75, 65, 50, 30, 7132),
    label("cHeight", "oBoxing", 75, 15, 50, 30, 20),
    entry("oWidth", 65),
    entry("oHeight", 15),
    outline("oSideFrame", 14, 49, 137, 107),
    inner("oSide", "oSideFrame", 135, 105),
    label("cSide", "oSide", 10, 80, 115, 22, 7097),
    label("cRight", "oSide", 45, 50, 80, 22, 7002),
    label("cLeft", "oSide", 45, 15, 80, 22, 7003),
    radio("lRight", "oSide", 25, 50),
    radio("lLeft", "oSide", 25, 15),
    ControlRow("cMarkLeft", Family::Static).at(200, 360).size(20, 24).right(),
    ControlRow("cMarkRight", Family::Static).at(950, 360).size(20, 24).right(),
    outline("oModeFrame", 250, 0, 500, 40),
    inner("oMode", "oModeFrame", 498, 38),
    radio("lModeStd", "oMode", 110, 8),
    label("cModeStd", "oMode", 130, 8, 100, 22, 199),
    radio("lModeDrh", "oMode", 240, 8),
    radio("lModeRot", "oMode", 370, 8),
    label("cModeDrh", "oMode", 260, 8, 100, 22, 6016),
    label("cModeRot", "oMode", 390, 8, 100, 20, 7326),
    label("cModeTxt", "oMode", 15, 8, 80, 20, 7091),
};
// clang-format on

}  // namespace

// Positions are design pixels for a 1024 x 768 desktop with y counted upwards: oStatic at 744 with
// height 24 ends at 768, the top edge. TableauDlg::ResizeDlg stretches them for other desktops.
ui::LayoutTable _TableauDlg::controlTable() { return kRows; }

}  // namespace orv::windows::tracer
