#include "windows/settings/_CONFIGGENERAL.h"

namespace orv::windows::settings {
namespace {

using ui::ControlRow;
using ui::Family;

constexpr ControlRow heading(std::string_view name, int x, int y, int w, int caption) {
  return ControlRow(name, Family::Static).at(x, y).size(w, 24).text(caption).withFont("9.Arial Fett Kursiv");
}
constexpr ControlRow label(std::string_view name, int x, int y, int w, int caption) {
  return ControlRow(name, Family::Static).at(x, y).size(w, 22).right().text(caption);
}
constexpr ControlRow entry(std::string_view name, int x, int y, int w, int length) {
  return ControlRow(name, Family::Entry).at(x, y).size(w, 22).max(length).tab();
}

// clang-format off
constexpr ControlRow kRows[] = {
    heading("CPRINTER", 10, 381, 200, 7071),
    label("CPRINTERDEV", 30, 352, 120, 7070),
    label("CSCALEFORM", 10, 320, 140, 81),
    heading("CINTERNET", 10, 199, 200, 7072),
    label("CPROVIDER", 30, 172, 120, 7068),
    label("CUSERNAME", 29, 146, 120, 7069),
    label("CPASSWORD", 30, 120, 120, 7073),
    ControlRow("OPRINTERDEV", Family::ComboBox).at(160, 175).size(225, 200),
    entry("OSCALEFORM", 322, 322, 44, 4).format(ui::NumberTemplate{.width = 4, .decimals = 2}),
    ControlRow("OPROVIDER", Family::ComboBox).at(160, -5).size(225, 200),
    entry("OUSERNAME", 160, 146, 207, 255),
    entry("OPASSWORD", 160, 120, 207, 255),
    heading("CPROXY", 10, 88, 200, 7195),
    label("CPROXYSERVER", 30, 62, 120, 7194),
    label("CPROXYUSER", 30, 36, 120, 7069),
    label("CPROXYPASSWORD", 30, 12, 120, 7073),
    entry("OPROXYPASSWORD", 160, 11, 207, 255),
    entry("OPROXYUSER", 160, 36, 207, 255),
    entry("OPROXYSERVER", 160, 62, 100, 255),
    label("CPROXYPORT", 265, 62, 52, 7093),
    entry("OPROXYPORT", 322, 62, 45, 5),
    heading("CMESSUNG", 11, 283, 225, 10309),
    ControlRow("SCALEBOX", Family::Static).at(1, 267).size(396, 10),
    ControlRow("CMM", Family::Static).at(372, 241).size(33, 22).text("mm"),
    entry("MEASUREMENT", 322, 240, 44, 5).format(ui::NumberTemplate{.width = 5, .decimals = 1}),
    ControlRow("MEASURETEXT", Family::Static).at(9, 240).size(306, 20).text(10308),
};
// clang-format on

}  // namespace

_CONFIGGENERAL::_CONFIGGENERAL(QWidget* parent, ui::Pos pos, ui::Size size) : QWidget(parent) {
  setObjectName("ConfigGeneral");
  hide();
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  ORV_CONFIGGENERAL_CONTROLS(ORV_LAYOUT_BIND)
}

_CONFIGGENERAL& _CONFIGGENERAL::create() {
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

ui::LayoutTable _CONFIGGENERAL::controlTable() { return kRows; }

}  // namespace orv::windows::settings
