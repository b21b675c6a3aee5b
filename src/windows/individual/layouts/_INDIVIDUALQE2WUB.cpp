// Entry page of the individual types QE2 to QE4 in the other editions: classes
// against a measured value in each row, handedness.
#include "windows/individual/layouts/_INDIVIDUALQE2WUB.h"

#include "windows/individual/layouts/PageRows.h"

namespace orv::windows::individual {
namespace {

using namespace rows;

// Serves all ten entry rows below, so a change here reaches every one of them. INSETR and INSETL
// use it too, although their rows pass 3 as the last argument of entry where the others pass 5. It
// has to come before kRows, whose constexpr initialiser reads it.
constexpr ui::NumberTemplate k51 = trimmed(5, 1);

// clang-format off
constexpr ControlRow kRows[] = {
    label("CPD", 32, 456, 84, 24, T(27)),
    label("CFASSUNGSVORNEIGUNG", 32, 228, 148, 20, T(92)),
    label("CHOEHE", 32, 424, 84, 24, T(20)),
    label("CRECHTS", 120, 484, 44, 20, T(7002)).centred(),
    label("CLINKS", 180, 484, 44, 20, T(7003)).centred(),
    label("CFASSUNGSCH", 32, 292, 144, 24, T(91)),
    entry("PDR", 120, 456, 44, 24, 5).format(k51),
    entry("HEIGHTR", 120, 424, 44, 24, 5).format(k51),
    entry("HSAK", 388, 332, 44, 24, 5).format(k51),
    entry("FACEFORM", 388, 264, 44, 24, 5).format(k51),
    entry("PDL", 180, 456, 44, 24, 5).format(k51),
    label("CLESEDISTANZ", 388, 124, 144, 20, T(143)),
    entry("OBJECTDIST", 388, 92, 44, 24, 5).format(k51),
    entry("HEIGHTL", 180, 424, 44, 24, 5).format(k51),
    label("CHSA", 32, 360, 148, 20, T(10276)),
    entry("PANTO", 388, 200, 44, 24, 5).format(k51),
    label("CINSET", 388, 60, 100, 20, T(155)),
    entry("INSETR", 388, 16, 44, 24, 3).format(k51),
    entry("INSETL", 448, 16, 44, 24, 3).format(k51),
    check("CHBHSASHORT", 32, 332, 16, 24),
    check("CHBHSANORMAL", 120, 332, 16, 24),
    check("CHBHSALONG", 220, 332, 16, 24),
    label("CKURZ", 52, 340, 48, 16, T(7250)),
    label("CNORMAL1", 140, 340, 64, 16, T(10259)),
    label("CLANG", 240, 340, 40, 16, T(10258)),
    check("CHBPTNORMAL", 32, 200, 16, 24),
    check("CHBPTSTRONG", 120, 200, 16, 24),
    label("CNORMAL2", 56, 208, 60, 16, T(10259)),
    label("CSTARK1", 140, 272, 72, 16, T(10274)),
    check("CHBFFNORMAL", 32, 264, 20, 24),
    check("CHBFFSTRONG", 120, 264, 16, 24),
    label("CNORMAL3", 52, 272, 60, 16, T(10259)),
    label("CSTARK2", 140, 208, 72, 16, T(10275)),
    check("CHBH160", 32, 96, 16, 24),
    check("CHBH160180", 120, 96, 16, 24),
    check("CHBH180", 220, 96, 16, 24),
    label("H160", 52, 96, 60, 24, L("< 160 cm")),
    label("H160180", 140, 96, 72, 24, L("160 - 180 cm")),
    label("H180", 240, 96, 72, 24, L("> 180 cm")),
    label("CODER1", 324, 200, 60, 24, L("<-") + T(10260) + L("->")),
    label("CGROESSE", 32, 120, 200, 20, T(10273)),
    label("CODER2", 324, 264, 60, 24, L("<-") + T(10260) + L("->")),
    label("CRECHTS1", 388, 40, 44, 20, T(7002)).centred(),
    label("CLINKS1", 448, 40, 44, 20, T(7003)).centred(),
    label("CKURZMM", 52, 324, 60, 16, L("(< di 8 mm)")),
    label("CNORMALMM", 140, 324, 64, 16, L("(ca. 12 mm)")),
    label("CLUNGAMM", 240, 324, 60, 16, L("(> di 15 mm)")),
    label("CKURZMM1", 52, 256, 52, 16, L("(ca. 2°)")),
    label("CKURZMM2", 140, 256, 52, 16, L("(> 8°)")),
    label("CKURZMM3", 56, 192, 52, 16, L("(ca. 4°)")),
    label("CKURZMM4", 140, 192, 52, 16, L("(> 10°)")),
    label("CODER3", 324, 124, 60, 20, L("<-") + T(10260) + L("->")),
    label("CINDIVIDUAL", 516, 364, 80, 20).right(),
    label("CMM3", 440, 332, 36, 24, T(7022)),
    label("CGRAD1", 440, 200, 36, 24, T(7110)),
    label("CGRAD2", 440, 264, 36, 24, T(7110)),
    label("CWERT", 392, 364, 44, 20, T(7257)),
    label("CCM1", 440, 92, 36, 24, L("cm")),
    label("CMM5", 500, 16, 36, 20, T(7022)),
    label("CMM1", 232, 456, 36, 24, T(7022)),
    label("CMM2", 232, 424, 36, 24, T(7022)),
    label("CODER11", 324, 332, 60, 24, L("<-") + T(10260) + L("->")),
    label("CCONDIZIONE", 28, 384, 160, 20, T(10280) + L(":")),
    label("CMORFOLOGIA", 28, 144, 75, 20, T(10279) + L(":")),
    label("CCALZATA", 190, 384, 176, 20, T(10281)),
    label("CPOSIZION", 140, 144, 176, 20, T(10278)),
    label("CODER31", 324, 60, 60, 20, L("<-") + T(10260) + L("->")),
    label("CHAENDIGKEIT", 356, 484, 148, 24, T(10316)),
    check("CHBRIGHT", 356, 456, 16, 24),
    check("CHBLEFT", 468, 456, 16, 24),
    label("CRECHTS2", 376, 456, 84, 24, T(10314)),
    label("CLINKS2", 488, 456, 84, 24, T(10315)),
};
// clang-format on

}  // namespace

// Hands the table to the base class first, then runs the bind list in the braces, which are the
// constructor body and not a further initialiser. The control members do not exist yet while the
// base constructor runs, so nothing called from there may use PDR or its neighbours; they are
// ready once the body has finished. controlTable() can be called this early because it is static
// and needs no object.
_INDIVIDUALQE2WUB::_INDIVIDUALQE2WUB(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : IndividualPage("_INDIVIDUALQE2WUB", controlTable(), owner, pos, size,
                     visible){ORV_INDIVIDUALQE2WUB_CONTROLS(ORV_LAYOUT_BIND)}

      // A check box and its caption are separate rows that belong together by position alone:
      // CHBHSASHORT at x 32 has CKURZ at 52, CHBHSANORMAL at 120 has CNORMAL1 at 140. Go by the
      // coordinates and not by the number in a name: CSTARK1 (y 272) stands beside CHBFFSTRONG (y
      // 264) and CSTARK2 (y 208) beside CHBPTSTRONG (y 200), whereas CNORMAL2 belongs to the row
      // at 200 and CNORMAL3 to the row at 264.
      ui::LayoutTable _INDIVIDUALQE2WUB::controlTable() {
  // kRows has static storage duration, so the rows stay valid for the whole run, however many
  // pages are built from them.
  return kRows;
}

}  // namespace orv::windows::individual
