// Pricing of whole orders from the customer's price lists on the test
// server: lens by refraction, options, frame, pair and frame packs, the
// restricted and special lists, the prism limit, the installation type
// "KVB" pair rule, shipping cost from the list and the currency switch.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/runtime/Object.h"
#include "pricing/Price_Header.h"
#include "pricing/Price_Side.h"
#include "pricing/PricingDbTest.h"
#include "pricing/StubCatalogue.h"

namespace orv::pricing {
namespace {

using platform::Value;
using test::Stub_Product;

struct Eye {
  const char* lens = nullptr;  // none: the side is not ordered
  double sphere = 0, cylinder = 0;
  std::vector<const char*> options{"AR"};
  const char* special = "";
  double specialPrice = 0;
  double prism = 0;
  double discount = 0;  // the forced discount of a side marked "D"
};

class PriceListPricing : public test::PricingDbTest {
 protected:
  void SetUp() override {
    PricingDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    test::bindLookups();
    lens().SetString("CONFIGURATION", "PRICINGTYPE", "NEW");
    exec(
        "INSERT INTO sales_customer (CustNumb, ListNumb1, MainGroup, SubGroup, Currency) VALUES "
        "('100', 'OWN', 'M1', 'S1', 'CHF')");
    exec(
        "INSERT INTO sales_list (ListNumb, ListCode, Currency, PriceFact, Type2, Type1, DescShort) VALUES "
        "('OWN', 'LOWN', 'EUR', 0.01, 'PF#PP#PL#LE#OP#FR', NULL, NULL), "
        "('SPC', 'LSPC', 'EUR', 0.01, 'LE', 'C', '100')");
    exec(
        "INSERT INTO sales_price (PriceNumb, ListNumb, RecType, CompCode, SphFrom, SphTo, CylFrom, CylTo, "
        "FrameNumb, ModelCode, PackNumb, LensCode, Price) VALUES "
        "(1, 'OWN', 'L', 'LENS1', -10, 0, NULL, NULL, NULL, NULL, NULL, NULL, 5000), "
        "(2, 'OWN', 'L', 'LENS1', 0.25, 10, NULL, NULL, NULL, NULL, NULL, NULL, 6000), "
        "(3, 'OWN', 'O', 'AR', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1200), "
        "(4, 'OWN', 'O', 'AR', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'LENS2', 900), "
        "(5, 'OWN', 'F', NULL, NULL, NULL, NULL, NULL, 'F1', 'M1', NULL, NULL, 3000), "
        "(6, 'OWN', 'B', 'LENS2', NULL, NULL, 0, 2, NULL, NULL, 'PK2', NULL, 16000), "
        "(7, 'OWN', 'G', 'LENS3', NULL, NULL, NULL, NULL, 'F1', 'M1', 'PK3', NULL, 25000), "
        "(8, 'OWN', 'P', 'LENS4', NULL, NULL, NULL, NULL, NULL, NULL, 'PK4', NULL, 4400), "
        "(9, 'SPC', 'L', 'LENS1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 4000)");
  }

