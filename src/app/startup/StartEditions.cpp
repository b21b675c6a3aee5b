#include "app/startup/StartEditions.h"

#include <string_view>

#include "config/Edition.h"
#include "config/EditionTable.h"

namespace orv::app {

namespace {

// Editions that take their price list information from their own update run.
constexpr std::string_view kNoPriceListInfoAtStart[] = {"KIW"};
constexpr std::string_view kCustomerSettingsAlwaysAsked[] = {"WUB"};
constexpr std::string_view kPriceColumnInOrder[] = {"JQX"};

}  // namespace

bool asksPriceListInfoAtStart(const config::Edition& edition) {
  return !config::editionIn(kNoPriceListInfoAtStart, edition.productCheck());
}

bool asksCustomerSettingsInCustomerMode(const config::Edition& edition) {
  return config::editionIn(kCustomerSettingsAlwaysAsked, edition.configurationOrTypeIfMissing());
}

bool ordersTakePriceColumn(const config::Edition& edition) {
  return config::editionIn(kPriceColumnInOrder, edition.configuration());
}

}  // namespace orv::app
