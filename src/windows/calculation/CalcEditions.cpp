/*
 * Answers yes-or-no questions about an edition by looking up its configuration code, or the start
 * of its type, in a small table per rule. The functions keep no state, so a further code in one
 * table changes that rule alone.
 */
#include "windows/calculation/CalcEditions.h"

#include <string_view>

#include "config/EditionTable.h"

namespace orv::windows::calculation {

namespace {

constexpr std::string_view kReadingLensWithoutAddition[] = {"XUH"};
constexpr std::string_view kCribWithSecondDiameter[] = {"YOB"};
constexpr std::string_view kWithoutShapePage[] = {"KWE", "QNL"};
constexpr std::string_view kExtendedComponentCodes[] = {"XUH"};
// Three letters each: a code is compared by its first three.
constexpr std::string_view kOwnReferenceMarks[] = {"KWE"};

}  // namespace

bool comparesReadingLensWithoutAddition(const config::Edition& edition) {
  return config::editionIn(kReadingLensWithoutAddition, edition.configuration());
}

bool cribNamesSecondDiameter(const config::Edition& edition) {
  return config::editionIn(kCribWithSecondDiameter, edition.configuration());
}

bool hidesShapePage(const config::Edition& edition) {
  return config::editionIn(kWithoutShapePage, edition.configuration());
}

bool extendedComponentCodes(const config::Edition& edition) {
  return config::editionIn(kExtendedComponentCodes, edition.configuration());
}

// Only the first three characters are compared, so "KWE2" matches "KWE"; a shorter code is
// compared whole and matches nothing in this table.
bool ownReferenceMarks(const config::Edition& edition) {
  return config::editionIn(kOwnReferenceMarks, std::string_view(edition.type()).substr(0, 3));
}

}  // namespace orv::windows::calculation
