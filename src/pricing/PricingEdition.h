#pragma once
// What the sales pricing does differently by edition (CONFIGURATION TYPE):
// one row per edition that differs, every other code prices the common way.
#include <string_view>

#include "config/Edition.h"

namespace orv::pricing {

struct PricingRules {
  std::string_view edition;
  // The customer's VAT number comes from the customer list's memo (VATCUST).
  bool vatNumberFromCustomerMemo = false;
  // With PRICING MULTILIST the price lists are those of PRICE.INI PRICELIST,
  // with their customer groups, instead of the customer's own.
  bool listsFromPriceSettings = false;
  // The delivery address stays as the order has it, not made a customer number.
  bool keepsDeliveryAddress = false;
  // The order's memo gives the special price and the record type (KVB_PRICE, KVB_RECTYPE).
  bool specialPriceFromOrderMemo = false;
  // Both eyes of an order take the discount of the side that gets more.
  bool sidesShareDiscount = false;
  // Rounding to a cent drops an amount's fraction below half a unit.
  bool dropsFractionBelowHalf = false;
  // A price line's second add code is stored as the component's Diam3.
  bool storesSecondAddCode = false;
  // A special fee of SALES GLAESERBATZEN percent is added.
  bool chargesSpecialFee = false;
  // An order without invoice address is invoiced to its delivery address.
  bool invoicesDeliveryAddress = false;
  // The lens product's short text is the lens line's first add code.
  bool shortTextAsAddCode = false;
};

// The rules of the edition; all off for a code without a row.
const PricingRules& pricingRules(const config::Edition& edition);

}  // namespace orv::pricing
