// The WOX panel: price lines and CR39 with the material sub-choices, GROUP
// 138 wide; 26 controls.
#include "windows/selection/PanelClass.h"
#include "windows/selection/PanelRows.h"

namespace orv::windows::selection {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    area("TYPE", kArea, 5, 371, 160, 80),
    box("LMARKE", "TYPE", 28, 52, 120, 20, "Orange line"),
    box("LNETTO", "TYPE", 28, 4, 100, 20, "Basic line"),
    box("LSTANDARDPL", "TYPE", 28, 28, 100, 20, "Green line"),
    area("MATERIAL", kArea, 5, 247, 132, 124),
    box("LPLASTIC", "MATERIAL", 28, 84, 100, 20, 22),
    box("LGLASS", "MATERIAL", 28, 4, 100, 20, 25),
    box("LPOLYCARB", "MATERIAL", 38, 44, 100, 20, 28),
    box("LCR39", "MATERIAL", 38, 64, 100, 20, "CR39 + Hi"),
    box("LTRIVEX", "MATERIAL", 38, 24, 100, 20, 176),
    area("GROUP", kArea, 5, 5, 138, 242),
    box("LSINGLE", "GROUP", 28, 202, 120, 20, "Single Vision (SV)"),
    box("LPROGRESSIV", "GROUP", 28, 136, 120, 20, "Progressive (PR)"),
    box("LSPORT", "GROUP", 38, 4, 108, 20, "Sport (Conv. + FF)"),
    box("LOTHER", "GROUP", 38, 116, 106, 18, 7006),
    box("LDEGRESSIV", "GROUP", 38, 24, 106, 18, "Office (Conv. + FF)"),
    box("LMULTI", "GROUP", 28, 70, 100, 20, "Bifocal (BI)"),
    box("LCONVSI", "GROUP", 38, 182, 120, 18, 7006),
    box("LINDIVIDUAL", "GROUP", 38, 96, 120, 18, 183),
    box("LINDSI", "GROUP", 38, 162, 80, 18, 183),
    box("LSPECIFIC", "GROUP", 28, 44, 100, 20, "Specific"),
    area("ORDER", kArea, 5, 461, 160, 60),
    box("LSTANDARD", "ORDER", 28, 28, 100, 20, 199),
    box("LREMEDGE", "ORDER", 28, 4, 100, 20, 15),
    right(box("LGLAZING", "ORDER", 0, 0, 0, 0, {})),
    right(box("LSPECT", "ORDER", 0, 0, 0, 0, {})),
};
// clang-format on

}  // namespace

// Captions repeat in this table: LOTHER and LCONVSI share text 7006, LINDIVIDUAL and LINDSI share
// 183. A control must therefore be told apart by its name, not by what it shows.
const PanelClass& selectionWOX() {
  // GROUP, MATERIAL and TYPE touch without a gap: 5 + 242 = 247 is where MATERIAL starts, and 247
  // + 124 = 371 is where TYPE starts. A change to one height moves the frames above it, up to
  // ORDER at 461. The rows in GROUP are not in order of height: LSPORT is third in the table but
  // lowest at 4, so read the y value to find a neighbour.
  static const PanelClass kClass{"_SELECTIONWOX", {498, 136}, {221, 589}, kRows};
  return kClass;
}

}  // namespace orv::windows::selection
