/*
 * Answers yes-or-no questions about an edition by comparing one of its codes with lists of codes
 * held here as constants. There are three ways of matching: holdsAny looks for the parts inside
 * the capitalised code, config::editionWithin takes one string joined with "#", and
 * config::editionIn takes an array. The functions share no changing state and can be called in any
 * order. They differ in the key they read, in the way of matching and in whether a match means yes
 * or no, so check all three before adding a code to a list.
 */
#include "windows/shape/ShapeEditions.h"

#include <span>
#include <string>
#include <string_view>

#include "config/EditionTable.h"
#include "platform/Text.h"

namespace orv::windows::shape {

namespace {

// The shape page's check read the code in capitals and looked for these
// parts within it.
bool holdsAny(const config::Edition& e, std::span<const std::string_view> parts) {
  // The parts are sought in a capitalised copy, so they must be written in capitals themselves: a
  // configuration "kaz2" becomes "KAZ2" and matches "KAZ".
  const std::string code = platform::upper(e.configuration());
  for (std::string_view part : parts)
    if (platform::containsText(code, part, platform::EmptyNeedle::NotContained)) return true;
  return false;
}

const std::string& pageCode(const config::Edition& e) { return e.configurationOrTypeIfMissing(); }

// Codes holding these take the bridge alone.
constexpr std::string_view kBridgeOnly[] = {"KIWNO", "KAZ"};
// Codes holding these skip the centring ranges.
constexpr std::string_view kNoCentringRanges[] = {"ZAK", "UWA", "QAY", "VAZ", "ZYP"};
// Capital codes within this list start the material list empty.
constexpr std::string_view kEmptyMaterialFirst = "JQX#JIX";
// Constants joined with "#" go to editionWithin and arrays go to editionIn or holdsAny, so
// changing a constant from one form to the other means changing its call too.
constexpr std::string_view kHidesPinBevel = "QOD#JQX#UWA#QAY";
constexpr std::string_view kHidesMinimumThickness = "UWA#QAY";
constexpr std::string_view kNoEdgeRulesOnCreate[] = {"KIW"};
constexpr std::string_view kClearsFrameMaterial[] = {"JQX"};
constexpr std::string_view kKeepsPolishOnClear[] = {"XUH"};
constexpr std::string_view kKeepsPolishOnChoose[] = {"XUH", "JQX"};
constexpr std::string_view kOvalChecks = "QOD#XUH";
constexpr std::string_view kHalvesSingleVisionBox[] = {"ZEQ"};
constexpr std::string_view kCorrectsFromProgressionLength[] = {"WUB"};
constexpr std::string_view kKeepsOptimized[] = {"WUB"};
constexpr std::string_view kShapeButtonNeedsTracer[] = {"JQX"};
constexpr std::string_view kLoadedFrameLocksModification[] = {"JQX", "JIX"};
constexpr std::string_view kDropsPinBevel[] = {"QOD"};
constexpr std::string_view kPdText88 = "KWE#JIX";
// The same list decides the polish box by the lens (CONFIGURATION TYPE) and
// by the frame (MEROVANT TYPE).
constexpr std::string_view kPolishEditions = "ZEQ#WUB#UWA#QAY";
constexpr std::string_view kAddOnsFollowEdge[] = {"ZEQ"};
constexpr std::string_view kEdgeClearsOptimized[] = {"WUB"};
constexpr std::string_view kGrooveFromMaterial[] = {"QOD"};
constexpr std::string_view kCorrectionFrame5[] = {"QOD"};
constexpr std::string_view kGrooveFollowsBevel[] = {"XAJ"};
constexpr std::string_view kPolishWithoutFrame[] = {"JIX"};
constexpr std::string_view kAlwaysRotates[] = {"XUH"};
constexpr std::string_view kOneDecimal[] = {"JQX"};
constexpr std::string_view kLocksDrillDepth[] = {"WUB"};

}  // namespace

bool shapeTakesBridgeOnly(const config::Edition& e) { return holdsAny(e, kBridgeOnly); }
// A match turns the check off: a code holding "ZAK" gives false, while a code with none of the
// parts, an empty one included, gives true.
bool checksCentringRanges(const config::Edition& e) { return !holdsAny(e, kNoCentringRanges); }
bool frameMaterialListStartsEmpty(const config::Edition& e) {
  // The code is capitalised here before it meets the list; the editionWithin calls further down
  // pass their code just as the edition returns it.
  return config::editionWithin(kEmptyMaterialFirst, platform::upper(e.configuration()));
}

bool hidesPinBevel(const config::Edition& e) {
  // The answer rests on the code alone; the kind of installation plays no part in it.
  return config::editionWithin(kHidesPinBevel, e.configuration());
}
bool hidesMinimumThickness(const config::Edition& e) {
  return config::editionWithin(kHidesMinimumThickness, e.configuration());
}
bool runsEdgeRulesOnCreate(const config::Edition& e) {
  // The list names the exceptions, so a type found in it gives false.
  return !config::editionIn(kNoEdgeRulesOnCreate, e.type());
}
bool clearsFrameMaterial(const config::Edition& e) {
  return config::editionIn(kClearsFrameMaterial, pageCode(e));
}
bool keepsPolishOnClear(const config::Edition& e) {
  return config::editionIn(kKeepsPolishOnClear, pageCode(e));
}
bool keepsPolishOnChoose(const config::Edition& e) {
  return config::editionIn(kKeepsPolishOnChoose, pageCode(e));
}

bool ovalShapesAllowed(const config::Edition& e) {
  // This decision reads the product check code, so neither the configuration nor the type has an
  // influence on it.
  return config::editionWithin(kOvalChecks, e.productCheck());
}
bool halvesSingleVisionBox(const config::Edition& e) {
  return config::editionIn(kHalvesSingleVisionBox, e.configuration());
}
bool correctsFromProgressionLength(const config::Edition& e) {
  return config::editionIn(kCorrectsFromProgressionLength, pageCode(e));
}

bool keepsOptimizedOnShape(const config::Edition& e) { return config::editionIn(kKeepsOptimized, e.type()); }
bool shapeButtonNeedsTracer(const config::Edition& e) {
  return config::editionIn(kShapeButtonNeedsTracer, e.configuration());
}
bool loadedFrameLocksModification(const config::Edition& e) {
  return config::editionIn(kLoadedFrameLocksModification, pageCode(e));
}

bool carriesPinBevel(const config::Edition& e) {
  // Negated like the edge rules on creation: the listed code is the one that does not carry the
  // values.
  return !config::editionIn(kDropsPinBevel, e.configuration());
}
bool captionsPdByText88(const config::Edition& e) {
  return config::editionWithin(kPdText88, e.configuration());
}
// Shares its list with polishesAutomatically() but reads the configuration where that one reads
// the type, so the two can differ for one edition. A code added to the list affects both.
bool polishFollowsLensMaterial(const config::Edition& e) {
  return config::editionWithin(kPolishEditions, e.configuration());
}
bool polishesAutomatically(const config::Edition& e) {
  return config::editionWithin(kPolishEditions, e.type());
}
bool addOnsFollowEdgeType(const config::Edition& e) { return config::editionIn(kAddOnsFollowEdge, e.type()); }
bool edgeTypeClearsOptimized(const config::Edition& e) {
  return config::editionIn(kEdgeClearsOptimized, e.type());
}
bool grooveFromMaterial(const config::Edition& e) {
  return config::editionIn(kGrooveFromMaterial, e.configuration());
}
bool correctionOnlyForFrame5(const config::Edition& e) {
  return config::editionIn(kCorrectionFrame5, e.type());
}
bool grooveFollowsBevel(const config::Edition& e) {
  return config::editionIn(kGrooveFollowsBevel, pageCode(e));
}
bool polishStaysWithoutFrame(const config::Edition& e) {
  return config::editionIn(kPolishWithoutFrame, pageCode(e));
}

bool alwaysRotatesShape(const config::Edition& e) {
  return config::editionIn(kAlwaysRotates, e.configuration());
}
bool roundsModificationToOneDecimal(const config::Edition& e) {
  return config::editionIn(kOneDecimal, e.configuration());
}

bool locksDrillDepth(const config::Edition& e) {
  // The fallback runs the opposite way from pageCode(): the type comes first, and the
  // configuration stands in only when the type is missing.
  return config::editionIn(kLocksDrillDepth, e.typeOrConfigurationIfMissing());
}

}  // namespace orv::windows::shape
