#pragma once
// What a catalogue import or export does differently by edition, one named
// table each in Zu6ImportEdition.cpp. The import rules get the product check
// as Zu6RuleInput::check.
#include <string_view>

#include "config/Edition.h"

namespace orv::catalogue {

// Range lines carry a range value behind the standard fields (CONFIGURATION TYPE).
bool readsRangeValues(const config::Edition& edition);
// The combination file is exported in place, as EXPORTSF6 LARGECOMBI does
// (CONFIGURATION TYPE, any part of "WOX").
bool exportsCombinationsInPlace(const config::Edition& edition);
// The first catalogue file is added to the supplier's rows, which stay
// (CONFIGURATION TYPE; SQL import).
bool addsToFirstCatalogueFile(const config::Edition& edition);
// The lens types keep their product groups in RES4 and take their type flags
// from the extension and range rows (config::Edition::productGroupsInRes4).
bool productGroupsInRes4(std::string_view productCheck);
// The lens types of the supplier XOK get their special types from the
// extension tags (PRODUCT CHECK).
bool specialTypesFromTags(std::string_view productCheck);

}  // namespace orv::catalogue
