#include "windows/settings/_ConfigServer.h"

namespace orv::windows::settings {
namespace {

using ui::Caption;
using ui::ControlRow;
using ui::Family;

// Rows from the top: protocol, user name, password, service, active, servers, copy button.
constexpr int kProtocol = 340, kUser = 314, kPassword = 288, kService = 262, kActive = 236, kServer = 210;

constexpr ControlRow label(std::string_view name, int y, Caption c) {
  return ControlRow(name, Family::Static).at(10, y).size(120, 22).right().text(c);
}
constexpr ControlRow field(std::string_view name, int y) {
  return ControlRow(name, Family::Entry).at(140, y).size(200, 22).max(255).tab();
}
constexpr ControlRow list(std::string_view name, int y) {
  return ControlRow(name, Family::ComboBox).at(140, y + 22 - 200).size(200, 200);
}
constexpr Caption numbered(const char* n) { return Caption::text(7300) + Caption::literal(n); }

// clang-format off
constexpr ControlRow kRows[] = {
    ControlRow("CSERVER", Family::Static).at(10, 380).size(200, 24).text(7303),
    label("CPROTOCOL", kProtocol, Caption::text(12104)),
    label("CSERVICE", kService, Caption::text(7301)),
    label("CUSERNAME", kUser, Caption::text(7069)),
    label("CPASSWORD", kPassword, Caption::text(7073)),
    field("OUSERNAME", kUser),
    list("OSERVICE", kService),
    list("OPROTOCOL", kProtocol),
    field("SERVER1", kServer),
    field("SERVER2", kServer - 26),
    field("SERVER3", kServer - 52),
    field("SERVER4", kServer - 78),
    ControlRow("PBALL", Family::TextButton).at(140, kServer - 110).size(200, 22).centred().text(7302),
    label("CSERVER1", kServer, numbered(" 1")),
    label("CSERVER2", kServer - 26, numbered(" 2")),
    label("CSERVER3", kServer - 52, numbered(" 3")),
    label("CSERVER4", kServer - 78, numbered(" 4")),
    ControlRow("LACTIV", Family::CheckBox).at(140, kActive).size(16, 22).tab(),
    label("CAKTIV", kActive, Caption::text(7304)),
    field("OPASSWORD", kPassword),
};
// clang-format on

}  // namespace

_ConfigServer::_ConfigServer(QWidget* parent, ui::Pos pos, ui::Size size) : QWidget(parent) {
  setObjectName("ConfigServer");
  hide();
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  ORV_CONFIGSERVER_CONTROLS(ORV_LAYOUT_BIND)
}

_ConfigServer& _ConfigServer::create() {
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

ui::LayoutTable _ConfigServer::controlTable() { return kRows; }

}  // namespace orv::windows::settings
