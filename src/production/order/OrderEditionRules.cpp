/*
 * Answers yes-or-no questions about an edition, plus one row of control settings, from constant
 * tables compiled into the program. Each function takes the edition's configuration code and
 * matches it in one of three ways: against whole table entries, as part of one joined list, or by
 * its beginning. Nothing is read from settings here and no state is kept, so the calls may come in
 * any order.
 */
#include "production/order/OrderEditionRules.h"

#include <span>

#include "config/EditionTable.h"

namespace orv::production {

namespace {

// Fields a row does not name keep the defaults of ControlRule: "DEQ" checks the shape, but its
// shapeFaultsAreErrors stays false and its remark BySetting.
constexpr ControlRule kControlRules[] = {
    {.edition = "WYK", .checksShape = true, .shapeFaultsAreErrors = true, .missingShapeKeepsStatus = true},
    {.edition = "DEQ", .checksShape = true},
    {.edition = "WOQ", .remark = RemarkRule::ExemptWhenReference, .guwUsers = true},
    {.edition = "XAF", .remark = RemarkRule::Exempt, .defaultCustomer = true, .individualLimits = true},
    {.edition = "OXU", .remark = RemarkRule::Exempt, .alwaysEdiControl = true},
    {.edition = "KWE", .remark = RemarkRule::Holds},
    {.edition = "JIX", .holdsForOutsideInterface = true},
};
// One joined string, not an array like the tables below, because editionWithin searches the text
// itself; splitting it would change which codes match.
constexpr std::string_view kSkipsPriceCheck = "XAF#KVB#KWE#RYF";

constexpr std::string_view kEdgingVariantByFrame = "UWA#QAY";
constexpr std::string_view kComponentsByLabFrameType[] = {"KVB"};
constexpr std::string_view kNoComponentsForOrderTypeW[] = {"OXU"};
constexpr std::string_view kKeepsEntryTypeOfTints[] = {"KIWCH"};

constexpr std::string_view kUntranslatedComponentIsNoError[] = {"OXU"};

constexpr std::string_view kOutsideNumberFromClient[] = {"ZIT"};
constexpr std::string_view kFramesByItemNumber[] = {"JQX"};
constexpr std::string_view kHostShapeByFrameNumber[] = {"TUZ"};

bool in(std::span<const std::string_view> codes, const config::Edition& edition) {
  return config::editionIn(codes, edition.configuration());
}

// The code begins with one of the table's: the edition or one of its variants.
bool beginsWithOneOf(std::span<const std::string_view> codes, const config::Edition& edition) {
  // The test runs one way only: with "JQX" in the table, "JQX" and "JQX2" match but "JQ" does not.
  // An empty configuration matches none of the entries.
  for (std::string_view c : codes)
    if (edition.configuration().starts_with(c)) return true;
  return false;
}

}  // namespace

ControlRule controlRule(const config::Edition& e) {
  const ControlRule* row = config::editionRow(std::span<const ControlRule>(kControlRules), e.configuration());
  // An edition without a row gets its own code with all flags off and the remark left to the
  // setting, so callers need no null check.
  return row ? *row : ControlRule{e.configuration()};
}
bool skipsPriceCheck(const config::Edition& e) {
  return config::editionWithin(kSkipsPriceCheck, e.configuration());
}

bool edgingVariantByFrame(const config::Edition& e) {
  return config::editionWithin(kEdgingVariantByFrame, e.configuration());
}
bool componentsByLabFrameType(const config::Edition& e) { return in(kComponentsByLabFrameType, e); }
bool noComponentsForOrderTypeW(const config::Edition& e) { return in(kNoComponentsForOrderTypeW, e); }
bool keepsEntryTypeOfTints(const config::Edition& e) { return in(kKeepsEntryTypeOfTints, e); }

bool untranslatedComponentIsNoError(const config::Edition& e) {
  return in(kUntranslatedComponentIsNoError, e);
}

bool outsideNumberFromClient(const config::Edition& e) { return in(kOutsideNumberFromClient, e); }
bool framesByItemNumber(const config::Edition& e) { return beginsWithOneOf(kFramesByItemNumber, e); }
bool hostShapeByFrameNumber(const config::Edition& e) { return beginsWithOneOf(kHostShapeByFrameNumber, e); }

}  // namespace orv::production
