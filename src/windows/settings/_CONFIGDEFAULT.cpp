#include "windows/settings/_CONFIGDEFAULT.h"

namespace orv::windows::settings {
namespace {

using ui::Caption;
using ui::ControlRow;
using ui::Family;

constexpr ControlRow text(std::string_view name, std::string_view parent, int x, int y, int w, int caption) {
  return ControlRow(name, Family::Static).in(parent).at(x, y).size(w, 20).text(caption);
}
constexpr ControlRow radio(std::string_view name, std::string_view parent, int x, int y) {
  return ControlRow(name, Family::Radio).in(parent).at(x, y).size(16, 24).tab();
}
constexpr ControlRow box(std::string_view name, std::string_view parent, int x, int y) {
  return ControlRow(name, Family::CheckBox).in(parent).at(x, y).size(16, 20).tab();
}
constexpr ControlRow area(std::string_view name, int x, int y, int w, int h) {
  return ControlRow(name, Family::Static).at(x, y).size(w, h);
}

// clang-format off
constexpr ControlRow kRows[] = {
    ControlRow("CDEFAULTWERTE", Family::Static).at(12, 380).size(200, 20)
        .text(Caption::text(7223) + Caption::literal(" ") + Caption::text(7099)),
    area("ORDERTYPE", 35, 220, 365, 150),
    text("CAUFTRAGSTYP", "ORDERTYPE", 13, 127, 200, 7000),
    text("CSTANDARD", "ORDERTYPE", 65, 102, 200, 7017),
    text("CFORMRANDEN", "ORDERTYPE", 65, 77, 200, 15),
    text("CGLAZ", "ORDERTYPE", 65, 52, 200, 60),
    text("CIMPORTDEFAULT", "ORDERTYPE", 65, 2, 300, 10191),
    radio("RBSTD", "ORDERTYPE", 41, 102),
    radio("RBREMED", "ORDERTYPE", 41, 77),
    radio("RBGLAZ", "ORDERTYPE", 41, 52),
    box("CHBIMPORT", "ORDERTYPE", 41, 2),
    radio("RBSPEC", "ORDERTYPE", 41, 27),
    text("CSPEC", "ORDERTYPE", 65, 27, 200, 7),
    area("PINBEVEL", 35, 130, 130, 75),
    text("CKANTENBRUCH", "PINBEVEL", 13, 52, 110, 44),
    text("CNEIN", "PINBEVEL", 65, 27, 60, 7055),
    text("CJA", "PINBEVEL", 65, 2, 60, 7054),
    radio("RBNO", "PINBEVEL", 41, 27),
    radio("RBYES", "PINBEVEL", 41, 2),
    area("PRODUCTGROUP", 35, 15, 365, 100),
    text("CPRODUCTGROUP", "PRODUCTGROUP", 13, 77, 150, 12623),
    text("CSV", "PRODUCTGROUP", 65, 52, 100, 10),
    text("CPR", "PRODUCTGROUP", 65, 27, 100, 18),
    radio("LSV", "PRODUCTGROUP", 41, 52),
    radio("LPR", "PRODUCTGROUP", 41, 27),
    box("CHBSTOCK", "PRODUCTGROUP", 41, 2),
    text("CSTOCK", "PRODUCTGROUP", 65, 2, 200, 12047),
    ControlRow("CBPRODGROUP", Family::ComboBox).in("PRODUCTGROUP").at(41, -124).size(200, 200),
};
// clang-format on

}  // namespace

_CONFIGDEFAULT::_CONFIGDEFAULT(QWidget* parent, ui::Pos pos, ui::Size size) : QWidget(parent) {
  setObjectName("ConfigDefault");
  hide();
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  ORV_CONFIGDEFAULT_CONTROLS(ORV_LAYOUT_BIND)
}

_CONFIGDEFAULT& _CONFIGDEFAULT::create() {
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

ui::LayoutTable _CONFIGDEFAULT::controlTable() { return kRows; }

}  // namespace orv::windows::settings
