// Entry page of the configurable individual type ZUW: every parameter row a
// type of the family can ask for, each control carrying its row's key so
// the window places, hides and disables rows from this table. The right
// panel lies beyond the page until the window moves its rows.
#include "windows/individual/layouts/_INDIVIDUALZUW.h"

#include "windows/individual/layouts/PageRows.h"

namespace orv::windows::individual {
namespace {

using namespace rows;

// The digits in each of these names repeat the two arguments of trimmed(), so a changed argument
// calls for a new name. The template is chosen apart from the last number of the entry row:
// PROGLEN combines this one with 2, LTWIDTH and LTDIA combine it with 6. Twelve entries in nine
// rows share it, so a field that needs another format should get its own constant.
constexpr ui::NumberTemplate k20 = trimmed(2, 0);
// Serves BL_ANG alone, whose row also passes 3 as its last number.
constexpr ui::NumberTemplate k30 = trimmed(3, 0);
// For INSETR and INSETL. The combo boxes CBINSETR and CBINSETL carry the same row key and start at
// the same x (172 and 236), but take no template, so a change here reaches only the typed form of
// the value.
constexpr ui::NumberTemplate k31 = trimmed(3, 1);
// Ten entries use it, from PDR to FRAMEFIT. FWD is not among them: it has the same last number, 5,
// but its own template further down. INITIAL, VMAP, CLAGE, BLEND and NVB have no template at all.
constexpr ui::NumberTemplate k51 = trimmed(5, 1);
// Shared by HEADEYE, STABLE and the right and left fields of NPD, ADJSPH, ADJCYL and ADJADD. Both
// fields of such a pair should keep the same template, since they show the same quantity for the
// two sides.
constexpr ui::NumberTemplate k52 = trimmed(5, 2);
// For BF_UP and the pair ADD2R and ADD2L; each of the three rows passes 6 as its last number.
// CBADD2 belongs to the same DEGRESSION row as the pair but has no template.
constexpr ui::NumberTemplate k62 = trimmed(6, 2);
// Only FWD uses it, with 5 as the last number of the row. The 9 here and the 5 there are separate
// values, and changing one leaves the other as it is.
constexpr ui::NumberTemplate k91 = trimmed(9, 1);
// The underscore keeps the 10 and the 1 apart, which k101 would not. DERCR and DERCL pass 4 as
// their last number and CAP passes 5, all with this one template.
constexpr ui::NumberTemplate k10_1 = trimmed(10, 1);
// For PHORIAR and PHORIAL, the only two fields of the PHORIA row.
constexpr ui::NumberTemplate k10_2 = trimmed(10, 2);

// clang-format off
constexpr ControlRow kRows[] = {
    label("CINDIVIDUAL", 80, 890, 124, 20, T(21)),
    label("CPD", 32, 830, 132, 22, T(27)).key("PD"),
    label("CFASSUNGSVORNEIGUNG", 32, 680, 152, 22, T(92)).key("PANTOSCOPIC"),
    label("CHOEHE", 32, 805, 132, 22, T(20)).key("HEIGHT"),
    label("CRECHTS", 172, 860, 44, 20, T(7002)),
    label("CLINKS", 236, 860, 44, 20, T(7003)),
    label("CMM1", 292, 830, 72, 22, T(7022)).key("PD"),
    label("CMM3", 292, 805, 72, 22, T(7022)).key("HEIGHT"),
    label("CGRAD1", 292, 680, 72, 22, T(7110)).key("PANTOSCOPIC"),
    label("CFASSUNGSCH", 32, 705, 152, 22, T(91)).key("FACEFORMANGLE"),
    label("CGRAD2", 292, 705, 72, 22, T(7110)).key("FACEFORMANGLE"),
    entry("PDR", 172, 830, 44, 22, 5).format(k51).key("PD"),
    entry("HEIGHTR", 172, 805, 44, 22, 5).format(k51).key("HEIGHT"),
    entry("PANTO", 205, 680, 44, 22, 5).format(k51).key("PANTOSCOPIC"),
    entry("FACEFORM", 205, 705, 44, 22, 5).format(k51).key("FACEFORMANGLE"),
    entry("PDL", 236, 830, 44, 22, 5).format(k51).key("PD"),
    label("COBJEKTABSTAND", 32, 655, 152, 22, T(94)).key("OBJECTDIST"),
    label("CCM", 292, 655, 72, 22, T(7196)).key("OBJECTDIST"),
    entry("OBJECTDIST", 205, 655, 44, 22, 5).format(k51).key("OBJECTDIST"),
    label("CPROGRESSIONSLAENGE", 32, 605, 152, 22, T(77)).key("PROGRESSIONLENGTH"),
    label("CMM4", 292, 605, 72, 22, T(7022)).key("PROGRESSIONLENGTH"),
    entry("HEIGHTL", 236, 805, 44, 22, 5).format(k51).key("HEIGHT"),
    label("CINITIAL", 32, 530, 152, 22, T(78)).key("INITIAL"),
    label("CHSA", 32, 780, 132, 22, T(10276)).key("CVD"),
    label("CMM2", 292, 780, 72, 22, T(7022)).key("CVD"),
    entry("HSAKR", 172, 780, 44, 22, 5).format(k51).key("CVD"),
    entry("HSAKL", 236, 780, 44, 22, 5).format(k51).key("CVD"),
    label("CINSET", 32, 755, 132, 22, T(155)).key("INSET"),
    label("CMM21", 292, 755, 72, 22, T(7022)).key("INSET"),
    entry("PROGLEN", 205, 605, 44, 22, 2).format(k20).key("PROGRESSIONLENGTH"),
    entry("INSETR", 172, 755, 44, 22, 3).format(k31).key("INSET"),
    entry("INSETL", 236, 755, 44, 22, 3).format(k31).key("INSET"),
    entry("INITIAL", 205, 530, 44, 22, 6).key("INITIAL"),
    label("CLENTIDIA", 32, 555, 152, 22, T(205)).key("LENTIDIA"),
    label("CMM5", 292, 555, 72, 22, T(7022)).key("LENTIDIA"),
    entry("LENTIDIA", 205, 555, 44, 22, 2).format(k20).key("LENTIDIA"),
    list("CBPROGLEN", 205, 414, 54, 213).key("PROGRESSIONLENGTH"),
    list("CBDESIGNCODE", 205, 220, 160, 132).key("DESIGNCODE"),
    label("CDESIGNCODE", 31, 330, 152, 22, T(212)).key("DESIGNCODE"),
    label("CCORRIDORCODE", 31, 305, 152, 22, L("Korridorcode")).key("CORRIDORCODE"),
    list("CBCORRCODE", 205, 195, 160, 132).key("CORRIDORCODE"),
    label("CBL_DA", 32, 255, 160, 22, T(217)).key("LENTIADIA"),
    entry("BL_DA", 205, 255, 44, 22, 2).format(k20).key("LENTIADIA"),
    label("CMM6", 292, 255, 72, 22, T(7022)).key("LENTIADIA"),
    label("CBL_ANG", 32, 230, 152, 22, T(218)).key("LENTIANG"),
    label("CGRAD3", 292, 230, 72, 22, T(7110)).key("LENTIANG"),
    entry("BL_ANG", 205, 230, 44, 22, 3).format(k30).key("LENTIANG"),
    label("CBF_DIA", 32, 205, 152, 22, T(219)).key("BIFODIA"),
    label("CMM7", 292, 205, 72, 22, T(7022)).key("BIFODIA"),
    entry("BF_DIA", 205, 205, 44, 22, 2).format(k20).key("BIFODIA"),
    label("CBF_UP", 32, 180, 152, 22, T(220)).key("BIFOPOS"),
    label("CMM8", 292, 180, 72, 22, T(7022)).key("BIFOPOS"),
    entry("BF_UP", 205, 180, 44, 22, 6).format(k62).key("BIFOPOS"),
    label("CADD2", 32, 130, 132, 22, T(139)).key("DEGRESSION"),
    entry("ADD2R", 172, 130, 44, 22, 6).format(k62).key("DEGRESSION"),
    label("CDPT", 292, 130, 72, 22, T(161)).key("DEGRESSION"),
    label("CATORIC", 32, 55, 132, 22, T(221)).key("ATORIC"),
    entry("ADD2L", 236, 130, 44, 22, 6).format(k62).key("DEGRESSION"),
    check("LATORIC", 220, 54, 15, 22).key("ATORIC"),
    label("CLENTICODE", 32, 280, 152, 22, T(223)).key("LENTICODE"),
    list("CBLENTICODE", 205, 170, 160, 132).key("LENTICODE"),
    label("CFWD", 32, 630, 152, 22, T(224)).key("FWD"),
    entry("FWD", 205, 630, 44, 22, 5).format(k91).key("FWD"),
    label("CCM2", 292, 630, 72, 22, T(7196)).key("FWD"),
    label("CVARIO", 32, 30, 132, 22, L("Vario (D / I / N)")).key("VARIO"),
    label("CVMAP", 480, 630, 132, 22, L("VMAP")).key("VMAP"),
    entry("VMAP", 620, 630, 108, 22, 0).key("VMAP"),
    entry("VARIOD", 172, 30, 30, 22, 2).format(k20).key("VARIO"),
    entry("VARIOI", 211, 30, 30, 22, 2).format(k20).key("VARIO"),
    entry("VARION", 250, 30, 30, 22, 2).format(k20).key("VARIO"),
    label("CCLAGE", 32, 505, 152, 22, L("Age of wearer")).key("CLAGE"),
    entry("CLAGE", 205, 505, 44, 22, 3).key("CLAGE"),
    label("CDEFAULT", 375, 860, 80, 20, T(7223)),
    label("CDEFFACEFORM", 375, 705, 80, 22).key("FACEFORMANGLE"),
    label("CDEFPANTO", 375, 680, 80, 22).key("PANTOSCOPIC"),
    label("CDEFOBJECTDIST", 375, 655, 80, 22).key("OBJECTDIST"),
    label("CDEFFWD", 375, 630, 80, 22).key("FWD"),
    label("CDEFPROGLEN", 375, 605, 80, 22).key("PROGRESSIONLENGTH"),
    label("CDEFLENTIDIA", 375, 555, 80, 22).key("LENTIDIA"),
    label("CDEFBL_DA", 375, 255, 80, 22).key("LENTIADIA"),
    label("CDEFBL_ANG", 375, 230, 80, 22).key("LENTIANG"),
    label("CDEFBF_DIA", 375, 205, 80, 22).key("BIFODIA"),
    label("CDEFBF_UP", 375, 180, 80, 22).key("BIFOPOS"),
    label("CDEFHSAK", 375, 780, 80, 22).key("CVD"),
    label("CDEFINSET", 375, 755, 80, 22).key("INSET"),
    label("CFRAMEFIT", 32, 580, 152, 22, L("FrameFit")).key("FRAMEFIT"),
    label("CMM10", 292, 580, 72, 22, T(7022)).key("FRAMEFIT"),
    label("CDEFFRAMEFIT", 375, 580, 80, 22).key("FRAMEFIT"),
    entry("FRAMEFIT", 205, 580, 44, 22, 5).format(k51).key("FRAMEFIT"),
    label("CBLEND", 32, 155, 152, 22, L("Bifocal segment blending")).key("BIFOBLEND"),
    label("CMM9", 292, 155, 72, 22, T(7022)).key("BIFOBLEND"),
    entry("BLEND", 205, 155, 44, 22, 6).key("BIFOBLEND"),
    label("CDEFBLEND", 375, 155, 80, 22).key("BIFOBLEND"),
    label("CFRAMEBLEND", 30, 106, 132, 22, L("Frame blending")).key("FRAMBLEND"),
    check("LLTFRAME", 185, 105, 15, 22).key("FRAMBLEND"),
    entry("LTWIDTH", 205, 105, 44, 22, 6).format(k20).key("FRAMBLEND"),
    label("CMM11", 292, 105, 72, 22, T(7022)).key("FRAMBLEND"),
    label("CEDGEBLEND", 30, 80, 132, 22, L("Edge blending")).key("EDGEBLEND"),
    entry("LTDIA", 236, 80, 44, 22, 6).format(k20).key("EDGEBLEND"),
    label("CMM12", 292, 80, 72, 22, T(7022)).key("EDGEBLEND"),
    list("CBLTLVL", 172, 22, 44, 80).key("EDGEBLEND"),
    label("CHEADEYE", 32, 480, 152, 22, T(10128)).key("HEADEYE"),
    entry("HEADEYE", 205, 480, 44, 22, 5).format(k52).key("HEADEYE"),
    label("CSTABLE", 32, 455, 152, 22, T(79)).key("STABLE"),
    entry("STABLE", 205, 455, 44, 22, 5).format(k52).key("STABLE"),
    label("CCAP", 32, 430, 152, 22, T(201)).key("CAP"),
    label("CGRAD4", 292, 430, 72, 22, T(7110)).key("CAP"),
    label("CDOMEYE", 32, 405, 152, 22, T(213)).key("DOMEYE"),
    list("CBDOMEYE", 205, 214, 100, 213).key("DOMEYE"),
    label("CNVB", 32, 380, 132, 22, L("NVB")).key("NVB"),
    entry("NVB", 172, 380, 108, 22, 7).key("NVB"),
    label("CDERC", 32, 355, 132, 22, T(202)).key("DERC"),
    label("CMM14", 292, 355, 72, 22, T(7022)).key("DERC"),
    entry("DERCR", 172, 355, 44, 22, 4).format(k10_1).key("DERC"),
    entry("DERCL", 236, 355, 44, 22, 4).format(k10_1).key("DERC"),
    label("CDEFHEADEYE", 375, 480, 80, 22).key("HEADEYE"),
    label("CDEFSTABLE", 375, 455, 80, 22).key("STABLE"),
    label("CDEFCAP", 375, 430, 80, 22).key("CAP"),
    label("CDEFDERC", 375, 355, 80, 22).key("DERC"),
    entry("CAP", 205, 430, 44, 22, 5).format(k10_1).key("CAP"),
    label("CPHORIA", 32, 730, 132, 22, L("Phoria")).key("PHORIA"),
    label("CDPT2", 292, 730, 72, 22, T(161)).key("PHORIA"),
    label("CDEFPHORIA", 375, 730, 80, 22),  // in no row: the window never places or captions it
    entry("PHORIAR", 172, 730, 44, 22, 6).format(k10_2).key("PHORIA"),
    entry("PHORIAL", 236, 730, 44, 22, 6).format(k10_2).key("PHORIA"),
    list("CBADD2", 205, -61, 54, 213).key("DEGRESSION"),
    label("CNPD", 480, 830, 132, 22, T(64)).key("NPD"),
    label("CADJSPH", 480, 805, 132, 22, L("Compensate sphere")).key("ADJSPH"),
    label("CMM15", 740, 830, 72, 22, L("mm")).key("NPD"),
    label("CDPT3", 740, 805, 72, 22, T(161)).key("ADJSPH"),
    entry("NPDR", 620, 830, 44, 22, 5).format(k52).key("NPD"),
    entry("ADJSPHR", 620, 805, 44, 22, 5).format(k52).key("ADJSPH"),
    entry("NPDL", 684, 830, 44, 22, 5).format(k52).key("NPD"),
    entry("ADJSPHL", 684, 805, 44, 22, 5).format(k52).key("ADJSPH"),
    label("CADJCYL", 480, 780, 132, 22, L("Compensate cylinder")).key("ADJCYL"),
    label("CDPT4", 740, 780, 72, 22, T(161)).key("ADJCYL"),
    entry("ADJCYLR", 620, 780, 44, 22, 5).format(k52).key("ADJCYL"),
    entry("ADJCYLL", 684, 780, 44, 22, 5).format(k52).key("ADJCYL"),
    label("CADJADD", 480, 755, 132, 22, L("Compensate addition")).key("ADJADD"),
    label("CDPT5", 740, 755, 72, 22, T(161)).key("ADJADD"),
    entry("ADJADDR", 620, 755, 44, 22, 5).format(k52).key("ADJADD"),
    entry("ADJADDL", 684, 755, 44, 22, 5).format(k52).key("ADJADD"),
    label("CDESIGNTYPE", 480, 730, 160, 22, L("Design type")).key("DESIGNTYPE"),
    entry("DESIGNTYPE", 653, 730, 44, 22, 2).format(k20).key("DESIGNTYPE"),
    label("CNVS", 480, 705, 160, 22, L("Near vision sensitivity")).key("NVS"),
    entry("NVS", 653, 705, 44, 22, 2).format(k20).key("NVS"),
    label("CFVS", 480, 680, 160, 22, L("Far vision sensitivity")).key("FVS"),
    entry("FVS", 653, 680, 44, 22, 2).format(k20).key("FVS"),
    label("CDEFDESIGNTYPE", 823, 730, 80, 22).key("DESIGNTYPE"),
    label("CDEFNVS", 823, 705, 80, 22).key("NVS"),
    label("CDEFFVS", 823, 680, 80, 22).key("FVS"),
    label("CFINEEDGE", 480, 655, 152, 22, L("Fine edge")).key("FINEEDGE"),
    list("CBFINEEDGE", 653, 464, 54, 213).key("FINEEDGE"),
    list("CBOBJECTDIST", 205, 464, 54, 213).key("OBJECTDIST"),
    label("CREQFIELD", 32, 5, 250, 20, T(10429)),
    list("CBINSETR", 172, 677, 44, 100).key("INSET"),
    list("CBINSETL", 236, 677, 44, 100).key("INSET"),
};
// clang-format on

}  // namespace

// The order matters: IndividualPage is built from the table, then the members are initialised, and
// only then does the body expand the control list with ORV_LAYOUT_BIND. Binding goes by name, so
// the names in kRows must be unique, and a renamed row needs the same new name in the list of the
// header. A row without a list entry would give a control that no member reaches.
_INDIVIDUALZUW::_INDIVIDUALZUW(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : IndividualPage("_INDIVIDUALZUW", controlTable(), owner, pos, size,
                     visible){ORV_INDIVIDUALZUW_CONTROLS(ORV_LAYOUT_BIND)}

      // Rows belong together by key and not by control name: CHSA, CMM2, HSAKR, HSAKL and CDEFHSAK
      // all carry "CVD". Two keys differ by a single letter and must not be merged: "LENTIDIA" is
      // the row at y 555, "LENTIADIA" the one at y 255. CINDIVIDUAL, CRECHTS, CLINKS, CDEFAULT,
      // CDEFPHORIA and CREQFIELD have no key, so handling by key passes them by.
      ui::LayoutTable _INDIVIDUALZUW::controlTable() {
  // The y values count upwards, and a combo box includes its opened list in its height, so it
  // lines up with its row by y plus height. CBPROGLEN ends at 414 + 213 = 627, as PROGLEN does at
  // 605 + 22. The same sum explains the negative y of CBADD2: -61 + 213 = 152 = 130 + 22. A new
  // list height therefore needs a new y. The array has static storage, so a result that refers to
  // its rows stays valid, and its length follows from the rows without a count to maintain.
  return kRows;
}

}  // namespace orv::windows::individual
