// The QAY panel: eleven lens groups with free-form and design choices;
// 27 controls.
#include "windows/selection/PanelClass.h"
#include "windows/selection/PanelRows.h"

namespace orv::windows::selection {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    label("ORDERINFO", kArea, 0, 0, 0, 0, "Auftragsart"),
    label("DUMMY", kArea, 0, 0, 0, 0, "Lager"),
    area("ORDER", kArea, 8, 444, 160, 80),
    box("LSTANDARD", "ORDER", 24, 52, 140, 24, 215),
    box("LREMEDGE", "ORDER", 24, 28, 100, 24, 15),
    box("LGLAZING", "ORDER", 24, 4, 100, 24, 214),
    box("LSPECT", "ORDER", 0, 0, 0, 0, 7),
    area("MATERIAL", kArea, 8, 324, 132, 108),
    box("LPLASTIC", "MATERIAL", 24, 76, 100, 24, 22),
    box("LGLASS", "MATERIAL", 24, 4, 100, 24, 25),
    box("LPOLYCARB", "MATERIAL", 24, 28, 100, 24, 28),
    box("LTRIVEX", "MATERIAL", 24, 52, 100, 24, 176),
    right(area("GROUP", kArea, 8, 20, 132, 280)),
    box("LSINGLE", "GROUP", 24, 260, 120, 24, 10),
    box("LPROGRESSIV", "GROUP", 24, 236, 120, 24, 18),
    box("LINDIVIDUAL", "GROUP", 40, 220, 108, 20, 21),
    box("LOTHER", "GROUP", 40, 180, 108, 20, 7006),
    box("LDEGRESSIV", "GROUP", 40, 160, 108, 20, 166),
    box("LMULTIFOCAL", "GROUP", 24, 108, 100, 24, 23),
    box("LFREEFORM", "GROUP", 40, 200, 100, 20, 183),
    box("LMULTI", "GROUP", 24, 132, 100, 24, 216),
    box("LDESIGN", "GROUP", 24, 76, 100, 24, 97),
    box("LSPHERICAL", "GROUP", 40, 56, 100, 20, 168),
    box("LASPHERICAL", "GROUP", 40, 36, 100, 20, 165),
    right(area("TYPE", kArea, 8, 0, 132, 56)),
    box("LMARKE", "TYPE", 28, 52, 100, 16, 7010),
    box("LNETTO", "TYPE", 28, 24, 100, 16, 7012),
};
// clang-format on

}  // namespace

// Builds the class on the first call and hands out that same object afterwards, so callers may
// keep the reference for the whole run. It ties the table to the class name: a control the lens
// page looks up by its table name is found only while a row here bears that name.
const PanelClass& selectionQAY() {
  // Position first, then size. Positions in the rows count upward from the lower edge of their
  // container: ORDER reaches 444 + 80 = 524 and so fits below the panel's height of 565, and
  // LSTANDARD at 52 stands above LREMEDGE at 28.
  static const PanelClass kClass{"_SELECTIONQAY", {353, 136}, {160, 565}, kRows};
  return kClass;
}

}  // namespace orv::windows::selection
