// The shape modification window's controls: the one place where they are
// written.
#include "ui/Colors.h"
#include "ui/LayoutTable.h"
#include "windows/shape/_FORMMOD.h"

namespace orv::windows::shape {
namespace {

using ui::Caption;
using ui::ControlRow;
using ui::Family;

// Captions end ten pixels before the size fields: at x 10 with width 30 they stop at 40, and
// size() starts its fields at 50. Both are 22 high, so a caption and its field line up when their
// rows use the same y.
constexpr ControlRow label(std::string_view name, int x, int y, std::string_view c) {
  return ControlRow(name, Family::Static).at(x, y).size(30, 22).text(c).right();
}
// STR(##,5,2) on every size field.
constexpr ControlRow size(std::string_view name, int y) {
  // Only y varies, which keeps the six fields in one column from 50 to 110. Five characters with
  // two decimals hold values up to 99.99.
  return ControlRow(name, Family::Entry).at(50, y).size(60, 22).max(5).format({5, 2, false, false}).tab();
}
// The two buttons share the column of the size fields: at x 50 and 86 with width 24, the second
// ends at 110 as the fields do.
constexpr ControlRow rotate(std::string_view name, int x, std::string_view c) {
  return ControlRow(name, Family::TextButton).at(x, 68).size(24, 24).text(c).centred();
}

// clang-format off
constexpr ControlRow kRows[] = {
    ControlRow("oShape", Family::LineFrame).at(125, 25).size(500, 500).right().colour(ui::clr::Background),
    label("cX", 10, 380, "X:"),
    label("cY", 10, 350, "Y:"),
    size("oX", 380),
    size("oY", 350),
    label("cX1", 10, 280, "X1:"),
    label("cX2", 10, 250, "X2:"),
    size("oX1", 280),
    size("oX2", 250),
    label("cY1", 10, 180, "Y1:"),
    label("cY2", 10, 150, "Y2:"),
    size("oY1", 180),
    size("oY2", 150),
    rotate("oACWBttn", 50, "-"),
    rotate("oCWBttn", 86, "+"),
    ControlRow("oDegree", Family::ComboBox).at(50, -20).size(60, 80),
    ControlRow("cDegree", Family::Static).at(5, 36).size(40, 24).text(Caption::text(7110) + Caption::literal(":")).right(),
    ControlRow("cRotation", Family::Static).at(10, 100).size(80, 20).text(7326),
    ControlRow("PBSwitchScale", Family::TextButton).at(490, 532).size(135, 25).text("Scale shape 1:1").tab(),
};
// clang-format on

}  // namespace

// kRows lives as long as the program, so the table stays valid whether it copies the rows or only
// refers to them.
ui::LayoutTable _FORMMOD::controlTable() { return kRows; }

}  // namespace orv::windows::shape
