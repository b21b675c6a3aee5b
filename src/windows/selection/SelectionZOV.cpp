// The ZOV panel: language texts only; a photochromic box of its own, the
// single-vision and progressive standard and special sub-choices; 28 controls.
#include "windows/selection/PanelClass.h"
#include "windows/selection/PanelRows.h"

namespace orv::windows::selection {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    area("TYPE", kArea, 8, 8, 138, 68),
    box("LMARKE", "TYPE", 28, 44, 100, 24, 7010),
    box("LNETTO", "TYPE", 28, 4, 100, 24, 10321),
    box("LSTANDARDPL", "TYPE", 28, 24, 100, 24, 199),
    area("MATERIAL", kArea, 5, 290, 132, 104),
    box("LPLASTIC", "MATERIAL", 28, 84, 100, 20, 22),
    box("L15TO156", "MATERIAL", 38, 64, 100, 20, 10317),
    box("LPOLYCARB", "MATERIAL", 38, 44, 100, 20, 10318),
    box("LHIINDEX", "MATERIAL", 38, 24, 100, 20, 12126),
    box("LGLASS", "MATERIAL", 28, 4, 100, 20, 25),
    area("GROUP", kArea, 5, 109, 138, 160),
    box("LSINGLE", "GROUP", 28, 138, 120, 20, 10),
    box("LSVSTD", "GROUP", 38, 118, 120, 18, 10319),
    box("LSVSPEC", "GROUP", 38, 98, 80, 18, 10320),
    box("LPROGRESSIV", "GROUP", 28, 72, 120, 20, 18),
    box("LPRSTD", "GROUP", 38, 52, 106, 18, 10319),
    box("LPRSPEC", "GROUP", 38, 32, 120, 18, 10320),
    box("LMULTI", "GROUP", 28, 6, 100, 20, 185),
    right(box("LINDIVIDUAL", "GROUP", 47, -31, 0, 0, {})),
    right(box("LDEGRESSIV", "GROUP", 58, -52, 0, 0, {})),
    right(box("LOTHER", "GROUP", 57, -77, 0, 0, {})),
    right(area("ORDER", kArea, 8, 444, 138, 68)),
    box("LSTANDARD", "ORDER", 28, 44, 100, 24, 10324),
    box("LREMEDGE", "ORDER", 28, 24, 100, 24, 15),
    box("LGLAZING", "ORDER", 28, 4, 100, 24, 60),
    right(box("LSPECT", "ORDER", 0, 0, 0, 0, 7)),
    right(area("CMATERIAL2", kArea, 5, 400, 132, 24)),
    box("LPHOTO", "CMATERIAL2", 28, 4, 100, 20, 10272),
};
// clang-format on

}  // namespace

// LINDIVIDUAL, LDEGRESSIV and LOTHER exist without size at negative heights, below the lower edge
// of GROUP, so they add nothing to the picture. The visible sub-choices use two texts twice: 10319
// for LSVSTD and LPRSTD, 10320 for LSVSPEC and LPRSPEC.
const PanelClass& selectionZOV() {
  // This panel is 163 wide, so a wider frame soon reaches the edge: ORDER and TYPE already end at
  // 8 + 138 = 146. Going up, TYPE ends at 76, GROUP runs 109 to 269, MATERIAL 290 to 394,
  // CMATERIAL2 400 to 424 and ORDER 444 to 512.
  static const PanelClass kClass{"_SELECTIONZOV", {317, 110}, {163, 589}, kRows};
  return kClass;
}

}  // namespace orv::windows::selection
