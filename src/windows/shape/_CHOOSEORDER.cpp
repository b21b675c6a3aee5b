#include "windows/shape/_CHOOSEORDER.h"

#include "ui/LayoutTable.h"
#include "ui/WindowValue.h"

namespace orv::windows::shape {
namespace {

using ui::ControlRow;
using ui::Family;

constexpr ControlRow heading(std::string_view name, int y, int text) {
  return ControlRow(name, Family::Static).at(15, y).size(370, 26).text(text);
}
constexpr ControlRow label(std::string_view name, int y, int text) {
  return ControlRow(name, Family::Static).at(15, y).size(150, 26).text(text);
}
// Order and frame numbers are 20 characters wide in the tables.
constexpr ControlRow number(std::string_view name, int y) {
  return ControlRow(name, Family::Entry).at(170, y).size(190, 26).max(20).tab();
}

// The frame row sits 120 below the order row, so that moving it up by 120
// puts it in the order row's place when that row is hidden.
// clang-format off
constexpr ControlRow kRows[] = {
    heading("cFormText", 200, 11056),
    label("Auftragsnummer", 165, 7140),
    number("OrdNumb", 165),
    heading("cFassText", 80, 11057),
    label("Fassungsnummer", 45, 12084),
    number("FrameNumb", 45),
};
// clang-format on

}  // namespace

_CHOOSEORDER::_CHOOSEORDER(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : VQ_DesignDlg(owner, pos, size, false) {
  setObjectName("CHOOSEORDER");
  layout_ = ui::buildGeneratedLayout(this, oWin, controlTable());
  ORV_CHOOSEORDER_CONTROLS(ORV_LAYOUT_BIND)
  setVisible(visible);
}

_CHOOSEORDER& _CHOOSEORDER::create() {
  ui::createGeneratedLayout(oWin, layout_);
  return *this;
}

ui::LayoutTable _CHOOSEORDER::controlTable() { return kRows; }

const platform::ClassInfo& chooseOrderClass() {
  static const platform::ClassInfo info =
      ui::WindowClass<_CHOOSEORDER>("_CHOOSEORDER")
          .member("OrdNumb", [](const _CHOOSEORDER& w) { return platform::Value(w.OrdNumb->getData()); })
          .member("FrameNumb", [](const _CHOOSEORDER& w) { return platform::Value(w.FrameNumb->getData()); })
          .build();
  return info;
}

}  // namespace orv::windows::shape
