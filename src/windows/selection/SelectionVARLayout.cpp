// The layout of the configurable panel: 54 controls at their design
// positions with placeholder captions (SelectionVAR gives them their
// captions, places and lists from the settings). Containers are
// right-aligned; every list is a drop-down list.
#include "windows/selection/PanelClass.h"
#include "windows/selection/PanelRows.h"

namespace orv::windows::selection {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    right(area("ORDER", kArea, 5, 420, 150, 35)),
    list("CORDER", "ORDER", 18, -170, 120, 200),
    right(area("TYPE", kArea, 5, 305, 150, 35)),
    list("CTYPE", "TYPE", 18, -170, 120, 200),
    right(area("MATERIAL", kArea, 5, 345, 150, 70)),
    list("CMATERIAL", "MATERIAL", 18, -140, 120, 200),
    list("CPHOTO", "MATERIAL", 18, -170, 120, 200),
    right(area("GROUP", kArea, 5, 32, 160, 270)),
    box("LMAIN01", "GROUP", 28, 280, 120, 20, "Main 01"),
    box("LSUB0101", "GROUP", 38, 270, 120, 20, "Sub 01"),
    box("LSUB0102", "GROUP", 38, 260, 120, 20, "Sub 02"),
    box("LSUB0103", "GROUP", 38, 250, 120, 20, "Sub 03"),
    box("LSUB0104", "GROUP", 38, 240, 120, 20, "Sub 04"),
    box("LSUB0105", "GROUP", 38, 230, 120, 20, "Sub 05"),
    box("LMAIN02", "GROUP", 28, 221, 120, 20, "Main 01"),
    box("LSUB0201", "GROUP", 38, 211, 120, 20, "Sub 01"),
    box("LSUB0202", "GROUP", 38, 201, 120, 20, "Sub 02"),
    box("LSUB0203", "GROUP", 38, 191, 120, 20, "Sub 03"),
    box("LSUB0204", "GROUP", 38, 181, 120, 20, "Sub 04"),
    box("LSUB0205", "GROUP", 38, 171, 120, 20, "Sub 05"),
    box("LMAIN03", "GROUP", 28, 161, 120, 20, "Main 01"),
    box("LSUB0301", "GROUP", 38, 151, 120, 20, "Sub 01"),
    box("LSUB0302", "GROUP", 38, 141, 120, 20, "Sub 02"),
    box("LSUB0303", "GROUP", 38, 131, 120, 20, "Sub 03"),
    box("LSUB0304", "GROUP", 38, 121, 120, 20, "Sub 04"),
    box("LSUB0305", "GROUP", 38, 111, 120, 20, "Sub 05"),
    box("LMAIN04", "GROUP", 28, 101, 120, 20, "Main 01"),
    box("LSUB0401", "GROUP", 38, 91, 120, 20, "Sub 01"),
    box("LSUB0402", "GROUP", 38, 81, 120, 20, "Sub 02"),
    box("LSUB0403", "GROUP", 38, 71, 120, 20, "Sub 03"),
    box("LSUB0404", "GROUP", 38, 61, 120, 20, "Sub 04"),
    box("LSUB0405", "GROUP", 38, 56, 120, 20, "Sub 05"),
    list("CBPROGLEN", "GROUP", 38, -193, 110, 200),
    box("LMAIN05", "GROUP", 28, 39, 120, 20, "Main 01"),
    box("LSUB0501", "GROUP", 38, 29, 120, 20, "Sub 01"),
    box("LSUB0502", "GROUP", 38, 19, 120, 20, "Sub 02"),
    box("LSUB0503", "GROUP", 38, 9, 120, 20, "Sub 03"),
    box("LSUB0504", "GROUP", 38, -1, 120, 20, "Sub 04"),
    box("LSUB0505", "GROUP", 38, -11, 120, 20, "Sub 05"),
    right(area("DELIVERY", kArea, 5, 2, 160, 24)),
    box("LRANGE", "DELIVERY", 28, 0, 132, 24, "Delivery price range"),
    right(area("SUPPLIER", kArea, 5, 500, 160, 110)),
    right(area("SUPPBOX01", "SUPPLIER", 0, 85, 150, 20)),
    box("LSUPP01", "SUPPBOX01", 28, 0, 120, 20, "Supp 01"),
    right(area("SUPPBOX02", "SUPPLIER", 0, 65, 150, 20)),
    box("LSUPP02", "SUPPBOX02", 28, 0, 120, 20, "Supp 02"),
    right(area("SUPPBOX03", "SUPPLIER", 0, 45, 150, 20)),
    box("LSUPP03", "SUPPBOX03", 28, 0, 120, 20, "Supp 03"),
    right(area("SUPPBOX04", "SUPPLIER", 0, 25, 150, 20)),
    box("LSUPP04", "SUPPBOX04", 28, 0, 120, 20, "Supp 04"),
    right(area("SUPPBOX05", "SUPPLIER", 0, 5, 150, 20)),
    box("LSUPP05", "SUPPBOX05", 28, 0, 120, 20, "Supp 05"),
    right(area("ORDTYPE", kArea, 5, 460, 150, 35)),
    list("CORDTYPE", "ORDTYPE", 18, -170, 120, 200),
};
// clang-format on

}  // namespace

// The member names are a contract with SelectionVAR, which composes them from numbers: mainBox(3)
// asks for LMAIN03, subBox(2, 4) for LSUB0204, supplierBox(1) for LSUPP01, whose row is SUPPBOX01.
// A renamed or dropped row still compiles, but the lookup then gives null, and create() uses
// several members without a test. Raising kSelectionRows needs matching rows here first.
const PanelClass& selectionVAR() {
  // create() calculates from these design heights. From the bottom the blocks start at 2
  // (DELIVERY), 32 (GROUP), 305 (TYPE), 345 (MATERIAL), 420 (ORDER), 460 (ORDTYPE) and 500
  // (SUPPLIER), so hiding TYPE or ORDTYPE frees a step of 40 and hiding DELIVERY one of 30.
  // GROUP's height of 270 decides where the first main box lands, and setSub reads the height of
  // 200 in the CBPROGLEN row. If a block is moved here, the fixed steps in create() have to
  // follow.
  static const PanelClass kClass{"_SELECTIONVAR", {492, 54}, {495, 678}, kRows};
  return kClass;
}

}  // namespace orv::windows::selection
