// Entry page of the QOD family: one layout for the whole family, so two places
// hold two controls each (the window shows one of them).
#include "windows/individual/layouts/_INDIVIDUALQOD.h"

#include "windows/individual/layouts/PageRows.h"

namespace orv::windows::individual {
namespace {

using namespace rows;

// Used by OBJECTDIST alone, so that field can get another template without touching the k51
// fields.
constexpr ui::NumberTemplate k20 = trimmed(2, 0);
// Used by FRAMEFIT alone. That field, at x 205 and y 278, lies inside the rectangle of the list
// CBPROGLENGTH, which runs from x 204 to 264 and from y 161 to 301.
constexpr ui::NumberTemplate k31 = trimmed(3, 1);
// Shared by nine entry rows, MID among them; INITIAL has no template. MID covers x 203 to 247 at y
// 209 and so overlaps both CHBFICTR (193 to 209) and CHBFICTL (244 to 260).
constexpr ui::NumberTemplate k51 = trimmed(5, 1);

// clang-format off
constexpr ControlRow kRows[] = {
    label("CPD", 32, 490, 132, 22, T(27)),
    label("CFASSUNGSVORNEIGUNG", 32, 386, 152, 22, T(92)),
    label("CHOEHE", 32, 454, 132, 22, T(20)),
    label("CRECHTS", 172, 518, 44, 20, T(7002)).centred(),
    label("CLINKS", 236, 518, 44, 20, T(7003)).centred(),
    label("CMM1", 292, 490, 72, 22, T(7022)),
    label("CMM3", 292, 454, 72, 22, T(7022)),
    label("CGRAD1", 292, 386, 72, 22, T(7110)),
    label("CFASSUNGSCH", 32, 314, 152, 22, T(91)),
    label("CGRAD2", 292, 314, 72, 22, T(7110)),
    entry("PDR", 172, 490, 44, 22, 5).format(k51),
    entry("HEIGHTR", 172, 454, 44, 22, 5).format(k51),
    entry("PANTO", 204, 386, 44, 22, 5).format(k51),
    entry("FACEFORM", 204, 313, 44, 22, 5).format(k51),
    entry("PDL", 236, 490, 44, 22, 5).format(k51),
    label("CINDIVIDUAL", 80, 560, 124, 20, T(21)),
    label("COBJEKTABSTAND", 32, 350, 152, 22, T(94)),
    label("CMM2", 292, 350, 72, 22, T(7022)),
    entry("OBJECTDIST", 204, 350, 44, 22, 5).format(k20),
    list("CBPROGLENGTH", 204, 161, 60, 140),
    label("CPROGRESSIONSLAENGE", 32, 278, 152, 22, T(77)),
    label("CMM4", 292, 278, 72, 22, T(7022)),
    entry("HEIGHTL", 236, 454, 44, 22, 5).format(k51),
    label("CINITIAL", 32, 244, 152, 22, T(78)),
    entry("INITIAL", 204, 246, 44, 22, 3),
    entry("FRAMEFIT", 205, 278, 44, 22, 3).format(k31),
    label("CHSA", 32, 420, 132, 22, T(93)),
    label("CMM21", 292, 420, 72, 22, T(7022)),
    entry("HSAKR", 172, 420, 44, 22, 5).format(k51),
    entry("HSAKL", 236, 420, 44, 22, 5).format(k51),
    label("CNAHBEREICHSTYP", 32, 174, 136, 22, T(10251)),
    label("CBASISKURVE", 32, 92, 136, 22, T(6)),
    label("CSCHEINGLAS", 32, 209, 136, 22, T(10252)),
    check("CHBFICTR", 193, 209, 16, 22),
    check("CHBFICTL", 244, 209, 16, 22),
    container("GRPNEAR", 166, 120, 192, 80),
    radio("RBBALANCED", "GRPNEAR", 4, 54, 16, 22),
    radio("RBNEAR", "GRPNEAR", 4, 30, 16, 22),
    radio("RBINTERMEDIATE", "GRPNEAR", 4, 6, 16, 22),
    label("CBALANCED", 28, 52, 160, 22, L("BALANCED")).in("GRPNEAR"),
    label("CNEAR", 28, 28, 160, 22, L("NEAR")).in("GRPNEAR"),
    label("CINTERMEDIATE", 28, 4, 160, 22, L("INTERMEDIATE")).in("GRPNEAR"),
    container("GRPBASE", 166, 38, 192, 80),
    radio("RBSTANDARD", "GRPBASE", 4, 54, 16, 22),
    radio("RBFLAT", "GRPBASE", 4, 30, 16, 22),
    radio("RBSTEEP", "GRPBASE", 4, 6, 16, 22),
    label("CSTANDARDKURVE", 28, 52, 160, 22, T(10253)).in("GRPBASE"),
    label("CFLACH", 28, 28, 160, 22, T(10250)).in("GRPBASE"),
    label("CSTEIL", 28, 4, 160, 22, T(10254)).in("GRPBASE"),
    entry("MID", 203, 209, 44, 22, 5).format(k51),
    list("CBBASECURVE", 0, 0, 0, 0),
};
// clang-format on

}  // namespace

// Qt puts a child created later above its earlier siblings, so FRAMEFIT would cover part of
// CBPROGLENGTH if both were shown. The order of the rows therefore matters as well as their
// coordinates.
_INDIVIDUALQOD::_INDIVIDUALQOD(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : IndividualPage("_INDIVIDUALQOD", controlTable(), owner, pos, size,
                     visible){ORV_INDIVIDUALQOD_CONTROLS(ORV_LAYOUT_BIND)}

      // Rows inside a container count their coordinates from its corner: RBBALANCED at y 54 in
      // GRPNEAR at y 120 comes to 174, level with CNAHBEREICHSTYP, and RBSTANDARD in GRPBASE gives
      // 38 + 54 = 92, level with CBASISKURVE. Each container row has to stay ahead of the rows
      // that name it, since controls are made in table order.
      ui::LayoutTable _INDIVIDUALQOD::controlTable() {
  // The last row, CBBASECURVE, has a zero position and size but must stay, because the member list
  // binds a control of that name.
  return kRows;
}

}  // namespace orv::windows::individual
