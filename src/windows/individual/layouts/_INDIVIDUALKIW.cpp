// Entry page of the individual types KIW and KI2 to KI7.
#include "windows/individual/layouts/_INDIVIDUALKIW.h"

#include "windows/individual/layouts/PageRows.h"

namespace orv::windows::individual {
namespace {

using namespace rows;

constexpr ui::NumberTemplate k20 = trimmed(2, 0);
constexpr ui::NumberTemplate k31 = trimmed(3, 1);
constexpr ui::NumberTemplate k41 = trimmed(4, 1);
constexpr ui::NumberTemplate k51 = trimmed(5, 1);
constexpr ui::NumberTemplate k52 = trimmed(5, 2);

// clang-format off
constexpr ControlRow kRows[] = {
    label("CINITIAL", 36, 500, 132, 24, T(150)),
    label("CINDIVIDUAL", 80, 560, 124, 20, T(21)),
    entry("COEFF", 212, 436, 56, 24, 5).format(k52).tab(false),
    label("CHEADEYE", 36, 468, 132, 24, T(10128)),
    label("CSTABILITAET", 36, 436, 132, 24, T(79)),
    label("CPROGRESS", 36, 372, 132, 24, T(77)),
    entry("HEADEYE", 212, 468, 56, 24, 5).format(k52).tab(false),
    list("PROGLENGTH", 212, 276, 56, 120),
    label("CMM1", 280, 372, 52, 24, T(7022)),
    entry("INITIAL", 212, 500, 56, 24, 4).tab(false),
    label("CLESEDISTANZ", 36, 308, 132, 24, T(143)),
    label("CFASSUNGSSCHEIBENWINKEL", 36, 276, 132, 24, T(91)),
    label("CINKLINATION", 36, 244, 132, 24, T(127)),
    label("CCM", 280, 308, 52, 24, T(7196)),
    label("CGRAD1", 280, 276, 52, 24, T(7110)),
    label("CGRAD2", 280, 244, 52, 24, T(7110)),
    entry("READDIST", 212, 308, 56, 24, 2).format(k20).tab(false),
    label("CHORNHAUTSCHEITELABSTAND", 36, 144, 132, 24, T(151)),
    label("CVARINSET", 36, 112, 132, 24, T(153)),
    label("CPUPILLENDISTANZ", 36, 80, 132, 24, T(152)),
    entry("PDR", 176, 80, 56, 24, 4).format(k41).tab(false),
    entry("PDL", 248, 80, 56, 24, 4).format(k41).tab(false),
    label("CHOEHE", 36, 48, 132, 24, T(20)),
    entry("HEIGHTR", 176, 48, 56, 24, 4).format(k41).tab(false),
    entry("HEIGHTL", 248, 48, 56, 24, 4).format(k41).tab(false),
    label("CMM3", 316, 144, 52, 24, T(7022)),
    label("CMM4", 316, 112, 52, 24, T(7022)),
    label("CMM5", 316, 80, 52, 24, T(7022)),
    label("CMM6", 316, 48, 52, 24, T(7022)),
    label("CRECHTS", 180, 208, 56, 24, T(7002)),
    label("CLINKS", 252, 208, 56, 24, T(7003)),
    entry("CAP", 212, 404, 56, 24, 5).format(k51).tab(false),
    label("CKOPFDREHUNG", 36, 404, 132, 24, T(201)),
    label("CGRAD3", 280, 404, 52, 24, L("Grad")),
    label("CAUGENDREHPUNKT", 36, 176, 132, 24, T(202)),
    label("CMM2", 316, 176, 52, 24, L("mm")),
    entry("DERCL", 248, 176, 56, 24, 4).format(k41).tab(false),
    entry("DERCR", 176, 176, 56, 24, 4).format(k41).tab(false),
    entry("FACEFORM", 212, 276, 56, 24, 4).format(k41).tab(false),
    entry("HSAR", 176, 144, 56, 24, 4).format(k41).tab(false),
    entry("INSETR", 176, 112, 56, 24, 3).format(k31).tab(false),
    entry("INSETL", 248, 112, 56, 24, 3).format(k31).tab(false),
    entry("HSAL", 248, 144, 56, 24, 4).format(k41).tab(false),
    entry("PANTO", 212, 244, 56, 24, 4).format(k41).tab(false),
    label("CFUEHRUNG", 36, 340, 132, 24, T(213)),
    list("DOMINATEEYE", 212, 248, 92, 116),
};
// clang-format on

}  // namespace

_INDIVIDUALKIW::_INDIVIDUALKIW(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : IndividualPage("_INDIVIDUALKIW", controlTable(), owner, pos, size,
                     visible){ORV_INDIVIDUALKIW_CONTROLS(ORV_LAYOUT_BIND)}

      ui::LayoutTable _INDIVIDUALKIW::controlTable() {
  return kRows;
}

}  // namespace orv::windows::individual
