// The ZEQ panel: the hidden price-list group TYPE first, photochromic and
// delivery price range as check boxes of their own; 31 controls.
#include "windows/selection/PanelClass.h"
#include "windows/selection/PanelRows.h"

namespace orv::windows::selection {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    area("TYPE", kArea, 0, 0, 0, 0),
    box("LMARKE", "TYPE", 28, 52, 0, 0, {}),
    box("LNETTO", "TYPE", 28, 4, 0, 0, {}),
    box("LSTANDARDPL", "TYPE", 28, 28, 0, 0, 199),
    area("MATERIAL", kArea, 5, 270, 132, 124),
    box("LPLASTIC", "MATERIAL", 28, 104, 100, 20, 22),
    box("LGLASS", "MATERIAL", 28, 4, 100, 20, 25),
    box("LPOLYCARB", "MATERIAL", 38, 44, 100, 20, 28),
    box("LCR39", "MATERIAL", 38, 84, 100, 20, "CR39 1.500"),
    box("LTRIVEX", "MATERIAL", 38, 24, 100, 20, 176),
    box("LHIINDEX", "MATERIAL", 38, 64, 100, 20, 10271),
    area("GROUP", kArea, 5, 30, 138, 222),
    box("LSINGLE", "GROUP", 28, 202, 120, 20, 10),
    box("LPROGRESSIV", "GROUP", 28, 136, 120, 20, 18),
    box("LSPORT", "GROUP", 38, 4, 108, 20, 83),
    box("LOTHER", "GROUP", 38, 116, 106, 18, 7006),
    box("LDEGRESSIV", "GROUP", 38, 24, 106, 18, 89),
    box("LMULTI", "GROUP", 28, 70, 100, 20, 185),
    box("LCONVSI", "GROUP", 38, 182, 120, 18, 7006),
    box("LINDIVIDUAL", "GROUP", 38, 96, 120, 18, 183),
    box("LINDSI", "GROUP", 38, 162, 80, 18, 183),
    box("LSPECIFIC", "GROUP", 28, 44, 100, 20, 7053),
    right(area("ORDER", kArea, 5, 442, 138, 68)),
    box("LSTANDARD", "ORDER", 28, 44, 100, 24, 199),
    box("LREMEDGE", "ORDER", 28, 24, 100, 24, 15),
    box("LGLAZING", "ORDER", 28, 4, 100, 24, 60),
    right(box("LSPECT", "ORDER", 0, 0, 0, 0, 7)),
    right(area("CMATERIAL2", kArea, 5, 400, 132, 24)),
    box("LPHOTO", "CMATERIAL2", 28, 4, 100, 20, 10272),
    area("DELIVERY", kArea, 5, 4, 148, 24),
    box("LRANGE", "DELIVERY", 28, 0, 120, 24, "Delivery price range"),
};
// clang-format on

}  // namespace

// TYPE and its three boxes have width and height 0, yet the boxes keep their positions 52, 28 and
// 4. Showing the group needs a size for the frame and for the boxes as well.
const PanelClass& selectionZEQ() {
  // The visible frames are filled to the top: in MATERIAL the highest box ends at 104 + 20 = 124,
  // in GROUP at 202 + 20 = 222 and in ORDER at 44 + 24 = 68, which are the frame heights. Another
  // box needs a taller frame, and the frames above must then move up. There is little slack for
  // it: DELIVERY ends at 28 with GROUP starting at 30, and MATERIAL ends at 394 with CMATERIAL2
  // starting at 400.
  static const PanelClass kClass{"_SELECTIONZEQ", {347, 156}, {221, 589}, kRows};
  return kClass;
}

}  // namespace orv::windows::selection
