// Combined entry page of the KWV types (and, under edition KWE, of QEV, WUF,
// WU2, KYB, KY2 and KY3). Two container labels carry the preference and the
// laterality boxes; their controls are placed relative to them.
#include "windows/individual/layouts/_INDIVIDUALKWI.h"

#include "windows/individual/layouts/PageRows.h"

namespace orv::windows::individual {
namespace {

using namespace rows;

constexpr ui::NumberTemplate k20 = trimmed(2, 0);
constexpr ui::NumberTemplate k41 = trimmed(4, 1);
constexpr ui::NumberTemplate k51 = trimmed(5, 1);

// clang-format off
constexpr ControlRow kRows[] = {
    label("CPD", 24, 484, 84, 24, T(27)),
    label("CHSA", 24, 356, 120, 24, T(93)),
    label("CKOPFNEIGUNG", 24, 260, 120, 24, T(95)),
    label("CRECHTS", 168, 516, 44, 20, T(7002)).centred(),
    label("CLINKS", 232, 516, 44, 20, T(7003)).centred(),
    label("CMM1", 288, 484, 48, 24, T(7022)),
    label("CMM3", 288, 356, 48, 24, T(7022)),
    label("CGRAD3", 288, 260, 48, 24, T(7110)),
    entry("PDR", 168, 484, 44, 24, 5).format(k51),
    entry("HSAK", 200, 356, 44, 24, 5).format(k51),
    entry("HEAD", 200, 260, 44, 24, 5).format(k20),
    entry("PDL", 232, 484, 44, 24, 5).format(k51),
    label("CINDIVIDUAL", 116, 560, 124, 20, T(21)),
    label("CHOEHENULL", 24, 452, 144, 24, T(20) + L(" ") + T(144)),
    label("CMM2", 288, 452, 48, 24, T(7022)),
    entry("HEIGHTNULLR", 168, 452, 44, 24, 5).format(k51),
    entry("HEIGHTNULLL", 232, 452, 44, 24, 5).format(k51),
    label("CLESEDISTANZ", 24, 388, 124, 24, T(143)),
    label("CCM1", 288, 388, 48, 24, T(7196)),
    label("CFASSUNGSVORNEIGUNG", 24, 324, 160, 24, T(92)),
    label("CGRAD1", 288, 324, 48, 24, T(7110)),
    entry("PANTO", 200, 324, 44, 24, 5).format(k51),
    label("CFASSUNGSSCHEIBENWINKEL", 24, 292, 164, 24, L("Fassungsscheibenwinkel")),
    label("CGRAD2", 288, 292, 48, 24, T(7110)),
    entry("FACEFORM", 200, 292, 44, 24, 5).format(k51),
    entry("READDIST", 200, 388, 44, 24, 4).format(k41),
    label("CGEMESSEN", 24, 536, 140, 24, T(10257)),
    label("INFO1", 168, 536, 20, 20).right(),
    label("CPROGLEN", 24, 228, 120, 24, T(77)),
    label("CMM6", 288, 228, 48, 24, T(7022)),
    list("CBPROGLEN", 200, 28, 56, 224),
    label("PREFERENCEGRP", 19, 112, 130, 106).right(),
    label("CPRAEFERENZ", 5, 84, 124, 20, T(96)).in("PREFERENCEGRP"),
    label("CNAH", 17, 56, 68, 24, T(70)).in("PREFERENCEGRP"),
    label("CMITTE", 17, 32, 68, 24, T(71)).in("PREFERENCEGRP"),
    label("CFERN", 17, 8, 68, 24, T(72)).in("PREFERENCEGRP"),
    check("CHBNEAR", 101, 56, 36, 24).in("PREFERENCEGRP"),
    check("CHBMID", 101, 32, 36, 24).in("PREFERENCEGRP"),
    check("CHBFAR", 101, 8, 36, 24).in("PREFERENCEGRP"),
    label("LATERALITYGRP", 195, 112, 140, 106).right(),
    label("CLATERALITY", 5, 84, 124, 20, T(10316)).in("LATERALITYGRP"),
    label("CRIGHTHAND", 17, 56, 100, 24, T(10314)).in("LATERALITYGRP"),
    label("CLEFTHAND", 17, 32, 100, 24, T(10315)).in("LATERALITYGRP"),
    check("CHBRIGHTHAND", 118, 56, 36, 24).in("LATERALITYGRP"),
    check("CHBLEFTHAND", 118, 32, 36, 24).in("LATERALITYGRP"),
    label("CDREHPUNKT", 24, 420, 144, 24, T(225)),
    label("CMM4", 288, 420, 48, 24, L("mm")),
    entry("ROTR", 168, 420, 44, 24, 5).format(k51),
    entry("ROTL", 232, 420, 44, 24, 5).format(k51),
};
// clang-format on

}  // namespace

_INDIVIDUALKWI::_INDIVIDUALKWI(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : IndividualPage("_INDIVIDUALKWI", controlTable(), owner, pos, size,
                     visible){ORV_INDIVIDUALKWI_CONTROLS(ORV_LAYOUT_BIND)}

      ui::LayoutTable _INDIVIDUALKWI::controlTable() {
  return kRows;
}

}  // namespace orv::windows::individual
