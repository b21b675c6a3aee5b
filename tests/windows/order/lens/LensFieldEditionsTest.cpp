// The lens page's edition decisions, each with the codes it holds for as the
// page's own compares decided them: exact codes, the "#"-lists in which a
// piece of a code counts too, and the key each reads. Every row is probed
// with every edition code and a few pieces; a key the decision does not read
// must not change it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/Edition.h"
#include "windows/order/lens/LensFieldEditions.h"

namespace orv::windows::order::lens {
namespace {

using config::Edition;

// The three places an edition code can come from, in the order of Edition's constructor: MEROVANT
// TYPE, CONFIGURATION TYPE and the PRODUCT check. None stands for "no second key" in a row.
enum class Key { None, Type, Configuration, Check };

// Short names, so that a row of the table below stays on one line.
constexpr Key kType = Key::Type, kConf = Key::Configuration, kCheck = Key::Check, kNone = Key::None;
// The two values of Row::allBut. They are named because a bare true in a row would not tell
// whether its list holds the codes that pass or those that fail.
constexpr bool kHolds = false, kAllBut = true;

// One decision with what it must answer. The rows are filled by position, so a new member belongs
// at the end with a default; put in between, it would shift the values of the longer rows. A row
// that fixes a code of another key has to write out kHolds and kNone first to reach it.
struct Row {
  const char* name;
  // Takes an edition alone. Decisions with a further argument, such as the eye for
  // rxOpensEdgeThickness, are wrapped in a lambda that fixes it and get one row per value.
  std::function<bool(const Edition&)> decides;
  Key key;
  // The probes that hold, or with kAllBut those that do not.
  std::vector<std::string_view> listed;
  // Turns the meaning of the list round. With kAllBut the row names the few exceptions, and the
  // empty code then counts as holding unless it is listed.
  bool allBut = kHolds;
  // The other key that decides too, probed in a row of its own.
  Key also = kNone;
  // The fixed codes of the other keys, where the decision needs both.
  const char* configuration = "";
  // Used where one key alone proves nothing: copiesEdgeThicknessWithCtoOnly is probed once with
  // CONFIGURATION held at JQX and once with the check held at KIW.
  const char* check = "";
};

// The edition codes, some pieces of them and the empty code.
const std::vector<std::string_view> kProbes = {
    "DEQ", "JEV",      "JEV_DE", "JEV_KR", "JIX", "JOZ", "JQX", "JYV", "KAZ",  "KEJ", "KIW", "KIWCH", "KVB",
    "KWE", "MEROVANT", "OFW",    "ORV",    "OXU", "PEJ", "QAY", "QEB", "QEM",  "QNL", "QOD", "QUZ",   "QYP",
    "TUZ", "UWA",      "UZU",    "VAR",    "VQI", "VQR", "WAQ", "WEQ", "WOQ",  "WOX", "WUB", "WUZ",   "WYK",
    "XAF", "XAJ",      "XOK",    "XUH",    "YAX", "YOB", "YOZ", "YUF", "ZAK",  "ZEQ", "ZIT", "ZIW",   "ZOQ",
    "ZOR", "ZOV",      "ZUQ",    "",       "J",   "X",   "QX",  "XA",  "AJ#X", "E K", "IWC", "QYV",   "DE#Q"};

// Builds the edition in which the probed code stands in the row's own key. MEROVANT TYPE stays
// empty unless it is that key; the other two take the row's fixed codes, which are empty by
// default.
Edition withCode(Key key, std::string_view code, const Row& row) {
  const std::string c(code);
  return Edition(key == Key::Type ? c : std::string(), key == Key::Configuration ? c : row.configuration,
                 key == Key::Check ? c : row.check);
}

// The code in every key the row does not read.
Edition elsewhere(std::string_view code, const Row& row) {
  // Both keys the decision reads are left empty here. For a row with kCheck and kConf the code
  // therefore goes into MEROVANT TYPE only; for a row with one key it goes into the two others.
  const auto other = [&](Key k) { return k != row.key && k != row.also ? std::string(code) : std::string(); };
  return Edition(other(Key::Type), other(Key::Configuration), other(Key::Check));
}

// The answer the table demands for a code. The list is compared by whole strings, so a piece that
// counts, such as "J" out of "JIX", has to be listed by itself.
bool expected(const Row& row, std::string_view code) {
  const bool listed = std::find(row.listed.begin(), row.listed.end(), code) != row.listed.end();
  // Unequal means exactly one of the two is true. With WOQ listed under kAllBut, "WOQ" gives true
  // != true, so it must not hold, while "KIW" gives false != true, so it must.
  return listed != row.allBut;
}

TEST(LensFieldEditions, EachDecisionHoldsForItsCodesInItsKey) {
  // A listed code is tried only if kProbes has it too, so a new code belongs in both. The pieces
  // show how a decision compares: "AJ#X" exists only across the separator of "XAJ#XOK", so a row
  // that lists it searches the joined text, while a row with whole codes only must refuse the
  // pieces. A decision that reads two keys has a row for each, because the lists may differ:
  // hidesCentreThickness holds for the check QAY but for the configuration KWE.
  const std::vector<Row> rows = {
      {"plainLensEntry", &plainLensEntry, kConf, {"OXU"}},
      {"captionsFarPd", &captionsFarPd, kConf, {"JIX", "KWE", "J", "X"}},
      {"warnsCentringChange", &warnsCentringChange, kType, {"KWE"}},
      {"decentresSingleVisionOnly", &decentresSingleVisionOnly, kConf, {"ZEQ"}},
      {"conventionalSingleVisionOffersStock", &conventionalSingleVisionOffersStock, kCheck, {"ZEQ"}},
      {"asksEdgeThicknessWithShape", &asksEdgeThicknessWithShape, kConf, {"WUB"}},
      {"addOnsSharedOnRight", &addOnsSharedOnRight, kConf, {"ZEQ"}},
      {"addOnsSetEdgeType", &addOnsSetEdgeType, kConf, {"ZEQ"}},
      {"addOn1InOrderHeader", &addOn1InOrderHeader, kConf, {"UWA"}},
      {"loadedSecondPairLocksAddOn1", &loadedSecondPairLocksAddOn1, kConf, {"UWA"}},
      {"addOn1OneBoxForBothEyes", &addOn1OneBoxForBothEyes, kConf, {"JIX", "UWA", "ZEQ"}},
      {"addOn1CombinesWithOthers", &addOn1CombinesWithOthers, kCheck, {"KIW", "QOD"}},
      {"addOnsCombine", &addOnsCombine, kCheck, {"QOD"}},
      {"addOn1IsMeasurement", &addOn1IsMeasurement, kCheck, {"QOD"}},
      {"narrowAddOnFields", &narrowAddOnFields, kConf, {"WAQ"}},
      {"ctoOpensEdgeThickness", &ctoOpensEdgeThickness, kCheck, {"KIW"}},
      {"ctoOpensThicknesses", &ctoOpensThicknesses, kConf, {"JQX"}},
      {"ctoLocksEllipticBox", &ctoLocksEllipticBox, kConf, {"JQX", "ZEQ"}},
      {"ctoHidesDiameters", &ctoHidesDiameters, kConf, {"ZEQ"}},
      {"copiesCentreThicknessWithCtoOnly", &copiesCentreThicknessWithCtoOnly, kConf, {"JQX", "J", "X", "QX"}},
      {"stockKeepsRightEdgeThickness", &stockKeepsRightEdgeThickness, kCheck, {"KIW"}},
      {"rxOpensEdgeThickness right",
       [](const Edition& e) { return rxOpensEdgeThickness(e, true); },
       kConf,
       {"QAY", "UWA"}},
      {"rxOpensEdgeThickness left",
       [](const Edition& e) { return rxOpensEdgeThickness(e, false); },
       kCheck,
       {"QAY", "UWA"}},
      {"ellipticRowsOnlyForEllipticLenses", &ellipticRowsOnlyForEllipticLenses, kCheck, {"KIW"}},
      {"deviatingEllipticInOneField", &deviatingEllipticInOneField, kCheck, {"KIW"}},
      {"deviatingNeedsSecondDiameter", &deviatingNeedsSecondDiameter, kCheck, {"KWE"}},
      {"leftDeviatingTakesBase", &leftDeviatingTakesBase, kCheck, {"KIW"}},
      {"takesSingleDiameter", &takesSingleDiameter, kConf, {"JQX"}},
      {"startsElliptic", &startsElliptic, kCheck, {"XUH"}},
      {"namedDesignsElliptic", &namedDesignsElliptic, kConf, {"ZEQ"}},
      {"shapeFollowsEllipticBox", &shapeFollowsEllipticBox, kCheck, {"XUH"}},
      {"stockTicksOtherEyeAtFirstChoice", &stockTicksOtherEyeAtFirstChoice, kCheck, {"WUB"}},
      {"stockLeavesOtherEye", &stockLeavesOtherEye, kCheck, {"ZEQ"}},
      {"rightStockUnticksLeft", &rightStockUnticksLeft, kConf, {"ZEQ"}},
      {"eyesMayNotDiffer", &eyesMayNotDiffer, kCheck, {"KIW"}},
      {"refractionReadsOtherEyeType", &refractionReadsOtherEyeType, kCheck, {"KIW"}},
      {"includedOptionsLocked", &includedOptionsLocked, kCheck, {"XUH"}},
      {"stockRowPerEye", &stockRowPerEye, kCheck, {"KIW"}},
      {"hidesRxAndOtherBoxes", &hidesRxAndOtherBoxes, kCheck, {"XUH"}},
      {"hidesInternalRemark", &hidesInternalRemark, kConf, {"JIX", "WAQ"}},
      {"remarkListHasTextCaption", &remarkListHasTextCaption, kConf, {"KWE"}},
      {"remarkListIsDiscount", &remarkListIsDiscount, kConf, {"JQX"}},
      {"remarkListIsExtraAction", &remarkListIsExtraAction, kConf, {"WAQ"}},
      {"remarkListIsRouting", &remarkListIsRouting, kConf, {"JIX", "QYP", "J", "X"}},
      {"keepsInternalRemarkBesideList", &keepsInternalRemarkBesideList, kConf, {"JIX", "J", "X"}},
      {"shortSecondReference", &shortSecondReference, kConf, {"QAY", "UWA"}},
      {"baseCurvesInIndex153", &baseCurvesInIndex153, kConf, {"JIX", "J", "X"}},
      {"hidesUvHardCleanRow", &hidesUvHardCleanRow, kConf, {"WAQ", "ZOQ"}},
      {"baseCurvesCaptionedIndex", &baseCurvesCaptionedIndex, kConf, {"JQX", "J", "X", "QX"}},
      {"searchRowLeavesRemarks", &searchRowLeavesRemarks, kConf, {"KWE"}},
      {"hasTintTypeTexts", &hasTintTypeTexts, kType, {"XOK"}},
      {"panelHasStandardPriceList", &panelHasStandardPriceList, kCheck, {"WOX", "ZOV", "X"}},
      {"panelHasCr39AndTrivex", &panelHasCr39AndTrivex, kCheck, {"VQI", "WOX", "ZEQ", "X"}},
      {"panelHasPhotoAndHiIndex", &panelHasPhotoAndHiIndex, kCheck, {"VQI", "ZEQ"}},
      {"panelHasPhotoAndIndexRange", &panelHasPhotoAndIndexRange, kCheck, {"ZOV"}},
      {"keepsSalesTypeLocked", &keepsSalesTypeLocked, kConf, {"XAJ", "J", "X", "XA"}},
      {"brandBoxBySupplier", &brandBoxBySupplier, kCheck, {"QOD"}},
      {"brandBoxMeansFrameOrder", &brandBoxMeansFrameOrder, kCheck, {"OXU"}},
      {"tintsByPercentVariant",
       &tintsByPercentVariant,
       kCheck,
       {"XAJ", "XOK", "J", "X", "XA", "AJ#X"},
       kHolds,
       kConf},
      {"tintsByPercentVariant",
       &tintsByPercentVariant,
       kConf,
       {"XAJ", "XOK", "J", "X", "XA", "AJ#X"},
       kHolds,
       kCheck},
      {"tintCodesAreColours", &tintCodesAreColours, kCheck, {"XAJ"}, kHolds, kConf},
      {"tintCodesAreColours", &tintCodesAreColours, kConf, {"XAJ"}, kHolds, kCheck},
      {"tintVariantByPaddedCode", &tintVariantByPaddedCode, kCheck, {"XAJ", "J", "X", "XA"}, kHolds, kConf},
      {"tintVariantByPaddedCode", &tintVariantByPaddedCode, kConf, {"XAJ", "J", "X", "XA"}, kHolds, kCheck},
      {"tintVariantByCode", &tintVariantByCode, kCheck, {"XOK", "X"}, kHolds, kConf},
      {"tintVariantByCode", &tintVariantByCode, kConf, {"XOK", "X"}, kHolds, kCheck},
      {"sportLensesHaveNoBaseCurve", &sportLensesHaveNoBaseCurve, kCheck, {"XOK"}, kHolds, kConf},
      {"sportLensesHaveNoBaseCurve", &sportLensesHaveNoBaseCurve, kConf, {"XOK"}, kHolds, kCheck},
      {"typeWHasNoBaseCurve", &typeWHasNoBaseCurve, kConf, {"JQX"}},
      {"typeWHasNoCalculation", &typeWHasNoCalculation, kCheck, {"JQX"}, kHolds, kConf},
      {"typeWHasNoCalculation", &typeWHasNoCalculation, kConf, {"JQX"}, kHolds, kCheck},
      {"hidesCentreThickness", &hidesCentreThickness, kCheck, {"QAY"}, kHolds, kConf},
      {"hidesCentreThickness", &hidesCentreThickness, kConf, {"KWE"}, kHolds, kCheck},
      {"captionsIndividualAddition", &captionsIndividualAddition, kCheck, {"XUH"}},
      {"additionCaptionAwaitsLens",
       &additionCaptionAwaitsLens,
       kCheck,
       {"QAY", "UWA", "UZU", "VQI", "WOX", "WUB", "XUH", "ZEQ", "ZOV", "X"}},
      {"checksHundredthSteps without 100DPT",
       [](const Edition& e) { return checksHundredthSteps(e, false); },
       kCheck,
       {"KIW", "KWE", "E K"}},
      {"checksHundredthSteps with 100DPT",
       [](const Edition& e) { return checksHundredthSteps(e, true); },
       kCheck,
       {"KIW", "KWE", "XUH", "X", "E K"}},
      {"warnsSportFrameWithoutSportLens", &warnsSportFrameWithoutSportLens, kConf, {"JQX"}},
      {"glazingOpensFrameButton04", &glazingOpensFrameButton04, kConf, {"JIX", "KWE", "J", "X"}},
      {"spectacleLocksFrameButton04", &spectacleLocksFrameButton04, kConf, {"JIX"}},
      {"remainingEdgeOpensFrameButton03", &remainingEdgeOpensFrameButton03, kConf, {"XAJ"}},
      {"offersBaseCurveDocuments", &offersBaseCurveDocuments, kType, {"KIWCH"}},
      {"degressionFromAddition", &degressionFromAddition, kConf, {"KWE", "XUH", "X"}},
      {"joinsBranchToOrderNumber", &joinsBranchToOrderNumber, kConf, {"KAZ"}},
      {"eighthStepFirstInControl", &eighthStepFirstInControl, kCheck, {"QOD"}},
      {"priceOrdersAddOn2AsFictive", &priceOrdersAddOn2AsFictive, kConf, {"KIWCH"}},
      {"customerSearchByPart", &customerSearchByPart, kConf, {"JOZ"}},
      {"showsLoadedOrderStatus", &showsLoadedOrderStatus, kConf, {"WOQ"}, kAllBut},
      {"setsOptimizedOnLensChoice", &setsOptimizedOnLensChoice, kConf, {"WUB"}, kAllBut},
      {"marksSampleOrders", &marksSampleOrders, kConf, {"JEV", "JEV_DE", "", "J", "QYV", "DE#Q"}},
      {"rxOpensThicknesses",
       &rxOpensThicknesses,
       kCheck,
       {"JQX", "KIW", "OXU", "J", "X", "QX"},
       kAllBut,
       kConf},
      {"rxOpensThicknesses", &rxOpensThicknesses, kConf, {"JQX", "OXU"}, kAllBut, kCheck},
      {"copiesEdgeThicknessWithCtoOnly (CONFIGURATION JQX)",
       &copiesEdgeThicknessWithCtoOnly,
       kCheck,
       {"JQX", "KIW", "J", "X", "QX"},
       kHolds,
       kNone,
       "JQX",
       ""},
      {"copiesEdgeThicknessWithCtoOnly (PRODUCT KIW)",
       &copiesEdgeThicknessWithCtoOnly,
       kConf,
       {"JQX"},
       kHolds,
       kNone,
       "",
       "KIW"},
  };
  // Goes through the full product of rows and probes, so a row states its refusals as well:
  // whatever probe is not listed must give the opposite answer.
  for (const Row& row : rows)
    for (std::string_view code : kProbes) {
      EXPECT_EQ(row.decides(withCode(row.key, code, row)), expected(row, code))
          << row.name << " with \"" << code << "\"";
      // A row with a fixed code is left out, because elsewhere() would overwrite that code with
      // the probe or leave it empty, and the expected answer of the row rests on it.
      if (*row.configuration == '\0' && *row.check == '\0') {
        // The keys that are read are empty here, so the answer has to be the one for the empty
        // code, whatever stands in the others. For plainLensEntry, "OXU" in type and check must
        // still give false; for marksSampleOrders, which lists "", it must stay true.
        EXPECT_EQ(row.decides(elsewhere(code, row)), expected(row, ""))
            << row.name << " with \"" << code << "\" in another key";
      }
    }
}

// The page's combined code: CONFIGURATION TYPE, MEROVANT TYPE where it is
// missing, as Lens::edition() hands it on; the decisions on MEROVANT TYPE
// take the installation's edition instead.
TEST(LensFieldEditions, MerovantTypeDecidesOnlyWhereSaid) {
  // A CONFIGURATION TYPE that is absent, given as nullopt, is not the same as an empty one: only
  // the absent one lets MEROVANT TYPE step in below.
  const Edition installed(std::string("KWE"), std::nullopt, "");
  EXPECT_TRUE(warnsCentringChange(installed));
  // The decision itself does not fall back to MEROVANT TYPE, so KWE there has no effect until
  // someone asks for the combined code.
  EXPECT_FALSE(searchRowLeavesRemarks(installed));
  // The combined code goes into the configuration key and MEROVANT TYPE is left empty. KWE thus
  // changes its key, and the two decisions swap their answers.
  const Edition page(std::string(), installed.configurationOrTypeIfMissing(), "");
  // A decision on MEROVANT TYPE is lost when it is asked with the page's edition, which is why
  // such a decision must be given the installed one.
  EXPECT_FALSE(warnsCentringChange(page));
  EXPECT_TRUE(searchRowLeavesRemarks(page));
}

}  // namespace
}  // namespace orv::windows::order::lens
