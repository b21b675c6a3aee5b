// Rounding, forced and side discounts, currency translation, special fees and
// the refraction memo of a side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/FunctionRegistry.h"
#include "pricing/PriceComponent.h"
#include "pricing/Price_Header.h"
#include "pricing/Price_Side.h"
#include "pricing/PricingFixture.h"
#include "pricing/PricingFunctions.h"
#include "pricing/SalesRound.h"

namespace orv::pricing {
namespace {

using test::PricingFixture;

// Tests change both the side and the header it belongs to, so side() keeps the header in h. Each
// call builds a new header, and settings that are read while it is built or cleared must be
// written before the call.
class PricingSteps : public PricingFixture {
 protected:
  // A side with the lens in slot 1 and, when given, an option in slot 3
  // (slot 2 left empty) at the given price-list prices.
  std::shared_ptr<Price_Side> side(double lensList, double optionList = -1) {
    h = header();
    auto& c = *h->oSideR->oPriceComp;
    // Slots count from 1. Of the ten price columns the second and seventh start at 0 and the
    // others at the list price, so the line starts without any discount.
    PriceLine& lens = c.slot(1);
    lens.code = {"LENS01", "01"};
    lens.list = {"100", "STD"};
    lens.price = {lensList, 0, lensList, lensList, lensList, lensList, 0, lensList, lensList, lensList};
    // A negative price means no option at all; a price of 0 still creates the option line.
    if (optionList >= 0) {
      PriceLine& opt = c.slot(3);
      opt.code = {"AR1", "04"};
      opt.list = {"100", "STD"};
      opt.price = {optionList, 0, optionList, optionList, optionList,
                   optionList, 0, optionList, optionList, optionList};
    }
    return h->oSideR;
  }
  std::shared_ptr<Price_Header> h;
};

// Amounts are in hundredths and the step in whole units: step 0.05 is 5, so 1234 rises to 1235 and
// 1236 to 1240. An empty, zero, negative or unreadable step only cuts the fraction off towards
// zero, as -12.7 becoming -12 shows. With step 0.01, type KVB rounds to the nearest hundredth
// (1234.3 gives 1234), while the others round up to 1235.
TEST_F(PricingSteps, SalesRoundRaisesToTheNextStep) {
  struct Case {
    const char* step;
    const char* type;
    double amount, want;
  };
  const Case cases[] = {
      {"0.05", "", 1234, 1235},
      {"0.05", "", 1236, 1240},
      {"0.05", "", 1235, 1235},
      {"1", "", 1234, 1300},
      {"1", "", 1250, 1300},
      {"1", "", 1200, 1200},
      {"", "", 1234.7, 1234},
      {"", "", -12.7, -12},
      {"0", "", 1234.7, 1234},
      {"-1", "", 1234.7, 1234},
      {"abc", "", 1234.7, 1234},
      {"0.01", "", 1234.3, 1235},
      {"0.01", "KVB", 1234.3, 1234},
      {"0.01", "", 1234.6, 1235},
      {"0.01", "KVB", 1234.6, 1235},
      // A step that binary cannot hold exactly: a multiple stays a multiple.
      {"0.07", "", 1232, 1232},
      {"0.07", "", 1233, 1239},
  };
  for (const Case& c : cases) {
    lens().SetString("PRICING", "DISCROUND", c.step);
    lens().SetString("CONFIGURATION", "TYPE", c.type);
    EXPECT_DOUBLE_EQ(SALESROUND(c.amount, "DISC"), c.want) << c.step << " " << c.type << " " << c.amount;
  }
  // The last case left DISCROUND at 0.07, which would turn 1234 into 1239, so 1300 can only come
  // from FEEROUND. The lower-case kind finds the key as well.
  lens().SetString("PRICING", "FEEROUND", "1");
  EXPECT_DOUBLE_EQ(SALESROUND(1234, "fee"), 1300);  // the kind names its own key

  // By name, with the amount first and the kind second.
  platform::FunctionRegistry registry;
  registerPricingFunctions(registry);
  platform::ArgList args;
  args.add(platform::Value(1234));
  args.add(platform::Value("FEE"));
  auto r = registry.call("SALESROUND", args);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_DOUBLE_EQ(r.value.number(), 1300);
}

// Walks one side through getDiscount: first without a forced discount, then with one on the lens,
// on the option and on a frame-model row. Later steps build on the state that earlier ones leave.
TEST_F(PricingSteps, ForcedDiscountReplacesTheSlotDiscounts) {
  lens().SetString("PRICING", "DISCROUND", "0.05");
  auto s = side(10000, 2000);
  // This reference hides the fixture's lens() from here on, so settings have to be written above
  // it.
  PriceLine& lens = s->oPriceComp->slot(1);
  lens.disc = {{"LST", "L10", 10000, 10, 1000, 9000}};

  s->cSpecPrice = "d";  // lower case is no forced discount: only the list is emptied
  s->getDiscount(1);
  EXPECT_TRUE(lens.disc.empty());
  EXPECT_DOUBLE_EQ(lens.price[kNetPrice], 10000);
  EXPECT_EQ(lens.memo.getText(), "");

  s->cSpecPrice = " D ";
  s->nDiscount = 12.5;
  // A wrong list price is planted on purpose, to show below that the forced discount also restores
  // this column.
  lens.price[kListPricePL] = 777;
  s->getDiscount(1);
  // 12.5 % of 10000 is 1250, already a multiple of the step of 5, so the net price becomes 8750.
  const double a = SALESROUND(1250, "DISC");
  ASSERT_EQ(lens.disc.size(), 1u);
  EXPECT_EQ(lens.disc[0], (PriceDiscount{"FOR", "FORCED", 10000, 12.5, a, 10000 - a}));
  for (int col : {kNetPrice, kNetPrice1, kNetPrice2, kNetPricePL, kNetPrice1PL, kNetPrice2PL})
    EXPECT_DOUBLE_EQ(lens.price[col], 10000 - a) << col;
  EXPECT_DOUBLE_EQ(lens.price[kListPricePL], 10000);  // the list price again
  EXPECT_EQ(lens.memo.getString("DISC_01"), "Forced discount 12.5 %");
  // The memo holds amounts in whole units with two decimals, while the discount entry keeps
  // hundredths: 10000 is written as 100.00 and the remaining 8750 as 87.50.
  EXPECT_EQ(lens.memo.getString("DISC_01_VAL"), "100.00");
  EXPECT_EQ(lens.memo.getString("DISC_01_DISC"), "12.50");
  EXPECT_EQ(lens.memo.getString("DISC_01_DISCVAL"), "87.50");

  s->nDiscount = 5;
  s->getDiscount(3);
  // The percentage is right-aligned in four characters with one decimal, so 5 gives two blanks
  // before "5.0" where 12.5 gives one.
  EXPECT_EQ(s->oPriceComp->slot(3).memo.getString("DISC_01"), "Forced discount  5.0 %");
  EXPECT_DOUBLE_EQ(s->oPriceComp->slot(3).price[kNetPrice], 1900);

  // A frame-model row is reached with "H"; a row that does not exist is left alone.
  s->oPriceComp->aRowsH.resize(1);
  // List and net price differ here to tell the base of the discount: 5 % off the list price of
  // 5000 leaves 4750, off the net price of 4500 it would leave 4275.
  s->oPriceComp->aRowsH[0].price[kListPrice] = 5000;
  s->oPriceComp->aRowsH[0].price[kNetPrice] = 4500;
  s->getDiscount(1, "H");
  EXPECT_DOUBLE_EQ(s->oPriceComp->aRowsH[0].price[kNetPrice], 4750);
  // Only one row exists, so row 2 must neither be written nor added.
  s->getDiscount(2, "H");
  EXPECT_EQ(s->oPriceComp->aRowsH.size(), 1u);
}

// The rate of 1.08 turns 10000 into 10800 and 2000 into 2160. The columns ending in PL keep the
// price-list currency and are the source of each conversion.
TEST_F(PricingSteps, CurrencyTranslationConvertsFromTheListColumns) {
  lens().SetString("PRICING", "DISCROUND", "0.05");
  price().SetString("CURRENCY", "CHF", "1.08");
  auto s = side(10000, 2000);
  h->cCurrCust = "CHF";
  PriceLine& lens = s->oPriceComp->slot(1);
  lens.price[kForcedPrice] = 55;
  s->oPriceComp->aRowsH.resize(1);
  // Only the PL column is filled, so the 3240 expected in the net price below can have come from
  // nowhere else.
  s->oPriceComp->aRowsH[0].price[kNetPricePL] = 3000;
  // Taken by value, so it still holds the prices from before the conversion when the two are
  // compared.
  const PriceRow emptySlot = s->oPriceComp->slot(2).price;

  double sum = 0;
  ASSERT_EQ(s->translateCurrency(sum), 0);
  EXPECT_DOUBLE_EQ(lens.price[kNetPrice], SALESROUND(10800, "DISC"));
  EXPECT_DOUBLE_EQ(lens.price[kListPrice], 10800);
  EXPECT_DOUBLE_EQ(lens.price[kForcedPrice], 55);  // never converted
  EXPECT_DOUBLE_EQ(s->oPriceComp->aRowsH[0].price[kNetPrice], 3240);
  EXPECT_EQ(s->oPriceComp->slot(2).price, emptySlot);
  EXPECT_DOUBLE_EQ(sum, 10800 + 2160);  // frame-model rows stay out of the sum
  EXPECT_EQ(lens.memo.getString("CURRENCYCUST"), "CHF");
  EXPECT_EQ(lens.memo.getString("EXCHANGERATE"), "1.08");
  EXPECT_EQ(lens.memo.getString("PRICECURR"), "10800");
  EXPECT_DOUBLE_EQ(h->nCurrFact, 1.08);
  // Converting the results a second time would give 13996.8 instead of 12960. The sum is the
  // caller's variable, so the second call gets a fresh one.
  double again = 0;
  ASSERT_EQ(s->translateCurrency(again), 0);
  EXPECT_DOUBLE_EQ(again, sum);  // a second call converts the same columns again

  // The error number is both returned and left in the header, and callers may look at either.
  h->cCurrCust = "XYZ";  // no rate: refused, and the prices stay as they were
  EXPECT_EQ(s->translateCurrency(again), -4022);
  EXPECT_EQ(h->nErrorNumb, -4022);
  EXPECT_DOUBLE_EQ(lens.price[kNetPrice], SALESROUND(10800, "DISC"));
}

// A side discount is a list of percentage and code pairs, taken from the discounts of one
// component. The steps below change which component that is: normally the lens, with a frame pack
// the frame-model row, and without a lens price the next priced slot.
TEST_F(PricingSteps, SideDiscountComesFromTheDecidingComponent) {
  auto s = side(10000, 2000);
  auto& c = *s->oPriceComp;
  c.slot(1).disc = {{"LST", "LENS", 10000, 10, 1000, 9000}};
  c.slot(3).disc = {{"LST", "OPT", 2000, 5, 100, 1900}};
  EXPECT_EQ(s->getSideDiscount(), (SideDiscount{{10, "LENS"}}));
  // The result is also kept in the side's aDisc, not only returned.
  ASSERT_EQ(s->aDisc->size(), 1u);

  c.lFramePack = true;  // the frame-model row decides, even when empty
  EXPECT_TRUE(s->getSideDiscount().empty());
  c.lFramePack = false;
  // In a pair pack the right side keeps its discount and the left side gets none, though the slots
  // are the same for both calls.
  c.lPairPack = true;
  EXPECT_EQ(s->getSideDiscount(), (SideDiscount{{10, "LENS"}}));
  s->cRL = "L";
  EXPECT_TRUE(s->getSideDiscount().empty());
  s->cRL = "R";
  c.lPairPack = false;

  // Slot 3 has a discount too, but slot 2 comes first and ends the search with its 3 %.
  c.slot(1).price[kNetPrice] = 0;  // a lens without price: the next slot decides
  c.slot(2).code = {"UV", "05"};
  c.slot(2).price[kNetPrice] = 500;
  c.slot(2).disc = {{"LST", "SLOT2", 500, 3, 15, 485}};
  EXPECT_EQ(s->getSideDiscount(), (SideDiscount{{3, "SLOT2"}}));
  // With this code the lens decides again although its net price is still 0, so the code outweighs
  // the missing price.
  c.slot(1).code[0] = "XXXXX1";
  EXPECT_EQ(s->getSideDiscount(), (SideDiscount{{10, "LENS"}}));
}

// Passing an empty list removes the slot discounts and returns to list prices. Passing a side
// discount applies it to each filled slot that does not already carry its code.
TEST_F(PricingSteps, RediscountPricesEverySlotAgainAndAddsToTheSum) {
  auto s = side(10000, 2000);
  auto& c = *s->oPriceComp;
  c.slot(1).disc = {{"LST", "LENS", 10000, 10, 1000, 9000}};
  c.slot(1).price[kNetPrice] = 9000;
  c.slot(1).memo.setString("DISC_01", "x");
  c.slot(3).disc = {{"LST", "OPT", 2000, 5, 100, 1900}};
  c.slot(3).price[kNetPrice] = 1900;
  const PriceRow gap = c.slot(2).price;

  // The method adds to nPriceSum and does not reset it, so the caller clears it first; otherwise
  // the sum would include the earlier prices.
  h->nPriceSum = 0;
  s->reDiscount({});
  EXPECT_DOUBLE_EQ(h->nPriceSum, 12000);  // list prices
  EXPECT_TRUE(c.slot(1).disc.empty());
  EXPECT_EQ(c.slot(1).memo.getString("DISC_01"), "");
  EXPECT_EQ(c.slot(2).price, gap);

  // Puts the lens back to its discounted state, since the call above removed both the entry and
  // the reduced net price.
  c.slot(1).disc = {{"LST", "LENS", 10000, 10, 1000, 9000}};
  c.slot(1).price[kNetPrice] = 9000;
  h->nPriceSum = 0;
  s->reDiscount({{20, "LENS"}});  // the lens already carries that code: kept
  EXPECT_DOUBLE_EQ(c.slot(1).price[kNetPrice], 9000);
  EXPECT_DOUBLE_EQ(c.slot(3).price[kNetPrice], 1600);  // the option gets 20 %
  EXPECT_EQ(c.slot(3).disc, (std::vector<PriceDiscount>{{"SID", "LENS", 2000, 20, 400, 1600}}));
  // The lens stays at 9000 and the option falls from 2000 by 400 to 1600, together 10600.
  EXPECT_DOUBLE_EQ(h->nPriceSum, 10600);
}

// The fee is a percentage of the lens price, written to the second net price: 2.5 % of 12000 is
// 300. It applies to slot 1 only and for country CH, blanks around the country ignored.
TEST_F(PricingSteps, SpecialFeeOnlyForItsEditionAndCountry) {
  lens().SetString("PRICING", "DISCROUND", "0.05");
  lens().SetString("CONFIGURATION", "TYPE", "OXU");
  // Must be set before side(), because the percentage is already in the header when side()
  // returns.
  lens().SetString("SALES", "GLAESERBATZEN", "2.5");
  auto s = side(12000, 2000);
  EXPECT_DOUBLE_EQ(h->nSpecialFeePerc, 2.5);
  h->cCountry = " CH ";
  s->getSpecialFee(1);
  s->getSpecialFee(3);
  s->getSpecialFee(99);  // no such slot: nothing happens
  EXPECT_DOUBLE_EQ(s->oPriceComp->slot(1).price[kNetPrice2], 300);
  EXPECT_DOUBLE_EQ(s->oPriceComp->slot(1).price[kNetPrice2PL], 300);
  EXPECT_DOUBLE_EQ(s->oPriceComp->slot(3).price[kNetPrice2], 0);
  // Another country writes 0 over the 300 from before and does not just leave the column alone.
  h->cCountry = "DE";
  s->getSpecialFee(1);
  EXPECT_DOUBLE_EQ(s->oPriceComp->slot(1).price[kNetPrice2], 0);

  // The type is asked at the time of the call, not when the header was built. For an edition
  // without the fee even the reset to 0 is left out, so 42 survives although the country is still
  // DE.
  lens().SetString("CONFIGURATION", "TYPE", "OTHER");
  s->oPriceComp->slot(1).price[kNetPrice2] = 42;
  s->getSpecialFee(1);
  EXPECT_DOUBLE_EQ(s->oPriceComp->slot(1).price[kNetPrice2], 42);
}

// Values are written in fixed widths and read back from the text, so what the text cannot hold is
// lost: 65.4 returns as 65, and 100 does not fit two characters, is written as "**" and returns as
// 0.
TEST_F(PricingSteps, RefractionMemoRoundTrips) {
  auto s = side(0);
  s->cForm = "E";
  s->nDM1 = 65.4;
  s->nDM2 = 100;
  s->nDM3 = 0;
  s->nSphere = -2.25;
  s->nCylinder = 1.5;
  s->cAxis = "090";
  s->nPrism1 = 1;
  s->cBase1 = "270";
  config::Memofield memo;
  // Fills the memo it is given and also returns the same entries as one text, which is loaded
  // again below.
  const std::string text = s->fillRefraction(memo);
  EXPECT_EQ(memo.getString("DM1"), "65");
  EXPECT_EQ(memo.getString("DM2"), "**");
  EXPECT_EQ(memo.getString("SPHERE"), " -2.25");
  EXPECT_EQ(memo.getField().size(), 12u);
  EXPECT_EQ(memo.getField().front().first, "FORM");

  // A side on its own, without header or price lines, is enough to read the memo.
  Price_Side back;
  config::Memofield loaded(text);
  back.getRefraction(loaded);
  EXPECT_EQ(back.cForm, "E");
  EXPECT_DOUBLE_EQ(back.nDM1, 65);
  EXPECT_DOUBLE_EQ(back.nDM2, 0);  // did not fit its two characters
  EXPECT_DOUBLE_EQ(back.nSphere, -2.25);
  EXPECT_EQ(back.cAxis, "090");
  EXPECT_EQ(back.cBase1, "270");

  // The side still holds the axis 090 from the read above, so the empty axis shows that a missing
  // tag clears the field.
  back.getRefraction(config::Memofield("FORM#SEP#A"));  // missing tags read as empty
  EXPECT_DOUBLE_EQ(back.nDM3, 0);
  EXPECT_EQ(back.cAxis, "");
}

}  // namespace
}  // namespace orv::pricing
