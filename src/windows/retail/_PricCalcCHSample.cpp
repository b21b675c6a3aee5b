/*
 * Describes the sample sheet as a constant table and builds the page's controls from it. Captions
 * start at x 260, the amounts of a block at 536 and the block totals at 608, with the rates
 * between captions and amounts. The constructor makes and binds the controls, create() completes
 * them, and the derived page writes the figures. Fields made without a text stay blank until then.
 */
#include "windows/retail/_PricCalcCHSample.h"

#include "ui/Colors.h"
#include "ui/LayoutTable.h"

namespace orv::windows::retail {
namespace {

using ui::Caption;
using ui::ControlRow;
using ui::Family;

// L takes the number of a language text and S a fixed text. They can be joined, so S("- ") +
// L(10041) puts a minus sign before the translated words.
constexpr Caption L(int number) { return Caption::text(number); }
constexpr Caption S(std::string_view literal) { return Caption::literal(literal); }

// Matches the limit of six characters set on EK: with two decimals the longest entry is of the
// form 999.99.
constexpr ui::NumberTemplate purchasePrice() {
  ui::NumberTemplate t;
  t.width = 6;
  t.decimals = 2;
  return t;
}

// Text known in advance, left without right alignment. CBONUS is made this way too, but its text
// is only a start value that calcSample() replaces.
constexpr ControlRow caption(std::string_view name, int x, int y, int w, int h, Caption c) {
  return ControlRow(name, Family::Static).at(x, y).size(w, h).text(c);
}
// Rates and amounts: right-aligned, written by the page.
constexpr ControlRow field(std::string_view name, int x, int y, int w, int h) {
  // The right edge is what lines figures up, so position and width must change together: CRISIKOV
  // at 420 + 60 and CKKKV at 400 + 80 both end at 480, and the amounts at 536 + 56 end at 592.
  return ControlRow(name, Family::Static).at(x, y).size(w, h).right();
}
// A separator one pixel high in blue: short ones under the addends, long ones closing a block.
constexpr ControlRow line(std::string_view name, int x, int y, int w) {
  // Short lines run from 524 to 596, the width of the EK field; long ones run from 260 to 680,
  // across both amount columns. STRICH2 at y 404 thus lies between the last addend at 416 and its
  // total at 380.
  return ControlRow(name, Family::Static).at(x, y).size(w, 1).right().colour(ui::clr::Blue);
}

// The sheet from the purchase price (y 556) down to the promotion price (y 16).
// clang-format off
constexpr ControlRow kRows[] = {
    field("BONUSG", 536, 532, 56, 20),
    caption("CEINKAUFSPREIS", 260, 556, 148, 22, L(10043)),
    caption("CBONUS", 260, 532, 132, 20, S("- ") + L(10041)),
    caption("CINDEX", 260, 476, 132, 20, S("* ") + L(7111)),
    ControlRow("FRAME", Family::LineFrame).at(0, 252).size(184, 320),
    ControlRow("SELECTION", Family::Static).in("FRAME").at(0, 0).size(184, 320).right(),
    ControlRow("TYPE1", Family::Static).in("SELECTION").at(12, 224).size(160, 64).unaligned(),
    ControlRow("LMARKE", Family::RadioBox).in("TYPE1").at(40, 32).size(100, 24).text(L(10044)),
    ControlRow("LNETTO", Family::RadioBox).in("TYPE1").at(40, 4).size(100, 24).text(L(10047)),
    ControlRow("TYPE2", Family::Static).in("SELECTION").at(12, 136).size(160, 64).unaligned(),
    ControlRow("LES", Family::RadioBox).in("TYPE2").at(40, 32).size(100, 24).text(L(10)),
    ControlRow("LMS", Family::RadioBox).in("TYPE2").at(40, 4).size(100, 24).text(L(23)),
    caption("CRISIKO", 260, 456, 152, 20, S("+ ") + L(10040)),
    caption("CKKK", 260, 436, 132, 20, S("+ ") + L(10037)),
    caption("CMWST", 260, 416, 132, 20, S("+ ") + L(10038)),
    caption("CMATERIALKOSTEN", 260, 380, 136, 20, L(10045)),
    caption("CCHF", 605, 556, 36, 22, S("CHF")),
    ControlRow("EK", Family::Entry).at(524, 556).size(72, 22).tab().max(6).format(purchasePrice()),
    field("INDEXG", 536, 476, 56, 20),
    field("RISIKOG", 536, 456, 56, 20),
    field("KKKG", 536, 436, 56, 20),
    field("MWSTG", 536, 416, 56, 20),
    field("CBONUSV", 400, 532, 80, 20),
    field("CINDEXV", 400, 476, 80, 20),
    field("CRISIKOV", 420, 456, 60, 20),
    field("CKKKV", 400, 436, 80, 20),
    field("CMWSTV", 400, 416, 80, 20),
    field("MATERIAL", 536, 380, 56, 20),
    field("MATERIALG", 608, 380, 56, 20),
    line("STRICH2", 524, 404, 72),
    line("STRICH3", 260, 368, 420),
    caption("CBERZEITPSK", 260, 340, 110, 20, L(10048)),
    caption("CKKK1", 260, 320, 132, 20, S("+ ") + L(10037)),
    caption("CMWST1", 260, 300, 132, 20, S("+ ") + L(10038)),
    caption("CBERATUNGSKOSTEN", 260, 264, 136, 20, L(10113)),
    field("BERKOSG", 536, 340, 56, 20),
    field("BERKKKG", 536, 320, 56, 20),
    field("BERMWSTG", 536, 300, 56, 20),
    field("CBERZEITPSKV", 370, 340, 110, 20),
    field("CKKKV1", 400, 320, 80, 20),
    field("CMWSTV1", 400, 300, 76, 20),
    field("BERATUNG", 536, 264, 56, 20),
    field("BERATUNGG", 608, 264, 56, 20),
    line("STRICH4", 524, 288, 72),
    line("STRICH5", 260, 252, 420),
    caption("CRISIKO2", 260, 200, 132, 20, S("+ ") + L(10039)),
    caption("CKKK2", 260, 180, 132, 20, S("+ ") + L(10037)),
    caption("CMWST2", 260, 160, 132, 20, S("+ ") + L(10038)),
    caption("CMONTAGEKOSTEN", 260, 128, 136, 20, L(10046)),
    field("MONRISIKOG", 536, 200, 56, 20),
    field("MONKKKG", 536, 180, 56, 20),
    field("MONMWSTG", 536, 160, 56, 20),
    field("CRISIKOV2", 400, 200, 80, 20),
    field("CKKKV2", 400, 180, 80, 20),
    field("CMWSTV2", 400, 160, 80, 20),
    field("MONTAGE", 536, 124, 56, 20),
    field("MONTAGEG", 608, 124, 56, 20),
    line("STRICH6", 524, 148, 72),
    line("STRICH7", 260, 112, 420),
    caption("CMONZEITPSK", 260, 220, 110, 20, L(10049)),
    field("CMONZEITPSKV", 370, 220, 110, 20),
    field("MONKOSG", 536, 220, 56, 20),
    line("STRICH1", 524, 528, 72),
    field("SUM1G", 536, 508, 56, 20),
    field("SUMME", 608, 88, 56, 20),
    field("GESAMT", 608, 36, 56, 20),
    field("GESAMTAKTION", 608, 16, 56, 20),
    line("STRICH8", 260, 60, 420),
    caption("CSUMME", 260, 88, 136, 20, L(7112)),
    caption("CVERKAUFSPREIS", 260, 36, 136, 20, L(10050)),
    caption("CVERKAUFSPREIS1", 260, 16, 136, 20, L(10051)),
    field("CAKTION", 400, 16, 120, 20),
    caption("CAUFSCHLAG", 260, 68, 136, 20, L(10042)),
    field("AUFSCHLAG", 608, 68, 56, 20),
};
// clang-format on

}  // namespace

// Hidden by default. The controls are bound by the time a derived constructor's body runs, which
// is how the sample page can align EK there.
_PricCalcCHSample::_PricCalcCHSample(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : QWidget(parent) {
  setObjectName("PricCalcCHSample");
  ui::place(this, pos, size);
  // Positions of nested controls count from their container, and the table lists containers ahead
  // of their contents. LMARKE at (40, 32) in TYPE1 at (12, 224), within SELECTION at (0, 0) and
  // FRAME at (0, 252), lands at (52, 508) on the page. Each radio pair has its own container,
  // which keeps the two choices apart.
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  ORV_PRICCALCCHSAMPLE_CONTROLS(ORV_LAYOUT_BIND)
  setVisible(visible);
}

// The derived create() calls this first and only then measures the page and adds its bar.
_PricCalcCHSample& _PricCalcCHSample::create() {
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

// Needs no page object, so the table can be examined on its own.
ui::LayoutTable _PricCalcCHSample::controlTable() { return kRows; }

}  // namespace orv::windows::retail
