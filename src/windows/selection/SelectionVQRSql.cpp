// The standard panel of SQL installations: the standard panel's boxes
// without the supplier list (the range box takes its part), under the order
// types of the sales (regular, complaint, special). Hidden, the order types
// leave 100 pixels that the frames below move up into; the room under TYPE
// takes the move down of a larger order frame. 25 controls.
#include "windows/selection/PanelClass.h"
#include "windows/selection/PanelRows.h"

namespace orv::windows::selection {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    area("ORDERTYPE", kArea, 8, 452, 132, 60),
    box("LREGULAR", "ORDERTYPE", 28, 40, 100, 20, 10950),
    box("LCOMPLAINT", "ORDERTYPE", 28, 20, 100, 20, 10951),
    box("LSPECIAL", "ORDERTYPE", 28, 0, 100, 20, 10952),
    area("ORDER", kArea, 8, 384, 132, 48),
    box("LSTANDARD", "ORDER", 28, 24, 100, 24, 7017),
    box("LREMEDGE", "ORDER", 28, 0, 100, 24, 15),
    box("LGLAZING", "ORDER", 0, 0, 0, 0, 60),
    box("LSPECT", "ORDER", 0, 0, 0, 0, 7),
    area("MATERIAL", kArea, 8, 296, 132, 72),
    box("LPLASTIC", "MATERIAL", 28, 48, 100, 24, 22),
    box("LGLASS", "MATERIAL", 28, 0, 100, 24, 25),
    box("LPOLYCARB", "MATERIAL", 28, 24, 100, 24, 28),
    right(area("GROUP", kArea, 8, 148, 148, 132)),
    box("LSINGLE", "GROUP", 28, 108, 120, 24, 10),
    box("LPROGRESSIV", "GROUP", 28, 84, 120, 24, 18),
    box("LINDIVIDUAL", "GROUP", 44, 64, 108, 20, 21),
    box("LOTHER", "GROUP", 44, 44, 108, 20, 7006),
    box("LDEGRESSIV", "GROUP", 44, 24, 108, 20, 26),
    box("LMULTI", "GROUP", 28, 0, 100, 24, 23),
    right(area("TYPE", kArea, 8, 84, 132, 48)),
    box("LMARKE", "TYPE", 28, 24, 100, 24, 7010),
    box("LNETTO", "TYPE", 28, 0, 100, 24, 7012),
    right(area("DELIVERY", kArea, 8, 2, 158, 24)),
    box("LRANGE", "DELIVERY", 28, 0, 128, 24, "Delivery price range"),
};
// clang-format on

}  // namespace

const PanelClass& selectionVQRSql() {
  static const PanelClass kClass{"_SELECTIONVQR_SQL", {280, 36}, {166, 540}, kRows};
  return kClass;
}

}  // namespace orv::windows::selection
