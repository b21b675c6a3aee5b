// The UWA panel: lens groups as boxes, order type, lens type, material and
// finish as lists, spectacles alone on the drawing area; 21 controls.
#include "windows/selection/PanelClass.h"
#include "windows/selection/PanelRows.h"

namespace orv::windows::selection {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    area("GROUP", kArea, 5, 100, 159, 270),
    box("LSINGLE", "GROUP", 28, 240, 120, 20, 10),
    box("LINDSI", "GROUP", 38, 220, 80, 18, 183),
    box("LCONVSI", "GROUP", 38, 200, 120, 18, 7006),
    box("LVELQUA", "GROUP", 38, 180, 120, 18, "Velqua"),
    box("LPROGRESSIV", "GROUP", 28, 155, 120, 20, 18),
    box("LBIVEX", "GROUP", 38, 135, 120, 18, "Bivex"),
    box("LINDPR", "GROUP", 38, 115, 120, 18, 183),
    box("LINDIVIDUAL", "GROUP", 38, 95, 120, 18, 21),
    box("LOTHER", "GROUP", 38, 75, 106, 18, 7006),
    list("CBPROGLEN", "GROUP", 38, -127, 110, 200),
    box("LDEGRESSIV", "GROUP", 28, 30, 120, 18, 166),
    box("LMULTI", "GROUP", 28, 5, 100, 20, 216),
    right(area("ORDER", kArea, 5, 460, 150, 35)),
    list("CORDER", "ORDER", 28, -170, 120, 200),
    right(box("LSPECT", kArea, 5, 442, 0, 0, 7)),
    right(area("TYPE", kArea, 5, 26, 150, 40)),
    list("CTYPE", "TYPE", 28, -170, 120, 200),
    right(area("MATERIAL", kArea, 5, 386, 150, 70)),
    list("CMATERIAL", "MATERIAL", 28, -140, 120, 200),
    list("CPHOTO", "MATERIAL", 28, -170, 120, 200),
};
// clang-format on

}  // namespace

const PanelClass& selectionUWA() {
  static const PanelClass kClass{"_SELECTIONUWA", {434, 67}, {183, 678}, kRows};
  return kClass;
}

}  // namespace orv::windows::selection
