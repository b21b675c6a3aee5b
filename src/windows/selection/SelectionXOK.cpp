// The XOK panel: the edition's two brand boxes each alone in its container;
// 34 controls.
#include "windows/selection/PanelClass.h"
#include "windows/selection/PanelRows.h"

namespace orv::windows::selection {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    label("ORDERINFO", kArea, 0, 0, 0, 0, 7000),
    label("DUMMY", kArea, -2, 0, 0, 0, 7008),
    area("ORDER", kArea, 12, 462, 132, 80),
    box("LSTANDARD", "ORDER", 28, 28, 100, 24, 199),
    box("LREMEDGE", "ORDER", 28, 4, 100, 24, 15),
    box("LGLAZING", "ORDER", 0, 0, 0, 0, 60),
    box("LSPECT", "ORDER", 0, 0, 0, 0, 7),
    label("STATIC1", "ORDER", 0, 0, 0, 0, "Text"),
    area("MATERIAL", kArea, 12, 315, 132, 80),
    box("LPLASTIC", "MATERIAL", 28, 52, 100, 20, 22),
    box("LGLASS", "MATERIAL", 28, 4, 100, 20, 25),
    box("LPOLYCARB", "MATERIAL", 0, 0, 0, 0, 28),
    box("LTRIVEX", "MATERIAL", 28, 28, 80, 20, 176),
    right(area("GROUP", kArea, 12, 20, 160, 290)),
    box("LSINGLE", "GROUP", 28, 260, 120, 24, 10),
    box("LPROGRESSIV", "GROUP", 28, 212, 120, 24, 18),
    box("LINDIVIDUAL", "GROUP", 38, 192, 120, 20, 21),
    box("LOTHER", "GROUP", 38, 170, 120, 20, "Freeform"),
    box("LDEGRESSIV", "GROUP", 28, 144, 106, 24, 26),
    box("LMULTI", "GROUP", 28, 80, 100, 24, 23),
    box("LSPORT", "GROUP", 38, 240, 120, 20, "Vantro"),
    box("LSPORTPR", "GROUP", 0, 0, 0, 0, "Kamrel"),
    box("LDEGRCONV", "GROUP", 38, 104, 120, 20, 7006),
    box("LDEGRFF", "GROUP", 38, 124, 120, 20, "Freeform"),
    box("LDEGRHDFF", "GROUP", 0, 0, 0, 0, "Domvel"),
    box("LSPORTHD", "GROUP", 0, 0, 0, 0, "Tevrant"),
    box("LARVON", "GROUP", 0, 0, 0, 0, "Arvon"),
    right(area("TYPE", kArea, 28, 25, 80, 60)),
    box("LMARKE", "TYPE", 15, 29, 120, 20, "Marke"),
    box("LNETTO", "TYPE", 14, 5, 100, 20, 7006),
    area("JOWBOX", kArea, 12, 406, 160, 20),
    box("LJOW", "JOWBOX", 28, 0, 80, 20, "Kelvora"),
    area("XOKBOX", kArea, 12, 432, 160, 20),
    box("LXOK", "XOKBOX", 28, 0, 80, 20, "Corvina"),
};
// clang-format on

}  // namespace

// Rows of size 0 by 0, such as LPOLYCARB and LSPORTPR, keep the control and its name in the panel
// without taking room. In MATERIAL this frees the middle place, 28, for LTRIVEX between LGLASS at
// 4 and LPLASTIC at 52.
const PanelClass& selectionXOK() {
  // TYPE stands inside the area of GROUP: it covers 25 to 85 while GROUP runs from 20 to 310. That
  // works because the lowest visible box of GROUP, LMULTI at 80, starts at 20 + 80 = 100 of the
  // panel. A box placed lower than 65 in GROUP would run into TYPE. JOWBOX and XOKBOX fill the
  // strip from 406 to 452 between MATERIAL and ORDER.
  static const PanelClass kClass{"_SELECTIONXOK", {289, 69}, {221, 589}, kRows};
  return kClass;
}

}  // namespace orv::windows::selection
