/*
 * Builds an edition from each of several configuration codes and compares the pricing decisions
 * drawn from it with a row of expected flags. Ten flags come from the rules object that
 * pricingRules returns, the last three from retail functions that take the edition itself. A
 * second test passes codes through the other two constructor arguments and expects them to decide
 * nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/Edition.h"
#include "pricing/PricingEdition.h"
#include "pricing/retail/RetailEdition.h"

namespace orv::pricing {
namespace {

// Each decision as the pricing made it from CONFIGURATION TYPE: exact codes
// for the sales pricing, parts of a list for the retail calculation.
struct Row {
  // Rows are filled by position, so the order of the flags here must match the column headings and
  // values of the table below. Two swapped flags would still compile, since they are all bool.
  const char* code;
  bool vat, lists, delivery, memo, share, drops, addCode, fee, invoices, shortText;
  bool clears, price2, exports;
};

TEST(PricingEdition, EachEditionDecidesAsItsCodeSays) {
  // The first ten flags need the whole code in its exact case: "kvb" gets nothing, and "JEV" does
  // not get the short text of "JEV_DE". The retail flags also accept parts of codes, each from its
  // own list: "UH" sets all three, while "H Q" sets only clear, "D X" only p2 and "H#Q" only
  // export.
  const Row rows[] = {
      //        vat   lists deliv memo  share drops add   fee    inv   short  clear p2    export
      {"KVB", true, true, true, true, true, true, true, false, false, false, false, false, false},
      {"OXU", false, false, false, false, false, false, false, true, false, false, false, false, false},
      {"WOQ", false, false, false, false, false, false, false, false, true, false, false, false, false},
      {"JEV_DE", false, false, false, false, false, false, false, false, false, true, false, false, false},
      {"JEV", false, false, false, false, false, false, false, false, false, false, false, false, false},
      {"kvb", false, false, false, false, false, false, false, false, false, false, false, false, false},
      {"XUH", false, false, false, false, false, false, false, false, false, false, true, true, true},
      {"QOD", false, false, false, false, false, false, false, false, false, false, true, true, true},
      {"UH", false, false, false, false, false, false, false, false, false, false, true, true, true},
      {"H Q", false, false, false, false, false, false, false, false, false, false, true, false, false},
      {"D X", false, false, false, false, false, false, false, false, false, false, false, true, false},
      {"H#Q", false, false, false, false, false, false, false, false, false, false, false, false, true},
      {"", false, false, false, false, false, false, false, false, false, false, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("CONFIGURATION TYPE '") + r.code + "'");
    // The third argument is "KVB" in every round, yet only the KVB row expects the KVB flags, so
    // the table also shows that this argument has no influence.
    const config::Edition edition(std::nullopt, std::string(r.code), "KVB");
    const PricingRules& p = pricingRules(edition);
    EXPECT_EQ(p.vatNumberFromCustomerMemo, r.vat);
    EXPECT_EQ(p.listsFromPriceSettings, r.lists);
    EXPECT_EQ(p.keepsDeliveryAddress, r.delivery);
    EXPECT_EQ(p.specialPriceFromOrderMemo, r.memo);
    EXPECT_EQ(p.sidesShareDiscount, r.share);
    EXPECT_EQ(p.dropsFractionBelowHalf, r.drops);
    EXPECT_EQ(p.storesSecondAddCode, r.addCode);
    EXPECT_EQ(p.chargesSpecialFee, r.fee);
    EXPECT_EQ(p.invoicesDeliveryAddress, r.invoices);
    EXPECT_EQ(p.shortTextAsAddCode, r.shortText);
    EXPECT_EQ(retail::clearsParametersOnce(edition), r.clears);
    EXPECT_EQ(retail::retailPriceInPrice2(edition), r.price2);
    EXPECT_EQ(retail::exportsPriceFiles(edition), r.exports);
  }
}

TEST(PricingEdition, OnlyConfigurationTypeCounts) {
  // MEROVANT TYPE and PRODUCT CHECK never made the pricing's choices.
  const config::Edition edition(std::string("KVB"), std::nullopt, "XUH");
  // KVB as configuration type would set the shared discount and XUH the retail price in price 2;
  // here both codes arrive by the wrong argument and the type is absent.
  EXPECT_FALSE(pricingRules(edition).sidesShareDiscount);
  EXPECT_FALSE(retail::retailPriceInPrice2(edition));
}

}  // namespace
}  // namespace orv::pricing
