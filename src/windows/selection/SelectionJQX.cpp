// The JQX panel: two brands, a design line and a made-by box each alone in
// its container, the lens groups in TYPE; 38 controls.
#include "windows/selection/PanelClass.h"
#include "windows/selection/PanelRows.h"

namespace orv::windows::selection {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    label("ORDERINFO", kArea, 0, 0, 0, 0, 7000),
    label("DUMMY", kArea, 0, 0, 0, 0, "Lager"),
    area("ORDER", kArea, 0, 376, 180, 80),
    box("LSTANDARD", "ORDER", 28, 48, 140, 20, 10399),
    box("LREMEDGE", "ORDER", 28, 28, 100, 20, 10396),
    box("LGLAZING", "ORDER", 0, 0, 0, 0, 60),
    box("LSPECT", "ORDER", 28, 8, 100, 20, 10397),
    area("MATERIAL", kArea, 0, 280, 160, 88),
    box("LPLASTIC", "MATERIAL", 28, 64, 100, 20, 22),
    box("LGLASS", "MATERIAL", 28, 4, 100, 20, 25),
    box("LTRIVEX", "MATERIAL", 28, 24, 100, 20, 176),
    box("LPOLYCARB", "MATERIAL", 28, 44, 100, 20, 10394),
    area("JQXBOX", kArea, 0, 500, 160, 20),
    box("LVALDRIN", "JQXBOX", 28, 0, 100, 20, 10392),
    area("JEXBOX", kArea, 0, 520, 160, 20),
    box("LJEXA", "JEXBOX", 28, 0, 100, 20, 10391),
    area("CORBOX", kArea, 0, 480, 160, 20),
    box("LCORBANE", "CORBOX", 28, 0, 100, 20, 10400),
    right(area("TYPE", kArea, 0, 44, 180, 232)),
    box("LSINGLE", "TYPE", 28, 200, 120, 20, 10),
    box("LSPORT", "TYPE", 40, 4, 120, 20, 10398),
    box("LOTHERSV", "TYPE", 0, 0, 0, 0, 199),
    box("LSPORTSV", "TYPE", 40, 160, 120, 20, 10398),
    box("LPROGRESSIV", "TYPE", 28, 84, 120, 20, 10395),
    box("LINDIVIDUAL", "TYPE", 40, 24, 120, 20, 10387),
    box("LOTHER", "TYPE", 40, 64, 120, 20, 10393),
    box("LMULTI", "TYPE", 28, 112, 150, 20, 10390),
    box("LINDIVIDSV", "TYPE", 40, 180, 120, 20, 10386),
    box("LDEGRESSIV", "TYPE", 28, 136, 150, 20, 10384),
    box("LKOMFORT", "TYPE", 40, 44, 100, 20, 10388),
    box("LINDIVIDDEG", "TYPE", 0, 0, 0, 0, 10385),
    box("LOTHERDEG", "TYPE", 0, 0, 0, 0, 199),
    area("MARKEBOX", kArea, 0, 0, 0, 0),
    box("LMARKE", "MARKEBOX", 40, 0, 100, 20, 7010),
    area("NETTOBOX", kArea, 0, 0, 0, 0),
    box("LNETTO", "NETTOBOX", 40, 0, 100, 20, 7012),
    right(area("MADEBOX", kArea, 0, 460, 160, 20)),
    box("LMADE", "MADEBOX", 28, 0, 100, 20, 10389),
};
// clang-format on

}  // namespace

// The object is made on the first call and lives until the program ends, so callers may keep the
// reference. C++ guarantees that a local static is initialised once even when several threads call
// together. panelClasses() copies it into its own vector, so findPanelClass() returns the address
// of that copy: compare classes by name, not by address.
const PanelClass& selectionJQX() {
  // The name is also a key: the alias rows for this panel in PanelNames.cpp repeat it, and
  // SelectionPanel::code() cuts the leading "_SELECTION" from it, leaving "JQX". Position and size
  // apply when the caller of SelectionPanel::make gives none. A height of 579 holds the stacked
  // containers, the topmost of which, JEXBOX, ends at 520 + 20 = 540.
  static const PanelClass kClass{"_SELECTIONJQX", {330, 89}, {222, 579}, kRows};
  return kClass;
}

}  // namespace orv::windows::selection
