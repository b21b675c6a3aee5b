/*
 * Answers the lens page's questions about how an edition differs: which boxes it shows, ticks or
 * refills, which fields it closes and which layout it takes. Each function compares one or two of
 * the edition's codes, from configuration(), productCheck() or type(), with a constant table and
 * returns a flag, a width, a layout or a list of box names. Which code is asked matters, since the
 * same letters may be listed under one and not under another. Tables with several outcomes are
 * ladders: some stop at the first row that holds, others collect from every such row. Nothing is
 * stored between calls, so the functions can be called in any order.
 */
#include "windows/order/lens/LensEditions.h"

#include "config/EditionTable.h"

namespace orv::windows::order::lens {

using config::Edition;
using config::editionIn;
using config::editionWithin;

namespace {

using Boxes = std::span<const std::string_view>;

using config::EditionMatch;

// A row of an ordered ladder: exactly the code, or any part of a "#" list.
struct Rule {
  // Decides how codes is read: as a single code for Is, as a joined list for Within.
  EditionMatch match;
  std::string_view codes;
};

// The single test behind both kinds of ladder, so firstRow and allBoxes cannot disagree on whether
// a row holds.
bool holds(const Rule& rule, std::string_view code) {
  return config::editionMatches(rule.match, rule.codes, code);
}

// Returns the earliest row that holds, so the order of a table decides when two rows could match.
// Null means that no row holds, and the caller supplies its default. Callers name the row type
// themselves because a plain array is not deduced as a span.
template <class Row>
const Row* firstRow(std::span<const Row> rows, std::string_view code) {
  for (const Row& row : rows)
    if (holds(row.rule, code)) return &row;
  return nullptr;
}

// Every row that holds adds its boxes, in the ladder's order.
template <class Row>
std::vector<std::string_view> allBoxes(std::span<const Row> rows, std::string_view code) {
  // The vector belongs to the caller, but the names in it are views of string literals and stay
  // valid. It is empty when no row holds.
  std::vector<std::string_view> boxes;
  for (const Row& row : rows)
    if (holds(row.rule, code)) boxes.insert(boxes.end(), row.boxes.begin(), row.boxes.end());
  return boxes;
}

// The span refers to a table outside the row. Such tables are static in the functions below: a
// constexpr row may not point at an automatic array, and a returned span has to outlive the call.
struct BoxRow {
  Rule rule;
  Boxes boxes;
};

}  // namespace

// ---- init ---------------------------------------------------------------------------------------

bool longFreeOrderNumbers(const Edition& e) {
  static constexpr std::string_view kLongOrderNumbers[] = {"KVB"};
  return editionIn(kLongOrderNumbers, e.configuration());
}

bool solidAndGradientTints(const Edition& e) {
  // Either code is enough, so an edition counts when its product check or its configuration is
  // listed.
  static constexpr std::string_view kSolidAndGradient[] = {"XAJ"};
  return editionIn(kSolidAndGradient, e.productCheck()) || editionIn(kSolidAndGradient, e.configuration());
}

bool neverMixesStockAndRx(const Edition& e) {
  static constexpr std::string_view kStockApart = "WUB#ZIT";
  return editionWithin(kStockApart, e.configuration());
}

bool tintPercentBoxes(const Edition& e) {
  static constexpr std::string_view kPercentBoxes = "XAJ#XOK";
  return editionWithin(kPercentBoxes, e.productCheck()) || editionWithin(kPercentBoxes, e.configuration());
}

// ---- the page's fields ----------------------------------------------------------------------------

bool ordersAsWebshop(const Edition& e) {
  static constexpr std::string_view kWebshopPage[] = {"OXU"};
  return editionIn(kWebshopPage, e.configuration());
}

bool ctoKeepsEllipticClosed(const Edition& e) {
  // Goes by the product check alone; a configuration with the same code has no effect here.
  static constexpr std::string_view kCtoClosesElliptic[] = {"ZEQ"};
  return editionIn(kCtoClosesElliptic, e.productCheck());
}

bool resetOpensEdgeThickness(const Edition& e) {
  static constexpr std::string_view kOpenEdge = "UWA#QAY";
  return editionWithin(kOpenEdge, e.configuration());
}

bool resetKeepsThickness(const Edition& e) {
  // KIW counts through the product check alone, while OXU and JQX count through either code. Hence
  // two lists rather than one asked twice.
  static constexpr std::string_view kKeptByCheck = "KIW#OXU#JQX";
  static constexpr std::string_view kKeptByType[] = {"OXU", "JQX"};
  return editionWithin(kKeptByCheck, e.productCheck()) || editionIn(kKeptByType, e.configuration());
}

bool closesEdgeThickness(const Edition& e) {
  static constexpr std::string_view kNoEdgeThickness[] = {"KIW"};
  return editionIn(kNoEdgeThickness, e.productCheck());
}

bool closesThickness(const Edition& e) {
  static constexpr std::string_view kNoThickness[] = {"JQX"};
  return editionIn(kNoThickness, e.configuration());
}

bool resetsAdditionCaption(const Edition& e) {
  // The list names the exceptions: a listed edition gives false and keeps its own caption, and one
  // that is not listed has it reset.
  static constexpr std::string_view kOwnAdditionCaption = "XUH#ZEQ#VQI#WOX#WUB#UZU#VAR";
  return !editionWithin(kOwnAdditionCaption, e.productCheck());
}

// Names the boxes that close the addition, from the first row that holds for the product check. An
// edition without a row gets an empty span, so callers can loop over the result without a test.
// The span refers to static tables and may be kept.
std::span<const std::string_view> additionClosingBoxes(const Edition& e) {
  static constexpr std::string_view kEconomy[] = {"lSingle", "lSport", "lEcoSV", "lOtherSV"};
  static constexpr std::string_view kSport[] = {"lSingle", "lSport"};
  static constexpr std::string_view kSportSI[] = {"lSingle", "lSportSI", "lConvSI", "lIndSI"};
  static constexpr std::string_view kVetra[] = {"lSingle", "lVetra", "lSport"};
  static constexpr std::string_view kConvSI[] = {"lSingle", "lConvSI", "lIndSI"};
  static constexpr std::string_view kSVStandard[] = {"lSingle", "lSVstd", "lSVspec"};
  static constexpr std::string_view kIndividualSV[] = {"lSingle", "lSportSV", "lIndividSV"};
  // Box names are plain text here, so the compiler does not notice a misspelt one. UZU and XOK
  // share one table; a change to kSport reaches both.
  static constexpr BoxRow kAdditionClosing[] = {
      {{EditionMatch::Is, "KWE"}, kEconomy},        {{EditionMatch::Is, "UZU"}, kSport},
      {{EditionMatch::Is, "XOK"}, kSport},          {{EditionMatch::Is, "WUB"}, kSportSI},
      {{EditionMatch::Is, "XUH"}, kVetra},          {{EditionMatch::Within, "ZEQ#VQI#WOX"}, kConvSI},
      {{EditionMatch::Within, "ZOV"}, kSVStandard}, {{EditionMatch::Within, "JQX"}, kIndividualSV},
  };
  const BoxRow* row = firstRow<BoxRow>(kAdditionClosing, e.productCheck());
  return row ? row->boxes : Boxes();
}

// ---- the refraction step switch -------------------------------------------------------------

bool alwaysShowsStepSwitch(const Edition& e) {
  // The lists of this section part their codes with a blank instead of "#". A code added here
  // needs a separator too, or it runs into its neighbour.
  static constexpr std::string_view kAlwaysSwitch = "QOD KWE";
  return editionWithin(kAlwaysSwitch, e.productCheck());
}

bool showsStepSwitchForFineSteps(const Edition& e) {
  // None of these codes is in the list of alwaysShowsStepSwitch, so the two questions pick out
  // different editions.
  static constexpr std::string_view kSwitchForFineSteps = "KIW XUH VAR";
  return editionWithin(kSwitchForFineSteps, e.productCheck());
}

bool eighthsSwitch(const Edition& e) {
  static constexpr std::string_view kEighths = "KWE";
  return editionWithin(kEighths, e.productCheck());
}

bool eighthsSwitchWithHundredths(const Edition& e) {
  static constexpr std::string_view kEighthsWithHundredths = "KIW XUH";
  return editionWithin(kEighthsWithHundredths, e.productCheck());
}

bool eighthsRefillLenses(const Edition& e) {
  // XUH also stands in eighthsSwitchWithHundredths; of the two editions there, it is the one that
  // refills the lenses as well.
  static constexpr std::string_view kEighthsRefill = "XUH";
  return editionWithin(kEighthsRefill, e.productCheck());
}

bool fineStepsSwitch(const Edition& e) {
  // VAR is also listed in showsStepSwitchForFineSteps, so its switch is shown under that rule and
  // switches fine steps under this one.
  static constexpr std::string_view kFineSteps = "VAR";
  return editionWithin(kFineSteps, e.productCheck());
}

bool resetOpensStepSwitch(const Edition& e) {
  // These are the codes of the two eighths lists together. An edition added to one of those lists
  // is not picked up here by itself.
  static constexpr std::string_view kResetOpensSwitch = "KWE XUH KIW";
  return editionWithin(kResetOpensSwitch, e.productCheck());
}

// ---- the design's start choices -------------------------------------------------------------------

bool designShowsComponentPrices(const Edition& e) {
  // The design questions from here to orderKindLayout go by type(), not by the product check or
  // configuration used for the page itself.
  static constexpr std::string_view kComponentPrices[] = {"JQX"};
  return editionIn(kComponentPrices, e.type());
}

bool designHasOwnBrandBoxes(const Edition& e) {
  static constexpr std::string_view kOwnBrandBoxes[] = {"XOK"};
  return editionIn(kOwnBrandBoxes, e.type());
}

bool designTicksKembra(const Edition& e) {
  static constexpr std::string_view kKembra[] = {"QOD"};
  return editionIn(kKembra, e.type());
}

bool designTicksBrandAndNet(const Edition& e) {
  static constexpr std::string_view kBrandAndNet[] = {"XUH"};
  return editionIn(kBrandAndNet, e.type());
}

bool designTicksProgressive(const Edition& e) {
  static constexpr std::string_view kProgressive[] = {"QOD"};
  return editionIn(kProgressive, e.type());
}

bool designOffersBaseCurveDocuments(const Edition& e) {
  // The code is the longer KIWCH, so an edition whose type is plain KIW is not meant.
  static constexpr std::string_view kBaseCurveDocuments[] = {"KIWCH"};
  return editionIn(kBaseCurveDocuments, e.type());
}

// Picks the arrangement by the edition's type. An edition without a row gets Panel, so a new
// edition needs an entry only when it departs from that.
OrderKindLayout orderKindLayout(const Edition& e) {
  struct Row {
    std::string_view edition;
    OrderKindLayout layout;
  };
  static constexpr Row kOrderKindLayouts[] = {
      {"XUH", OrderKindLayout::Stacked},
      {"WUB", OrderKindLayout::StackedWithGlazing},
      {"VQR", OrderKindLayout::FittedToOffers},
  };
  const Row* row = config::editionRow<Row>(kOrderKindLayouts, e.type());
  return row ? row->layout : OrderKindLayout::Panel;
}

// ---- the panel's start choices ------------------------------------------------------------------

bool clearsAddOnsAndPhoto(const Edition& e) {
  static constexpr std::string_view kNoAddOnsOrPhoto[] = {"ZEQ"};
  return editionIn(kNoAddOnsOrPhoto, e.configuration());
}

bool brandBoxIsWebshop(const Edition& e) {
  // Asks the product check, whereas ordersAsWebshop asks the configuration for the same code. The
  // two answers can differ for one edition.
  static constexpr std::string_view kWebshopBrand[] = {"OXU"};
  return editionIn(kWebshopBrand, e.productCheck());
}

bool resetTicksProgressive(const Edition& e) {
  // The JEV codes are matched as a joined list and OXU as a single code, both against the
  // configuration. startTicksProgressive names the same three codes, so an edition added for one
  // usually has to be considered for the other.
  static constexpr std::string_view kProgressiveList = "JEV_DE#JEV_KR";
  static constexpr std::string_view kProgressive[] = {"OXU"};
  return editionWithin(kProgressiveList, e.configuration()) || editionIn(kProgressive, e.configuration());
}

bool startTicksProgressive(const Edition& e) {
  static constexpr std::string_view kProgressive[] = {"JEV_DE", "JEV_KR", "OXU"};
  return editionIn(kProgressive, e.configuration());
}

bool framedOrderCaptions(const Edition& e) {
  static constexpr std::string_view kFrameComes[] = {"JIX"};
  return editionIn(kFrameComes, e.configuration());
}

bool withoutSalesTypeBoxes(const Edition& e) {
  // A listed configuration goes without the boxes, so true means leaving something out.
  static constexpr std::string_view kNoSalesTypes = "ZOV#KWE#XAJ#ZEQ";
  return editionWithin(kNoSalesTypes, e.configuration());
}

bool groupsBrandBox(const Edition& e) {
  static constexpr std::string_view kBrandInGroup = "KIW VQR";
  return editionWithin(kBrandInGroup, e.productCheck());
}

bool groupsSpecificBox(const Edition& e) {
  static constexpr std::string_view kSpecificInGroup = "ZEQ#WOX";
  return editionWithin(kSpecificInGroup, e.productCheck());
}

bool remoteEdgingOnly(const Edition& e) {
  static constexpr std::string_view kRemoteEdging[] = {"K+W"};
  return editionIn(kRemoteEdging, e.configuration());
}

bool separateBrandAndNet(const Edition& e) {
  // VQR is also in the list of groupsBrandBox; both answers are true for it, and a caller has to
  // cope with them together.
  static constexpr std::string_view kSeparate[] = {"VQR"};
  return editionIn(kSeparate, e.productCheck());
}

bool hasPrivateLabelBox(const Edition& e) {
  static constexpr std::string_view kPrivateLabel = "ZOV#WOX";
  return editionWithin(kPrivateLabel, e.productCheck());
}

// Names the boxes of the second group for the product check. A full code stands in one row at
// most, so the result is that row's table in its own order, or an empty vector for an edition
// without a row.
std::vector<std::string_view> secondGroupBoxes(const Edition& e) {
  static constexpr std::string_view kEconomy[] = {"lSport",  "lOtherSV",    "lEcoSV",   "lEcoPr",
                                                  "lEcoDeg", "lIndividDeg", "lOtherDeg"};
  static constexpr std::string_view kSportHD[] = {"lSport", "lSportPR", "lSportHD", "lVetra"};
  static constexpr std::string_view kIndividualSV[] = {"lOtherSV", "lIndividSV"};
  static constexpr std::string_view kSportPR[] = {"lSport", "lSportPR"};
  static constexpr std::string_view kFreeForm[] = {"lFreeForm", "lMulti"};
  static constexpr std::string_view kSportSI[] = {"lSport", "lSportPR", "lSportSI", "lConvSI", "lIndSI"};
  static constexpr std::string_view kSpecific[] = {"lSport", "lConvSI", "lIndSI", "lSpecific"};
  static constexpr std::string_view kStandardSpecial[] = {"lSVstd", "lSVspec", "lPRstd", "lPRspec"};
  static constexpr std::string_view kDegressive[] = {"lSport", "lDegrConv", "lDegrFF"};
  static constexpr std::string_view kKomfort[] = {"lSport", "lSportSV", "lIndividSV", "lKomfort"};
  static constexpr BoxRow kSecondGroups[] = {
      {{EditionMatch::Is, "KWE"}, kEconomy},
      {{EditionMatch::Is, "XUH"}, kSportHD},
      {{EditionMatch::Is, "QOD"}, kIndividualSV},
      {{EditionMatch::Is, "UZU"}, kSportPR},
      {{EditionMatch::Within, "UWA#QAY"}, kFreeForm},
      {{EditionMatch::Is, "WUB"}, kSportSI},
      {{EditionMatch::Within, "ZEQ#VQI#WOX"}, kSpecific},
      {{EditionMatch::Is, "ZOV"}, kStandardSpecial},
      {{EditionMatch::Is, "XOK"}, kDegressive},
      {{EditionMatch::Is, "JQX"}, kKomfort},
  };
  return allBoxes<BoxRow>(kSecondGroups, e.productCheck());
}

bool secondGroupHidesBrandAndNet(const Edition& e) {
  static constexpr std::string_view kHidesBrand[] = {"QOD"};
  return editionIn(kHidesBrand, e.productCheck());
}

// Here the rows overlap on purpose, which is why they are collected and not searched for the
// first. ZEQ and VQI hold in two rows and get lCR39, lTrivex, lPhoto, lHiIndex; WOX holds in the
// first alone and gets lCR39 and lTrivex; ZOV gets the three of its own row.
std::vector<std::string_view> materialRefillBoxes(const Edition& e) {
  static constexpr std::string_view kTrivex[] = {"lCR39", "lTrivex"};
  static constexpr std::string_view kPhoto[] = {"lPhoto", "lHiIndex"};
  static constexpr std::string_view kMidIndex[] = {"l15to156", "lPhoto", "lHiIndex"};
  static constexpr BoxRow kMaterialRefills[] = {
      {{EditionMatch::Within, "ZEQ#VQI#WOX"}, kTrivex},
      {{EditionMatch::Within, "ZEQ#VQI"}, kPhoto},
      {{EditionMatch::Is, "ZOV"}, kMidIndex},
  };
  return allBoxes<BoxRow>(kMaterialRefills, e.productCheck());
}

std::vector<std::string_view> groupRefillBoxes(const Edition& e) {
  // The same four names as in secondGroupBoxes, but in another order. Names added to one table
  // have to be added to the other by hand.
  static constexpr std::string_view kSpecific[] = {"lConvSI", "lIndSI", "lSpecific", "lSport"};
  static constexpr std::string_view kStandardSpecial[] = {"lSVstd", "lSVspec", "lPRstd", "lPRspec"};
  static constexpr BoxRow kGroupRefills[] = {
      {{EditionMatch::Within, "ZEQ#VQI#WOX"}, kSpecific},
      {{EditionMatch::Is, "ZOV"}, kStandardSpecial},
  };
  return allBoxes<BoxRow>(kGroupRefills, e.productCheck());
}

bool balanceLooksUpLens(const Edition& e) {
  // Asks the configuration, while picksMakerByBox further down asks the product check for the same
  // code.
  static constexpr std::string_view kBalanceLookup[] = {"QOD"};
  return editionIn(kBalanceLookup, e.configuration());
}

// ---- the panel set from a product ---------------------------------------------------------------

namespace {
struct GroupRow {
  Rule rule;
  GroupRows rows;
};
}  // namespace

// Tells which set of rules turns a product's main group into ticked boxes. The first row that
// holds decides, and an edition without one falls back to Generic.
GroupRows mainGroupRows(const Edition& e) {
  static constexpr GroupRow kMainGroups[] = {
      {{EditionMatch::Is, "KWE"}, GroupRows::Plain},
      {{EditionMatch::Is, "QOD"}, GroupRows::IndividualMain},
      {{EditionMatch::Within, "WUB#WOX"}, GroupRows::Sport},
      {{EditionMatch::Within, "ZEQ#VQI"}, GroupRows::Sport},
      {{EditionMatch::Is, "ZOV"}, GroupRows::ByGroupDigits},
      {{EditionMatch::Within, "QAY"}, GroupRows::FreeFormOther},
      {{EditionMatch::Within, "UWA"}, GroupRows::FreeFormProgressive},
  };
  const GroupRow* row = firstRow<GroupRow>(kMainGroups, e.productCheck());
  return row ? row->rows : GroupRows::Generic;
}

// The same choice for the second group, with a shorter ladder. ZOV, QAY and UWA have rules of
// their own for the main group but come out as Generic here.
GroupRows secondGroupRows(const Edition& e) {
  static constexpr GroupRow kSecondGroups[] = {
      {{EditionMatch::Is, "KWE"}, GroupRows::Plain},
      {{EditionMatch::Is, "QOD"}, GroupRows::IndividualSecond},
      {{EditionMatch::Within, "ZEQ#WUB#VQI#WOX"}, GroupRows::Sport},
  };
  const GroupRow* row = firstRow<GroupRow>(kSecondGroups, e.productCheck());
  return row ? row->rows : GroupRows::Generic;
}

bool genericDegressiveBox(const Edition& e) {
  // None of these four has a row in the two ladders above, so both give Generic for them.
  static constexpr std::string_view kDegressive = "XUH#XOK#JQX#UZU";
  return editionWithin(kDegressive, e.productCheck());
}

bool glassOrPlasticOnly(const Edition& e) {
  static constexpr std::string_view kGlassOrPlastic[] = {"KWE"};
  return editionIn(kGlassOrPlastic, e.productCheck());
}

bool polycarbonateTicksPlastic(const Edition& e) {
  // JQX is also the code of colourTicksPolycarbonate, so both rules apply to that edition.
  static constexpr std::string_view kPolycarbonatePlastic = "QOD#XOK#JQX";
  return editionWithin(kPolycarbonatePlastic, e.productCheck());
}

bool materialFourIsTrivex(const Edition& e) {
  // Material four means something different by edition. This list, WUB in
  // materialFourIsPolycarbonate and ZOV in materialFourIs15to156 share no code, so a full code
  // gets one meaning at most. A code added to one of them should stay out of the others.
  static constexpr std::string_view kTrivex = "ZEQ#VQI#XUH#WOX#XOK#JQX#UZU#QAY";
  return editionWithin(kTrivex, e.productCheck());
}

bool materialFourIsPolycarbonate(const Edition& e) {
  static constexpr std::string_view kPolycarbonate[] = {"WUB"};
  return editionIn(kPolycarbonate, e.productCheck());
}

bool colourTicksPolycarbonate(const Edition& e) {
  static constexpr std::string_view kByColour = "JQX";
  return editionWithin(kByColour, e.productCheck());
}

bool materialFourIs15to156(const Edition& e) {
  static constexpr std::string_view kMidIndex[] = {"ZOV"};
  return editionIn(kMidIndex, e.productCheck());
}

bool ticksPhotoBox(const Edition& e) {
  // Together these are the editions whose rows in materialRefillBoxes contain lPhoto; the two
  // places should be changed together.
  static constexpr std::string_view kPhotoList = "ZEQ#VQI";
  static constexpr std::string_view kPhoto[] = {"ZOV"};
  return editionWithin(kPhotoList, e.productCheck()) || editionIn(kPhoto, e.productCheck());
}

// Names the boxes of the sub group for the product check. Unlike additionClosingBoxes it does not
// return an empty span: an edition without a row gets the three common boxes.
std::span<const std::string_view> subGroupBoxes(const Edition& e) {
  struct Row {
    std::string_view edition;
    Boxes boxes;
  };
  static constexpr std::string_view kEconomy[] = {"lIndividual", "lOther",      "lSport",
                                                  "lOtherSV",    "lIndividDeg", "lOtherDeg",
                                                  "lEcoSV",      "lEcoPR",      "lEcoDeg"};
  static constexpr std::string_view kSport[] = {"lIndividual", "lOther", "lDegressiv", "lSport", "lSportSV"};
  static constexpr std::string_view kIndividualSV[] = {"lIndividual", "lOther", "lDegressiv", "lOtherSV",
                                                       "lIndividSV"};
  // This table replaces the common boxes instead of adding to them, so ZOV gets none of
  // lIndividual, lOther and lDegressiv. The other three rows repeat the first two of those names.
  static constexpr std::string_view kStandardSpecial[] = {"lSVstd", "lSVspec", "lPRstd", "lPRspec"};
  static constexpr std::string_view kCommon[] = {"lIndividual", "lOther", "lDegressiv"};
  static constexpr Row kSubGroups[] = {
      {"KWE", kEconomy}, {"XUH", kSport}, {"QOD", kIndividualSV}, {"ZOV", kStandardSpecial}};
  const Row* row = config::editionRow<Row>(kSubGroups, e.productCheck());
  return row ? row->boxes : Boxes(kCommon);
}

// ---- the page's create ----------------------------------------------------------------------------

int ctoCaptionWidth(const Edition& e) {
  // The narrow width is tested first and goes by the product check alone. An edition with product
  // check VQR and configuration JQX therefore gets 108, not 158. The result 0 means that the
  // edition sets no width of its own, so callers must not use it as a size.
  static constexpr std::string_view kNarrowCto = "VQR";
  static constexpr std::string_view kWideCto = "XOK#JQX";
  if (editionWithin(kNarrowCto, e.productCheck())) return 108;
  if (editionWithin(kWideCto, e.productCheck()) || editionWithin(kWideCto, e.configuration())) return 158;
  return 0;
}

bool offersDraftAndExpress(const Edition& e) {
  static constexpr std::string_view kDraftAndExpress = "JQX";
  return editionWithin(kDraftAndExpress, e.configuration());
}

bool showsPriceGroups(const Edition& e) {
  // The same code as in offersDraftAndExpress, but kept as a question of its own, so that one can
  // change without the other.
  static constexpr std::string_view kPriceGroups = "JQX";
  return editionWithin(kPriceGroups, e.configuration());
}

bool hidesDeviatingDiameters(const Edition& e) {
  // Goes by the configuration, although most rules for KWE above ask the product check.
  static constexpr std::string_view kNoDeviating[] = {"KWE"};
  return editionIn(kNoDeviating, e.configuration());
}

bool storesAsDraft(const Edition& e) {
  static constexpr std::string_view kDrafts = "ZEQ";
  return editionWithin(kDrafts, e.productCheck());
}

bool secondPairIsOption(const Edition& e) {
  static constexpr std::string_view kSecondPairOption[] = {"UWA"};
  return editionIn(kSecondPairOption, e.configuration());
}

bool baseCurveFieldsShowVertexDistance(const Edition& e) {
  static constexpr std::string_view kVertexDistance = "QOD";
  return editionWithin(kVertexDistance, e.productCheck());
}

// ---- the lens lists -------------------------------------------------------------------------------

bool multifocalsOpenStock(const Edition& e) {
  // These two codes also share a row in secondGroupBoxes, but there they are compared with the
  // product check and here with the configuration.
  static constexpr std::string_view kMultifocalStock[] = {"UWA", "QAY"};
  return editionIn(kMultifocalStock, e.configuration());
}

bool picksMakerByBox(const Edition& e) {
  static constexpr std::string_view kMakerBoxes[] = {"QOD"};
  return editionIn(kMakerBoxes, e.productCheck());
}

bool listsLensesOfOtherSide(const Edition& e) {
  static constexpr std::string_view kOtherSide[] = {"KIW"};
  return editionIn(kOtherSide, e.productCheck());
}

bool secondPairByLensKind(const Edition& e) {
  static constexpr std::string_view kByLensKind[] = {"WAQ"};
  return editionIn(kByLensKind, e.configuration());
}

}  // namespace orv::windows::order::lens
