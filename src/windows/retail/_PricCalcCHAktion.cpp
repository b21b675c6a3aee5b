/*
 * Builds the promotion page from a constant control table: the constructor places the page, makes
 * the controls and binds them to the members, and create() completes them later. Vertical
 * positions count upwards from the bottom edge: the left list reaches from 98 to 522 and its
 * heading stands above it at 536.
 */
#include "windows/retail/_PricCalcCHAktion.h"

#include "ui/LayoutTable.h"

namespace orv::windows::retail {
namespace {

using ui::ControlRow;
using ui::Family;

constexpr ui::NumberTemplate percent() {
  ui::NumberTemplate t;
  t.width = 5;
  t.decimals = 1;
  return t;
}

// Two lists of equal size side by side, ">>" above "<<" between them.
// clang-format off
constexpr ControlRow kRows[] = {
    ControlRow("CGLAESEROHNE", Family::Static).at(20, 536).size(200, 20).text(10035),
    ControlRow("AKTIONABZUG", Family::Entry).at(612, 54).size(60, 22).tab().format(percent()),
    ControlRow("CBERVK", Family::Static).at(381, 54).size(224, 22).text(10036).right(),
    ControlRow("CPRZ", Family::Static).at(677, 54).size(20, 22).text("%"),
    ControlRow("CAKTIONSGLAESER", Family::Static).at(410, 532).size(200, 22).text(10026),
    ControlRow("LBLENS", Family::ListBox).at(20, 98).size(280, 424).tab(),
    ControlRow("LBAKTION", Family::ListBox).at(410, 98).size(280, 424).tab(),
    ControlRow("PBADD", Family::TextButton).at(320, 330).size(72, 24).text(">>").tab(),
    ControlRow("PBDEL", Family::TextButton).at(320, 288).size(72, 24).text("<<").tab(),
};
// clang-format on

}  // namespace

_PricCalcCHAktion::_PricCalcCHAktion(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : QWidget(parent) {
  setObjectName("PricCalcCHAktion");
  ui::place(this, pos, size);
  // The layout has to be built before the next line, which binds the members from it by control
  // name.
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  ORV_PRICCALCCHAKTION_CONTROLS(ORV_LAYOUT_BIND)
  setVisible(visible);
}

_PricCalcCHAktion& _PricCalcCHAktion::create() {
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

// Static, so the table can be read without making a page.
ui::LayoutTable _PricCalcCHAktion::controlTable() { return kRows; }

}  // namespace orv::windows::retail
