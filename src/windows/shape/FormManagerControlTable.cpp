// The shape library's controls: the one place where they are written.
#include "ui/Colors.h"
#include "ui/LayoutTable.h"
#include "windows/shape/_FORMMANAGER.h"

namespace orv::windows::shape {
namespace {

using ui::Caption;
using ui::ControlRow;
using ui::Family;

// Thumbnail columns; rows at y 510, 330 and 150, numbered from the top left.
constexpr int kColumn[] = {25, 173, 321, 469, 617};
// The column is an index from 0 to 4 into kColumn. Columns lie 148 apart, which leaves 12 between
// tiles 136 wide. y is the lower edge and grows upwards: a tile at 330 ends at 490, 20 below the
// row at 510.
constexpr ControlRow picture(std::string_view name, int column, int y) {
  return ControlRow(name, Family::Thumbnail).at(kColumn[column], y).size(136, 160).right();
}
constexpr ControlRow label(std::string_view name, int x, int y, int w, Caption c) {
  return ControlRow(name, Family::Static).at(x, y).size(w, 20).text(c).right();
}
// Also used for the headings cRight and cLeft. Literal captions such as "160.25" last only until
// LoadInformation() writes or blanks the text.
constexpr ControlRow value(std::string_view name, int x, int y, int w, Caption c) {
  return ControlRow(name, Family::Static).at(x, y).size(w, 20).text(c);
}
// The four buttons share one x and one size; their y values of 110, 75, 40 and 5 leave 11 between
// neighbours.
constexpr ControlRow button(std::string_view name, int y, std::string_view c) {
  return ControlRow(name, Family::Button).at(730, y).size(24, 24).text(c).centred();
}

// clang-format off
constexpr ControlRow kRows[] = {
    picture("Picture_1", 0, 510), picture("Picture_2", 1, 510), picture("Picture_3", 2, 510),
    picture("Picture_4", 3, 510), picture("Picture_5", 4, 510),
    picture("Picture_6", 0, 330), picture("Picture_7", 1, 330), picture("Picture_8", 2, 330),
    picture("Picture_9", 3, 330), picture("Picture_10", 4, 330),
    picture("Picture_11", 0, 150), picture("Picture_12", 1, 150), picture("Picture_13", 2, 150),
    picture("Picture_14", 3, 150), picture("Picture_15", 4, 150),
    ControlRow("cSpacer1", Family::Static).at(0, 140).size(777, 1).right().colour(ui::clr::Blue),
    label("oTracerTyp", 350, 115, 80, Caption::text(49)),
    value("cTracerTyp", 440, 115, 200, Caption::literal("Nidek LT series")),
    label("oModel", 350, 90, 80, Caption::text(7183)),
    value("cModel", 440, 90, 200, Caption::literal("Model description")),
    label("oCirc", 350, 25, 80, Caption::text(38)),
    value("cCircR", 440, 25, 40, Caption::literal("160.25")),
    value("cRight", 440, 50, 55, Caption::text(7002)),
    value("cLeft", 500, 50, 55, Caption::text(7003)),
    value("cCircL", 500, 25, 40, Caption::literal("160.25")),
    ControlRow("cShapeR", Family::Static).at(0, 0).size(150, 115).right(),
    ControlRow("cBoxR", Family::Static).in("cShapeR").at(45, 0).size(60, 20).text("50.0 / 30.0").centred(),
    ControlRow("cShapeL", Family::Static).at(150, 0).size(150, 115).right(),
    ControlRow("cBoxL", Family::Static).in("cShapeL").at(45, 0).size(60, 20).text("50.0 / 30.0").centred(),
    label("oDBL", 57, 115, 90, Caption::text(39)),  // room to the left for both languages' text
    value("cDbl", 152, 115, 40, Caption::literal("20.0")),
    button("oButtonTop", 110, "Top"),
    button("oButtonUp", 75, "Up"),
    button("oButtonDown", 40, "Down"),
    button("oButtonBottom", 5, "Bottom"),
};
// clang-format on

}  // namespace

// kRows has static storage, so a table that refers to it stays valid after the return. cBoxR and
// cBoxL are placed inside cShapeR and cShapeL, where x 45 centres a text 60 wide in a drawing 150
// wide.
ui::LayoutTable _FORMMANAGER::controlTable() { return kRows; }

}  // namespace orv::windows::shape
