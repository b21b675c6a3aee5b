/*
 * Looks up an edition's configuration code in a constant table and returns a reference to its row,
 * or to an all-false set when no row fits; both have static storage, so the reference stays valid.
 */
#include "pricing/PricingEdition.h"

#include <span>

#include "config/EditionTable.h"

namespace orv::pricing {

namespace {

// Flags must be named in the field order of the struct; a flag left out stays false.
constexpr PricingRules kPricingRules[] = {
    {.edition = "KVB",
     .vatNumberFromCustomerMemo = true,
     .listsFromPriceSettings = true,
     .keepsDeliveryAddress = true,
     .specialPriceFromOrderMemo = true,
     .sidesShareDiscount = true,
     .dropsFractionBelowHalf = true,
     .storesSecondAddCode = true},
    {.edition = "OXU", .chargesSpecialFee = true},
    {.edition = "WOQ", .invoicesDeliveryAddress = true},
    {.edition = "JEV_DE", .shortTextAsAddCode = true},
};

constexpr PricingRules kCommon{};

}  // namespace

const PricingRules& pricingRules(const config::Edition& edition) {
  const PricingRules* row =
      config::editionRow(std::span<const PricingRules>(kPricingRules), edition.configuration());
  return row ? *row : kCommon;
}

}  // namespace orv::pricing
