// Entry page of the individual types QE2 to QE4 under edition KWE: measured
// values or approximate classes, handedness, and six holders for info buttons.
#include "windows/individual/layouts/_INDIVIDUALQE2.h"

#include "windows/individual/layouts/PageRows.h"

namespace orv::windows::individual {
namespace {

using namespace rows;

constexpr ui::NumberTemplate k31 = trimmed(3, 1);
constexpr ui::NumberTemplate k51 = trimmed(5, 1);

// clang-format off
constexpr ControlRow kRows[] = {
    label("CPD", 32, 400, 132, 24, T(27) + L(" (") + T(7022) + L(")")),
    label("CINKLINATION", 32, 220, 144, 24, T(127) + L(" (°)")),
    label("CHOEHE", 32, 368, 132, 24, T(20) + L(" (") + T(7022) + L(")")),
    label("CRECHTS", 184, 428, 44, 20, T(7002)).centred(),
    label("CLINKS", 244, 428, 44, 20, T(7003)).centred(),
    label("CFASSUNGSCH", 32, 176, 144, 24, T(91) + L(" (°)")),
    entry("PDR", 184, 400, 44, 24, 5).format(k51),
    entry("HEIGHTR", 184, 368, 44, 24, 5).format(k51),
    entry("PANTO", 184, 220, 44, 24, 5).format(k51),
    entry("FACEFORM", 184, 176, 44, 24, 5).format(k51),
    entry("PDL", 244, 400, 44, 24, 5).format(k51),
    label("CLESEDISTANZ", 32, 132, 144, 24, T(143) + L(" (") + T(7196) + L(")")),
    entry("OBJECTDIST", 184, 132, 44, 24, 5).format(k51),
    entry("HEIGHTL", 244, 368, 44, 24, 5).format(k51),
    label("CHSA", 32, 264, 148, 24, T(93) + L(" (") + T(7022) + L(")")),
    entry("HSAK", 184, 264, 44, 24, 5).format(k51),
    label("CINSET", 32, 36, 76, 24, T(155) + L(" (") + T(7022) + L(")")),
    entry("INSETR", 136, 36, 44, 24, 3).format(k31),
    entry("INSETL", 184, 36, 44, 24, 3).format(k31),
    label("CGEMESSEN", 32, 304, 148, 24, T(10257)),
    label("CANGENAEHERTE", 292, 304, 168, 24, T(10256)),
    check("CHBHSASHORT", 272, 264, 16, 24),
    check("CHBHSANORMAL", 356, 264, 16, 24),
    check("CHBHSALONG", 440, 264, 16, 24),
    label("CKURZ", 292, 264, 56, 24, T(7250)),
    label("CNORMAL1", 376, 264, 60, 24, T(10259)),
    label("CLANG", 460, 264, 72, 24, T(10258)),
    check("CHBPTNORMAL", 356, 220, 16, 24),
    check("CHBPTSTRONG", 440, 220, 16, 24),
    label("CNORMAL2", 376, 220, 60, 24, T(10259)),
    label("CSTARK1", 460, 220, 72, 24, T(7254)),
    check("CHBFFNORMAL", 356, 176, 16, 24),
    check("CHBFFSTRONG", 440, 176, 16, 24),
    label("CNORMAL3", 376, 176, 60, 24, T(10259)),
    label("CSTARK2", 460, 176, 72, 24, T(7254)),
    check("CHBH160", 272, 84, 16, 24),
    check("CHBH160180", 356, 84, 16, 24),
    check("CHBH180", 440, 84, 16, 24),
    label("H160", 292, 84, 60, 24, L("< 160")),
    label("H160180", 376, 84, 60, 24, L("160 - 180")),
    label("H180", 460, 84, 72, 24, L("> 180")),
    label("CODER1", 32, 108, 64, 24, T(10260)),
    label("CGROESSE", 32, 84, 200, 24, T(10261) + L(" (") + T(7196) + L(")")),
    label("CODER2", 32, 60, 64, 24, T(10260)),
    label("INFO1", 188, 304, 20, 20).right(),
    label("INFO2", 468, 304, 20, 20).right(),
    label("INFO3", 540, 268, 20, 20).right(),
    label("INFO4", 540, 224, 20, 20).right(),
    label("INFO5", 540, 180, 20, 20).right(),
    label("INFO6", 540, 88, 20, 20).right(),
    label("CR", 136, 64, 28, 16, T(7004)).right(),
    label("CL", 184, 64, 28, 16, T(7005)).right(),
    label("CINDIVIDUAL", 52, 436, 80, 20).right(),
    label("CHAENDIGKEIT", 360, 424, 108, 20, T(10316)),
    check("CHBRIGHT", 356, 396, 16, 24),
    check("CHBLEFT", 456, 396, 16, 24),
    label("CRECHTS2", 376, 396, 76, 24, T(10314)),
    label("CLINKS2", 476, 396, 80, 24, T(10315)),
};
// clang-format on

}  // namespace

_INDIVIDUALQE2::_INDIVIDUALQE2(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : IndividualPage("_INDIVIDUALQE2", controlTable(), owner, pos, size,
                     visible){ORV_INDIVIDUALQE2_CONTROLS(ORV_LAYOUT_BIND)}

      ui::LayoutTable _INDIVIDUALQE2::controlTable() {
  return kRows;
}

}  // namespace orv::windows::individual
