// The KWE panel: three brand boxes each alone in its container, thirteen
// lens groups and sub-groups in one group TYPE; 35 controls.
#include "windows/selection/PanelClass.h"
#include "windows/selection/PanelRows.h"

namespace orv::windows::selection {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    label("ORDERINFO", kArea, 0, 0, 0, 0, 7000),
    label("DUMMY", kArea, 0, 0, 0, 0, 7008),
    area("ORDER", kArea, 8, 340, 160, 100),
    box("LSTANDARD", "ORDER", 40, 68, 100, 20, 7017),
    box("LREMEDGE", "ORDER", 40, 48, 100, 20, 15),
    box("LGLAZING", "ORDER", 40, 28, 100, 20, 60),
    box("LSPECT", "ORDER", 40, 8, 100, 20, 7),
    area("MATERIAL", kArea, 8, 280, 160, 50),
    box("LPLASTIC", "MATERIAL", 40, 24, 100, 20, 22),
    box("LGLASS", "MATERIAL", 40, 4, 100, 20, 25),
    box("LPOLYCARB", "MATERIAL", 0, 0, 0, 0, 28),
    area("WUFBOX", kArea, 8, 470, 160, 20),
    box("LTALVEK", "WUFBOX", 40, 0, 100, 20, "Talvek"),
    area("KWIBOX", kArea, 8, 490, 160, 20),
    box("LMORDIX", "KWIBOX", 40, 0, 100, 20, "Mordix"),
    area("KYBBOX", kArea, 8, 450, 160, 20),
    box("LKYB", "KYBBOX", 40, 0, 100, 20, "flowArc"),
    right(area("TYPE", kArea, 8, 50, 176, 220)),
    box("LSINGLE", "TYPE", 40, 188, 120, 20, 10),
    box("LSPORT", "TYPE", 56, 168, 108, 20, 7180),
    box("LOTHERSV", "TYPE", 56, 148, 108, 20, 10319),
    box("LDEGRESSIV", "TYPE", 40, 108, 108, 20, "Indoor"),
    box("LPROGRESSIV", "TYPE", 40, 88, 120, 20, 18),
    box("LINDIVIDUAL", "TYPE", 56, 68, 108, 20, 7180),
    box("LOTHER", "TYPE", 56, 48, 108, 20, 10319),
    box("LMULTI", "TYPE", 40, 8, 100, 20, 62),
    box("LECOSV", "TYPE", 56, 128, 80, 20, 7012),
    box("LECOPR", "TYPE", 56, 28, 80, 20, 7012),
    box("LECODEG", "TYPE", 0, 0, 0, 0, 7012),
    box("LINDIVIDDEG", "TYPE", 0, 0, 0, 0, "Premium"),
    box("LOTHERDEG", "TYPE", 0, 0, 0, 0, 10319),
    area("MARKEBOX", kArea, 12, 24, 160, 20),
    box("LMARKE", "MARKEBOX", 40, 0, 100, 20, 7010),
    area("NETTOBOX", kArea, 12, 4, 160, 20),
    box("LNETTO", "NETTOBOX", 40, 0, 100, 20, 7012),
};
// clang-format on

}  // namespace

// This class stands first in panelClasses(), so its name is also the first in
// SelectionPanel::classNames(). The reference stays valid for the whole run, since the object is a
// local static.
const PanelClass& selectionKWE() {
  // With make("_selectionkwe", parent, nullptr) the lookup ignores letter case, the panel goes to
  // {557, 175} at 222 x 580, and it takes its name from here, not from the caller's spelling. The
  // containers are stacked without overlap: TYPE covers 50 to 270, MATERIAL 280 to 330, ORDER 340
  // to 440, and the brand containers 450 to 510. Moving or enlarging one means checking its
  // neighbours and the height given here.
  static const PanelClass kClass{"_SELECTIONKWE", {557, 175}, {222, 580}, kRows};
  return kClass;
}

}  // namespace orv::windows::selection
