/*
 * Answers yes-or-no questions about the lens order page's fields from three codes of an edition:
 * configuration(), productCheck() and type(). The tables in the unnamed namespace hold the listed
 * codes, and the functions below test a table against one code or combine two tests. The table's
 * form goes with the match: arrays go to editionIn for whole codes, strings go to editionWithin,
 * where a piece of a listed code counts too but the empty code does not. The functions keep no
 * state and do not call one another, so overlapping answers are left for the caller to weigh.
 */
#include "windows/order/lens/LensFieldEditions.h"

#include <string_view>

#include "config/EditionTable.h"

namespace orv::windows::order::lens {

using config::Edition;
using config::editionIn;
using config::editionWithin;

namespace {

// The order kind and the centration.
constexpr std::string_view kPlainLensEntry[] = {"OXU"};
// A piece of either code is enough here, so configuration "KW" counts as well as "KWE". The array
// below needs the whole "KWE" and is tested against type(), so the two answers can differ for one
// edition.
constexpr std::string_view kCaptionsFarPd = "KWE#JIX";
constexpr std::string_view kWarnsCentringChange[] = {"KWE"};
constexpr std::string_view kDecentresSingleVisionOnly[] = {"ZEQ"};
constexpr std::string_view kConventionalSingleVisionOffersStock[] = {"ZEQ"};
constexpr std::string_view kAsksEdgeThicknessWithShape[] = {"WUB"};

// The add-ons.
constexpr std::string_view kAddOnsSharedOnRight[] = {"ZEQ"};
constexpr std::string_view kAddOnsSetEdgeType[] = {"ZEQ"};
constexpr std::string_view kAddOn1InOrderHeader[] = {"UWA"};
constexpr std::string_view kLoadedSecondPairLocksAddOn1[] = {"UWA"};
constexpr std::string_view kAddOn1OneBoxForBothEyes[] = {"ZEQ", "UWA", "JIX"};
// Product check "KIW" passes this table but not kAddOnsCombine, while "QOD" passes both. A code
// meant for add-on 1 alone therefore belongs here and not in the next table.
constexpr std::string_view kAddOn1CombinesWithOthers = "QOD#KIW";
constexpr std::string_view kAddOnsCombine[] = {"QOD"};
constexpr std::string_view kAddOn1IsMeasurement[] = {"QOD"};
constexpr std::string_view kNarrowAddOnFields[] = {"WAQ"};

// CTO, thicknesses and diameters.
constexpr std::string_view kCtoOpensEdgeThickness[] = {"KIW"};
constexpr std::string_view kCtoOpensThicknesses[] = {"JQX"};
constexpr std::string_view kCtoLocksEllipticBox[] = {"JQX", "ZEQ"};
constexpr std::string_view kCtoHidesDiameters[] = {"ZEQ"};
// The string form matters even for a single code: configuration "JQ" copies the centre thickness,
// but fails the whole-code array that the edge thickness uses. Changing this to an array would
// narrow the answer.
constexpr std::string_view kCopiesCentreThicknessWithCtoOnly = "JQX";
constexpr std::string_view kCopiesEdgeThicknessWithCtoOnlyChecks = "KIW#JQX";
constexpr std::string_view kCopiesEdgeThicknessWithCtoOnly[] = {"JQX"};
constexpr std::string_view kStockKeepsRightEdgeThickness[] = {"KIW"};
constexpr std::string_view kRxOpensEdgeThickness = "UWA#QAY";
constexpr std::string_view kRxKeepsThicknessesChecks = "KIW#OXU#JQX";
constexpr std::string_view kRxKeepsThicknesses[] = {"OXU", "JQX"};
constexpr std::string_view kHidesCentreThicknessChecks[] = {"QAY"};
constexpr std::string_view kHidesCentreThickness[] = {"KWE"};
constexpr std::string_view kEllipticRowsOnlyForEllipticLenses[] = {"KIW"};
constexpr std::string_view kDeviatingEllipticInOneField[] = {"KIW"};
constexpr std::string_view kDeviatingNeedsSecondDiameter[] = {"KWE"};
constexpr std::string_view kLeftDeviatingTakesBase[] = {"KIW"};
constexpr std::string_view kTakesSingleDiameter[] = {"JQX"};
constexpr std::string_view kStartsElliptic[] = {"XUH"};
constexpr std::string_view kNamedDesignsElliptic[] = {"ZEQ"};
constexpr std::string_view kShapeFollowsEllipticBox[] = {"XUH"};

// Stock.
constexpr std::string_view kStockTicksOtherEyeAtFirstChoice[] = {"WUB"};
constexpr std::string_view kStockLeavesOtherEye[] = {"ZEQ"};
constexpr std::string_view kRightStockUnticksLeft[] = {"ZEQ"};

// The eyes together.
constexpr std::string_view kEyesMayNotDiffer[] = {"KIW"};
constexpr std::string_view kRefractionReadsOtherEyeType[] = {"KIW"};
constexpr std::string_view kIncludedOptionsLocked[] = {"XUH"};

// Field rows.
constexpr std::string_view kStockRowPerEye[] = {"KIW"};
constexpr std::string_view kHidesRxAndOtherBoxes[] = {"XUH"};
// "JIX" stands here and in kKeepsInternalRemarkBesideList, so that configuration answers yes to
// both hiding and keeping the internal remark. A caller has to weigh the two answers together;
// "WAQ" is only in this one of the two.
constexpr std::string_view kHidesInternalRemark[] = {"JIX", "WAQ"};
constexpr std::string_view kRemarkListHasTextCaption[] = {"KWE"};
constexpr std::string_view kRemarkListIsDiscount[] = {"JQX"};
constexpr std::string_view kRemarkListIsExtraAction[] = {"WAQ"};
constexpr std::string_view kRemarkListIsRouting = "QYP#JIX";
constexpr std::string_view kKeepsInternalRemarkBesideList = "JIX";
constexpr std::string_view kShortSecondReference = "UWA#QAY";
constexpr std::string_view kBaseCurvesInIndex153 = "JIX";
constexpr std::string_view kHidesUvHardCleanRow = "ZOQ#WAQ";
constexpr std::string_view kBaseCurvesCaptionedIndex = "JQX";
constexpr std::string_view kSearchRowLeavesRemarks[] = {"KWE"};
constexpr std::string_view kHasTintTypeTexts[] = {"XOK"};
constexpr std::string_view kHidesLoadedOrderStatus[] = {"WOQ"};

// The panel's boxes.
constexpr std::string_view kPanelHasStandardPriceList = "ZOV#WOX";
// The panel tables overlap without being equal: product check "WOX" passes this one and the
// standard price list but not kPanelHasPhotoAndHiIndex, while "ZEQ" and "VQI" pass this one and
// the photo and hi-index table.
constexpr std::string_view kPanelHasCr39AndTrivex = "ZEQ#VQI#WOX";
constexpr std::string_view kPanelHasPhotoAndHiIndex = "ZEQ#VQI";
constexpr std::string_view kPanelHasPhotoAndIndexRange[] = {"ZOV"};
constexpr std::string_view kKeepsSalesTypeLocked = "XAJ";
constexpr std::string_view kBrandBoxBySupplier[] = {"QOD"};
constexpr std::string_view kBrandBoxMeansFrameOrder[] = {"OXU"};

// Tints.
constexpr std::string_view kTintsByPercentVariant = "XAJ#XOK";
constexpr std::string_view kTintCodesAreColours[] = {"XAJ"};
constexpr std::string_view kTintVariantByPaddedCode = "XAJ";
constexpr std::string_view kTintVariantByCode = "XOK";

// The lens choice and the steps.
constexpr std::string_view kSportLensesHaveNoBaseCurve[] = {"XOK"};
constexpr std::string_view kTypeWHasNoBaseCurve[] = {"JQX"};
constexpr std::string_view kTypeWHasNoCalculation[] = {"JQX"};
constexpr std::string_view kCaptionsIndividualAddition[] = {"XUH"};
// "XUH" is also the code of kCaptionsIndividualAddition, and both tables are tested against the
// product check, so for that code both caption questions are answered yes.
constexpr std::string_view kAdditionCaptionAwaitsLens = "XUH#ZEQ#VQI#WOX#WUB#UZU#UWA#QAY#ZOV";
constexpr std::string_view kChecksHundredthSteps = "KWE KIW";
constexpr std::string_view kChecksHundredthStepsBySetting = "XUH";
constexpr std::string_view kKeepsOptimizedOnLensChoice[] = {"WUB"};
constexpr std::string_view kWarnsSportFrameWithoutSportLens[] = {"JQX"};

// The order kind's frame buttons.
constexpr std::string_view kGlazingOpensFrameButton04 = "JIX#KWE";
constexpr std::string_view kSpectacleLocksFrameButton04[] = {"JIX"};
constexpr std::string_view kRemainingEdgeOpensFrameButton03[] = {"XAJ"};
// Matched as a whole code, so type "KIW" does not pass as the beginning of "KIWCH".
constexpr std::string_view kOffersBaseCurveDocuments[] = {"KIWCH"};

// The save.
constexpr std::string_view kDegressionFromAddition = "XUH#KWE";
constexpr std::string_view kMarksSampleOrders = "JEV_DE#QYV";
constexpr std::string_view kJoinsBranchToOrderNumber[] = {"KAZ"};
constexpr std::string_view kEighthStepFirstInControl[] = {"QOD"};
constexpr std::string_view kPriceOrdersAddOn2AsFictive[] = {"KIWCH"};
constexpr std::string_view kCustomerSearchByPart[] = {"JOZ"};

}  // namespace

bool plainLensEntry(const Edition& e) { return editionIn(kPlainLensEntry, e.configuration()); }
bool captionsFarPd(const Edition& e) { return editionWithin(kCaptionsFarPd, e.configuration()); }
// Decided on type(), like hasTintTypeTexts and offersBaseCurveDocuments. A configuration or
// product check of "KWE" does not change the answer.
bool warnsCentringChange(const Edition& e) { return editionIn(kWarnsCentringChange, e.type()); }
bool decentresSingleVisionOnly(const Edition& e) {
  return editionIn(kDecentresSingleVisionOnly, e.configuration());
}
// Shares the code "ZEQ" with decentresSingleVisionOnly but reads the product check. With
// configuration "ZEQ" and product check "KIW", the single vision decentring rule holds and this
// one does not.
bool conventionalSingleVisionOffersStock(const Edition& e) {
  return editionIn(kConventionalSingleVisionOffersStock, e.productCheck());
}
bool asksEdgeThicknessWithShape(const Edition& e) {
  return editionIn(kAsksEdgeThicknessWithShape, e.configuration());
}

bool addOnsSharedOnRight(const Edition& e) { return editionIn(kAddOnsSharedOnRight, e.configuration()); }
bool addOnsSetEdgeType(const Edition& e) { return editionIn(kAddOnsSetEdgeType, e.configuration()); }
bool addOn1InOrderHeader(const Edition& e) { return editionIn(kAddOn1InOrderHeader, e.configuration()); }
// Gives the same answer as addOn1InOrderHeader for every edition while both tables hold just
// "UWA". The tables are separate, so adding a code to one leaves the other decision as it was.
bool loadedSecondPairLocksAddOn1(const Edition& e) {
  return editionIn(kLoadedSecondPairLocksAddOn1, e.configuration());
}
bool addOn1OneBoxForBothEyes(const Edition& e) {
  return editionIn(kAddOn1OneBoxForBothEyes, e.configuration());
}
bool addOn1CombinesWithOthers(const Edition& e) {
  return editionWithin(kAddOn1CombinesWithOthers, e.productCheck());
}
bool addOnsCombine(const Edition& e) { return editionIn(kAddOnsCombine, e.productCheck()); }
bool addOn1IsMeasurement(const Edition& e) { return editionIn(kAddOn1IsMeasurement, e.productCheck()); }
bool narrowAddOnFields(const Edition& e) { return editionIn(kNarrowAddOnFields, e.configuration()); }

// Reads the product check, whereas ctoOpensThicknesses reads the configuration. Product check
// "KIW" with configuration "JQX" makes both true, so a caller cannot treat them as alternatives.
bool ctoOpensEdgeThickness(const Edition& e) { return editionIn(kCtoOpensEdgeThickness, e.productCheck()); }
bool ctoOpensThicknesses(const Edition& e) { return editionIn(kCtoOpensThicknesses, e.configuration()); }
bool ctoLocksEllipticBox(const Edition& e) { return editionIn(kCtoLocksEllipticBox, e.configuration()); }
// Configuration "ZEQ" hides the diameters and also locks the elliptic box through
// ctoLocksEllipticBox; "JQX" locks the box but leaves this false.
bool ctoHidesDiameters(const Edition& e) { return editionIn(kCtoHidesDiameters, e.configuration()); }
bool copiesCentreThicknessWithCtoOnly(const Edition& e) {
  return editionWithin(kCopiesCentreThicknessWithCtoOnly, e.configuration());
}
// Both codes must agree to the rule. Product check "KIW" with configuration "JQX" gives true, but
// "KIW" in both gives false because the configuration table holds only "JQX".
bool copiesEdgeThicknessWithCtoOnly(const Edition& e) {
  return editionWithin(kCopiesEdgeThicknessWithCtoOnlyChecks, e.productCheck()) &&
         editionIn(kCopiesEdgeThicknessWithCtoOnly, e.configuration());
}
bool stockKeepsRightEdgeThickness(const Edition& e) {
  return editionIn(kStockKeepsRightEdgeThickness, e.productCheck());
}
// The eye selects which code is tested against the same table. With configuration "UWA" and
// product check "KIW", the right eye gets true and the left eye false, so a caller must ask once
// per eye and not reuse the answer.
bool rxOpensEdgeThickness(const Edition& e, bool right) {
  return editionWithin(kRxOpensEdgeThickness, right ? e.configuration() : e.productCheck());
}
// The tables list the exceptions, so an edition in neither of them gets true, and so does one with
// both codes empty. One hit is enough to refuse: product check "KIW" gives false whatever the
// configuration, while "KIW" as configuration alone does not.
bool rxOpensThicknesses(const Edition& e) {
  return !editionWithin(kRxKeepsThicknessesChecks, e.productCheck()) &&
         !editionIn(kRxKeepsThicknesses, e.configuration());
}
// Either code can hide the field, but each has its own table. Product check "QAY" or configuration
// "KWE" gives true; the same codes the other way round give false.
bool hidesCentreThickness(const Edition& e) {
  return editionIn(kHidesCentreThicknessChecks, e.productCheck()) ||
         editionIn(kHidesCentreThickness, e.configuration());
}
bool ellipticRowsOnlyForEllipticLenses(const Edition& e) {
  return editionIn(kEllipticRowsOnlyForEllipticLenses, e.productCheck());
}
bool deviatingEllipticInOneField(const Edition& e) {
  return editionIn(kDeviatingEllipticInOneField, e.productCheck());
}
bool deviatingNeedsSecondDiameter(const Edition& e) {
  return editionIn(kDeviatingNeedsSecondDiameter, e.productCheck());
}
bool leftDeviatingTakesBase(const Edition& e) { return editionIn(kLeftDeviatingTakesBase, e.productCheck()); }
bool takesSingleDiameter(const Edition& e) { return editionIn(kTakesSingleDiameter, e.configuration()); }
bool startsElliptic(const Edition& e) { return editionIn(kStartsElliptic, e.productCheck()); }
bool namedDesignsElliptic(const Edition& e) { return editionIn(kNamedDesignsElliptic, e.configuration()); }
// Tests the same code and the same property as startsElliptic, so product check "XUH" both starts
// elliptic and ties the shape to the box.
bool shapeFollowsEllipticBox(const Edition& e) {
  return editionIn(kShapeFollowsEllipticBox, e.productCheck());
}

bool stockTicksOtherEyeAtFirstChoice(const Edition& e) {
  return editionIn(kStockTicksOtherEyeAtFirstChoice, e.productCheck());
}
bool stockLeavesOtherEye(const Edition& e) { return editionIn(kStockLeavesOtherEye, e.productCheck()); }
// Reads the configuration, while stockLeavesOtherEye reads the product check for the same "ZEQ".
// An edition carrying it in only one of the two codes gets only one of the two stock rules.
bool rightStockUnticksLeft(const Edition& e) { return editionIn(kRightStockUnticksLeft, e.configuration()); }

bool eyesMayNotDiffer(const Edition& e) { return editionIn(kEyesMayNotDiffer, e.productCheck()); }
bool refractionReadsOtherEyeType(const Edition& e) {
  return editionIn(kRefractionReadsOtherEyeType, e.productCheck());
}
bool includedOptionsLocked(const Edition& e) { return editionIn(kIncludedOptionsLocked, e.productCheck()); }

bool stockRowPerEye(const Edition& e) { return editionIn(kStockRowPerEye, e.productCheck()); }
bool hidesRxAndOtherBoxes(const Edition& e) { return editionIn(kHidesRxAndOtherBoxes, e.productCheck()); }
bool hidesInternalRemark(const Edition& e) { return editionIn(kHidesInternalRemark, e.configuration()); }
bool remarkListHasTextCaption(const Edition& e) {
  return editionIn(kRemarkListHasTextCaption, e.configuration());
}
bool remarkListIsDiscount(const Edition& e) { return editionIn(kRemarkListIsDiscount, e.configuration()); }
bool remarkListIsExtraAction(const Edition& e) {
  return editionIn(kRemarkListIsExtraAction, e.configuration());
}
bool remarkListIsRouting(const Edition& e) { return editionWithin(kRemarkListIsRouting, e.configuration()); }
bool keepsInternalRemarkBesideList(const Edition& e) {
  return editionWithin(kKeepsInternalRemarkBesideList, e.configuration());
}
bool shortSecondReference(const Edition& e) {
  return editionWithin(kShortSecondReference, e.configuration());
}
bool baseCurvesInIndex153(const Edition& e) {
  return editionWithin(kBaseCurvesInIndex153, e.configuration());
}
bool hidesUvHardCleanRow(const Edition& e) { return editionWithin(kHidesUvHardCleanRow, e.configuration()); }
bool baseCurvesCaptionedIndex(const Edition& e) {
  return editionWithin(kBaseCurvesCaptionedIndex, e.configuration());
}
bool searchRowLeavesRemarks(const Edition& e) {
  return editionIn(kSearchRowLeavesRemarks, e.configuration());
}
bool hasTintTypeTexts(const Edition& e) { return editionIn(kHasTintTypeTexts, e.type()); }
// The table names the exception, so the status is shown for every configuration but "WOQ", the
// empty one included.
bool showsLoadedOrderStatus(const Edition& e) {
  return !editionIn(kHidesLoadedOrderStatus, e.configuration());
}

bool panelHasStandardPriceList(const Edition& e) {
  return editionWithin(kPanelHasStandardPriceList, e.productCheck());
}
bool panelHasCr39AndTrivex(const Edition& e) {
  return editionWithin(kPanelHasCr39AndTrivex, e.productCheck());
}
bool panelHasPhotoAndHiIndex(const Edition& e) {
  return editionWithin(kPanelHasPhotoAndHiIndex, e.productCheck());
}
bool panelHasPhotoAndIndexRange(const Edition& e) {
  return editionIn(kPanelHasPhotoAndIndexRange, e.productCheck());
}
bool keepsSalesTypeLocked(const Edition& e) {
  return editionWithin(kKeepsSalesTypeLocked, e.configuration());
}
bool brandBoxBySupplier(const Edition& e) { return editionIn(kBrandBoxBySupplier, e.productCheck()); }
bool brandBoxMeansFrameOrder(const Edition& e) {
  return editionIn(kBrandBoxMeansFrameOrder, e.productCheck());
}

// One table is tried against both codes, and a hit in either is enough. It lists the codes of both
// variant rules below, so an edition that passes tintVariantByPaddedCode or tintVariantByCode with
// a whole code passes here too.
bool tintsByPercentVariant(const Edition& e) {
  return editionWithin(kTintsByPercentVariant, e.productCheck()) ||
         editionWithin(kTintsByPercentVariant, e.configuration());
}
// Needs the whole "XAJ", unlike tintVariantByPaddedCode, which also takes a piece of it. Code "XA"
// therefore gives the padded variant without the colour reading.
bool tintCodesAreColours(const Edition& e) {
  return editionIn(kTintCodesAreColours, e.productCheck()) ||
         editionIn(kTintCodesAreColours, e.configuration());
}
bool tintVariantByPaddedCode(const Edition& e) {
  return editionWithin(kTintVariantByPaddedCode, e.productCheck()) ||
         editionWithin(kTintVariantByPaddedCode, e.configuration());
}
// Not the plain opposite of tintVariantByPaddedCode. Product check "XAJ" with configuration "XOK"
// makes both true, and an edition with neither code makes both false, so the order in which a
// caller asks matters.
bool tintVariantByCode(const Edition& e) {
  return editionWithin(kTintVariantByCode, e.productCheck()) ||
         editionWithin(kTintVariantByCode, e.configuration());
}

bool sportLensesHaveNoBaseCurve(const Edition& e) {
  return editionIn(kSportLensesHaveNoBaseCurve, e.productCheck()) ||
         editionIn(kSportLensesHaveNoBaseCurve, e.configuration());
}
bool typeWHasNoBaseCurve(const Edition& e) { return editionIn(kTypeWHasNoBaseCurve, e.configuration()); }
// Wider than typeWHasNoBaseCurve, which reads the configuration alone. Product check "JQX" with
// another configuration switches off the calculation here but leaves the base curve answer false.
bool typeWHasNoCalculation(const Edition& e) {
  return editionIn(kTypeWHasNoCalculation, e.productCheck()) ||
         editionIn(kTypeWHasNoCalculation, e.configuration());
}
bool captionsIndividualAddition(const Edition& e) {
  return editionIn(kCaptionsIndividualAddition, e.productCheck());
}
bool additionCaptionAwaitsLens(const Edition& e) {
  return editionWithin(kAdditionCaptionAwaitsLens, e.productCheck());
}
// The setting counts only for the second table. Product check "KWE" gives true even with
// hundredthDioptres false, "XUH" follows the setting, and a code in neither table, such as "ZOV",
// gives false even with the setting on.
bool checksHundredthSteps(const Edition& e, bool hundredthDioptres) {
  return editionWithin(kChecksHundredthSteps, e.productCheck()) ||
         (editionWithin(kChecksHundredthStepsBySetting, e.productCheck()) && hundredthDioptres);
}
// Negated, so setting the box is the default and configuration "WUB" is the one exception. Adding
// a code to the table switches the behaviour off for it.
bool setsOptimizedOnLensChoice(const Edition& e) {
  return !editionIn(kKeepsOptimizedOnLensChoice, e.configuration());
}
bool warnsSportFrameWithoutSportLens(const Edition& e) {
  return editionIn(kWarnsSportFrameWithoutSportLens, e.configuration());
}

// Configuration "JIX" passes here and in spectacleLocksFrameButton04, so both rules apply to the
// same button; "KWE" passes here alone.
bool glazingOpensFrameButton04(const Edition& e) {
  return editionWithin(kGlazingOpensFrameButton04, e.configuration());
}
bool spectacleLocksFrameButton04(const Edition& e) {
  return editionIn(kSpectacleLocksFrameButton04, e.configuration());
}
bool remainingEdgeOpensFrameButton03(const Edition& e) {
  return editionIn(kRemainingEdgeOpensFrameButton03, e.configuration());
}
bool offersBaseCurveDocuments(const Edition& e) { return editionIn(kOffersBaseCurveDocuments, e.type()); }

bool degressionFromAddition(const Edition& e) {
  return editionWithin(kDegressionFromAddition, e.configuration());
}
// The empty configuration is asked for first because editionWithin never matches it; without that
// test, an installation with no configuration would lose the marking. A piece counts as well, so
// "JEV" passes through "JEV_DE".
bool marksSampleOrders(const Edition& e) {
  return e.configuration().empty() || editionWithin(kMarksSampleOrders, e.configuration());
}
bool joinsBranchToOrderNumber(const Edition& e) {
  return editionIn(kJoinsBranchToOrderNumber, e.configuration());
}
// Reads the product check, while the other questions in this group read the configuration. A
// configuration of "QOD" has no effect here.
bool eighthStepFirstInControl(const Edition& e) {
  return editionIn(kEighthStepFirstInControl, e.productCheck());
}
// Tests "KIWCH" against the configuration, whereas offersBaseCurveDocuments tests the same code
// against type(), so one can hold without the other.
bool priceOrdersAddOn2AsFictive(const Edition& e) {
  return editionIn(kPriceOrdersAddOn2AsFictive, e.configuration());
}
bool customerSearchByPart(const Edition& e) { return editionIn(kCustomerSearchByPart, e.configuration()); }

}  // namespace orv::windows::order::lens
