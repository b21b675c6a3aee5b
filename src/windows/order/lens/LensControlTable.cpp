// The lens page's 224 controls in creation order: the one place where they
// are written. Each row holds what differs from the page's standard values,
// which the helpers below fill in.
#include "ui/Colors.h"
#include "ui/LayoutTable.h"
#include "windows/order/lens/_LENS.h"

namespace orv::windows::order {
namespace {

using ui::Caption;
using ui::ControlRow;
using ui::Family;
using ui::NumberTemplate;
using ui::StaticType;

// A caption part given by text number. Parts are joined with + in reading order, so T(7002) + L("
// >>") puts the arrows after the text, and L("<< ") + T(7003) puts them before it.
constexpr Caption T(int number) { return Caption::text(number); }
// A caption part shown exactly as written, for signs such as " / " that need no entry among the
// numbered texts.
constexpr Caption L(std::string_view literal) { return Caption::literal(literal); }

// Standard values: statics 24 high, left-aligned and vertically centred;
// entry fields 48 x 22 without tab stop; check boxes and radio buttons
// 16 x 24 with tab stop; lists drop-down lists without tab stop.
constexpr ControlRow stat(std::string_view name, int x, int y, int w, int h = 24) {
  // x and y give the lower left corner, with y growing upwards. The height can be passed where 24
  // does not suit, as the labels beside 22 high entry fields do. Group boxes such as DiamGrR and
  // PRVGRP are statics too, and other rows name them as their parent.
  return ControlRow(name, Family::Static).at(x, y).size(w, h);
}
// The maximum length has no standard value and must be given for each field. Rows that need
// another size or a tab stop add it behind the call: Remark starts as 48 x 22 and becomes 296 x 22
// through its own size call, which has to come after this helper's.
constexpr ControlRow entry(std::string_view name, int x, int y, int maxLength) {
  return ControlRow(name, Family::Entry).at(x, y).size(48, 22).max(maxLength);
}
// For the customer searches by name and number. The size is passed in, and the tab stop belongs to
// the helper, so the rows do not repeat it. The lens-code search fields are not in this table;
// createSearchCode adds them at run time.
constexpr ControlRow search(std::string_view name, int x, int y, int w, int h) {
  return ControlRow(name, Family::Search).at(x, y).size(w, h).tab();
}
// The box has no text of its own. Its label is a separate static, often 20 to the right: lUVR
// stands at 282 and its label cUV1 at 302. Whoever moves or hides one of the two must treat the
// other the same way.
constexpr ControlRow check(std::string_view name, int x, int y) {
  return ControlRow(name, Family::CheckBox).at(x, y).size(16, 24).tab();
}
// Used for the choice between list and deviating diameter. The buttons are placed inside their
// group, so their positions count from its corner: RBDMListR at 4, 2 in DiamGrR at 276, 182 stands
// at 280, 184 on the page.
constexpr ControlRow radio(std::string_view name, int x, int y) {
  return ControlRow(name, Family::Radio).at(x, y).size(16, 24).tab();
}
// The height covers the opened list, and y is the lower edge of that whole area; the closed field
// sits at its top. To line a list up with its label, compare upper edges: CoatR ends at 116 + 208
// = 324, as does cEntspiegelung with 300 + 24. This is why lists inside groups have negative y
// values, such as DiamR with -131 + 156 = 25, the upper edge of DM1R.
constexpr ControlRow list(std::string_view name, int x, int y, int w, int h) {
  return ControlRow(name, Family::ComboBox).at(x, y).size(w, h);
}
// For the two eye headings, which can be clicked. They take no tab stop here, and createSearchCode
// finds them by name to move them down with the fields below them.
constexpr ControlRow underlined(std::string_view name, int x, int y, int w, int h) {
  return ControlRow(name, Family::UnderScoreButton).at(x, y).size(w, h);
}
// Unlike check boxes and search fields, a button gets no tab stop from its helper; PBCustList asks
// for it in its own row.
constexpr ControlRow button(std::string_view name, int x, int y, int w, int h) {
  return ControlRow(name, Family::TextButton).at(x, y).size(w, h);
}
// A separator line: blue once created.
constexpr ControlRow line(std::string_view name, int x, int y, int w, int h) {
  // A line is a static that is 1 wide or 1 high: Strich4 with 700 x 1 lies flat, Strich1 with 1 x
  // 70 stands upright. The height is passed on explicitly, as the statics' standard of 24 would
  // turn a flat line into a bar. Several lines are shifted or resized by name when the search row
  // is added.
  return stat(name, x, y, w, h).colour(ui::clr::Blue);
}

// The display templates, in the runtime's words.
constexpr NumberTemplate kStrZero3{3, 0, true, false};  // STRZERO(##,3)
// The four values are width, decimals, leading zeros and trimming. 31.5 is first set to five
// places as " 31.5" and then trimmed to "31.5". The pupil distance, height and decentration fields
// use it, and their maximum length of 5 matches the width.
constexpr NumberTemplate kTrim51{5, 1, false, true};    // ALLTRIM(STR(##,5,1))
// For the edge and middle thickness: 2 appears as "2.0". Four places with one decimal reach up to
// 99.9.
constexpr NumberTemplate kTrim41{4, 1, false, true};    // ALLTRIM(STR(##,4,1))
// For the base curve, which is shown with two decimals: 8.5 appears as "8.50". Five places reach
// up to 99.99.
constexpr NumberTemplate kTrim52{5, 2, false, true};    // ALLTRIM(STR(##,5,2))
// Not trimmed, so a single digit keeps its leading blank: 5 appears as " 5". Both halves of the
// divided diameter use it, and the two places equal the fields' maximum length.
constexpr NumberTemplate kStr2{2, 0, false, false};     // STR(##,2)
// Whole numbers of up to three digits without leading blanks: 85 appears as "85", not " 85". The
// four absorption fields use it.
constexpr NumberTemplate kTrim30{3, 0, false, true};    // ALLTRIM(STR(##,3,0))

// The group names serve as parents in the rows below and must equal the name of the group's own
// row, letter for letter. The group's row has to stand before its children, since rows are created
// in table order. Children move along with their group, which is why createSearchCode shifts
// DiamGrR and none of the fields in it.
constexpr char kDiamR[] = "DiamGrR";
// The left group is not an exact copy of the right: its first radio button starts at 8 instead of
// 4 and its fields at 182 instead of 174. A change to one side therefore cannot simply be copied
// to the other.
constexpr char kDiamL[] = "DiamGrL";
// The base entries and the CBBase lists in this group share their places: CBBase1R ends at -50 +
// 100 = 50, the upper edge of Base1R with 28 + 22. A shift of one needs the same shift of the
// other.
constexpr char kPrisms[] = "PRVGRP";
// The amounts in this group start as the literal "0.00", so they show a number before a price has
// been set.
constexpr char kPrices[] = "PriceGrp";

// clang-format off
constexpr ControlRow kRows[] = {
    stat("CR", 179, 462, 16, 22).text(7004),
    stat("CL", 179, 438, 12, 22).text(7005),
    stat("CSPHAERE", 218, 486, 56).text(32).centred(),
    stat("cZylinder", 274, 486, 64).text(35).centred(),
    stat("cAchse", 338, 486, 56).text(2).centred(),
    stat("cAddtition", 394, 486, 60).text(3).centred(),
    entry("AdditionR", 402, 462, 5),
    entry("CylinderL", 282, 438, 6),
    entry("AxisL", 342, 438, 3).format(kStrZero3),
    entry("AdditionL", 402, 438, 5),
    entry("CylinderR", 282, 462, 6),
    entry("AxisR", 342, 462, 3).format(kStrZero3),
    stat("cGlastyp", 178, 348, 104).text(17),
    stat("cDurchmesser", 178, 184, 104).text(9),
    stat("cFarbe", 178, 324, 104).text(13),
    stat("cEntspiegelung", 178, 300, 104).text(12),
    list("CoatR", 282, 116, 272, 208),
    list("CoatL", 598, 116, 272, 208),
    list("TintL", 598, 140, 204, 208),
    list("LensTypeL", 598, 164, 272, 208),
    stat("cReferenz", 178, 28, 100, 22).text(7016),
    stat("cBemerkung", 500, 28, 76, 22).text(7001),
    entry("Remark", 576, 27, 50).size(296, 22),
    stat("cForm", 178, 208, 104).text(14),
    stat("cRefraktion", 190, 508, 108).text(31),
    stat("cProdukt", 190, 380, 80).text(7015),
    stat("cBasiskurve1", 469, 121, 90).text(6).centred(),
    stat("cRanddicke1", 254, 120, 100).text(24).centred(),
    stat("cMittendicke1", 360, 120, 104).text(1).centred(),
    check("lCTOR", 360, 212),
    stat("cCTOR", 380, 212, 88).text("Centerthickn Opt."),
    check("lBalanceL", 760, 376),
    stat("cAusgleich2", 780, 376, 100).text(4),
    line("Strich4", 172, 540, 700, 1),
    stat("cEllipse1", 302, 212, 52).text(11),
    stat("cEllipse2", 618, 212, 52).text(11),
    check("lEllipticL", 598, 212),
    stat("cCTOL", 698, 212, 88).text("Centerthickn Opt."),
    check("lCTOL", 678, 212),
    check("lBalanceR", 440, 376),
    stat("cAusgleich1", 460, 376, 100).text(4),
    list("LensTypeR", 282, 164, 272, 208),
    entry("SphereR", 222, 462, 6),
    entry("SphereL", 222, 438, 6),
    stat("cPD", 754, 486, 56).text(27).centred(),
    stat("cHoehe", 810, 486, 60).text(20).centred(),
    entry("HeightR", 818, 462, 5).format(kTrim51),
    entry("HeightL", 818, 438, 5).format(kTrim51),
    stat("cKunde", 190, 614, 84, 22).text(7007),
    entry("CustNumb", 282, 564, 0).size(100, 22).tab(),
    stat("cZentrierung", 748, 508, 100).text(34),
    // The three names joined do not fit the row caption's room: a short form of its own.
    stat("cUVClean", 178, 276, 104).text(12419),
    stat("cUV1", 302, 276, 52).text(33),
    check("lUVR", 282, 276),
    stat("cClean1", 380, 276, 56).text(8),
    check("lCleanR", 360, 276),
    stat("cUV2", 618, 276, 52, 23).text(33),
    check("lUVL", 598, 276),
    stat("cClean2", 698, 276, 56).text(8),
    check("lCleanL", 678, 276),
    stat("cGeometrie", 183, 232, 108).text(16),
    check("lEllipticR", 282, 212),
    stat("cRanddicke2", 577, 120, 100).text(24).centred(),
    stat("cMittendicke2", 683, 120, 104).text(1).centred(),
    stat("cBasiskurve2", 787, 120, 90).text(6).centred(),
    underlined("cRechts", 282, 376, 72, 24).text(T(7002) + L(" >>")),
    underlined("cLinks", 598, 375, 80, 24).text(L("<< ") + T(7003)),
    line("Strich6", 172, 412, 700, 1),
    line("Strich7", 737, 426, 1, 100),
    line("Strich8", 470, 426, 1, 100),
    line("Strich9", 172, 264, 700, 1),
    line("Strich10", 280, 162, 592, 1),
    line("Strich11", 172, 68, 700, 1),
    stat("OrderInfo", 0, 0, 0, 0).text(7000),
    check("lHardR", 440, 276),
    stat("cHart1", 460, 276, 56).text(19),
    check("lHardL", 762, 276),
    stat("cHart2", 782, 276, 56).text(19),
    check("lRight", 195, 461),
    check("lLeft", 195, 437),
    entry("BaseCurL", 808, 92, 5).format(kTrim52),
    entry("BaseCurR", 490, 92, 5).format(kTrim52),
    list("TintR", 282, 140, 204, 208),
    line("Strich3", 576, 280, 1, 120),
    line("Strich2", 576, 176, 1, 80),
    line("Strich1", 576, 80, 1, 70),
    stat("DiamGrR", 276, 182, 284, 28),
    radio("RBDMListR", 4, 2).in(kDiamR),
    stat("cListe1", 26, 2, 52).in(kDiamR).text(7009),
    radio("RBDMDevR", 82, 2).in(kDiamR),
    stat("cAbweichend1", 104, 2, 68).in(kDiamR).text(7019),
    list("DiamR", 174, -131, 100, 156).in(kDiamR),
    entry("DM1R", 174, 3, 2).in(kDiamR).size(36, 22).format(kStr2).tab(),
    stat("cStrichR", 212, 3, 12, 22).in(kDiamR).text("/"),
    entry("DM2R", 224, 3, 2).in(kDiamR).size(36, 22).format(kStr2).tab(),
    entry("DMGR", 174, 3, 10).in(kDiamR).size(80, 22).tab(),
    stat("DiamGrL", 588, 182, 284, 28),
    radio("RBDMListL", 8, 1).in(kDiamL),
    stat("cListe2", 30, 1, 52).in(kDiamL).text(7009),
    radio("RBDMDevL", 88, 1).in(kDiamL),
    stat("cAbweichend2", 110, 1, 68).in(kDiamL).text(7019),
    entry("DM1L", 182, 3, 2).in(kDiamL).size(36, 22).format(kStr2).tab(),
    stat("cStrichL", 218, 3, 12, 22).in(kDiamL).text("/"),
    entry("DM2L", 230, 3, 2).in(kDiamL).size(36, 22).format(kStr2).tab(),
    list("DiamL", 182, -130, 100, 156).in(kDiamL),
    entry("DMGL", 182, 3, 10).in(kDiamL).size(80, 22).tab(),
    check("lStockR", 360, 376),
    stat("cLager1", 380, 376, 56).text(7008),
    check("lStockL", 678, 376),
    stat("cLager2", 698, 376, 56).text(7008),
    check("lStockRXR", 440, 376),
    stat("cLagerRX1", 460, 376, 92).text(10000),
    check("lStockRXL", 760, 376),
    stat("cLagerRX2", 780, 376, 92).text(10000),
    entry("PDR", 758, 462, 5).format(kTrim51),
    entry("PDL", 758, 438, 5).format(kTrim51),
    entry("EdgeThR", 280, 92, 5).format(kTrim41),
    entry("MidThR", 388, 92, 5).format(kTrim41),
    entry("EdgeThL", 601, 92, 5).format(kTrim41),
    entry("MidThL", 709, 92, 5).format(kTrim41),
    entry("Reference", 281, 28, 30).size(152, 22),
    stat("cErfasst", 606, 594, 100, 22).text(7020),
    stat("cUebertragen", 606, 570, 120, 22).text(7021),
    stat("EntryDate", 730, 594, 150, 22),
    stat("SendDate", 730, 570, 150, 22),
    search("CustName", 282, 592, 100, 22),
    stat("cStatus", 621, 620, 60, 22).text(7014),
    stat("cNummer", 178, 564, 80, 22).text(7013),
    stat("cName", 178, 588, 80, 22).text(7011),
    stat("cNummerStatus", 606, 547, 100, 22).text(T(7013) + L(" / ") + T(7014)),
    stat("NumbStat", 730, 546, 150, 22),
    stat("StCustNumb", 282, 564, 100, 22),
    stat("StCustName", 282, 588, 240, 22),
    line("Strich99", 576, 546, 1, 100),
    list("CBBaseCurveR", 486, -10, 64, 124),
    list("CBBaseCurveL", 804, -10, 64, 124),
    check("lOtherR", 450, 212),
    stat("cAndere1", 470, 212, 100).text(7059),
    check("lOtherL", 770, 212),
    stat("cAndere2", 790, 212, 100).text(7059),
    stat("DUMMY", -2, 0, 0, 0).text(7008),
    stat("SelectionFrame", -1, -1, 168, 542).type(StaticType::Frame),
    stat("cAddOn1R", 304, 252, 52).text("Addon"),
    check("lAddOn1R", 282, 252),
    stat("cSonder", 178, 252, 104).text(7037),
    check("lAddOn2R", 360, 252),
    stat("cAddOn2R", 380, 252, 56).text("AddOn"),
    check("lAddOn3R", 440, 252),
    stat("cAddOn3R", 460, 252, 80).text("AddOn"),
    check("lAddOn1L", 598, 252),
    check("lAddOn2L", 678, 252),
    check("lAddOn3L", 762, 252),
    stat("cAddOn1L", 618, 252, 52).text("Addon"),
    stat("cAddOn2L", 698, 252, 52).text("Addon"),
    stat("cAddOn3L", 782, 252, 80).text("Addon"),
    check("lRXR", 540, 377),
    check("lRXL", 856, 376),
    stat("cRX1", 555, 376, 28).text(10127),
    stat("cRX2", 869, 376, 28).text(10127),
    button("PBCustList", 414, 588, 100, 24).text(7214).tab(),
    search("CustNumbS", 282, 616, 100, 22),
    check("lAchtel", 280, 508),
    stat("cSphaereZyl", 304, 508, 164).text(10178),
    stat("cBemerkungInt", 500, 2, 76, 22).text(11102),
    entry("RemarkInt", 576, 1, 200).size(296, 22),
    entry("DecXR", 758, 463, 5).format(kTrim51).tab(),
    entry("DecXL", 758, 439, 5).format(kTrim51).tab(),
    entry("DecYR", 818, 463, 5).format(kTrim51).tab(),
    entry("DecYL", 818, 439, 5).format(kTrim51).tab(),
    stat("cReduktionsprisma", 178, 2, 100).text(194),
    check("lReductionprism", 281, 0),
    entry("OrdNumb", 282, 584, 0).size(100, 22).tab(),
    stat("cAuftragsnummer", 178, 584, 100, 22).text(7140),
    stat("cLieferDatum", 602, 619, 88, 22).text(7034),
    entry("ReqDelv", 698, 619, 10).size(80, 22).tab(),
    entry("Reference1", 281, 1, 30).size(152, 22),
    check("lStoreAsDraft", 750, 620),
    stat("cAlsEntwurf", 580, 620, 160).text(10303),
    entry("AbsoTopL", 806, 326, 3).size(30, 22).format(kTrim30).tab(),
    entry("AbsoBotL", 840, 326, 3).size(30, 22).format(kTrim30).tab(),
    entry("AbsoTopR", 490, 326, 3).size(30, 22).format(kTrim30).tab(),
    entry("AbsoBotR", 524, 326, 3).size(30, 22).format(kTrim30).tab(),
    stat("cSecond", 580, 564, 80, 22).text(10196),
    check("lSecond", 670, 564).size(16, 22),
    stat("cFirst", 692, 564, 70, 22).text(11477),
    entry("RefFirst", 768, 564, 10).size(80, 22),
    stat("PRVGRP", 480, 434, 260, 98),
    stat("cPrismen", 1, 73, 120).in(kPrisms).text(30),
    // The base headings are wider than their fields, about centred over them, so both languages
    // fit; the prism headings take the narrower rest, each heading beside the next.
    stat("CPRISMA", 2, 52, 56).in(kPrisms).text(T(29) + L(" 1")).centred(),
    stat("CBASIS", 58, 52, 74).in(kPrisms).text(T(5) + L(" 1")).centred(),
    stat("CPRISMA2", 132, 52, 46).in(kPrisms).text(T(29) + L(" 2")).centred(),
    stat("CBASIS2", 178, 52, 78).in(kPrisms).text(T(5) + L(" 2")).centred(),
    entry("Prism1R", 10, 28, 5).in(kPrisms),
    entry("Base1R", 70, 28, 3).in(kPrisms).format(kStrZero3),
    entry("Prism2R", 130, 28, 5).in(kPrisms),
    entry("Base2R", 190, 28, 3).in(kPrisms).format(kStrZero3),
    entry("Prism1L", 10, 4, 5).in(kPrisms),
    entry("Base1L", 70, 4, 3).in(kPrisms).format(kStrZero3),
    entry("Prism2L", 130, 4, 5).in(kPrisms),
    entry("Base2L", 190, 4, 3).in(kPrisms).format(kStrZero3),
    list("CBBase1R", 70, -50, 48, 100).in(kPrisms),
    list("CBBase2R", 190, -50, 48, 100).in(kPrisms),
    list("CBBase1L", 70, -74, 48, 100).in(kPrisms),
    list("CBBase2L", 190, -74, 48, 100).in(kPrisms),
    check("chPMZ", 130, 73).in(kPrisms).size(16, 22),
    stat("cPMZ", 150, 73, 100).in(kPrisms).text(10428),
    stat("PriceGrp", 580, 540, 300, 80),
    stat("CPRGLAS", 0, 50, 100, 20).in(kPrices).text(97001),
    stat("PriceLens", 108, 50, 52, 20).in(kPrices).text("0.00"),
    stat("CPRZUSCH", 0, 30, 100, 20).in(kPrices).text(97002),
    stat("PriceOpt", 108, 30, 52, 20).in(kPrices).text("0.00"),
    stat("CPRFASS", 0, 10, 100, 20).in(kPrices).text(12356),
    stat("PriceFrame", 108, 10, 52, 20).in(kPrices).text("0.00"),
    stat("CGESAMTPREIS", 172, 10, 64, 20).in(kPrices).text(11048),
    stat("PriceTot", 240, 10, 52, 20).in(kPrices).text("0.00"),
    stat("CALSENTWURF1", 606, 646, 160).text(10303),
    check("LSTOREASDRAFT1", 776, 646),
    stat("cPrintLocal", 602, 592, 88, 22).text(97003),
    check("lPrintLocal", 698, 592).size(16, 22),
    check("lDoFBlk", 820, 592).size(16, 22),
    stat("cDoFBlk", 724, 592, 88, 22).text(97004),
    check("CHBPriority", 783, 619).size(15, 22),
    stat("cPriority", 803, 619, 80, 22).text(97005),
    stat("Logo", 1, 541, 166, 112).type(StaticType::Bitmap),
};
// clang-format on

}  // namespace

// The rows are constants that live as long as the program, so the table handed out stays valid.
// Their order is the creation order, and their names are what other code searches for, so a
// renamed row would no longer be found by createSearchCode. Some rows share a place, such as
// lBalanceR and lStockRXR at 440, 376; a position in the table therefore does not tell which
// control the user sees.
ui::LayoutTable _LENS::controlTable() { return kRows; }

}  // namespace orv::windows::order
