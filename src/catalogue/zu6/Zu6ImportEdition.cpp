/*
 * Answers yes-or-no questions about an edition from its configuration type or product check, with
 * the codes kept in constants at the top.
 */
#include "catalogue/zu6/Zu6ImportEdition.h"

#include <string>

#include "config/EditionTable.h"

namespace orv::catalogue {

namespace {

constexpr std::string_view kReadsRangeValues[] = {"XUH"};
// One string and not a list, because a part of it counts as well, such as "OX".
constexpr std::string_view kExportsCombinationsInPlace = "WOX";
constexpr std::string_view kAddsToFirstCatalogueFile[] = {"JQX"};
constexpr std::string_view kSpecialTypesFromTags[] = {"XOK"};

}  // namespace

bool readsRangeValues(const config::Edition& edition) {
  return config::editionIn(kReadsRangeValues, edition.configuration());
}
bool exportsCombinationsInPlace(const config::Edition& edition) {
  return config::editionWithin(kExportsCombinationsInPlace, edition.configuration());
}
bool addsToFirstCatalogueFile(const config::Edition& edition) {
  return config::editionIn(kAddsToFirstCatalogueFile, edition.configuration());
}
bool productGroupsInRes4(std::string_view productCheck) {
  // The rule itself stays in config::Edition; this temporary one carries just the product check.
  return config::Edition({}, {}, std::string(productCheck)).productGroupsInRes4();
}
bool specialTypesFromTags(std::string_view productCheck) {
  return config::editionIn(kSpecialTypesFromTags, productCheck);
}

}  // namespace orv::catalogue
