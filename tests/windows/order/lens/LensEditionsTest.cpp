// The lens page's decisions by edition: each row an installation (MEROVANT
// TYPE, CONFIGURATION TYPE, PRODUCT CHECK), each column a decision, "x" where
// it holds. The pieces "Q", "OK" and "JEV" keep the old lists' rule that a
// part of a listed code counts.
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>

#include "config/Edition.h"
#include "windows/order/lens/LensEditions.h"

namespace orv::windows::order::lens {
namespace {

using config::Edition;

// One column of a table: the decision under test and the name printed when a cell fails.
struct Decision {
  const char* name;
  // A plain function pointer, so free functions go in by name. Decisions that are members of
  // Edition need a lambda around the call, and that lambda must capture nothing or it won't
  // convert to this pointer.
  bool (*holds)(const Edition&);
};

// One installation. The three codes stand in the order the Edition constructor takes them, so
// swapping two columns still compiles but tests another installation.
struct Row {
  const char *type, *configuration, *check;
  // The character at position i belongs to decisions[i] of the same test. Adding, removing or
  // moving a decision means editing that position in every row; anything but "x" reads as "does
  // not hold".
  const char* holds;  // one "x" or "." per decision
};

// Names the failing row by its three codes, as rows have no name of their own. The quotes keep
// empty codes visible: {"", "KVB", ""} gives type "" configuration "KVB" check "".
std::string label(const Row& r) {
  return std::string("type \"") + r.type + "\" configuration \"" + r.configuration + "\" check \"" + r.check +
         "\"";
}

// Checks each cell of a table. The spans only view the caller's arrays, which live until the call
// returns.
void expectTable(std::span<const Decision> decisions, std::span<const Row> rows) {
  for (const Row& r : rows) {
    SCOPED_TRACE(label(r));
    // Guards the indexing below: a string shorter or longer than the list of decisions would pair
    // marks with the wrong columns. A mismatch leaves this function and skips the remaining rows,
    // but the calling test goes on after its call.
    ASSERT_EQ(std::strlen(r.holds), decisions.size());
    const Edition e(r.type, r.configuration, r.check);
    // EXPECT rather than ASSERT, so one run reports each wrong cell of the row, with the
    // decision's name.
    for (std::size_t i = 0; i < decisions.size(); ++i)
      EXPECT_EQ(decisions[i].holds(e), r.holds[i] == 'x') << decisions[i].name;
  }
}

// Turns a list of box names into one space-separated string, so that a single comparison covers
// names, count and order. An empty list gives "", which is how the tables write "no boxes".
template <class List>
std::string joined(const List& boxes) {
  std::string text;
  for (std::string_view b : boxes) text += (text.empty() ? "" : " ") + std::string(b);
  return text;
}

TEST(LensEditions, InitAndFields) {
  const Decision decisions[] = {
      {"longFreeOrderNumbers", longFreeOrderNumbers},
      {"solidAndGradientTints", solidAndGradientTints},
      {"tintsByColourType", [](const Edition& e) { return e.tintsByColourType(); }},
      {"neverMixesStockAndRx", neverMixesStockAndRx},
      {"tintPercentBoxes", tintPercentBoxes},
      {"ordersAsWebshop", ordersAsWebshop},
      {"ctoKeepsEllipticClosed", ctoKeepsEllipticClosed},
      {"resetOpensEdgeThickness", resetOpensEdgeThickness},
      {"resetKeepsThickness", resetKeepsThickness},
      {"closesEdgeThickness", closesEdgeThickness},
      {"closesThickness", closesThickness},
      {"resetsAdditionCaption", resetsAdditionCaption},
      {"addOn2OrdersFictiveLens", [](const Edition& e) { return e.addOn2OrdersFictiveLens(); }},
      {"showsVertexDistanceAsBaseCurve", [](const Edition& e) { return e.showsVertexDistanceAsBaseCurve(); }},
  };
  // The empty row shows that an empty code matches no list, although an empty string is part of
  // any code; "ORV" stands for a code that is in no list. Here resetsAdditionCaption holds by
  // default and product checks such as "WUB" or "ZEQ" switch it off. Pieces don't count for each
  // decision: configuration "Q" opens the edge thickness like "QAY", yet doesn't keep or close the
  // thickness like "JQX".
  const Row rows[] = {
      {"", "", "", "...........x.."},    {"ORV", "ORV", "ORV", "...........x.."},
      {"", "KVB", "", "x..........x.."}, {"", "XAJ", "", ".x..x......x.."},
      {"", "XOK", "", "..x.x......x.."}, {"", "WUB", "", "...x.......x.."},
      {"", "ZIT", "", "...x.......x.."}, {"", "OXU", "", ".....x..x..x.."},
      {"", "UWA", "", ".......x...x.."}, {"", "QAY", "", ".......x...x.."},
      {"", "JQX", "", "........x.xx.."}, {"", "Q", "", ".......x...x.."},
      {"", "OK", "", "....x......x.."},  {"", "", "XAJ", ".x..x......x.."},
      {"", "", "XOK", "..x.x......x.."}, {"", "", "WUB", ".............."},
      {"", "", "OXU", "........x..x.."}, {"", "", "ZEQ", "......x......."},
      {"", "", "KIW", "........xx.xx."}, {"", "", "JQX", "........x..x.."},
      {"", "", "XUH", ".............."}, {"", "", "VQI", ".............."},
      {"", "", "WOX", ".............."}, {"", "", "UZU", ".............."},
      {"", "", "VAR", ".............."}, {"", "", "QOD", "...........x.x"},
      {"", "", "Q", "........x....."},   {"", "", "OK", "....x......x.."},
  };
  expectTable(decisions, rows);
}

// These decisions follow the product check: "KWE" sets three of them there and none as
// configuration in the last row.
TEST(LensEditions, RefractionStepSwitch) {
  const Decision decisions[] = {
      {"alwaysShowsStepSwitch", alwaysShowsStepSwitch},
      {"showsStepSwitchForFineSteps", showsStepSwitchForFineSteps},
      {"eighthsSwitch", eighthsSwitch},
      {"eighthsSwitchWithHundredths", eighthsSwitchWithHundredths},
      {"eighthsRefillLenses", eighthsRefillLenses},
      {"fineStepsSwitch", fineStepsSwitch},
      {"resetOpensStepSwitch", resetOpensStepSwitch},
  };
  // No row holds both alwaysShowsStepSwitch and showsStepSwitchForFineSteps, and none holds two of
  // eighthsSwitch, eighthsSwitchWithHundredths and fineStepsSwitch. "KIW" and "XUH" differ just in
  // eighthsRefillLenses.
  const Row rows[] = {
      {"", "", "", "......."},    {"ORV", "ORV", "ORV", "......."}, {"", "", "KIW", ".x.x..x"},
      {"", "", "XUH", ".x.xx.x"}, {"", "", "VAR", ".x...x."},       {"", "", "KWE", "x.x...x"},
      {"", "", "QOD", "x......"}, {"", "", "Q", "x......"},         {"", "KWE", "", "......."},
  };
  expectTable(decisions, rows);
}

// The design page's choices follow the MEROVANT TYPE, unlike the tables that leave the type empty.
TEST(LensEditions, DesignStartChoices) {
  const Decision decisions[] = {
      {"designShowsComponentPrices", designShowsComponentPrices},
      {"designHasOwnBrandBoxes", designHasOwnBrandBoxes},
      {"designTicksKembra", designTicksKembra},
      {"designTicksBrandAndNet", designTicksBrandAndNet},
      {"designTicksProgressive", designTicksProgressive},
      {"designOffersBaseCurveDocuments", designOffersBaseCurveDocuments},
      {"drawsBlockStyle", [](const Edition& e) { return e.drawsBlockStyle(); }},
  };
  // "KIW" beside "KIWCH" shows that the start of a listed code is not enough here. The last three
  // rows put codes that matter as type into the other two fields and expect nothing to hold.
  const Row rows[] = {
      {"", "", "", "......."},       {"ORV", "ORV", "ORV", "......."}, {"XOK", "", "", ".x....."},
      {"JQX", "", "", "x......"},    {"XUH", "", "", "...x..."},       {"QOD", "", "", "..x.x.."},
      {"YUF", "", "", "......x"},    {"KIWCH", "", "", ".....x."},     {"KIW", "", "", "......."},
      {"", "JQX", "QOD", "......."}, {"", "XOK", "XUH", "......."},    {"", "YUF", "KIWCH", "......."},
  };
  expectTable(decisions, rows);
  // The layout is one of several values, not a yes or no, so it can't be a table column. "VQ" is a
  // part of "VQR" and still gets Panel, the fallback that the empty and the unlisted type get too.
  for (const auto& [type, layout] :
       {std::pair{"XUH", OrderKindLayout::Stacked}, std::pair{"WUB", OrderKindLayout::StackedWithGlazing},
        std::pair{"VQR", OrderKindLayout::FittedToOffers}, std::pair{"", OrderKindLayout::Panel},
        std::pair{"ORV", OrderKindLayout::Panel}, std::pair{"VQ", OrderKindLayout::Panel}}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(orderKindLayout(Edition(type, "", "")), layout);
    // The same code as configuration and product check must leave the layout at Panel, so the type
    // alone decides.
    EXPECT_EQ(orderKindLayout(Edition("", type, type)), OrderKindLayout::Panel);
  }
}

TEST(LensEditions, PanelStartChoices) {
  const Decision decisions[] = {
      {"clearsAddOnsAndPhoto", clearsAddOnsAndPhoto},
      {"brandBoxIsWebshop", brandBoxIsWebshop},
      {"resetTicksProgressive", resetTicksProgressive},
      {"startTicksProgressive", startTicksProgressive},
      {"framedOrderCaptions", framedOrderCaptions},
      {"withoutSalesTypeBoxes", withoutSalesTypeBoxes},
      {"groupsBrandBox", groupsBrandBox},
      {"groupsSpecificBox", groupsSpecificBox},
      {"remoteEdgingOnly", remoteEdgingOnly},
      {"separateBrandAndNet", separateBrandAndNet},
      {"hasPrivateLabelBox", hasPrivateLabelBox},
      {"secondGroupHidesBrandAndNet", secondGroupHidesBrandAndNet},
      {"balanceLooksUpLens", balanceLooksUpLens},
  };
  // The same code can mean different things in different fields: "ZOV" as configuration drops the
  // sales type boxes, as product check it brings the private label box. "JEV" alone holds
  // resetTicksProgressive but not startTicksProgressive, while "JEV_DE" and "JEV_KR" hold both, so
  // a piece counts at reset but not at start.
  const Row rows[] = {
      {"", "", "", "............."},       {"ORV", "ORV", "ORV", "............."},
      {"", "XAJ", "", ".....x......."},    {"", "OXU", "", "..xx........."},
      {"", "ZEQ", "", "x....x......."},    {"", "KWE", "", ".....x......."},
      {"", "QOD", "", "............x"},    {"", "ZOV", "", ".....x......."},
      {"", "JIX", "", "....x........"},    {"", "K+W", "", "........x...."},
      {"", "JEV_DE", "", "..xx........."}, {"", "JEV_KR", "", "..xx........."},
      {"", "JEV", "", "..x.........."},    {"", "Q", "", ".....x......."},
      {"", "", "OXU", ".x..........."},    {"", "", "ZEQ", ".......x....."},
      {"", "", "KIW", "......x......"},    {"", "", "WOX", ".......x..x.."},
      {"", "", "QOD", "...........x."},    {"", "", "ZOV", "..........x.."},
      {"", "", "VQR", "......x..x..."},    {"", "", "Q", "......xx....."},
  };
  expectTable(decisions, rows);
}

TEST(LensEditions, PanelFromAProduct) {
  const Decision decisions[] = {
      {"genericDegressiveBox", genericDegressiveBox},
      {"glassOrPlasticOnly", glassOrPlasticOnly},
      {"polycarbonateTicksPlastic", polycarbonateTicksPlastic},
      {"materialFourIsTrivex", materialFourIsTrivex},
      {"materialFourIsPolycarbonate", materialFourIsPolycarbonate},
      {"colourTicksPolycarbonate", colourTicksPolycarbonate},
      {"materialFourIs15to156", materialFourIs15to156},
      {"ticksPhotoBox", ticksPhotoBox},
  };
  // At most one of the three materialFour decisions holds in a row, so material four has a single
  // meaning per installation. Check "Q" collects marks from several codes it is part of: the first
  // four of its marks as in "JQX", ticksPhotoBox as in "ZEQ" and "VQI".
  const Row rows[] = {
      {"", "", "", "........"},    {"ORV", "ORV", "ORV", "........"}, {"", "", "XOK", "x.xx...."},
      {"", "", "WUB", "....x..."}, {"", "", "ZEQ", "...x...x"},       {"", "", "QAY", "...x...."},
      {"", "", "JQX", "x.xx.x.."}, {"", "", "XUH", "x..x...."},       {"", "", "VQI", "...x...x"},
      {"", "", "WOX", "...x...."}, {"", "", "UZU", "x..x...."},       {"", "", "KWE", ".x......"},
      {"", "", "QOD", "..x....."}, {"", "", "ZOV", "......xx"},       {"", "", "Q", "x.xx.x.x"},
      {"", "", "OK", "x.xx...."},  {"", "ZOV", "", "........"},
  };
  expectTable(decisions, rows);
}

TEST(LensEditions, CreateAndLensLists) {
  const Decision decisions[] = {
      {"offersDraftAndExpress", offersDraftAndExpress},
      {"showsPriceGroups", showsPriceGroups},
      {"hidesDeviatingDiameters", hidesDeviatingDiameters},
      {"storesAsDraft", storesAsDraft},
      {"secondPairIsOption", secondPairIsOption},
      {"baseCurveFieldsShowVertexDistance", baseCurveFieldsShowVertexDistance},
      {"multifocalsOpenStock", multifocalsOpenStock},
      {"picksMakerByBox", picksMakerByBox},
      {"listsLensesOfOtherSide", listsLensesOfOtherSide},
      {"secondPairByLensKind", secondPairByLensKind},
  };
  // Offering drafts and storing as draft hang on different fields: configuration "JQX" offers
  // them, product check "ZEQ" stores them. Configuration "Q" counts as part of "JQX", but not of
  // "QAY" for multifocalsOpenStock nor of "WAQ" for secondPairByLensKind.
  const Row rows[] = {
      {"", "", "", ".........."},    {"ORV", "ORV", "ORV", ".........."}, {"", "UWA", "", "....x.x..."},
      {"", "QAY", "", "......x..."}, {"", "JQX", "", "xx........"},       {"", "KWE", "", "..x......."},
      {"", "WAQ", "", ".........x"}, {"", "Q", "", "xx........"},         {"", "", "ZEQ", "...x......"},
      {"", "", "KIW", "........x."}, {"", "", "QOD", ".....x.x.."},       {"", "", "Q", "...x.x...."},
  };
  expectTable(decisions, rows);
}

TEST(LensEditions, CtoCaptionWidth) {
  struct Case {
    const char *configuration, *check;
    int width;
  };
  // The width is 0 where no code matches. The pair "JQX" with "VQR" fixes the order of the cases:
  // the configuration alone gives 158 and the check alone 108, and together 108 must win.
  for (const Case& c : {Case{"", "", 0}, Case{"", "VQR", 108}, Case{"", "Q", 108}, Case{"", "XOK", 158},
                        Case{"", "OK", 158}, Case{"JQX", "", 158}, Case{"XOK", "", 158},
                        Case{"JQX", "VQR", 108}, Case{"OK", "", 158}, Case{"ORV", "ORV", 0}}) {
    SCOPED_TRACE(std::string(c.configuration) + "/" + c.check);
    EXPECT_EQ(ctoCaptionWidth(Edition("", c.configuration, c.check)), c.width);
  }
}

// The box ladders: the first row that holds, or (second groups, refills)
// every row that holds.
TEST(LensEditions, BoxLadders) {
  // Expected results for one product check. The box lists are written as joined() returns them, so
  // the order of names within a string matters.
  struct Case {
    const char* check;
    const char *additionClosing, *secondGroups, *materialRefill, *groupRefill, *subGroups;
    GroupRows main, second;
  };
  const char* common = "lIndividual lOther lDegressiv";
  const char* standardSpecial = "lSVstd lSVspec lPRstd lPRspec";
  const char* specific = "lSport lConvSI lIndSI lSpecific";
  // The same four boxes as in the list above, but with lSport last. The two can't be merged,
  // because the comparison is by order.
  const char* specificRefill = "lConvSI lIndSI lSpecific lSport";
  // Row "Q" shows both kinds of ladder. Its second groups pile up, lFreeForm and lMulti as for
  // "QAY" followed by the four of "ZEQ", whereas its main rows settle on Sport alone. "UWA" and
  // "QAY" have equal box lists and differ only in the main rows.
  const Case cases[] = {
      {"", "", "", "", "", common, GroupRows::Generic, GroupRows::Generic},
      {"XOK", "lSingle lSport", "lSport lDegrConv lDegrFF", "", "", common, GroupRows::Generic,
       GroupRows::Generic},
      {"WUB", "lSingle lSportSI lConvSI lIndSI", "lSport lSportPR lSportSI lConvSI lIndSI", "", "", common,
       GroupRows::Sport, GroupRows::Sport},
      {"ZEQ", "lSingle lConvSI lIndSI", specific, "lCR39 lTrivex lPhoto lHiIndex", specificRefill, common,
       GroupRows::Sport, GroupRows::Sport},
      {"UWA", "", "lFreeForm lMulti", "", "", common, GroupRows::FreeFormProgressive, GroupRows::Generic},
      {"QAY", "", "lFreeForm lMulti", "", "", common, GroupRows::FreeFormOther, GroupRows::Generic},
      {"JQX", "lSingle lSportSV lIndividSV", "lSport lSportSV lIndividSV lKomfort", "", "", common,
       GroupRows::Generic, GroupRows::Generic},
      {"XUH", "lSingle lVetra lSport", "lSport lSportPR lSportHD lVetra", "", "",
       "lIndividual lOther lDegressiv lSport lSportSV", GroupRows::Generic, GroupRows::Generic},
      {"VQI", "lSingle lConvSI lIndSI", specific, "lCR39 lTrivex lPhoto lHiIndex", specificRefill, common,
       GroupRows::Sport, GroupRows::Sport},
      {"WOX", "lSingle lConvSI lIndSI", specific, "lCR39 lTrivex", specificRefill, common, GroupRows::Sport,
       GroupRows::Sport},
      {"UZU", "lSingle lSport", "lSport lSportPR", "", "", common, GroupRows::Generic, GroupRows::Generic},
      {"KWE", "lSingle lSport lEcoSV lOtherSV", "lSport lOtherSV lEcoSV lEcoPr lEcoDeg lIndividDeg lOtherDeg",
       "", "", "lIndividual lOther lSport lOtherSV lIndividDeg lOtherDeg lEcoSV lEcoPR lEcoDeg",
       GroupRows::Plain, GroupRows::Plain},
      {"QOD", "", "lOtherSV lIndividSV", "", "", "lIndividual lOther lDegressiv lOtherSV lIndividSV",
       GroupRows::IndividualMain, GroupRows::IndividualSecond},
      {"ZOV", "lSingle lSVstd lSVspec", standardSpecial, "l15to156 lPhoto lHiIndex", standardSpecial,
       standardSpecial, GroupRows::ByGroupDigits, GroupRows::Generic},
      {"Q", "lSingle lConvSI lIndSI", "lFreeForm lMulti lSport lConvSI lIndSI lSpecific",
       "lCR39 lTrivex lPhoto lHiIndex", specificRefill, common, GroupRows::Sport, GroupRows::Sport},
      {"ORV", "", "", "", "", common, GroupRows::Generic, GroupRows::Generic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.check);
    // Type and configuration stay empty, so whatever differs from the first case comes from the
    // product check.
    const Edition e("", "", c.check);
    EXPECT_EQ(joined(additionClosingBoxes(e)), c.additionClosing);
    EXPECT_EQ(joined(secondGroupBoxes(e)), c.secondGroups);
    EXPECT_EQ(joined(materialRefillBoxes(e)), c.materialRefill);
    EXPECT_EQ(joined(groupRefillBoxes(e)), c.groupRefill);
    EXPECT_EQ(joined(subGroupBoxes(e)), c.subGroups);
    EXPECT_EQ(mainGroupRows(e), c.main);
    EXPECT_EQ(secondGroupRows(e), c.second);
    // The ladders read the product check only.
    const Edition byConfiguration(c.check, c.check, "");
    // Says most for "XUH", "KWE", "QOD" and "ZOV", whose sub-groups differ from the common ones
    // when the code is the product check; as type and configuration they must fall back to the
    // common list.
    EXPECT_EQ(joined(subGroupBoxes(byConfiguration)), common);
    EXPECT_EQ(mainGroupRows(byConfiguration), GroupRows::Generic);
  }
}

}  // namespace
}  // namespace orv::windows::order::lens
