#include "windows/settings/_CONFIGPRICE.h"

namespace orv::windows::settings {
namespace {

using ui::ControlRow;
using ui::Family;

constexpr ControlRow text(std::string_view name, int y, int caption) {
  return ControlRow(name, Family::Static).at(120, y).size(200, 20).text(caption);
}
constexpr ControlRow radio(std::string_view name, int y) {
  return ControlRow(name, Family::Radio).at(100, y).size(16, 20).tab();
}

constexpr ControlRow kRows[] = {
    ControlRow("CPRICE", Family::Static).at(10, 382).size(200, 20).text(7088).withFont("9.Arial Fett Kursiv"),
    ControlRow("CHBPRICESWITCH", Family::CheckBox).at(100, 210).size(16, 24).tab(),
    text("CPRICE1", 332, 10131),
    ControlRow("CPREISUMSCHALTUNG", Family::Static).at(120, 210).size(200, 24).text(10130),
    radio("RBPRICE1", 332),
    radio("RBPRICE2", 308),
    radio("RBPRICE3", 284),
    radio("RBPRICE4", 260),
    text("CPRICE2", 308, 10132),
    text("CPRICE3", 284, 10133),
    text("CPRICE4", 260, 7087),
};

}  // namespace

_CONFIGPRICE::_CONFIGPRICE(QWidget* parent, ui::Pos pos, ui::Size size) : QWidget(parent) {
  setObjectName("ConfigPrice");
  hide();
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  ORV_CONFIGPRICE_CONTROLS(ORV_LAYOUT_BIND)
}

_CONFIGPRICE& _CONFIGPRICE::create() {
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

ui::LayoutTable _CONFIGPRICE::controlTable() { return kRows; }

}  // namespace orv::windows::settings
