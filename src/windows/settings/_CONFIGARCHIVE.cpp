#include "windows/settings/_CONFIGARCHIVE.h"

namespace orv::windows::settings {
namespace {

using ui::ControlRow;
using ui::Family;

constexpr ControlRow text(std::string_view name, std::string_view parent, int x, int y, int w, int h,
                          int caption) {
  return ControlRow(name, Family::Static).in(parent).at(x, y).size(w, h).text(caption);
}
constexpr ControlRow heading(std::string_view name, int x, int y, int caption) {
  return ControlRow(name, Family::Static).at(x, y).size(200, 20).text(caption).withFont("8.Arial Fett");
}
constexpr ControlRow radio(std::string_view name, std::string_view parent, int x, int y) {
  return ControlRow(name, Family::Radio).in(parent).at(x, y).size(16, 24).tab();
}
constexpr ControlRow box(std::string_view name, int x, int y) {
  return ControlRow(name, Family::CheckBox).at(x, y).size(16, 24).tab();
}
constexpr ControlRow area(std::string_view name, int x, int y, int w, int h) {
  return ControlRow(name, Family::Static).at(x, y).size(w, h);
}

// clang-format off
constexpr ControlRow kRows[] = {
    ControlRow("CAUFTRAGSARCHIVIERUNG", Family::Static).at(12, 392).size(200, 20).text(10238)
        .withFont("9.Arial Fett Kursiv"),
    heading("CAUFTRAGSP", 20, 336, 10225),
    text("CARCHIVIERUNG", "", 64, 364, 200, 24, 10239),
    heading("CAUFTRAGARCH", 20, 252, 10224),
    box("CHBARCHIVE", 40, 364),
    heading("CLOESCHEN", 20, 36, 6033),
    text("CAUTOMATISCHE", "", 60, 8, 284, 24, 10230),
    box("CHBDELETE", 36, 8),
    area("STATIC1", 36, 172, 240, 80),
    text("CAELTER1", "STATIC1", 28, 52, 200, 24, 10228),
    text("CNACH3", "STATIC1", 28, 28, 200, 24, 10227),
    radio("RB1MONTH", "STATIC1", 4, 52),
    radio("RB3MONTH", "STATIC1", 4, 28),
    text("CNACH", "STATIC1", 28, 4, 98, 24, 10226),
    radio("RBXMONTH", "STATIC1", 4, 4),
    text("CMONATEN", "STATIC1", 180, 4, 64, 24, 10231),
    ControlRow("MONTH", Family::Entry).in("STATIC1").at(132, 4).size(40, 24).max(2).tab()
        .format(ui::NumberTemplate{.width = 2}),
    area("STATIC2", 36, 280, 192, 56),
    text("CPROGRAMMSTART", "STATIC2", 28, 28, 160, 24, 10234),
    text("CPROGRAMMENDE", "STATIC2", 28, 4, 160, 24, 10233),
    radio("RBSTART", "STATIC2", 4, 28),
    radio("RBEND", "STATIC2", 4, 4),
    heading("CZYKLUS", 16, 144, 10236),
    area("STATIC3", 36, 64, 180, 80),
    text("CWOCHE", "STATIC3", 28, 52, 160, 24, 10237),
    text("CMONAT", "STATIC3", 28, 28, 160, 24, 10232),
    radio("RBWEEK", "STATIC3", 4, 52),
    radio("RBMONTH", "STATIC3", 4, 28),
    text("CALLE", "STATIC3", 28, 4, 28, 24, 7281),
    radio("RBXDAY", "STATIC3", 4, 4),
    text("CTAGE", "STATIC3", 116, 4, 64, 24, 10235),
    ControlRow("DAY", Family::Entry).in("STATIC3").at(60, 4).size(40, 24).max(2).tab(),
};
// clang-format on

}  // namespace

_CONFIGARCHIVE::_CONFIGARCHIVE(QWidget* parent, ui::Pos pos, ui::Size size) : QWidget(parent) {
  setObjectName("ConfigArchive");
  hide();
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  ORV_CONFIGARCHIVE_CONTROLS(ORV_LAYOUT_BIND)
}

_CONFIGARCHIVE& _CONFIGARCHIVE::create() {
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

ui::LayoutTable _CONFIGARCHIVE::controlTable() { return kRows; }

}  // namespace orv::windows::settings
