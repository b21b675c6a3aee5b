// The parameter page's 66 controls: the one place where they are written.
#include "ui/LayoutTable.h"
#include "windows/retail/_PricCalcCHPar.h"

namespace orv::windows::retail {
namespace {

using ui::Caption;
using ui::ControlRow;
using ui::Family;
using ui::NumberTemplate;

// A typed text reads as the number it begins with; a number too wide for
// the field shows as asterisks.
constexpr NumberTemplate number(int width, int decimals) {
  // The width limits the whole text: number(3, 0) holds 999, while 1000 shows as asterisks.
  NumberTemplate t;
  t.width = width;
  t.decimals = decimals;
  // A text such as 12 min reads as 12 when the template runs. Before a bar button acts,
  // commitNumberFields tests the text first, so one refused there does not get as far as this
  // rule.
  t.notANumber = ui::NotANumber::LeadingNumber;
  t.tooWide = ui::TooWide::Asterisks;
  return t;
}

// For headings and the captions beside the radio buttons, which need sizes of their own and are
// not aligned to the right.
constexpr ControlRow text(std::string_view name, int x, int y, int w, int h, Caption c) {
  return ControlRow(name, Family::Static).at(x, y).size(w, h).text(c);
}
// Right-aligned so that the caption ends just before its field. With a width of 148 a label at 20
// ends at 168 and one at 368 ends at 516, each 8 short of the fields at 176 and 524. CGRENZE
// starts at 4 and is 168 wide to end at 172 like its neighbours.
constexpr ControlRow label(std::string_view name, int x, int y, int w, Caption c) {
  return ControlRow(name, Family::Static).at(x, y).size(w, 22).text(c).right();
}
// Stands 8 behind its field: 176 + 56 + 8 gives 240, and 524 + 48 + 8 gives 580.
// PricCalcCHPar::create widens some units where it shows ranges instead.
constexpr ControlRow unit(std::string_view name, int x, int y, Caption c) {
  return ControlRow(name, Family::Static).at(x, y).size(36, 22).text(c);
}
// The buffer goes to max() and is separate from the template's width: BONUS has a width of 5 and a
// buffer of 6. The row only sets up the control; the Enter order and the check before saving come
// from aEntry in PricCalcCHPar::create, so a new entry needs a place there too.
constexpr ControlRow entry(std::string_view name, int x, int y, int w, NumberTemplate t, int buffer) {
  return ControlRow(name, Family::Entry).at(x, y).size(w, 22).format(t).max(buffer).tab();
}
// The button carries no caption of its own. A text row at 544 with the same y stands beside it, as
// C10CHF does for RBR10 at 98, so both rows have to be moved together.
constexpr ControlRow radio(std::string_view name, int y) {
  return ControlRow(name, Family::Radio).at(524, y).size(16, 20).tab();
}

// Takes the text by its number, and captions can be joined: CLOGISTIKZUSCHLAG is two numbered
// texts with a blank between them.
constexpr Caption L(int number) { return Caption::text(number); }
// Shows the text exactly as written. The literals of CBISCHF and CABCHF stand only until
// setLimitCaptions puts the amount in.
constexpr Caption S(std::string_view literal) { return Caption::literal(literal); }

// Columns: material (label 20, field 176, unit 240), logistics (24, 180,
// 244), right column (368, 524, 580).
// clang-format off
constexpr ControlRow kRows[] = {
    text("CMATERIAL", 136, 500, 120, 20, L(7114)),
    text("CKEINERUNDUNG", 544, 126, 120, 20, L(10058)),
    radio("RBR0", 126),
    radio("RBR10", 98),
    radio("RBR50", 74),
    radio("RBR100", 50),
    text("C10CHF", 544, 98, 120, 20, S("0,10 CHF")),
    text("C50CHF", 544, 74, 120, 20, S("0,50 CHF")),
    text("C100CHF", 544, 50, 120, 20, S("1,00 CHF")),
    label("CBONUS", 20, 446, 148, L(10041)),
    unit("CPR1", 240, 446, S("%")),
    label("CINDEX", 20, 418, 148, L(7111)),
    unit("CPR2", 240, 418, {}),
    label("CRISIKO", 20, 390, 148, L(10039)),
    unit("CPR3", 240, 390, S("%")),
    label("CKREDITKART", 20, 362, 148, L(10054)),
    unit("CPR4", 240, 362, S("%")),
    label("CMEHRWERTSTEUER", 20, 334, 148, L(10038)),
    unit("CPR5", 240, 334, S("%")),
    text("CLOGISTIKZUSCHLAG", 136, 154, 200, 22, L(10028) + S(" ") + L(10115)),
    label("CZEITBERATUNG1", 368, 446, 148, L(10056)),
    unit("CMIN1", 580, 446, L(7115)),
    label("CZEITMONTAGE1", 368, 418, 148, L(10057)),
    unit("CMIN2", 580, 418, L(7115)),
    entry("PSK", 524, 256, 48, number(6, 2), 0),
    label("CPERSONALKOSTEN", 368, 256, 148, L(10055)),
    unit("CCHFH", 580, 256, S("CHF/h")),
    text("CBERUNDMONTAGE", 386, 500, 200, 22, L(10052)),
    text("CRUNDUNG", 524, 154, 120, 22, L(7113)),
    label("CGRENZE", 4, 118, 168, L(10053)),
    unit("CCHF1", 244, 118, S("CHF")),
    label("CBISCHF", 24, 90, 148, S("bis ... CHF")),
    unit("CCHF2", 244, 90, S("CHF")),
    label("CABCHF", 24, 62, 148, S("ab ... CHF")),
    unit("CCHF3", 244, 62, S("CHF")),
    entry("AUFSCHLAG", 524, 228, 48, number(6, 2), 0),
    label("CAUFSCHLAG", 368, 228, 148, L(10042)),
    unit("CCHF4", 580, 228, S("CHF")),
    entry("LOGWERT2", 180, 62, 56, number(6, 2), 6),
    entry("LOGWERT1", 180, 90, 56, number(6, 2), 6),
    entry("GRENZE", 180, 118, 56, number(6, 2), 6),
    entry("BONUS", 176, 446, 56, number(5, 1), 6),
    entry("INDEX", 176, 418, 56, number(4, 1), 4),
    entry("RISIKO", 176, 390, 56, number(5, 1), 6),
    entry("KKK", 176, 362, 56, number(5, 1), 6),
    entry("MWST", 176, 334, 56, number(5, 1), 6),
    entry("BERES", 524, 446, 48, number(3, 0), 3),
    entry("MONES", 524, 418, 48, number(3, 0), 3),
    label("CZEITBERATUNG2", 368, 350, 148, L(10056)),
    unit("CMIN3", 580, 350, L(7115)),
    label("CZEITMONTAGE2", 368, 322, 148, L(10057)),
    unit("CMIN4", 580, 322, L(7115)),
    entry("BERMS", 524, 350, 48, number(3, 0), 3),
    entry("MONMS", 524, 322, 48, number(3, 0), 3),
    text("CEINSTAERKEN", 396, 470, 80, 20, L(10)),
    text("CMEHRSTAERKEN", 396, 378, 80, 22, L(23)),
    ControlRow("CPREISLISTE", Family::Static).at(86, 550).size(80, 20).text(10119).right(),
    ControlRow("CBPRICELIST", Family::ComboBox).at(176, 470).size(140, 100),
    entry("INDEXOPT", 176, 304, 56, number(4, 1), 4),
    label("CINDEXOPT", 18, 303, 148, L(10199)),
    label("CZEITINDIVIDUAL1", 369, 198, 148, L(10197)),
    entry("INDES", 524, 200, 48, number(3, 0), 3),
    unit("CMIN5", 580, 200, S("min")),
    label("CZEITINDIVIDUAL2", 368, 173, 148, L(10197)),
    entry("INDMS", 524, 176, 48, number(3, 0), 3),
    unit("CMIN6", 580, 175, S("min")),
};
// clang-format on

}  // namespace

// Gives the common layout for all editions; PricCalcCHPar::create moves, hides or recaptions
// controls afterwards. Code finds the controls by their names, so a renamed row has to be followed
// up wherever that name is looked up.
ui::LayoutTable _PricCalcCHPar::controlTable() { return kRows; }

}  // namespace orv::windows::retail
