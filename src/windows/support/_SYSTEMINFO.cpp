/*
 * Holds the positions, sizes and default captions of the hotline window and turns them into
 * controls. The constructor builds them from the table and binds them to the members by name, so a
 * row and its macro entry must keep the same name. create() works on the layout_ that the
 * constructor stored.
 */
#include "windows/support/_SYSTEMINFO.h"

namespace orv::windows::support {
namespace {

using ui::Caption;
using ui::ControlRow;
using ui::Family;

// Rows share the height 20. A right-aligned caption ends 4 before its value: CTEL covers 24 to 128
// and OTEL starts at 132.
constexpr ControlRow text(std::string_view name, int x, int y, int w) {
  return ControlRow(name, Family::Static).at(x, y).size(w, 20);
}

// clang-format off
constexpr ControlRow kRows[] = {
    text("CHOTLINE", 20, 140, 80).text(7187),
    text("CTEL", 24, 84, 104).right().text(7191),
    text("OTEL", 132, 84, 280).text("+00 000 000 00 00"),
    text("CVERSION", 192, 292, 80).text(7192),
    text("CVERSNO", 152, 268, 120).right().text(7193),
    text("OVERSNO", 276, 268, 120).text("1.00 - 0000"),
    text("CDATE", 152, 244, 120).right().text(7186),
    text("ODATE", 276, 244, 120).text("01.01.2000"),
    text("CSYSTEM", 20, 52, 80).text(7190),
    text("COS", 4, 20, 124).right().text(7189),
    text("OOS", 132, 20, 300).text("Operating system"),
    text("OORGA", 132, 112, 280).text("Company"),
    text("CORGA", 24, 112, 104).right().text(7188),
    text("CPRICELIST", 172, 212, 100).right().text(10119),
    text("OPRICELIST", 276, 212, 120).text("01.01.2000"),
    text("CPROGRAMNAME", 192, 332, 192).text("Programname"),
    text("OPRICELISTNAME", 224, 184, 192).text("PRICELIST.ZIP"),
    text("OPRICELIST1", 156, 184, 64),
    text("OPRICELISTNAME2", 224, 164, 192),
    text("OPRICELIST2", 156, 164, 64),
    text("OPRICELISTNAME3", 224, 144, 192),
    text("OPRICELIST3", 156, 144, 64),
    text("OSUPP1", 112, 184, 40),
    text("OSUPP2", 112, 164, 40),
    text("OSUPP3", 112, 144, 40),
    ControlRow("LOGO", Family::Static).at(15, 250).size(135, 80).type(ui::StaticType::Bitmap).unaligned(),
};
// clang-format on

}  // namespace

ui::LayoutTable _SYSTEMINFO::controlTable() { return kRows; }

// The base gets false in place of the caller's wish, which is applied last, once the labels exist
// and their members can be used.
_SYSTEMINFO::_SYSTEMINFO(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : VQ_DesignDlg(owner, pos, size, false) {
  setObjectName("SystemInfo");
  layout_ = ui::buildGeneratedLayout(this, oWin, controlTable());
  ORV_SYSTEMINFO_CONTROLS(ORV_LAYOUT_BIND)
  setVisible(visible);
}

_SYSTEMINFO& _SYSTEMINFO::create() {
  ui::createGeneratedLayout(oWin, layout_);
  return *this;
}

}  // namespace orv::windows::support
