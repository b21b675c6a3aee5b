// The individual information page of the type QEV.
#include "windows/information/layouts/_INFOINDQEV.h"

#include "windows/information/layouts/InfoRows.h"

namespace orv::windows::information {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    value("PANTO", 184, 56, 52, 24).right(),
    value("PDR", 156, 104, 52, 24).right(),
    value("HSAK", 184, 80, 52, 24).right(),
    value("PDL", 212, 104, 52, 24).right(),
    label("CGRAD", 268, 56, 52, 24, T(7110)),
    label("CPD", 16, 104, 132, 24, T(27)),
    label("CHSA", 16, 80, 132, 24, T(93)),
    label("CFASSUNGSVORNEIGUNG", 16, 56, 132, 24, T(92)),
    label("CRECHTS", 156, 132, 52, 24, T(7002)).right(),
    label("CLINKS", 212, 132, 52, 24, T(7003)).right(),
    label("CMM1", 268, 80, 52, 24, T(7022)),
    value("FACEFORM", 184, 32, 52, 24).right(),
    label("CFASSUNGSSCHEIBENWINKEL", 16, 32, 132, 24, T(91)),
    label("CGRAD1", 268, 32, 52, 24, T(7110)),
    label("CMM", 268, 104, 52, 24, T(7022)),
};
// clang-format on

}  // namespace

// controlTable() is evaluated as an argument for the base, before any member of this class exists;
// it can be called there because it is static and reads nothing from the object.
_INFOINDQEV::_INFOINDQEV(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : InformationPage("_INFOINDQEV", controlTable(), parent, pos, size,
                      visible){ORV_INFOINDQEV_CONTROLS(ORV_LAYOUT_BIND)}

      // A caption, its value and its unit belong together only through their shared y, not through
      // their place in the table. At y 56 these are CFASSUNGSVORNEIGUNG, PANTO and CGRAD; at y 32
      // they are CFASSUNGSSCHEIBENWINKEL, FACEFORM and CGRAD1.
      ui::LayoutTable _INFOINDQEV::controlTable() {
  return kRows;
}

}  // namespace orv::windows::information
