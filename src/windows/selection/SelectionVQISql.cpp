// The standard panel of SQL installations that check products as VQI: order
// type, order kind and price type as lists the lens page fills from the
// settings, the VQI materials and lens groups as boxes, photochromic and the
// delivery price range as boxes of their own; 29 controls.
#include "windows/selection/PanelClass.h"
#include "windows/selection/PanelRows.h"

namespace orv::windows::selection {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    right(area("ORDERTYPE", kArea, 5, 472, 150, 32)),
    list("CORDERTYPE", "ORDERTYPE", 18, -168, 120, 200),
    right(area("ORDER", kArea, 5, 436, 150, 32)),
    list("CORDER", "ORDER", 18, -168, 120, 200),
    right(box("LSPECT", kArea, 5, 436, 0, 0, 7)),
    right(area("TYPE", kArea, 5, 400, 150, 32)),
    list("CTYPE", "TYPE", 18, -168, 120, 200),
    right(area("CMATERIAL2", kArea, 5, 374, 150, 20)),
    box("LPHOTO", "CMATERIAL2", 28, 0, 100, 20, 10272),
    area("MATERIAL", kArea, 5, 248, 150, 120),
    box("LPLASTIC", "MATERIAL", 28, 100, 100, 20, 22),
    box("LCR39", "MATERIAL", 38, 80, 100, 20, "CR39 1.500"),
    box("LHIINDEX", "MATERIAL", 38, 60, 100, 20, 10271),
    box("LPOLYCARB", "MATERIAL", 38, 40, 100, 20, 28),
    box("LTRIVEX", "MATERIAL", 38, 20, 100, 20, 176),
    box("LGLASS", "MATERIAL", 28, 0, 100, 20, 25),
    area("GROUP", kArea, 5, 32, 150, 208),
    box("LSINGLE", "GROUP", 28, 188, 120, 20, 10),
    box("LCONVSI", "GROUP", 38, 168, 118, 18, 7006),
    box("LINDSI", "GROUP", 38, 148, 118, 18, 183),
    box("LPROGRESSIV", "GROUP", 28, 124, 120, 20, 18),
    box("LOTHER", "GROUP", 38, 104, 118, 18, 7006),
    box("LINDIVIDUAL", "GROUP", 38, 84, 118, 18, 183),
    box("LMULTI", "GROUP", 28, 60, 120, 20, 23),
    box("LSPECIFIC", "GROUP", 28, 40, 120, 20, 7053),
    box("LDEGRESSIV", "GROUP", 38, 20, 118, 18, 89),
    box("LSPORT", "GROUP", 38, 0, 118, 18, 83),
    right(area("DELIVERY", kArea, 5, 2, 161, 24)),
    box("LRANGE", "DELIVERY", 28, 0, 131, 24, "Delivery price range"),
};
// clang-format on

}  // namespace

const PanelClass& selectionVQISql() {
  static const PanelClass kClass{"_SELECTIONVQI_SQL", {280, 36}, {166, 540}, kRows};
  return kClass;
}

}  // namespace orv::windows::selection
