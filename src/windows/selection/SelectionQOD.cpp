// The QOD panel: German captions; the brand boxes in STATIC1 (shown "Kembra",
// "Halvora", "YV" from the top), brand and net each alone in a box of its
// own, and a radio button outside the panel; 30 controls.
#include "windows/selection/PanelClass.h"
#include "windows/selection/PanelRows.h"

namespace orv::windows::selection {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    label("ORDERINFO", kArea, 0, 0, 0, 0, 7000),
    label("DUMMY", kArea, -2, 0, 0, 0, 7008),
    area("ORDER", kArea, 5, 372, 132, 60),
    box("LSTANDARD", "ORDER", 28, 28, 100, 24, "Standard"),
    box("LREMEDGE", "ORDER", 28, 4, 100, 24, "Formranden"),
    box("LGLAZING", "ORDER", 0, 0, 0, 0, "Verglasen"),
    box("LSPECT", "ORDER", 0, 0, 0, 0, "Brille"),
    area("MATERIAL", kArea, 4, 294, 132, 60),
    box("LPLASTIC", "MATERIAL", 28, 28, 100, 20, "Kunststoff"),
    box("LGLASS", "MATERIAL", 28, 4, 100, 20, "Mineral"),
    box("LPOLYCARB", "MATERIAL", 0, 0, 0, 0, "Polycarbonat"),
    box("LTRIVEX", "MATERIAL", 0, 0, 0, 0, "Trivex"),
    right(area("GROUP", kArea, 4, 87, 160, 200)),
    box("LSINGLE", "GROUP", 28, 130, 120, 20, "Einstärken"),
    box("LPROGRESSIV", "GROUP", 28, 80, 120, 20, "Gleitsicht"),
    box("LINDIVIDUAL", "GROUP", 28, 160, 106, 20, "Individual"),
    box("LOTHER", "GROUP", 38, 40, 106, 20, "Konventionell"),
    box("LDEGRESSIV", "GROUP", 38, 60, 106, 20, "Quentis"),
    box("LMULTI", "GROUP", 28, 2, 100, 40, "Mehrstärken"),
    box("LOTHERSV", "GROUP", 38, 110, 120, 20, 10213),
    box("LINDIVIDSV", "GROUP", 28, 180, 120, 20, "Sport"),
    right(area("MARKEBOX", kArea, 5, 49, 160, 20)),
    box("LMARKE", "MARKEBOX", 28, 0, 120, 20, "Marke"),
    right(area("NETTOBOX", kArea, 5, 28, 160, 20)),
    box("LNETTO", "NETTOBOX", 28, 0, 100, 20, "Netto"),
    radio("RADIOBUTTON1", kArea, 333, 137, 120, 20, "Radiobutton").tab(),
    right(area("STATIC1", kArea, 5, 448, 132, 72)),
    box("LYV", "STATIC1", 28, 4, 80, 20, "YV"),
    box("LMORLET", "STATIC1", 28, 28, 80, 20, "Halvora"),
    box("LKEMBRA", "STATIC1", 28, 52, 80, 20, "Kembra"),
};
// clang-format on

}  // namespace

const PanelClass& selectionQOD() {
  static const PanelClass kClass{"_SELECTIONQOD", {532, 114}, {221, 589}, kRows};
  return kClass;
}

}  // namespace orv::windows::selection
