/*
 * Lays out four document blocks of the same shape from a compile-time table, each placed by a
 * single row constant. The helpers derive the positions in a block from that constant, so moving a
 * block means changing one number. The constructor builds the hidden panel and binds its members,
 * and create() continues with the stored layout_.
 */
#include "windows/settings/_ConfigPrinter.h"

namespace orv::windows::settings {
namespace {

using ui::Caption;
using ui::ControlRow;
using ui::Family;

// Each document row: its caption and list on one line, the margins below.
constexpr int kEnvelope = 350, kDelivery = 280, kLabel = 210, kInvoice = 140, kMargin = 26;

// Joins two numbered texts with a blank between them: printerOf(7329) is text 7070, a space, then
// text 7329. The caption keeps the numbers, because the table is made at compile time.
constexpr Caption printerOf(int document) {
  return Caption::text(7070) + Caption::literal(" ") + Caption::text(document);
}
constexpr Caption topMargin() { return Caption::text(7327) + Caption::literal(": ") + Caption::text(7123); }

// y is the block's own line, whereas the margin helpers below take the same constant and subtract
// kMargin themselves. For the envelope the caption is at 350 and the margins at 350 - 26 = 324, so
// their tops at 346 stay 4 below it.
constexpr ControlRow caption(std::string_view name, int y, Caption c) {
  return ControlRow(name, Family::Static).at(10, y).size(140, 22).right().text(c).withFont("9.Arial Fett");
}
constexpr ControlRow top(std::string_view name, int row) {
  return ControlRow(name, Family::Static).at(10, row - kMargin).size(140, 22).right().text(topMargin());
}
// x chooses the margin: 155 for the top one and 262 for the left one. At 40 wide they end at 195
// and 302, which leaves room for the left caption at 198 and the unit at 306.
constexpr ControlRow field(std::string_view name, int x, int row) {
  return ControlRow(name, Family::Entry).at(x, row - kMargin).size(40, 22).max(4).tab();
}
// Lowered so that the top of the 200 high box meets the top of the 22 high caption: for kEnvelope,
// y is 350 + 22 - 200 = 172 and the top is 372.
constexpr ControlRow list(std::string_view name, int row) {
  return ControlRow(name, Family::ComboBox).at(160, row + 22 - 200).size(225, 200);
}
constexpr ControlRow unit(std::string_view name, int row) {
  return ControlRow(name, Family::Static).at(306, row - kMargin).size(48, 22).text("1/10 mm");
}
constexpr ControlRow left(std::string_view name, int row) {
  return ControlRow(name, Family::Static).at(198, row - kMargin).size(58, 22).right().text(7003);
}

// clang-format off
constexpr ControlRow kRows[] = {
    ControlRow("CPRINTER", Family::Static).at(10, 392).size(200, 19).text(printerOf(7270))
        .withFont("9.Arial Fett Kursiv"),
    caption("CPRINTERENVL", kEnvelope, printerOf(7329)),
    top("CRANDOBEN1", kEnvelope),
    field("ENVLBORDERTOP", 155, kEnvelope),
    list("CBPRINTERENVL", kEnvelope),
    field("ENVLBORDERLEFT", 262, kEnvelope),
    unit("STATIC1", kEnvelope),
    left("CLINKS1", kEnvelope),
    caption("CPRINTERDELV", kDelivery, printerOf(11111)),
    top("CRANDOBEN2", kDelivery),
    field("DELVBORDERTOP", 155, kDelivery),
    list("CBPRINTERDELV", kDelivery),
    field("DELVBORDERLEFT", 262, kDelivery),
    unit("STATIC2", kDelivery),
    left("CLINKS2", kDelivery),
    caption("CPRINTERLABEL", kLabel, printerOf(11112)),
    top("CRANDOBEN4", kInvoice),
    field("LABELBORDERTOP", 155, kLabel),
    list("CBPRINTERLABEL", kLabel),
    field("LABELBORDERLEFT", 262, kLabel),
    unit("STATIC3", kLabel),
    left("CLINKS3", kLabel),
    caption("CPRINTERINV", kInvoice, printerOf(7328)),
    top("CRANDOBEN3", kLabel),
    field("INVBORDERTOP", 155, kInvoice),
    list("CBPRINTERINV", kInvoice),
    field("INVBORDERLEFT", 262, kInvoice),
    unit("STATIC4", kInvoice),
    left("CLINKS4", kInvoice),
};
// clang-format on

}  // namespace

_ConfigPrinter::_ConfigPrinter(QWidget* parent, ui::Pos pos, ui::Size size) : QWidget(parent) {
  setObjectName("ConfigPrinter");
  hide();
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  ORV_CONFIGPRINTER_CONTROLS(ORV_LAYOUT_BIND)
}

_ConfigPrinter& _ConfigPrinter::create() {
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

ui::LayoutTable _ConfigPrinter::controlTable() { return kRows; }

}  // namespace orv::windows::settings
