/*
 * Answers what a sheet prints for an edition by comparing one of three keys with small constant
 * tables: the sheet's code, the configuration or the product check. Most answers are an exact
 * lookup in a list; a few look for a part of a code, and two pick a row with a value and fall back
 * to a default. A table only makes sense with the key it is grouped under, since one code can
 * stand under several keys with different effects, as WYK and JQX do. Nothing is stored between
 * calls, so their order does not matter.
 */
#include "print/SheetEdition.h"

#include <string_view>

#include "config/Edition.h"
#include "config/EditionTable.h"

namespace orv::print::sheet {

namespace {

// The sheet's code, as editionCode() gives it.
const std::string& sheetCode(const config::Edition& e) { return e.typeOrConfigurationIfMissing(); }

// The part is sought inside the code, so a code such as "KWE_X" passes here, while the exact lists
// that name KWE do not take it.
bool holds(const std::string& code, std::string_view part) { return code.find(part) != std::string::npos; }

// Even a single code is kept as an array, because editionIn() searches a list; another edition
// joins by adding its code here.
constexpr std::string_view kLocalSheet[] = {"YEC"};

// Parts of the sheet's code.
constexpr std::string_view kCentringMarkPart = "KWE";
constexpr std::string_view kAtelierPart = "KWE";

// The sheet's code exactly.
constexpr std::string_view kFrameTableOnOrderSheetsOnly[] = {"KWE"};
// This list and the next name exceptions: their functions negate the lookup, so adding a code
// takes something off the calculation sheet, and an unlisted edition prints both.
constexpr std::string_view kCalculationWithoutDrillHoles[] = {"KWE"};
constexpr std::string_view kCalculationWithoutThickness[] = {"KWE"};
constexpr std::string_view kLargeShapes[] = {"KWE"};
constexpr std::string_view kLowerLogoForDeskUsers[] = {"WYK"};
constexpr std::string_view kHeaderWithConsumer[] = {"WYK"};
constexpr std::string_view kForQuillan[] = {"QEM"};
constexpr std::string_view kPdHeightTable[] = {"QUZ"};
constexpr std::string_view kOptionalCtoDiameter[] = {"JQX"};
constexpr std::string_view kWithoutBaseCurveCaption[] = {"JQX"};
constexpr std::string_view kEdgingHeadingMaterialAndPolish[] = {"JQX"};
constexpr std::string_view kReferenceLines[] = {"XAJ"};

// CONFIGURATION TYPE.
constexpr std::string_view kAlwaysLooksUpCustomer[] = {"WYK"};
constexpr std::string_view kRaisedShapeTable[] = {"YAX"};
constexpr std::string_view kWithoutFooterAndLogo[] = {"YAX"};
constexpr std::string_view kFooterWithoutProgram[] = {"JEV"};
constexpr std::string_view kUnnumberedJobPrintJob[] = {"JEV"};
constexpr std::string_view kLogoUpLeft[] = {"JIX"};
constexpr std::string_view kAlwaysBarcode[] = {"JIX"};
constexpr std::string_view kBalanceLensNotice[] = {"WYK"};
// One string, not a list: the configuration is sought inside it, so "KIWCH" and "WYK" count, and
// so does the piece "KIW". An array searched with editionIn() would lose such pieces.
constexpr std::string_view kOrderErrorPrinted = "KIWCH#WYK";
constexpr std::string_view kEdgingWithoutBevel[] = {"JQX"};
constexpr std::string_view kSmallQe2Table[] = {"WUB"};

struct BarcodeRow {
  std::string_view edition;
  const char* member;
};
// Editions without a row here get the default member named in barcodeMember(), so only departures
// from it are listed.
constexpr BarcodeRow kBarcodeMembers[] = {{"JIX", "cOrdNumb"}, {"QUZ", "cEntryFile"}};

struct FrameTextRow {
  std::string_view edition;
  FrameText text;
};
// Only the two departures from FrameText::ByMaker need a row; frameText() supplies that value for
// the other editions.
constexpr FrameTextRow kFrameTexts[] = {{"VUD", FrameText::ByModelAndReference},
                                        {"JQX", FrameText::FromCatalogue}};

// PRODUCT CHECK.
constexpr std::string_view kCloserIndividualTable[] = {"QOD"};
constexpr std::string_view kCaptionedRemark[] = {"KIW"};

}  // namespace

bool printsLocalSheet(const config::Edition& e) { return config::editionIn(kLocalSheet, e.configuration()); }

bool marksCentring(const config::Edition& e) { return holds(sheetCode(e), kCentringMarkPart); }
bool listsAtelier(const config::Edition& e) { return holds(sheetCode(e), kAtelierPart); }
// The kind matters only for a listed code: KWE with kind "C" gives false and with "O" true, while
// an unlisted code gives true for any kind.
bool printsFrameTable(const config::Edition& e, const std::string& kind) {
  return !config::editionIn(kFrameTableOnOrderSheetsOnly, sheetCode(e)) || kind == "O";
}
bool calculationPrintsDrillHoles(const config::Edition& e) {
  return !config::editionIn(kCalculationWithoutDrillHoles, sheetCode(e));
}
bool calculationPrintsThickness(const config::Edition& e) {
  return !config::editionIn(kCalculationWithoutThickness, sheetCode(e));
}
bool drawsLargeShapes(const config::Edition& e) { return config::editionIn(kLargeShapes, sheetCode(e)); }
bool lowersLogoForDeskUsers(const config::Edition& e) {
  return config::editionIn(kLowerLogoForDeskUsers, sheetCode(e));
}
bool headerShowsConsumer(const config::Edition& e) {
  return config::editionIn(kHeaderWithConsumer, sheetCode(e));
}
bool printsForQuillan(const config::Edition& e) { return config::editionIn(kForQuillan, sheetCode(e)); }
bool printsPdHeightTable(const config::Edition& e) { return config::editionIn(kPdHeightTable, sheetCode(e)); }
bool optionalDiameterForCto(const config::Edition& e) {
  return config::editionIn(kOptionalCtoDiameter, sheetCode(e));
}
bool hidesBaseCurveCaption(const config::Edition& e) {
  return config::editionIn(kWithoutBaseCurveCaption, sheetCode(e));
}
bool edgingHeadsMaterialAndPolishOnly(const config::Edition& e) {
  return config::editionIn(kEdgingHeadingMaterialAndPolish, sheetCode(e));
}
bool drawsReferenceLines(const config::Edition& e) {
  return config::editionIn(kReferenceLines, sheetCode(e));
}

bool looksUpCustomer(const config::Edition& e) {
  return config::editionIn(kAlwaysLooksUpCustomer, e.configuration());
}
bool raisesShapeTable(const config::Edition& e) {
  return config::editionIn(kRaisedShapeTable, e.configuration());
}
// Negated like the calculation lists: an edition has the footer and logo unless it is named.
bool printsFooterAndLogo(const config::Edition& e) {
  return !config::editionIn(kWithoutFooterAndLogo, e.configuration());
}
bool footerNamesProgram(const config::Edition& e) {
  return !config::editionIn(kFooterWithoutProgram, e.configuration());
}
bool namesUnnumberedJobPrintJob(const config::Edition& e) {
  return config::editionIn(kUnnumberedJobPrintJob, e.configuration());
}
bool movesLogoUpLeft(const config::Edition& e) { return config::editionIn(kLogoUpLeft, e.configuration()); }
bool alwaysPrintsBarcode(const config::Edition& e) {
  return config::editionIn(kAlwaysBarcode, e.configuration());
}
// The result is never null and points to a string literal, so it stays valid and must not be
// freed. JIX gives "cOrdNumb", an unlisted edition "cOrdNumbH".
const char* barcodeMember(const config::Edition& e) {
  const BarcodeRow* row = config::editionRow<BarcodeRow>(kBarcodeMembers, e.configuration());
  return row ? row->member : "cOrdNumbH";
}
FrameText frameText(const config::Edition& e) {
  const FrameTextRow* row = config::editionRow<FrameTextRow>(kFrameTexts, e.configuration());
  return row ? row->text : FrameText::ByMaker;
}
bool noticesBalanceLenses(const config::Edition& e) {
  return config::editionIn(kBalanceLensNotice, e.configuration());
}
bool printsOrderError(const config::Edition& e) {
  // The argument order matters: the fixed text is searched for the edition, the reverse of what
  // holds() does with the sheet's code.
  return config::editionWithin(kOrderErrorPrinted, e.configuration());
}
bool edgingShowsBevel(const config::Edition& e) {
  return !config::editionIn(kEdgingWithoutBevel, e.configuration());
}
bool smallQe2Table(const config::Edition& e) { return config::editionIn(kSmallQe2Table, e.configuration()); }

bool individualTableCloser(const config::Edition& e) {
  return config::editionIn(kCloserIndividualTable, e.productCheck());
}
bool captionsRemark(const config::Edition& e) {
  return config::editionIn(kCaptionedRemark, e.productCheck());
}

}  // namespace orv::print::sheet
