// The WUB panel: Italian captions and language texts, sub-choices under
// their main choices in GROUP; 28 controls.
#include "windows/selection/PanelClass.h"
#include "windows/selection/PanelRows.h"

namespace orv::windows::selection {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    label("ORDERINFO", kArea, 0, 0, 0, 0, "Auftragsart"),
    label("DUMMY", kArea, -2, 0, 0, 0, 7008),
    area("ORDER", kArea, 5, 434, 132, 100),
    box("LSTANDARD", "ORDER", 28, 64, 100, 24, 199),
    box("LREMEDGE", "ORDER", 28, 44, 100, 24, 15),
    box("LGLAZING", "ORDER", 28, 24, 100, 24, 60),
    box("LSPECT", "ORDER", 28, 4, 100, 24, 7),
    label("STATIC1", "ORDER", 0, 0, 0, 0, "Text"),
    area("MATERIAL", kArea, 5, 353, 132, 72),
    box("LPLASTIC", "MATERIAL", 28, 44, 100, 20, "Organico"),
    box("LGLASS", "MATERIAL", 28, 4, 100, 20, "Minerale"),
    box("LPOLYCARB", "MATERIAL", 28, 24, 100, 20, "Poly / Trivex"),
    box("LTRIVEX", "MATERIAL", 0, 0, 0, 0, 176),
    right(area("GROUP", kArea, 5, 74, 160, 270)),
    box("LSINGLE", "GROUP", 28, 240, 120, 20, 10),
    box("LPROGRESSIV", "GROUP", 28, 174, 120, 20, 18),
    box("LSPORT", "GROUP", 28, 48, 108, 20, "Sports"),
    box("LOTHER", "GROUP", 38, 156, 106, 18, "Convenzionale"),
    box("LDEGRESSIV", "GROUP", 28, 78, 106, 18, "Media distanza"),
    box("LMULTI", "GROUP", 28, 108, 100, 20, 23),
    box("LCONVSI", "GROUP", 38, 222, 120, 18, "Convenzionale"),
    box("LINDIVIDUAL", "GROUP", 38, 138, 120, 18, "Individuale"),
    box("LINDSI", "GROUP", 38, 204, 80, 18, "Individuale"),
    box("LSPORTSI", "GROUP", 38, 30, 80, 18, "Monofocali"),
    box("LSPORTPR", "GROUP", 38, 12, 80, 18, "Progressive"),
    area("TYPE", kArea, 5, 16, 160, 48),
    box("LMARKE", "TYPE", 28, 28, 120, 20, 7010),
    box("LNETTO", "TYPE", 28, 4, 100, 20, 7012),
};
// clang-format on

}  // namespace

// LTRIVEX has no size here; the caption of LPOLYCARB, "Poly / Trivex", names both materials in the
// one visible box.
const PanelClass& selectionWUB() {
  // GROUP keeps a fixed rhythm: a sub-choice lies 18 below the box before it and is indented to
  // 38, and the next main choice follows 30 lower. LSINGLE at 240 has LCONVSI at 222 and LINDSI at
  // 204, then LPROGRESSIV comes at 174. One more sub-choice shifts everything under it by 18, and
  // the lowest box, LSPORTPR at 12, leaves no room for that, so GROUP would have to grow as well.
  static const PanelClass kClass{"_SELECTIONWUB", {740, 57}, {221, 579}, kRows};
  return kClass;
}

}  // namespace orv::windows::selection
