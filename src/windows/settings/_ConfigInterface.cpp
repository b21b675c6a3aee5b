/*
 * Describes the page as a compile-time table of rows and turns it into widgets in two stages. The
 * constructor names, hides and places the panel, builds layout_ from the table and then runs the
 * bind macro over the header's control list. create() passes that same layout_ on, so it relies on
 * what the constructor stored. The row helpers hold the sizes and columns that repeated rows
 * share; y is measured upwards from the bottom of the panel.
 */
#include "windows/settings/_ConfigInterface.h"

namespace orv::windows::settings {
namespace {

using ui::ControlRow;
using ui::Family;

// The serial-number, export and height rows share one place.
constexpr int kOrdering = 196, kConsulting = 160, kShared = 132, kConsulting2 = 75;

// x varies because captions beside a radio button start at 54, which clears the 16 wide button at
// 30 to 46, while a group heading starts further left at 20.
constexpr ControlRow left(std::string_view name, int x, int y, int w, int caption) {
  return ControlRow(name, Family::Static).at(x, y).size(w, 22).text(caption);
}
// Ends at 10 + 140 = 150, ten short of the input column at 160.
constexpr ControlRow right(std::string_view name, int y, int caption) {
  return ControlRow(name, Family::Static).at(10, y).size(140, 22).right().text(caption);
}
constexpr ControlRow radio(std::string_view name, int y) {
  return ControlRow(name, Family::Radio).at(30, y).size(16, 22).tab();
}
// The box is 200 high instead of 22, so its bottom edge is lowered until its top is level with the
// row. For kOrdering, y is 196 + 22 - 200 = 18 and the top is 18 + 200 = 218, the same as 196 +
// 22.
constexpr ControlRow list(std::string_view name, int y) {
  return ControlRow(name, Family::ComboBox).at(160, y + 22 - 200).size(200, 200);
}

// clang-format off
constexpr ControlRow kRows[] = {
    ControlRow("CSCHNITTSTELLEN", Family::Static).at(10, 380).size(200, 24).text(7075),
    left("CSTATUSIMPORT", 20, 326, 200, 7074),
    left("CVORBEREITET", 54, 300, 200, 7033),
    left("CIMPORT", 54, 276, 200, 7026),
    radio("RBPREP", 300),
    radio("RBIMPT", 276),
    left("CENTWURF", 54, 252, 200, 7024),
    radio("RBREQU", 252),
    // The shop's own state, shown only when the key names one.
    radio("RBOWN", 228),
    ControlRow("COWN", Family::Static).at(54, 228).size(200, 22),
    right("CBESTELLSCHNITTSTELLE", kOrdering, 7217),
    list("CBORDERING", kOrdering),
    list("CBCONSULTING", kConsulting),
    right("CBERATUNGSSCHNITTSTELLE", kConsulting, 7230),
    ControlRow("CEXPORT", Family::Static).at(10, kShared).size(140, 22).right().text("Export"),
    ControlRow("CHBEXPORT", Family::CheckBox).at(160, kShared).size(16, 22).tab(),
    right("CSERIENNUMMER", kShared, 7228),
    ControlRow("SERIALNUMBER", Family::Entry).at(160, kShared).size(120, 22).tab(),
    right("CBERATUNGSSCHNITTSTELLE2", kConsulting2, 7230),
    list("CBCONSULTING2", kConsulting2),
    right("CHEIGHT1", kShared, 10192),
    ControlRow("LSTRAIGHTAHEAD", Family::CheckBox).at(160, kShared).size(16, 22).tab(),
    left("CHEIGHT2", 10, kShared - 22, 360, 10193),
    ControlRow("ACCOUNTGRP", Family::Static).at(10, 19).size(350, 55),
    ControlRow("CUSER", Family::Static).in("ACCOUNTGRP").at(0, 30).size(140, 22).right().text(7069),
    ControlRow("CPASSWORD", Family::Static).in("ACCOUNTGRP").at(0, 4).size(140, 22).right().text(7073),
    ControlRow("OUSER", Family::Entry).in("ACCOUNTGRP").at(150, 30).size(190, 22).max(255).tab(),
    ControlRow("OPASSWORD", Family::Entry).in("ACCOUNTGRP").at(150, 4).size(190, 22).max(255).tab(),
};
// clang-format on

}  // namespace

_ConfigInterface::_ConfigInterface(QWidget* parent, ui::Pos pos, ui::Size size) : QWidget(parent) {
  setObjectName("ConfigInterface");
  hide();
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  // Expands once per entry of the header's list and has to follow the build. A new control needs
  // both a row in kRows and an entry in that list, under the same name.
  ORV_CONFIGINTERFACE_CONTROLS(ORV_LAYOUT_BIND)
}

_ConfigInterface& _ConfigInterface::create() {
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

ui::LayoutTable _ConfigInterface::controlTable() { return kRows; }

}  // namespace orv::windows::settings
