/*
 * Lays out two groups, the file servers above and the SQL database below, from a compile-time
 * table. Each row's y comes from a named constant, less a multiple of kStep where rows repeat, so
 * a group moves as a whole with its constant. The constructor builds and binds the hidden panel,
 * and create() then uses the layout_ it stored.
 */
#include "windows/settings/_ConfigServer.h"

namespace orv::windows::settings {
namespace {

using ui::Caption;
using ui::ControlRow;
using ui::Family;

// Rows from the top: protocol, user name, password, service, active, servers,
// copy button; then the SQL database.
// Rows 20 high, 22 apart (a list box, which is higher, 26), so that both
// groups fit the page.
constexpr int kTitle = 380, kProtocol = 352, kUser = 326, kPassword = 304, kService = 280, kActive = 254,
              kServer = 232, kStep = 22, kSql = 118, kHigh = 20;

// Right-aligned up to 10 + 120 = 130, ten short of the column at 140 where the inputs begin.
constexpr ControlRow label(std::string_view name, int y, Caption c) {
  return ControlRow(name, Family::Static).at(10, y).size(120, kHigh).right().text(c);
}
constexpr ControlRow field(std::string_view name, int y) {
  return ControlRow(name, Family::Entry).at(140, y).size(200, kHigh).max(255).tab();
}
// Keeps the top of the 200 high box level with its label: for kProtocol, y is 352 + 20 - 200 =
// 172, and 172 + 200 = 372 is also the label's top.
constexpr ControlRow list(std::string_view name, int y) {
  return ControlRow(name, Family::ComboBox).at(140, y + kHigh - 200).size(200, 200);
}
// The argument brings its own leading blank, as in " 1", because nothing is put between the
// numbered text and the literal.
constexpr Caption numbered(const char* n) { return Caption::text(7300) + Caption::literal(n); }

// clang-format off
constexpr ControlRow kRows[] = {
    ControlRow("CSERVER", Family::Static).at(10, kTitle).size(200, 24).text(7303),
    label("CPROTOCOL", kProtocol, Caption::text(12104)),
    label("CSERVICE", kService, Caption::text(7301)),
    label("CUSERNAME", kUser, Caption::text(7069)),
    label("CPASSWORD", kPassword, Caption::text(7073)),
    field("OUSERNAME", kUser),
    list("OSERVICE", kService),
    list("OPROTOCOL", kProtocol),
    field("SERVER1", kServer),
    field("SERVER2", kServer - kStep),
    field("SERVER3", kServer - 2 * kStep),
    field("SERVER4", kServer - 3 * kStep),
    ControlRow("PBALL", Family::TextButton).at(140, kServer - 4 * kStep - 4).size(200, kHigh).centred().text(7302),
    label("CSERVER1", kServer, numbered(" 1")),
    label("CSERVER2", kServer - kStep, numbered(" 2")),
    label("CSERVER3", kServer - 2 * kStep, numbered(" 3")),
    label("CSERVER4", kServer - 3 * kStep, numbered(" 4")),
    ControlRow("LACTIV", Family::CheckBox).at(140, kActive).size(16, kHigh).tab(),
    label("CAKTIV", kActive, Caption::text(7304)),
    field("OPASSWORD", kPassword),
    ControlRow("CSQL", Family::Static).at(10, kSql).size(200, 24).text(7306),
    label("CSQLSERVER", kSql - 24, Caption::text(7307)),
    ControlRow("OSQLSERVER", Family::Entry).at(140, kSql - 24).size(140, kHigh).max(255).tab(),
    ControlRow("OSQLPORT", Family::Entry).at(285, kSql - 24).size(55, kHigh).max(10).tab(),
    label("CSQLDATABASE", kSql - 24 - kStep, Caption::text(7308)),
    field("OSQLDATABASE", kSql - 24 - kStep),
    label("CSQLDRIVER", kSql - 24 - 2 * kStep, Caption::text(7310)),
    field("OSQLDRIVER", kSql - 24 - 2 * kStep),
    label("CSQLUSER", kSql - 24 - 3 * kStep, Caption::text(7069)),
    field("OSQLUSER", kSql - 24 - 3 * kStep),
    label("CSQLPASS", kSql - 24 - 4 * kStep, Caption::text(7073)),
    field("OSQLPASS", kSql - 24 - 4 * kStep),
};
// clang-format on

}  // namespace

_ConfigServer::_ConfigServer(QWidget* parent, ui::Pos pos, ui::Size size) : QWidget(parent) {
  setObjectName("ConfigServer");
  hide();
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  // Runs over the header's control list once the layout exists; the names there must match those
  // in kRows.
  ORV_CONFIGSERVER_CONTROLS(ORV_LAYOUT_BIND)
}

_ConfigServer& _ConfigServer::create() {
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

// Static, so the table can be read without making a page.
ui::LayoutTable _ConfigServer::controlTable() { return kRows; }

}  // namespace orv::windows::settings
