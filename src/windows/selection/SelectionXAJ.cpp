// The XAJ panel (recorded by the lens page as the standard panel): the
// supplier list and its label in SUPPLIERGRP; 24 controls.
#include "windows/selection/PanelClass.h"
#include "windows/selection/PanelRows.h"

namespace orv::windows::selection {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    label("ORDERINFO", kArea, 0, 0, 0, 0, 7000),
    label("DUMMY", kArea, 0, 0, 0, 0, 7008),
    area("ORDER", kArea, 8, 404, 132, 112),
    box("LSTANDARD", "ORDER", 28, 76, 100, 24, 199),
    box("LREMEDGE", "ORDER", 28, 52, 100, 24, 15),
    box("LGLAZING", "ORDER", 28, 28, 100, 24, 60),
    box("LSPECT", "ORDER", 28, 4, 100, 24, 7),
    area("MATERIAL", kArea, 8, 304, 132, 80),
    box("LPLASTIC", "MATERIAL", 28, 52, 100, 24, 22),
    box("LGLASS", "MATERIAL", 28, 4, 100, 24, 25),
    box("LPOLYCARB", "MATERIAL", 28, 28, 100, 24, 28),
    right(area("GROUP", kArea, 8, 144, 148, 140)),
    box("LSINGLE", "GROUP", 28, 112, 120, 24, 10),
    box("LPROGRESSIV", "GROUP", 28, 84, 120, 24, 18),
    box("LINDIVIDUAL", "GROUP", 44, 68, 108, 20, 21),
    box("LOTHER", "GROUP", 44, 48, 108, 20, 7006),
    box("LDEGRESSIV", "GROUP", 44, 28, 108, 20, 26),
    box("LMULTI", "GROUP", 28, 4, 100, 24, 23),
    right(area("TYPE", kArea, 8, 44, 132, 80)),
    box("LMARKE", "TYPE", 28, 52, 100, 24, 7010),
    box("LNETTO", "TYPE", 28, 24, 100, 24, 7012),
    right(area("SUPPLIERGRP", kArea, 12, 536, 140, 60)),
    list("CBSUPPLIER", "SUPPLIERGRP", 0, -156, 136, 180),
    label("CCHOOSESUPPL", "SUPPLIERGRP", 8, 32, 132, 20, 7068),
};
// clang-format on

}  // namespace

// The list hangs below its own frame: its y of -156 counts from SUPPLIERGRP at 536, so it covers
// 380 to 560 of the panel, while the label at 536 + 32 stands above it. Moving SUPPLIERGRP moves
// both together.
const PanelClass& selectionXAJ() {
  // The other frames follow 20 apart under SUPPLIERGRP: ORDER 404 to 516, MATERIAL 304 to 384,
  // GROUP 144 to 284 and TYPE 44 to 124. The list therefore reaches down over ORDER and 4 into
  // MATERIAL.
  static const PanelClass kClass{"_SELECTIONXAJ", {317, 62}, {899, 683}, kRows};
  return kClass;
}

}  // namespace orv::windows::selection
