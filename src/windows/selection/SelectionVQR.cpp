// The standard panel of the maker's own installation type and several
// others: language texts throughout; 23 controls, the supplier list last.
#include "windows/selection/PanelClass.h"
#include "windows/selection/PanelRows.h"

namespace orv::windows::selection {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    label("ORDERINFO", kArea, 0, 0, 0, 0, 7000),
    label("DUMMY", kArea, 0, 0, 0, 0, 7008),
    area("ORDER", kArea, 8, 460, 132, 60),
    box("LSTANDARD", "ORDER", 28, 28, 100, 24, 7017),
    box("LREMEDGE", "ORDER", 28, 4, 100, 24, 15),
    box("LGLAZING", "ORDER", 0, 0, 0, 0, 60),
    box("LSPECT", "ORDER", 0, 0, 0, 0, 7),
    area("MATERIAL", kArea, 8, 360, 132, 80),
    box("LPLASTIC", "MATERIAL", 28, 52, 100, 24, 22),
    box("LGLASS", "MATERIAL", 28, 4, 100, 24, 25),
    box("LPOLYCARB", "MATERIAL", 28, 28, 100, 24, 28),
    right(area("GROUP", kArea, 8, 200, 148, 140)),
    box("LSINGLE", "GROUP", 28, 112, 120, 24, 10),
    box("LPROGRESSIV", "GROUP", 28, 84, 120, 24, 18),
    box("LINDIVIDUAL", "GROUP", 44, 68, 108, 20, 21),
    box("LOTHER", "GROUP", 44, 48, 108, 20, 7006),
    box("LDEGRESSIV", "GROUP", 44, 28, 108, 20, 26),
    box("LMULTI", "GROUP", 28, 4, 100, 24, 23),
    right(area("TYPE", kArea, 8, 100, 132, 80)),
    box("LMARKE", "TYPE", 28, 52, 100, 24, 7010),
    box("LNETTO", "TYPE", 28, 24, 100, 24, 7012),
    list("CBSUPPLIER", kArea, 12, 380, 136, 180),
    label("CCHOOSESUPPL", kArea, 16, 564, 132, 20, 7068),
};
// clang-format on

}  // namespace

// The description is built at the first call and that same object is handed out afterwards, so a
// caller may keep the reference.
const PanelClass& selectionVQR() {
  // Counted up from the lower edge, the frames run TYPE 100 to 180, GROUP 200 to 340, MATERIAL 360
  // to 440 and ORDER 460 to 520, 20 apart, so a frame that grows must push up those above it.
  // CBSUPPLIER covers 380 to 560, across ORDER and part of MATERIAL, and its label ends at 584, 8
  // short of the height 592.
  static const PanelClass kClass{"_SELECTIONVQR", {280, 36}, {166, 592}, kRows};
  return kClass;
}

}  // namespace orv::windows::selection
