// What the edition changes at start and in opening an order, edition by
// edition, each decision by the key it reads.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "app/startup/StartEditions.h"
#include "config/Edition.h"

namespace orv::app {
namespace {

TEST(StartEditions, EachEditionByItsKey) {
  using std::nullopt;
  struct Row {
    const char* name;
    std::optional<std::string> type, configuration;
    const char* check;
    bool priceListInfo, customerSettings, priceColumn;
  };
  for (const Row& r : std::initializer_list<Row>{
           {"no edition", nullopt, nullopt, "", true, false, false},
           {"KIW", nullopt, nullopt, "KIW", false, false, false},
           {"KIW by configuration", nullopt, "KIW", "", true, false, false},
           {"WUB", nullopt, "WUB", "", true, true, false},
           // The customer question reads MEROVANT TYPE past a missing
           // CONFIGURATION TYPE only.
           {"WUB in MEROVANT TYPE", "WUB", nullopt, "", true, true, false},
           {"WUB behind an empty configuration", "WUB", "", "", true, false, false},
           {"WUB by check", nullopt, nullopt, "WUB", true, false, false},
           {"JQX", nullopt, "JQX", "JQX", true, false, true},
           {"JQX in MEROVANT TYPE", "JQX", nullopt, "", true, false, false},
       }) {
    SCOPED_TRACE(r.name);
    const config::Edition e(r.type, r.configuration, r.check);
    EXPECT_EQ(asksPriceListInfoAtStart(e), r.priceListInfo);
    EXPECT_EQ(asksCustomerSettingsInCustomerMode(e), r.customerSettings);
    EXPECT_EQ(ordersTakePriceColumn(e), r.priceColumn);
  }
}

}  // namespace
}  // namespace orv::app
