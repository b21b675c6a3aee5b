#include "order/check/CheckEditions.h"

#include <string_view>

#include "config/Edition.h"
#include "config/EditionTable.h"

namespace orv::order::check {

namespace {

using config::editionIn;
using config::editionWithin;

// CONFIGURATION TYPE.
constexpr std::string_view kShapeNotNeeded[] = {"OXU"};
constexpr std::string_view kEdgingRefusesTavu[] = {"QOD"};
constexpr std::string_view kEdgingRefusesDravelon[] = {"JQX"};
constexpr std::string_view kEdgingRefusesMineralRimless[] = {"KWE"};
constexpr std::string_view kEdgingRefusesMineral = "ORV#WAQ";
constexpr std::string_view kGlazingRefusesTableau = "UWA#QAY";
constexpr std::string_view kGlazingRefusesMineral[] = {"WAQ"};
constexpr std::string_view kFrameTypeNeeded[] = {"JIX", "JQX"};
constexpr std::string_view kGlazingNeedsShape[] = {"JIX"};
constexpr std::string_view kNoRefractionCheck[] = {"KVB"};
constexpr std::string_view kWu2CentringData[] = {"KWE"};
constexpr std::string_view kMineralBevel7[] = {"JQX"};
constexpr std::string_view kFrameChecksPolarAndGroove[] = {"JQX"};
constexpr std::string_view kEllipticDiametersChecked[] = {"ZEQ", "WUB"};
constexpr std::string_view kSegmentBevel[] = {"JQX"};
constexpr std::string_view kSpecialCoatingNeedsTint[] = {"XOK"};

// PRODUCT CHECK.
constexpr std::string_view kFrameTypeNeededByCheck[] = {"JQX"};
constexpr std::string_view kSportFramesNeedZor[] = {"JQX"};
constexpr std::string_view kRimlessWarnings[] = {"WUB"};
constexpr std::string_view kOwnAdditionChecked[] = {"KWE"};
constexpr std::string_view kCutToOrderForMinimumEdge[] = {"KIW"};
constexpr std::string_view kBaseCurveListed[] = {"KIW"};
constexpr std::string_view kOvalMinimumDiameter[] = {"QOD"};

struct PairRow {
  std::string_view edition;
  PairRules rules;
};
constexpr PairRow kPairRules[] = {
    {"KIW", PairRules::SameLensAndOptions},
    {"XUH", PairRules::CutToOrderAndHundredths},
    {"WUB", PairRules::SameStock},
    {"KWE", PairRules::Hundredths},
};

}  // namespace

bool edgedOrdersNeedNoShape(const config::Edition& e) {
  return editionIn(kShapeNotNeeded, e.configuration());
}
bool edgingRefusesTavu(const config::Edition& e) { return editionIn(kEdgingRefusesTavu, e.configuration()); }
bool edgingRefusesDravelon(const config::Edition& e) {
  return editionIn(kEdgingRefusesDravelon, e.configuration());
}
bool edgingRefusesMineralRimless(const config::Edition& e) {
  return editionIn(kEdgingRefusesMineralRimless, e.configuration());
}
bool edgingRefusesMineral(const config::Edition& e) {
  return editionWithin(kEdgingRefusesMineral, e.configuration());
}
bool glazingRefusesTableauShape(const config::Edition& e) {
  return editionWithin(kGlazingRefusesTableau, e.configuration());
}
bool glazingRefusesMineral(const config::Edition& e) {
  return editionIn(kGlazingRefusesMineral, e.configuration());
}
bool shapedOrdersNeedFrameType(const config::Edition& e) {
  return editionIn(kFrameTypeNeededByCheck, e.productCheck()) ||
         editionIn(kFrameTypeNeeded, e.configuration());
}
bool sportFramesNeedZor(const config::Edition& e) { return editionIn(kSportFramesNeedZor, e.productCheck()); }

PairRules pairRules(const config::Edition& e) {
  const PairRow* row = config::editionRow(std::span<const PairRow>(kPairRules), e.productCheck());
  return row ? row->rules : PairRules::None;
}
bool warnsAboutRimlessLenses(const config::Edition& e) {
  return editionIn(kRimlessWarnings, e.productCheck());
}
bool glazingWithoutShapeRefused(const config::Edition& e) {
  return editionIn(kGlazingNeedsShape, e.configuration());
}

bool skipsRefractionCheck(const config::Edition& e) {
  return editionIn(kNoRefractionCheck, e.configuration());
}
bool productAdditionPasses(const config::Edition& e) {
  return !editionIn(kOwnAdditionChecked, e.productCheck());
}
bool wu2NeedsCentringData(const config::Edition& e) { return editionIn(kWu2CentringData, e.configuration()); }
bool mineralShapesNeedBevel7(const config::Edition& e) {
  return editionIn(kMineralBevel7, e.configuration());
}
bool minimumEdgeNeedsCutToOrder(const config::Edition& e) {
  return editionIn(kCutToOrderForMinimumEdge, e.productCheck());
}
bool baseCurveFromProductList(const config::Edition& e) {
  return editionIn(kBaseCurveListed, e.productCheck());
}
bool checksFrameForPolarAndGroove(const config::Edition& e) {
  return editionIn(kFrameChecksPolarAndGroove, e.configuration());
}
bool ovalMinimumDiameter(const config::Edition& e) {
  return editionIn(kOvalMinimumDiameter, e.productCheck());
}
bool alwaysChecksEllipticDiameters(const config::Edition& e) {
  return editionIn(kEllipticDiametersChecked, e.configuration());
}
bool segmentLensesNeedBevel(const config::Edition& e) { return editionIn(kSegmentBevel, e.configuration()); }
bool specialCoatingNeedsTint(const config::Edition& e) {
  return editionIn(kSpecialCoatingNeedsTint, e.configuration());
}

}  // namespace orv::order::check
