/*
 * Answers the header's edition questions by looking up edition codes in constant tables. The
 * yes-or-no functions hand their table to the config code, nearly all through one helper that
 * compares the configuration code; one looks at the edition's type instead, and one searches a
 * single joined text. The virtual lens question returns a value from a row table, with a fallback
 * when no row fits. Nothing is stored between calls, so an answer depends on the edition passed
 * in.
 */
#include "formats/b2boptic/B2bEditionRules.h"

#include <span>
#include <string_view>

#include "config/EditionTable.h"

namespace orv::formats::b2boptic {

namespace {

constexpr std::string_view kHostNumberAsCustomersOrderId[] = {"YOZ"};
constexpr std::string_view kFixedCreationStamp[] = {"QOD"};
constexpr std::string_view kMultiplePairFromRemark[] = {"JQX"};
constexpr std::string_view kPadsNidekTracerData[] = {"JQX"};
constexpr std::string_view kWritesFrameTilt[] = {"UWA", "XAJ"};
// Lists holding the same code stay apart: each decision reads its own, so adding a code here
// changes this one answer and leaves the padding and the multiple pair alone.
constexpr std::string_view kOwnFormatOmitsIndividualLines[] = {"JQX"};
constexpr std::string_view kWritesEngravingText[] = {"XUH"};

constexpr std::string_view kCustomerNumberAsNumber[] = {"XAJ"};
// One text rather than an array, since editionWithinOrEmpty takes the joined codes whole; the span
// helper below does not fit it.
constexpr std::string_view kCustomerNumberFromItemParty = "UWA#QAY";
constexpr std::string_view kDistributorsOrderIdAlways[] = {"KVB"};
constexpr std::string_view kKastoFramesByModel[] = {"KVB"};
constexpr std::string_view kTakenShapeDropsShapeId[] = {"QAY"};
constexpr std::string_view kWfsLensWithoutCutToOrder[] = {"YOZ"};
constexpr std::string_view kGlasantAndNylorTypes[] = {"ZEQ"};
constexpr std::string_view kCoating778AsType61[] = {"KIWCH"};
constexpr std::string_view kKeepsCentringReference[] = {"PEJ"};
constexpr std::string_view kDecentresEllipticDiameter[] = {"PEJ"};

struct VirtualLensRow {
  std::string_view edition;
  VirtualLens rule;
};
constexpr VirtualLensRow kVirtualLens[] = {{"QOD", VirtualLens::IndividualMark},
                                           {"KIWCH", VirtualLens::SideMark}};

bool in(std::span<const std::string_view> codes, const config::Edition& edition) {
  return config::editionIn(codes, edition.configuration());
}

}  // namespace

bool hostNumberAsCustomersOrderId(const config::Edition& e) { return in(kHostNumberAsCustomersOrderId, e); }
bool fixedCreationStamp(const config::Edition& e) { return in(kFixedCreationStamp, e); }
bool multiplePairFromRemark(const config::Edition& e) { return in(kMultiplePairFromRemark, e); }
bool padsNidekTracerData(const config::Edition& e) { return in(kPadsNidekTracerData, e); }
bool writesFrameTilt(const config::Edition& e) { return in(kWritesFrameTilt, e); }
bool ownFormatOmitsIndividualLines(const config::Edition& e) { return in(kOwnFormatOmitsIndividualLines, e); }
bool writesEngravingText(const config::Edition& e) { return in(kWritesEngravingText, e); }

bool customerNumberAsNumber(const config::Edition& e) { return in(kCustomerNumberAsNumber, e); }
bool customerNumberFromItemParty(const config::Edition& e) {
  // An installation without an edition code takes the item party too.
  return config::editionWithinOrEmpty(kCustomerNumberFromItemParty, e.configuration());
}
bool distributorsOrderIdAlways(const config::Edition& e) { return in(kDistributorsOrderIdAlways, e); }
bool kastoFramesByModel(const config::Edition& e) { return in(kKastoFramesByModel, e); }
bool takenShapeDropsShapeId(const config::Edition& e) { return in(kTakenShapeDropsShapeId, e); }
bool wfsLensWithoutCutToOrder(const config::Edition& e) { return in(kWfsLensWithoutCutToOrder, e); }
bool glasantAndNylorTypes(const config::Edition& e) { return in(kGlasantAndNylorTypes, e); }
// Asks for the edition's type, not its configuration code, so it cannot go through in() without
// changing which installations match.
bool coating778AsType61(const config::Edition& e) { return config::editionIn(kCoating778AsType61, e.type()); }
bool keepsCentringReference(const config::Edition& e) { return in(kKeepsCentringReference, e); }
bool decentresEllipticDiameter(const config::Edition& e) { return in(kDecentresEllipticDiameter, e); }

VirtualLens virtualLens(const config::Edition& e) {
  const VirtualLensRow* row =
      config::editionRow(std::span<const VirtualLensRow>(kVirtualLens), e.configuration());
  // No row gives a null pointer, which becomes NotOrdered; a further edition needs its row in
  // kVirtualLens before a virtual lens has an effect there.
  return row ? row->rule : VirtualLens::NotOrdered;
}

}  // namespace orv::formats::b2boptic
