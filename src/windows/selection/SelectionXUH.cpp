// The XUH panel: thirteen lens groups and sub-groups in GROUP, brand and
// net each alone in a box of its own; 31 controls.
#include "windows/selection/PanelClass.h"
#include "windows/selection/PanelRows.h"

namespace orv::windows::selection {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    label("ORDERINFO", kArea, 0, 0, 0, 0, 7000),
    label("DUMMY", kArea, -2, 0, 0, 0, 7008),
    area("ORDER", kArea, 4, 462, 132, 80),
    box("LSTANDARD", "ORDER", 28, 28, 100, 24, 7017),
    box("LREMEDGE", "ORDER", 28, 4, 100, 24, 15),
    box("LGLAZING", "ORDER", 0, 0, 0, 0, 60),
    box("LSPECT", "ORDER", 0, 0, 0, 0, 7),
    label("STATIC1", "ORDER", 0, 0, 0, 0, "Text"),
    area("MATERIAL", kArea, 5, 365, 132, 100),
    box("LPLASTIC", "MATERIAL", 28, 64, 100, 20, 22),
    box("LGLASS", "MATERIAL", 28, 4, 100, 20, 25),
    box("LPOLYCARB", "MATERIAL", 28, 44, 100, 20, 28),
    box("LTRIVEX", "MATERIAL", 28, 24, 80, 20, "Trivex"),
    right(area("GROUP", kArea, 5, 73, 160, 290)),
    box("LSINGLE", "GROUP", 28, 240, 120, 24, 10),
    box("LPROGRESSIV", "GROUP", 28, 194, 120, 24, 18),
    box("LINDIVIDUAL", "GROUP", 38, 176, 106, 18, 21),
    box("LOTHER", "GROUP", 38, 138, 106, 18, 7006),
    box("LDEGRESSIV", "GROUP", 28, 86, 106, 24, 26),
    box("LMULTI", "GROUP", 28, 110, 100, 24, 23),
    box("LSPORT", "GROUP", 38, 220, 120, 20, "Kamrel"),
    box("LSPORTPR", "GROUP", 38, 156, 120, 20, "Kamrel"),
    box("LDEGRCONV", "GROUP", 38, 68, 120, 18, 7006),
    box("LDEGRHD", "GROUP", 0, 0, 0, 0, "Ombrel"),
    box("LDEGRHDFF", "GROUP", 38, 48, 120, 18, "Individual"),
    box("LSPORTHD", "GROUP", 0, 0, 0, 0, "Tevrant"),
    box("LARVON", "GROUP", 0, 0, 0, 0, "Arvon"),
    right(area("MARKEBOX", kArea, 5, 49, 160, 20)),
    box("LMARKE", "MARKEBOX", 28, 0, 120, 20, 7010),
    right(area("NETTOBOX", kArea, 5, 30, 160, 20)),
    box("LNETTO", "NETTOBOX", 28, 0, 100, 20, 7012),
};
// clang-format on

}  // namespace

// LSPORT and LSPORTPR both show "Kamrel"; what separates them is their place, LSPORT at 220 under
// LSINGLE and LSPORTPR at 156 among the boxes under LPROGRESSIV. Moving one without its main
// choice would make the two impossible to tell apart on screen.
const PanelClass& selectionXUH() {
  // A box counts its position from its own frame: LMARKE at 28, 0 in MARKEBOX, itself at 5, 49,
  // lands at 33, 49 of the panel. LDEGRHD, LSPORTHD and LARVON have no size, so ten of the
  // thirteen group boxes can be seen. The lowest of them, LDEGRHDFF at 48, leaves free height at
  // the foot of GROUP.
  static const PanelClass kClass{"_SELECTIONXUH", {979, 100}, {221, 589}, kRows};
  return kClass;
}

}  // namespace orv::windows::selection