  std::shared_ptr<Price_Header> priced(const Eye& right, const Eye& left, const char* frame = "") {
    auto h = boundHeader();
    h->cOrdNumb = "4711";
    h->cCustNumb = "100";
    h->cSupplier = "SUP";
    h->cRecType = "S";
    lensProduct = std::make_shared<Stub_Product>();
    option = std::make_shared<Stub_Product>();
    frameProduct = std::make_shared<Stub_Product>();
    for (const char* code : {"LENS1", "LENS2", "LENS3", "LENS4", "LENS5", "LENS6"})
      lensProduct->table[code] = {code, {}, {}};
    option->table["AR"] = {"Anti-reflex", {}, {}};
    option->table["HC"] = {"Hard coat", {}, {}};
    frameProduct->table["F1"] = {"Frame one", {}, {}};
    h->oProductR = Value(lensProduct);
    h->oProductL = Value(lensProduct);
    h->oOption = Value(option);
    h->oFrame = Value(frameProduct);
    order(*h->oSideR, right, frame);
    order(*h->oSideL, left, frame);
    result = h->getPrice_Sales();
    return h;
  }
  static void order(Price_Side& side, const Eye& eye, const char* frame) {
    if (!eye.lens) return;
    side.lOrder = true;
    side.cSpecPrice = eye.special;
    side.nPrice = eye.specialPrice;
    side.nPrism = eye.prism;
    side.nDiscount = eye.discount;
    PriceComponent& c = *side.oPriceComp;
    c.cFrameNumb = frame;
    c.nSphere = eye.sphere;
    c.nCylinder = eye.cylinder;
    c.nDM1 = 65;
    (*side.aCode)[0] = Value::newArray({eye.lens, "01", ""});
    c.slot(1).code = {eye.lens, "01"};
    std::size_t i = 2;
    for (const char* o : eye.options) {
      (*side.aCode)[i - 1] = Value::newArray({o, "04", ""});
      c.slot(i++).code = {o, "04"};
    }
  }
  static double net(const Price_Header& h, const char* side, std::size_t slot) {
    const auto& s = std::string(side) == "R" ? h.oSideR : h.oSideL;
    return s->oPriceComp->aSlots[slot - 1].price[kNetPrice];
  }
  static std::string list(const Price_Header& h, const char* side, std::size_t slot) {
    const auto& s = std::string(side) == "R" ? h.oSideR : h.oSideL;
    const auto& l = s->oPriceComp->aSlots[slot - 1].list;
    return l.empty() ? std::string() : l[0];
  }

  // The customer's discount in percent; 0: none.
  void customerDiscount(double percent) {
    exec("DELETE FROM sales_discount");
    if (percent > 0)
      exec(
          "INSERT INTO sales_discount (CustType, CustNumb, CustGroup, SubGroup, ProductType, Discount, "
          "DiscNumb) VALUES ('C', '100', '', '', 'A', " +
          std::to_string(percent) + ", 'D-C')");
  }
  // The shipped English texts, so a refusal can be read as the user reads it.
  static void englishTexts() {
    for (const auto& f : config::defaults::files())
      if (f.name == "LANG_en.INI") std::ofstream("LANG_en.INI", std::ios::binary) << f.bytes;
    pub().oLang = std::make_shared<config::VQ_Language>();
    pub().oLang->oLangIni = std::make_shared<config::TIniFile>("LANG_en.INI");
  }

