/*
 * Builds a price page from a constant table of rows, which small helpers shorten by fixing the
 * values that similar controls share. The constructor turns the table into controls, keeps the
 * result in layout_ and then binds the members from it. create() is a separate later step that
 * works on that same layout_.
 */
#include "windows/retail/_PricCalcEdit.h"

#include "ui/LayoutTable.h"

namespace orv::windows::retail {
namespace {

using ui::ControlRow;
using ui::Family;

constexpr ControlRow area(std::string_view name, std::string_view parent, int x, int y, int w, int h) {
  return ControlRow(name, Family::Static).in(parent).at(x, y).size(w, h).right();
}
constexpr ControlRow group(std::string_view name, int y, int w) {
  return ControlRow(name, Family::Static).in("SELECTION").at(8, y).size(w, 60).unaligned();
}
// Works together with group(): boxes at y 4 and 32, each 20 high, cover 4 to 24 and 32 to 52 of a
// group's height of 60, so two fit without touching.
constexpr ControlRow box(std::string_view name, std::string_view parent, int y, int w, int text) {
  return ControlRow(name, Family::RadioBox).in(parent).at(28, y).size(w, 20).text(text);
}
// The x of 272 leaves a gap of 8 after SEARCHPROD, which ends at 144 + 120 = 264. PBCLEAR at 532
// ends at 532 + 24 = 556, just where PBSEARCH begins.
constexpr ControlRow button(std::string_view name, int y, int text) {
  return ControlRow(name, Family::TextButton).at(272, y).size(120, 24).text(text).tab();
}

// The two lists share one rectangle; the page shows one of them.
// clang-format off
constexpr ControlRow kRows[] = {
    area("BROWSER", "", 152, 0, 572, 524),
    ControlRow("CSUCHEPROD", Family::Static).at(8, 556).size(128, 20).text(10207).right(),
    ControlRow("SEARCHPROD", Family::Entry).at(144, 556).size(120, 24).tab(),
    button("PBSEARCH", 556, 7256),
    area("BROWSEROPT", "", 152, 0, 572, 524),
    button("PBCLEAR", 532, 10153),
    ControlRow("CTEXT1", Family::Static).at(452, 556).size(276, 16),
    ControlRow("CTEXT2", Family::Static).at(452, 540).size(276, 16),
    ControlRow("SELECTIONFRAME", Family::Static).at(-1, -1).size(152, 525).type(ui::StaticType::Frame),
    area("SELECTION", "SELECTIONFRAME", 0, 0, 150, 523),
    group("STATIC1", 244, 140),
    box("LSV", "STATIC1", 32, 112, 10),
    box("LMV", "STATIC1", 4, 112, 23),
    group("STATIC2", 420, 140),
    box("LLENS", "STATIC2", 32, 112, 99),
    box("LOPTION", "STATIC2", 4, 80, 7096),
    group("MATERIAL", 332, 100),
    box("LMINERAL", "MATERIAL", 32, 80, 25),
    box("LPLASTIC", "MATERIAL", 4, 80, 22),
    group("STATIC3", 144, 140),
    box("LPRICE", "STATIC3", 32, 112, 10205),
    box("LNOPRICE", "STATIC3", 4, 112, 10206),
};
// clang-format on

}  // namespace

_PricCalcEdit::_PricCalcEdit(QWidget* parent, ui::Pos pos, ui::Size size, bool visible) : QWidget(parent) {
  setObjectName("PricCalcEdit");
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  // Must follow the assignment to layout_, from which the members are bound; until then they are
  // not usable.
  ORV_PRICCALCEDIT_CONTROLS(ORV_LAYOUT_BIND)
  setVisible(visible);
}

_PricCalcEdit& _PricCalcEdit::create() {
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

ui::LayoutTable _PricCalcEdit::controlTable() { return kRows; }

}  // namespace orv::windows::retail
