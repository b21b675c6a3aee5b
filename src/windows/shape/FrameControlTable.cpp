// The frame catalogue page's 54 controls: the one place where they are
// written.
#include "ui/LayoutTable.h"
#include "windows/shape/_FRAME.h"

namespace orv::windows::shape {
namespace {

using ui::Caption;
using ui::ControlRow;
using ui::Family;

// Left without a caption argument, a row gets a default Caption; Browser, InfoText and Count are
// such rows, and code fills or covers them later.
constexpr ControlRow text(std::string_view name, int x, int y, int w, int h, Caption c = {}) {
  return ControlRow(name, Family::Static).at(x, y).size(w, h).text(c);
}
// The height takes in the opened list, not just the closed field. CBMaterial runs from y 436 to
// 600 and its label cMaterial from 576 to 600, so both share the edge at 600; CBSupplier and
// cHersteller share 628 in the same way. To change a list's height, move y by the same amount the
// other way, or it leaves the line of its label.
constexpr ControlRow list(std::string_view name, int x, int y, int w, int h) {
  return ControlRow(name, Family::ComboBox).at(x, y).size(w, h).list(ui::ListType::DropDownList);
}
// The height is fixed at 24. The five paging buttons are 32 wide and 32 apart, so they touch and
// run from x 448 to 608, which is also where Browser ends (144 + 464).
constexpr ControlRow button(std::string_view name, int x, int y, int w, Caption c) {
  return ControlRow(name, Family::TextButton).at(x, y).size(w, 24).text(c);
}
// The parent is given by the name of another row, so renaming Selection means changing it here
// too. In the table a parent's row stands before the rows placed in it: SelectionFrame, then
// Selection, then the boxes. The three drilled and grooved boxes start at x 40 instead of 32,
// which sets them in under lRimless.
constexpr ControlRow property(std::string_view name, int x, int y, int w, Caption c) {
  return ControlRow(name, Family::RadioBox).in("Selection").at(x, y).size(w, 20).text(c);
}
// For a caption that carries its words itself, where Caption::text names a language text by
// number. The view must outlive the table, which string constants do.
constexpr Caption lit(std::string_view s) { return Caption::literal(s); }

// clang-format off
constexpr ControlRow kRows[] = {
    list("CBMaterial", 252, 436, 136, 164),
    text("cHersteller", 168, 604, 80, 24, Caption::text(7068)),
    list("CBSupplier", 252, 456, 136, 172),
    ControlRow("ModelNumber", Family::Entry).at(452, 604).size(84, 24).tab(),
    text("cMaterial", 168, 576, 80, 24, Caption::text(7114)),
    text("CMODELL", 400, 604, 48, 24, Caption::text(7183)),
    text("Browser", 144, 0, 464, 540),
    text("cFarbe", 756, 144, 48, 20, Caption::text(12079)),
    list("CBColor", 808, 0, 164, 168),
    ControlRow("Form", Family::LineFrame).at(636, 192).size(220, 208),
    text("Model", 712, 492, 176, 20),
    text("Material", 712, 464, 176, 20),
    text("Colour", 712, 436, 176, 20),
    text("cModell2", 632, 492, 76, 20, Caption::text(7183)),
    text("cMaterial2", 632, 464, 76, 20, Caption::text(7114)),
    text("cFarbe1", 632, 436, 76, 20, Caption::text(12079)),
    text("cFassung", 632, 520, 252, 20, Caption::text(50)),
    text("InfoText", 632, 604, 356, 24),
    text("Count", 168, 548, 268, 20),
    text("cCategorie", 400, 576, 80, 24, Caption::text(7260)),
    list("CBCategorie", 484, 436, 136, 164),
    button("PBFirst", 448, 544, 32, lit("|<")),
    button("PBPrev", 480, 544, 32, lit("<")),
    button("PBNext", 512, 544, 32, lit(">")),
    button("PBLast", 544, 544, 32, lit(">|")),
    button("PBAll", 576, 544, 32, lit("ALL")),
    button("PBSearch", 544, 604, 80, Caption::text(7256)),
    button("PBClear", 544, 580, 80, Caption::text(10153)),
    text("cForm", 632, 408, 76, 20, lit("Form")),
    text("FormText", 712, 408, 176, 20),
    text("SelectionFrame", 0, 0, 144, 540).type(ui::StaticType::Frame),
    text("Selection", 0, 0, 144, 540).in("SelectionFrame"),
    property("lRefraction", 32, 484, 80, Caption::text(31)),
    property("lSport", 32, 456, 80, Caption::text(83)),
    property("lSun", 32, 428, 80, lit("Sonne")),
    property("lMale", 32, 344, 80, lit("Mann")),
    property("lFemale", 32, 316, 80, lit("Frau")),
    property("lChild", 32, 288, 80, lit("Kind")),
    property("lMetal", 32, 260, 100, Caption::text(115)),
    property("lTitan", 32, 204, 100, lit("Titan")),
    text("LDUMMY", 0, 0, 0, 0).in("lTitan"),
    property("lOptyl", 32, 176, 100, Caption::text(118)),
    property("lRimless", 32, 148, 100, lit("Rimless")),
    property("lDrilled", 40, 124, 120, Caption::text(121)),
    property("lGrooved", 40, 104, 120, Caption::text(120)),
    property("lDrillGroove", 40, 84, 120, lit("Drilled+Grooved")),
    property("lCell", 32, 232, 100, Caption::text(119)),
    property("lReader", 32, 400, 80, lit("Lesebrille")),
    property("lOffice", 32, 372, 80, lit("Arbeitsplatz")),
    text("cFormenAuswahl", 636, 212, 252, 20, lit("Formenauswahl")),
    ControlRow("FormBrow", Family::LineFrame).at(612, 4).size(376, 200),
    text("cCollection", 632, 380, 76, 20, Caption::text(11325)),
    text("CollectionText", 712, 380, 176, 20),
    text("Logo", 1, 541, 166, 112).type(ui::StaticType::Bitmap),
};
// clang-format on

}  // namespace

// kRows has static storage, so the table stays valid after the return. Its length comes from the
// array, and a new row needs no count changed.
ui::LayoutTable _FRAME::controlTable() { return kRows; }

}  // namespace orv::windows::shape
