// The price record taking over an order: addresses, special data, sides and
// the price component's slots.
#include <gtest/gtest.h>

#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/runtime/Object.h"
#include "pricing/PriceComponent.h"
#include "pricing/Price_Header.h"
#include "pricing/Price_Side.h"
#include "pricing/PricingFixture.h"

namespace orv::pricing {
namespace {

using platform::Value;

// Hands orders built in memory to a price header, or to one of its sides, and compares the fields
// that come out. A header reads its settings while it is constructed, so each case writes its
// configuration entries first and creates the header afterwards. One case fills a side directly
// instead of going through the header, and the last leaves orders out and reaches members by name.
class PriceRecord : public test::PricingFixture {
 protected:
  std::shared_ptr<order::Order_Header> order() {
    auto o = order::Order_Header::create();
    o->clear();
    o->cOrdNumb = "A1";
    o->cCustNumb = "4711";
    return o;
  }
};

TEST_F(PriceRecord, AddressNumbersByInstallationAndCustomerNumberType) {
  struct Case {
    const char *type, *numType, *cust, *delv, *inv, *wantDelv, *wantInv;
  };
  // An empty delivery address falls back to the customer number, right-aligned to ten characters.
  // With NUM, 00815 loses its leading zeros before padding; ALPHA keeps them, and KVB takes the
  // address as entered. The invoice address is the unpadded customer number, except in the WOQ
  // row, where that number is empty and the padded delivery address steps in.
  const Case cases[] = {
      {"", "NUM", "4711", "", "", "      4711", "4711"},
      {"", "NUM", "4711", "00815", "", "       815", "4711"},
      {"", "ALPHA", "4711", "00815", "", "     00815", "4711"},
      {"KVB", "NUM", "4711", "00815", "", "00815", "4711"},
      {"WOQ", "NUM", "", "815", "", "       815", "       815"},
  };
  for (const Case& c : cases) {
    lens().SetString("CONFIGURATION", "TYPE", c.type);
    lens().SetString("CONFIGURATION", "CUSTOMERNUMTYPE", c.numType);
    // A new order and header for each row keep one row's addresses out of the next.
    auto o = order();
    o->cCustNumb = c.cust;
    o->cDelvAdr = c.delv;
    o->cInvAdr = c.inv;
    auto h = header();
    h->setOrder(*o);
    EXPECT_EQ(h->cDelvAdr, c.wantDelv) << c.type << " " << c.numType;
    EXPECT_EQ(h->cInvAdr, c.wantInv) << c.type << " " << c.numType;
  }
}

TEST_F(PriceRecord, SpecialDataAndSidesComeFromTheOrder) {
  lens().SetString("CONFIGURATION", "TYPE", "KVB");
  auto o = order();
  // The blanks around the S must be gone in the price record, which holds just "S".
  o->cRecType = " S ";
  o->cEntryType = "E";
  o->lDispPrice = true;
  o->nDispPrice = 590;
  o->oMemoSpecial->setString("KVB_PRICE", "12500");
  o->oMemoSpecial->setString("KVB_RECTYPE", "R2");
  o->oMemoAdress->setString("CARRIER", "DHL");
  o->oSideL->lOrder = true;
  o->oSideL->nSphere = -2;
  o->oSideL->nPrism1 = 3;
  o->oSideL->cBase1 = "0";
  o->oSideL->nPrism2 = 4;
  o->oSideL->cBase2 = "90";
  o->oSideL->cSpecPrice = "D";
  o->oSideL->nDisCount = 7.5;
  (*o->oSideL->aCode)[0] = Value::newArray({Value("LENS01"), Value("01"), Value("")});
  (*o->oSideL->aCode)[4] = Value::newArray({Value("AR1"), Value("04"), Value("")});

  auto h = header();
  h->setOrder(*o);
  EXPECT_EQ(h->cRecType, "S");
  EXPECT_TRUE(h->lEdi);
  EXPECT_DOUBLE_EQ(h->nPriceSpec, 12500);
  // The order's flag and amount arrive as entries of the special memo, where 590 is held as text
  // without decimals.
  EXPECT_TRUE(h->oMemoSpec.getLogical("SPECDISPPRICE", false));
  EXPECT_EQ(h->oMemoSpec.getString("DISPPRICEVAL"), "590");
  EXPECT_EQ(h->oMemoSpec.getString("KVB_RECTYPE"), "R2");
  EXPECT_EQ(h->cCarrierSpec, "DHL");

  // The right side was not ordered, yet its object exists and knows which side it is.
  EXPECT_FALSE(h->oSideR->lOrder);
  EXPECT_EQ(h->oSideR->cRL, "R");
  const Price_Side& l = *h->oSideL;
  EXPECT_TRUE(l.lOrder);
  EXPECT_DOUBLE_EQ(l.nPrism, 5);  // 3 at 0 and 4 at 90 degrees
  EXPECT_DOUBLE_EQ(l.nDiscount, 7.5);
  EXPECT_EQ(l.cSpecPrice, "D");
  // Searching for a substring ties the check to the sphere entry alone: -2 is written with two
  // decimals and a leading blank.
  EXPECT_NE(l.cInfoRef.find("SPHERE#SEP# -2.00"), std::string::npos) << l.cInfoRef;
  EXPECT_NE(l.aCode, o->oSideL->aCode);  // a copy

  // Each code keeps its slot, so a gap does not move a later component.
  const PriceComponent& c = *l.oPriceComp;
  // Slots count from 1 while the order's array counts from 0, so index 4 lands in slot 5. The
  // empty third element of each code is dropped.
  EXPECT_EQ(c.findSlot(1)->code, (std::vector<std::string>{"LENS01", "01"}));
  EXPECT_FALSE(c.findSlot(2)->filled());
  EXPECT_EQ(c.findSlot(5)->code, (std::vector<std::string>{"AR1", "04"}));
  EXPECT_DOUBLE_EQ(c.nSphere, -2);
}

TEST_F(PriceRecord, SideTakesTheUnroundedVectorSumOfItsPrisms) {
  struct Case {
    double prism1;
    const char* base1;
    double prism2;
    const char* base2;
    double want;
  };
  const Case cases[] = {
      {2, "0", 2, "90", 2.8284},  // not the two-place 2.83
      {1, "0", 1, "180", 0},
      {0, "   ", 1.5, "270", 1.5},
  };
  for (const Case& c : cases) {
    auto o = order();
    o->oSideR->nPrism1 = c.prism1;
    o->oSideR->cBase1 = c.base1;
    o->oSideR->nPrism2 = c.prism2;
    o->oSideR->cBase2 = c.base2;
    auto h = header();
    const Price_Side& side = h->oSideR->setOrder(*o->oSideR);
    // Prisms of 2 at 0 and 2 at 90 degrees give the root of 8, 2.82843. The tolerance is tight
    // enough to reject 2.83, which is off by about 0.0016.
    EXPECT_NEAR(side.nPrism, c.want, 0.00005)
        << c.prism1 << "/" << c.base1 << " " << c.prism2 << "/" << c.base2;
  }
}

TEST_F(PriceRecord, SettingsReadAtCreation) {
  struct Case {
    const char* pricingType;
    bool newPrice;
  };
  // The comparison is case-sensitive: "new" does not switch the new pricing on.
  for (const Case& c : {Case{"NEW", true}, Case{"new", false}, Case{"", false}}) {
    lens().SetString("CONFIGURATION", "PRICINGTYPE", c.pricingType);
    EXPECT_EQ(Price_Header().lNewPrice, c.newPrice) << c.pricingType;
  }
  lens().SetString("SALES", "REMAKEDISCOUNT", "10");
  lens().SetString("PRICING", "MULTILIST", "YES");
  Price_Header h;
  EXPECT_DOUBLE_EQ(h.nRemDisc, 10);
  EXPECT_TRUE(h.lMultiList);
  EXPECT_EQ(h.cPriceType, "LENS");
  EXPECT_EQ(h.cCustNType, "NUM");
}

// The catalogue sets side members by name, and the component's lines read
// back in their documented layout.
TEST_F(PriceRecord, MembersByName) {
  auto h = header();
  // The value shares the side object with the header, so a member set by name shows up in h.
  Value side(h->oSideR);
  ASSERT_TRUE(platform::setMember(side, "cPGSph", Value("12")).ok());
  EXPECT_EQ(h->oSideR->cPGSph, "12");
  EXPECT_EQ(platform::getMember(side, "oPrice").value.object().get(), h.get());

  PriceLine& lens = h->oSideR->oPriceComp->slot(1);
  lens.code = {"LENS01", "01"};
  lens.price[kNetPrice] = 900;
  lens.disc = {{"FOR", "FORCED", 1000, 10, 100, 900}};
  Value comp(h->oSideR->oPriceComp);
  const Value price = platform::getMember(comp, "aPrice").value;
  // The array spans all slots although just one is filled.
  ASSERT_EQ(price.array()->size(), PriceComponent::kSlots);
  EXPECT_DOUBLE_EQ((*(*price.array())[0].array())[2].number(), 900);
  const Value disc = platform::getMember(comp, "aDisc").value;
  // The indexes pick the slot, then the discount within it, then the field of that discount.
  EXPECT_EQ((*(*(*disc.array())[0].array())[0].array())[1].text(), "FORCED");
  EXPECT_TRUE((*platform::getMember(comp, "aCode").value.array())[1].isNil());
}

}  // namespace
}  // namespace orv::pricing