  int result = 0;
  std::shared_ptr<Stub_Product> lensProduct, option, frameProduct;
};

TEST_F(PriceListPricing, OrdersPricedFromTheListRows) {
  struct Case {
    const char* name;
    Eye right, left;
    const char* frame;
    double sum, rightLens, leftLens;
  };
  const Case cases[] = {
      {"lens by sphere range", {"LENS1", -2}, {"LENS1", 1}, "", 5000 + 1200 + 6000 + 1200, 5000, 6000},
      // +0.50 / -1.00 is priced as -0.50 / +1.00 after the plus cylinder is transposed.
      {"plus cylinder transposed", {"LENS1", -0.5, 1.0}, {}, "", 6000 + 1200, 6000, 0},
      {"frame priced on its own row",
       {"LENS1", -1},
       {"LENS1", -1},
       "F1",
       5000 * 2 + 1200 * 2 + 3000,
       5000,
       5000},
      // Each lens carries half of the pair pack; the option has a price for this lens.
      {"pair pack", {"LENS2", -1, -0.5}, {"LENS2", -1}, "", 16000 + 900 * 2, 8000, 8000},
      // The frame pack stands on the frame-model line, counted once; the lenses are in it.
      {"frame pack", {"LENS3", -1, 0, {}}, {"LENS3", 2, 0, {}}, "F1", 25000, 0, 0},
      {"lens pack", {"LENS4", -1, 0, {}}, {}, "", 4400, 4400, 0},
      {"special price on the lens", {"LENS1", -1, 0, {"AR"}, "P", 7000}, {}, "", 7000, 7000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = priced(c.right, c.left, c.frame);
    ASSERT_EQ(result, 0) << h->cErrorText;
    EXPECT_DOUBLE_EQ(h->nPriceSum, c.sum);
    EXPECT_DOUBLE_EQ(net(*h, "R", 1), c.rightLens);
    EXPECT_EQ(list(*h, "R", 1), "OWN");
    if (c.left.lens) {
      EXPECT_DOUBLE_EQ(net(*h, "L", 1), c.leftLens);
    }
  }

  auto pair = priced({"LENS2", -1}, {"LENS2", -1});
  EXPECT_TRUE(pair->oSideR->oPriceComp->lPairPack);
  EXPECT_TRUE(pair->oSideL->oPriceComp->lPairPack);
  ASSERT_TRUE(pair->oSideL->oPriceComp->aSlots[0].pack.has_value());
  EXPECT_EQ(pair->oSideL->oPriceComp->aSlots[0].pack->cNumb, "PK2");

  auto pack = priced({"LENS3", -1, 0, {}}, {"LENS3", -1, 0, {}}, "F1");
  const PriceComponent& left = *pack->oSideL->oPriceComp;
  EXPECT_TRUE(left.lFramePack);
  ASSERT_EQ(left.aRowsH.size(), 1u);
  EXPECT_EQ(left.aRowsH[0].prod, "Frame one");
  EXPECT_EQ(left.aRowsH[0].addCode[2], "F");
}

TEST_F(PriceListPricing, WhatNoListPricesIsReportedWithItsSide) {
  struct Case {
    const char* name;
    Eye right, left;
    const char* frame;
    int error;
    const char* side;
  };
  const Case cases[] = {
      // A pair pack needs both lenses; alone the lens has no price row.
      {"pair pack lens alone", {"LENS2", -1}, {}, "", -4007, "R"},
      // The left lens does not fit the pack's cylinder range, so neither side gets it.
      {"pair pack left outside", {"LENS2", -1}, {"LENS2", -1, -3}, "", -4007, "R"},
      {"lens unknown", {}, {"NOPE", -1}, "", -4005, "L"},
      {"option without a row", {"LENS1", -1, 0, {"AR", "UV"}}, {}, "", -4011, "R"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = priced(c.right, c.left, c.frame);
    EXPECT_EQ(result, c.error);
    EXPECT_EQ(h->nErrorNumb, c.error);
    EXPECT_EQ(h->cErrorSide, c.side);
    EXPECT_DOUBLE_EQ(h->nPriceSum, 0);
  }
}

// A missing exchange rate or a row without a price would bill the order at
// 0.00; the pricing is refused in words instead, and a price of 0 stays one.
TEST_F(PriceListPricing, NoRateAndNoPriceAreRefused) {
  englishTexts();
  exec(
      "INSERT INTO sales_price (PriceNumb, ListNumb, RecType, CompCode, FrameNumb, LensCode, Price) VALUES "
      "(20, 'OWN', 'L', 'LENS5', NULL, NULL, NULL), (21, 'OWN', 'L', 'LENS6', NULL, NULL, 0), "
      "(22, 'OWN', 'O', 'HC', NULL, NULL, NULL), (23, 'OWN', 'F', NULL, 'F2', NULL, NULL)");
  struct Case {
    const char* name;
    Eye right;
    const char* frame;
    int error;
    const char* text;
  };
  const Case cases[] = {
      {"lens row without a price",
       {"LENS5", -1, 0, {}},
       "",
       -4023,
       "R Lens type: the price row of LENS5 in the price list LOWN gives no price"},
      {"option row without a price",
       {"LENS1", -1, 0, {"HC"}},
       "",
       -4023,
       "the price row of HC in the price list LOWN gives no price"},
      {"frame row without a price",
       {"LENS1", -1},
       "F2",
       -4023,
       "Frame : the price row of F2 in the price list LOWN gives no price"},
      {"a price of 0", {"LENS6", -1, 0, {}}, "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = priced(c.right, {}, c.frame);
    EXPECT_EQ(result, c.error);
    EXPECT_EQ(h->nErrorNumb, c.error);
    EXPECT_NE(h->cErrorText.find(c.text), std::string::npos) << h->cErrorText;
    EXPECT_DOUBLE_EQ(h->nPriceSum, 0);
  }

  // The customer is billed in CHF.
  lens().SetString("PRICING", "CURRTRANS", "YES");
  for (const char* rate : {"", "0", "-1.1", "abc", "1,1", "0.00"}) {
    SCOPED_TRACE(rate);
    price().SetString("CURRENCY", "CHF", rate);
    auto h = priced({"LENS1", -1}, {});
    EXPECT_EQ(result, -4022);
    EXPECT_EQ(h->nErrorNumb, -4022);
    EXPECT_EQ(
        h->cErrorText,
        "PRICE.INI holds no exchange rate above 0 for the currency CHF (CURRENCY/CHF): the order is not "
        "priced.");
    EXPECT_EQ(h->cCurrency, "EUR");
    EXPECT_DOUBLE_EQ(h->nPriceSum, 0);
  }
  price().DeleteKey("CURRENCY", "CHF");
  priced({"LENS1", -1}, {});
  EXPECT_EQ(result, -4022);
  price().SetString("CURRENCY", "CHF", " 1.5 ");
  auto rated = priced({"LENS1", -1}, {});
  ASSERT_EQ(result, 0) << rated->cErrorText;
  EXPECT_EQ(rated->cCurrency, "CHF");
  EXPECT_DOUBLE_EQ(rated->nPriceSum, 7500 + 1800);
}

TEST_F(PriceListPricing, PairRuleCountsEveryOrderedSideAgain) {
  lens().SetString("CONFIGURATION", "TYPE", "KVB");
  exec(
      "INSERT INTO sales_discount (CustType, CustNumb, CustGroup, SubGroup, ProductType, Discount, DiscNumb) "
      "VALUES ('C', '100', '', '', 'A', 8, 'D-C')");
  // 8 % of 5000 and of 1200.
  const double discounted = 4600 + 1104;
  struct Case {
    const char* name;
    Eye right, left;
    double sum;
  };
  const Case cases[] = {
      {"both rediscounted", {"LENS1", -1}, {"LENS1", -1}, discounted * 2},
      {"left at its special price", {"LENS1", -1}, {"LENS1", -1, 0, {"AR"}, "P", 7000}, discounted + 7000},
      {"right at its special price", {"LENS1", -1, 0, {"AR"}, "P", 7000}, {"LENS1", -1}, discounted + 7000},
      {"right only", {"LENS1", -1}, {}, discounted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = priced(c.right, c.left);
    ASSERT_EQ(result, 0) << h->cErrorText;
    EXPECT_DOUBLE_EQ(h->nPriceSum, c.sum);
    EXPECT_EQ(h->oSideR->oPriceComp->aSlots[0].disc.empty(), std::string(c.right.special) == "P");
  }
}

// A forced discount replaces the customer's, the remake's and the pair
// rule's: taken once off the list price, the only discount record.
// A pair pack is split into whole hundredths that add up to the pack, the
// left lens taking the odd cent; its discount is the pack's, split the same
// way, on the customer's and on the forced road alike.
TEST_F(PriceListPricing, PairPackSplitsIntoWholeHundredths) {
  struct Case {
    const char* name;
    double pack, customer, forced;
    double rightList, rightNet, leftList, leftNet;
  };
  const Case cases[] = {
      {"odd pack", 16001, 10, 0, 8000, 7200, 8001, 7201},
      // 15 % of 100.08 is 15.01 off the pack: 7.50 right, 7.51 left.
      {"odd discount", 10008, 15, 0, 5004, 4254, 5004, 4253},
      {"odd discount forced", 10008, 0, 15, 5004, 4254, 5004, 4253},
      {"even pack", 16000, 10, 0, 8000, 7200, 8000, 7200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    customerDiscount(c.customer);
    exec("UPDATE sales_price SET Price = " + std::to_string(c.pack) + " WHERE PriceNumb = 6");
    const char* special = c.forced > 0 ? "D" : "";
    auto h =
        priced({"LENS2", -1, 0, {}, special, 0, 0, c.forced}, {"LENS2", -1, 0, {}, special, 0, 0, c.forced});
    ASSERT_EQ(result, 0) << h->cErrorText;
    const PriceLine& right = h->oSideR->oPriceComp->aSlots[0];
    const PriceLine& left = h->oSideL->oPriceComp->aSlots[0];
    EXPECT_DOUBLE_EQ(right.price[kListPrice], c.rightList);
    EXPECT_DOUBLE_EQ(right.price[kNetPrice], c.rightNet);
    EXPECT_DOUBLE_EQ(left.price[kListPrice], c.leftList);
    EXPECT_DOUBLE_EQ(left.price[kNetPrice], c.leftNet);
    EXPECT_DOUBLE_EQ(h->nPriceSum, c.rightNet + c.leftNet);
    ASSERT_EQ(left.disc.size(), 1u);
    EXPECT_DOUBLE_EQ(left.disc[0].nAmount, c.leftList - c.leftNet);
    // The delivery note's item lines show the same amounts.
    int lineNo = 1;
    const std::string xml =
        h->oSideR->write_XML_Delnote("", lineNo, false) + h->oSideL->write_XML_Delnote("", lineNo, false);
    for (double amount : {c.rightList, c.rightNet, c.leftList, c.leftNet})
      EXPECT_NE(xml.find(">" + platform::fixedText(amount / 100, 2) + "<"), std::string::npos) << amount;
  }
}

// Two rows of one list with their own discounts: the pair rule gives both
// sides the smaller one, whichever side it is on.
TEST_F(PriceListPricing, PairRuleTellsTwoRowDiscountsOfOneListApart) {
  lens().SetString("CONFIGURATION", "TYPE", "KVB");
  exec("UPDATE sales_price SET Discount = 5 WHERE PriceNumb = 1");
  exec("UPDATE sales_price SET Discount = 8 WHERE PriceNumb = 2");
  struct Case {
    const char* name;
    double rightSphere, leftSphere, rightLens, leftLens;
  };
  // 5 % of 5000 and of 6000 on the lenses, of 1200 on each coating.
  const Case cases[] = {
      {"the smaller on the right", -1, 1, 4750, 5700},
      {"the smaller on the left", 1, -1, 5700, 4750},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = priced({"LENS1", c.rightSphere}, {"LENS1", c.leftSphere});
    ASSERT_EQ(result, 0) << h->cErrorText;
    EXPECT_DOUBLE_EQ(net(*h, "R", 1), c.rightLens);
    EXPECT_DOUBLE_EQ(net(*h, "L", 1), c.leftLens);
    EXPECT_DOUBLE_EQ(net(*h, "R", 2), 1140);
    EXPECT_DOUBLE_EQ(net(*h, "L", 2), 1140);
    EXPECT_DOUBLE_EQ(h->nPriceSum, 4750 + 5700 + 1140 * 2);
    for (const auto& s : {h->oSideR, h->oSideL}) {
      ASSERT_EQ(s->oPriceComp->aSlots[0].disc.size(), 1u);
      EXPECT_DOUBLE_EQ(s->oPriceComp->aSlots[0].disc[0].nDiscount, 5);
    }
  }
}

TEST_F(PriceListPricing, ForcedDiscountReplacesEveryOtherDiscount) {
  struct Case {
    const char* name;
    const char* type;
    double customer;
    bool remake;
    Eye right, left;
    double sum;
    const char* side;
    double lens, option, percent;
  };
  const Case cases[] = {
      {"over the customer's",
       "",
       10,
       false,
       {"LENS1", -1, 0, {"AR"}, "D", 0, 0, 20},
       {},
       4000 + 960,
       "R",
       4000,
       960,
       20},
      {"over the remake's",
       "",
       0,
       true,
       {"LENS1", -1, 0, {"AR"}, "D", 0, 0, 10},
       {},
       4500 + 1080,
       "R",
       4500,
       1080,
       10},
      // The right side keeps the customer's 8 %, the left its forced 10 %.
      {"pair rule",
       "KVB",
       8,
       false,
       {"LENS1", -1},
       {"LENS1", -1, 0, {"AR"}, "D", 0, 0, 10},
       4600 + 1104 + 4500 + 1080,
       "L",
       4500,
       1080,
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    customerDiscount(c.customer);
    exec("DELETE FROM order_status");
    lens().SetString("CONFIGURATION", "TYPE", c.type);
    lens().SetString("STATUS", "REMAKE", c.remake ? "RE" : "");
    lens().SetString("SALES", "REMAKEDISCOUNT", "20");
    if (c.remake) exec("INSERT INTO order_status (OrdNumb, Status) VALUES ('4711', 'RE')");
    auto h = priced(c.right, c.left);
    ASSERT_EQ(result, 0) << h->cErrorText;
    EXPECT_DOUBLE_EQ(h->nPriceSum, c.sum);
    const PriceComponent& comp = *(std::string(c.side) == "R" ? h->oSideR : h->oSideL)->oPriceComp;
    const double list[] = {5000, 1200}, net[] = {c.lens, c.option};
    for (std::size_t i = 0; i < 2; ++i) {
      const PriceLine& l = comp.aSlots[i];
      EXPECT_DOUBLE_EQ(l.price[kNetPrice], net[i]) << i;
      EXPECT_EQ(
          l.disc,
          (std::vector<PriceDiscount>{{"FOR", "FORCED", list[i], c.percent, list[i] - net[i], net[i]}}));
      EXPECT_EQ(l.memo.getString("DISC_01_VAL"), platform::fixedText(list[i] / 100, 2));
    }
  }
}

TEST_F(PriceListPricing, ListsFromTheSettingsWithShippingCostAndCurrency) {
  lens().SetString("CONFIGURATION", "TYPE", "KVB");
  lens().SetString("PRICING", "MULTILIST", "YES");
  // A restricted special list first (field 13 "1", options from other lists: field 14 "0").
  price().SetString("PRICELIST", "LIST01", "XX;LSPC;LE;1;1;1;0;1;1;1;1;;1;0;12.50");
  price().SetString("PRICELIST", "LIST02", "OWN;LOWN;LE#OP;1;1;1;1;1;1;1;1;;0;1;3.00");
  price().SetString("LSPC", "CUSTGROUP", "M9");

  auto h = priced({"LENS1", -1}, {"LENS1", -1});
  ASSERT_EQ(result, 0) << h->cErrorText;
  EXPECT_EQ(list(*h, "R", 1), "SPC");  // the customer's special list took the place of "XX"
  EXPECT_EQ(list(*h, "R", 2), "OWN");
  EXPECT_EQ((*(*h->aPriceList)[0].array())[0].text(), "        XX");
  EXPECT_DOUBLE_EQ(h->nPriceSum, (4000 + 1200) * 2);
  EXPECT_DOUBLE_EQ(h->nShipCost, 1250);  // from the list that priced the lens
  EXPECT_EQ(h->cCurrency, "EUR");

  // A prism above the limit passes over the special list (its field 7 is "0").
  lens().SetString("PRODUCT", "PRISMMAX", "2");
  auto prism = priced({.lens = "LENS1", .sphere = -1, .prism = 2.5}, {});
  ASSERT_EQ(result, 0) << prism->cErrorText;
  EXPECT_EQ(list(*prism, "R", 1), "OWN");
  EXPECT_DOUBLE_EQ(prism->nShipCost, 300);

  lens().SetString("PRICING", "CURRTRANS", "YES");
  price().SetString("CURRENCY", "CHF", "1.1");
  auto chf = priced({"LENS1", -1}, {});
  ASSERT_EQ(result, 0) << chf->cErrorText;
  EXPECT_EQ(chf->cCurrency, "CHF");
  EXPECT_DOUBLE_EQ(chf->oSideR->oPriceComp->aSlots[0].price[kListPrice], 4400);
  EXPECT_DOUBLE_EQ(chf->nPriceSum, 4400 + 1320);
}

}  // namespace
}  // namespace orv::pricing
