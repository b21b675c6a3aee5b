// The box shape generator's controls: the one place where they are written.
#include "ui/LayoutTable.h"
#include "windows/shape/_FORMGEN.h"

namespace orv::windows::shape {
namespace {

using ui::ControlRow;
using ui::Family;

constexpr ControlRow label(std::string_view name, int y, std::string_view c) {
  return ControlRow(name, Family::Static).at(15, y).size(80, 20).text(c).right();
}
// STR(##,4,1); text that is no number reads as 0.
constexpr ControlRow entry(std::string_view name, int y) {
  return ControlRow(name, Family::Entry)
      .at(100, y)
      .size(80, 20)
      .max(4)
      .format({4, 1, false, false, ui::NotANumber::LeadingNumber})
      .tab();
}

// clang-format off
constexpr ControlRow kRows[] = {
    label("CHBOX", 125, "A"),
    label("CVBOX", 95, "B"),
    label("CFED", 65, "ED"),
    entry("OHBOX", 125),
    entry("OVBOX", 95),
    entry("OFED", 65),
    ControlRow("PBOK", Family::TextButton).at(20, 15).size(70, 30).text("OK").tab(),
    ControlRow("PBCANCEL", Family::TextButton).at(122, 16).size(70, 30).text("Cancel").tab(),
};
// clang-format on

}  // namespace

ui::LayoutTable _FORMGEN::controlTable() { return kRows; }

}  // namespace orv::windows::shape
