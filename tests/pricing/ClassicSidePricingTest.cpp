// Classic side pricing against a stand-in catalogue: which list prices each
// component, what the lookups are asked, the slot-indexed arrays, special
// prices and the errors with their side.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/RecordObject.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "pricing/Price_Header.h"
#include "pricing/Price_Side.h"
#include "pricing/PricingDbTest.h"
#include "pricing/PricingFixture.h"
#include "pricing/StubCatalogue.h"

namespace orv::pricing {
namespace {

using platform::CallArgs;
using platform::Value;

using test::bindLookups;
using test::lastAsk;
using test::Stub_Product;

// Prices single sides and whole orders against product tables held in memory and checks the sums,
// the slot arrays, the lookup arguments and the error numbers. The base fixture hands a lens table
// and an option table to the header; a test fills code slots, starts the pricing and reads the
// outcome from side and header. One derived fixture fills the price lines by hand, so that
// checkPrices runs without a search before it. The other takes the customer's list from the
// database and prices through the header. Loops call SetUp or fresh again where a case must not
// see the one before.
data::RecordPtr listRecord(const std::string& numb, const std::string& code) {
  // Built on the first call and shared by later records, so the list records have the same two
  // columns.
  static auto type =
      std::make_shared<data::RecordType>("Stub_List", std::vector<std::string>{"ListNumb", "ListCode"});
  auto rec = std::make_shared<data::RecordObject>(type);
  rec->set("ListNumb", data::RecordValue(numb));
  rec->set("ListCode", data::RecordValue(code));
  return rec;
}

// The shape of one code slot: codeRow("AR", "04") gives the array {"AR", "04", ""}, with the code
// first and the type second.
Value codeRow(const std::string& code, const std::string& type) { return Value::newArray({code, type, ""}); }

class ClassicSidePricing : public test::PricingFixture {
 public:
  // Some tests call this again within a loop; it then replaces both tables and points side back to
  // the right side, so changes made by an earlier case are gone.
  void SetUp() override {
    bindLookups();
    h = header();
    h->cSupplier = "SUP";
    h->cPriceList = "100";
    // The number matches the key of the product tables; the code STD is what a test later expects
    // beside it in aList.
    h->oPriceList = listRecord("100", "STD");
    lens = std::make_shared<Stub_Product>();
    option = std::make_shared<Stub_Product>();
    // An entry holds the description, the list numbers and a price for each list number. Amounts
    // are whole numbers and reach nPriceSum unscaled.
    lens->table["LENS1"] = {"Single vision", {"100"}, {{"100", 5000}}};
    option->table["AR"] = {"Anti-reflex", {"100"}, {{"100", 1200}}};
    option->table["TINT"] = {"Tint", {"100"}, {{"100", 800}}};
    // Both eyes share one lens table, so a change made through the lens member also holds for the
    // left side.
    h->oProductR = Value(lens);
    h->oProductL = Value(lens);
    h->oOption = Value(option);
    side = h->oSideR;
    side->lOrder = true;
    side->nDM1 = 65;
    (*side->aCode)[0] = codeRow("LENS1", "01");
  }
  // Does not test for an empty slot, so it may be used only where the slot is known to hold an
  // array.
  static double at(const platform::ArrayPtr& a, std::size_t slot, std::size_t i) {
    return (*(*a)[slot].array())[i].number();
  }
  // Reads both kinds of slot: aProd holds plain text, where i is ignored, while aList holds an
  // array, where i picks the element.
  static std::string textAt(const platform::ArrayPtr& a, std::size_t slot, std::size_t i = 0) {
    const Value& v = (*a)[slot];
    return v.isArray() ? (*v.array())[i].text() : v.text();
  }

  // The failure table changes the stand-ins through the fixture.
  std::shared_ptr<Price_Header> h;
  std::shared_ptr<Stub_Product> lens, option;
  std::shared_ptr<Price_Side> side;
};

// Codes in slots 0, 2 and 4 show that a result is stored under the index of its code and not moved
// up over the gaps.
TEST_F(ClassicSidePricing, EverySlotArrayFollowsTheCodeSlots) {
  (*side->aCode)[2] = codeRow("AR", "04");  // slot 2 empty
  (*side->aCode)[4] = codeRow("TINT", "05");
  ASSERT_EQ(side->getPrice_Sales(), 0) << h->cErrorText;
  EXPECT_DOUBLE_EQ(h->nPriceSum, 5000 + 1200 + 800);
  // Sizes must agree before the loops below index the arrays; slot 5 lies behind the last code and
  // is read too.
  for (auto* a : {&side->aPrice, &side->aDisc, &side->aList, &side->aProd})
    ASSERT_EQ((*a)->size(), side->aCode->size());
  EXPECT_EQ(textAt(side->aProd, 0), "Single vision");
  EXPECT_EQ(textAt(side->aProd, 2), "Anti-reflex");
  EXPECT_EQ(textAt(side->aProd, 4), "Tint");
  for (std::size_t empty : {1u, 3u, 5u})
    for (auto* a : {&side->aPrice, &side->aDisc, &side->aList, &side->aProd})
      EXPECT_TRUE((**a)[empty].isNil());
  EXPECT_DOUBLE_EQ(at(side->aPrice, 2, 0), 1200);
  // Position 1 takes a special price when there is one, so it is 0 here while positions 0 and 4
  // carry the full 1200.
  EXPECT_DOUBLE_EQ(at(side->aPrice, 2, 1), 0);
  EXPECT_DOUBLE_EQ(at(side->aPrice, 2, 4), 1200);
  EXPECT_EQ(textAt(side->aList, 4, 1), "STD");
  EXPECT_FALSE(lastAsk.groupsGiven);
}

TEST_F(ClassicSidePricing, LookupValuesFromTheRefraction) {
  struct Case {
    double sphere, cylinder, dm1, dm2;
    const char* diameter;
    double wantSphere, wantCylinder;
  };
  // In the first case the negative cylinder is transposed: -2.0 + -1.5 gives sphere -3.5, and the
  // cylinder becomes 1.5. A positive cylinder stays as it is. Diameters 70 and 65 are joined to
  // 7065, a second diameter of 0 is left out, and a single digit is padded with a blank to two
  // places.
  const Case cases[] = {
      {-2.0, -1.5, 65, 0, "65", -3.5, 1.5},
      {-2.0, 1.5, 70, 65, "7065", -2.0, 1.5},
      {1.0, 0, 8, 0, " 8", 1.0, 0},
  };
  for (const Case& c : cases) {
    side->nSphere = c.sphere, side->nCylinder = c.cylinder, side->nDM1 = c.dm1, side->nDM2 = c.dm2;
    ASSERT_EQ(side->getPrice_Sales(), 0) << h->cErrorText;
    // lastAsk keeps only the latest lookup, so it is read straight after the pricing. Slot 0 is
    // the one filled slot, which makes that lookup the lens.
    EXPECT_EQ(lastAsk.diameter, c.diameter);
    EXPECT_DOUBLE_EQ(lastAsk.sphere, c.wantSphere);
    EXPECT_DOUBLE_EQ(lastAsk.cylinder, c.wantCylinder);
  }
}

TEST_F(ClassicSidePricing, SpecialPriceCoversTheOptions) {
  (*side->aCode)[1] = codeRow("AR", "04");
  struct Case {
    const char* code;
    bool special;
  };
  // Blanks around the P are ignored, but its case matters, and the other letter tried here gives
  // no special price.
  for (const Case c : {Case{"P", true}, Case{" P ", true}, Case{"p", false}, Case{"D", false}}) {
    SCOPED_TRACE(c.code);
    // One header serves all four cases, so the total has to start at 0 for it to be the price of
    // this case alone.
    h->nPriceSum = 0;
    side->cSpecPrice = c.code;
    // Set for the ordinary cases as well, which shows that the code alone decides whether the
    // amount is used.
    side->nPrice = 3000;
    ASSERT_EQ(side->getPrice_Sales(), 0) << h->cErrorText;
    if (c.special) {
      EXPECT_DOUBLE_EQ(h->nPriceSum, 3000);
      // The lens keeps its list price of 5000 in position 0 and takes 3000 in positions 1 to 4.
      // The option keeps 1200 and gets 0 in the rest, so adding the slots up in any of those four
      // positions gives 3000 once.
      EXPECT_DOUBLE_EQ(at(side->aPrice, 0, 0), 5000);
      for (std::size_t i = 1; i < 5; ++i) EXPECT_DOUBLE_EQ(at(side->aPrice, 0, i), 3000);
      EXPECT_DOUBLE_EQ(at(side->aPrice, 1, 0), 1200);
      for (std::size_t i = 1; i < 5; ++i) EXPECT_DOUBLE_EQ(at(side->aPrice, 1, i), 0);
      // A special price leaves an empty discount array in the slot; ordinary pricing without a
      // discount leaves the slot nil. Code that reads aDisc has to accept both.
      EXPECT_TRUE((*side->aDisc)[0].isArray() && (*side->aDisc)[0].array()->empty());
      EXPECT_TRUE((*side->aDisc)[1].isArray() && (*side->aDisc)[1].array()->empty());
    } else {
      EXPECT_DOUBLE_EQ(h->nPriceSum, 6200);
      EXPECT_TRUE((*side->aDisc)[0].isNil());
    }
  }
}

TEST_F(ClassicSidePricing, PromotionListPricesWhatItCarries) {
  // The X does not appear in the result: the list number and code expected below are those of the
  // record.
  h->cListAct = "X";
  h->oPriceAct = listRecord("900", "PROMO");
  lens->table["LENS1"] = {"Single vision", {"100", "900"}, {{"100", 5000}, {"900", 4000}}};
  (*side->aCode)[1] = codeRow("AR", "04");  // not in the promotion list
  ASSERT_EQ(side->getPrice_Sales(), 0) << h->cErrorText;
  EXPECT_EQ(textAt(side->aList, 0, 0), "900");
  EXPECT_EQ(textAt(side->aList, 0, 1), "PROMO");
  // Both lists are read, the customer's first, and the promotion price of 4000 then replaces the
  // 5000 already found.
  EXPECT_EQ(lens->readLists, (std::vector<std::string>{"100", "900"}));
  EXPECT_EQ(textAt(side->aList, 1, 0), "100");
  // One side may mix lists: the lens comes from 900 and the option from 100, together 5200.
  EXPECT_DOUBLE_EQ(h->nPriceSum, 4000 + 1200);
}

TEST_F(ClassicSidePricing, FailuresNameTheSideAndKeepWhatWasPriced) {
  struct Case {
    const char* name;
    std::function<void(ClassicSidePricing&)> setup;
    int error;
    double sumAfter;
  };
  // The number tells which step failed. A cleared price map means no price group, while a price of
  // -1 means the group exists without a row. Lens failures leave the sum at 0; option failures
  // leave 5000, because the lens was added before the option was looked up.
  const Case cases[] = {
      {"lens unknown", [](auto& t) { (*t.side->aCode)[0] = codeRow("NOPE", "01"); }, -4005, 0},
      {"empty lens slot", [](auto& t) { (*t.side->aCode)[0] = Value(); }, -4005, 0},
      {"no delivery range", [](auto& t) { t.lens->table["LENS1"].ranges = false; }, -4006, 0},
      {"no price group", [](auto& t) { t.lens->table["LENS1"].price.clear(); }, -4007, 0},
      {"no price row", [](auto& t) { t.lens->table["LENS1"].price["100"] = -1; }, -4009, 0},
      {"option unknown", [](auto& t) { (*t.side->aCode)[1] = codeRow("NOPE", "04"); }, -4010, 5000},
      {"option unpriced",
       [](auto& t) {
         t.option->table["AR"].price.clear();
         (*t.side->aCode)[1] = codeRow("AR", "04");
       },
       -4011, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // SetUp fills the right side only, so the left one needs its own diameter and lens code. The
    // switch must come before the setup function, which changes whatever t.side points to.
    side = h->oSideL;
    side->nDM1 = 65;
    (*side->aCode)[0] = codeRow("LENS1", "01");
    c.setup(*this);
    EXPECT_EQ(side->getPrice_Sales(), c.error);
    EXPECT_EQ(h->nErrorNumb, c.error);
    EXPECT_EQ(h->cErrorSide, "L");
    EXPECT_FALSE(h->cErrorText.empty());
    EXPECT_DOUBLE_EQ(h->nPriceSum, c.sumAfter);
  }
}

// The checks after the price-list search, on a side whose component the
// search has filled.
class PriceChecks : public ClassicSidePricing {
 public:
  void SetUp() override {
    ClassicSidePricing::SetUp();
    frame = std::make_shared<Stub_Product>();
    frame->table["F1"] = {"Frame one", {"100"}, {}};
    frame->cCommercial = "Brand";
    h->oFrame = Value(frame);
    h->cRecType = "S";
    auto& c = *side->oPriceComp;
    // slot() counts from 1 and aSlots from 0: slot(1) is aSlots[0] and slot(3) is aSlots[2]. Slot
    // 2 stays empty as a gap.
    line(c.slot(1), "LENS1", "01", 5000);
    line(c.slot(3), "AR", "04", 1200);
  }
  // Fills a line as if the search had priced it. For p = 5000 the discount entry reads 10 percent,
  // 500 off, 4500 left, yet the net prices stay at 5000, so a sum taken from the entry would show.
  // The description is left unset for checkPrices to fill.
  static void line(PriceLine& l, const std::string& code, const std::string& type, double p) {
    l.code = {code, type};
    l.list = {"100", "STD"};
    l.price = {p, 0, p, p, p, p, 0, p, p, p};
    l.disc = {{"CUS", "D1", p, 10, p / 10, p - p / 10}};
  }
  // Two rows of one frame, to show that a special price goes to the first row and not to both.
  void frameRows(bool pack) {
    auto& c = *side->oPriceComp;
    c.cFrameNumb = "F1";
    c.cModelCode = "M1";
    c.lFramePack = pack;
    c.aRowsH.resize(2);
    line(c.aRowsH[0], "F1", "20", 3000);
    line(c.aRowsH[1], "F1", "20", 1000);
  }
  std::shared_ptr<Stub_Product> frame;
};

TEST_F(PriceChecks, SpecialPriceGoesToTheLensOrTheFramePack) {
  for (bool pack : {false, true}) {
    SCOPED_TRACE(pack);
    SetUp();
    frameRows(pack);
    side->cSpecPrice = " P";
    side->nPrice = 15000;
    double sum = 0;
    ASSERT_EQ(side->checkPrices(h->oProductR, sum), 0) << h->cErrorText;
    const auto& c = *side->oPriceComp;
    // With a frame pack the amount moves to the first frame row and the returned sum is 0: the
    // frame's 15000 is not part of it.
    const double lensAmount = pack ? 0 : 15000;
    EXPECT_DOUBLE_EQ(sum, lensAmount);
    for (std::size_t i : {kForcedPrice, kNetPrice, kNetPrice1, kNetPrice2, kNetPricePL}) {
      EXPECT_DOUBLE_EQ(c.aSlots[0].price[i], lensAmount);
      EXPECT_DOUBLE_EQ(c.aSlots[2].price[i], 0);
      EXPECT_DOUBLE_EQ(c.aRowsH[0].price[i], pack ? 15000 : 0);
      EXPECT_DOUBLE_EQ(c.aRowsH[1].price[i], 0);
    }
    // List prices survive the special price; only the forced and net positions are overwritten.
    EXPECT_DOUBLE_EQ(c.aSlots[0].price[kListPrice], 5000);
    EXPECT_DOUBLE_EQ(c.aRowsH[0].price[kListPricePL], 3000);
    for (const PriceLine* l : {&c.aSlots[0], &c.aSlots[2], &c.aRowsH[0]}) EXPECT_TRUE(l->disc.empty());
    EXPECT_EQ(c.aSlots[0].prod, "Single vision");
    EXPECT_EQ(c.aSlots[2].prod, "Anti-reflex");
    EXPECT_EQ(c.aRowsH[1].prod, "Frame one");
    EXPECT_EQ(c.aRowsH[1].memo.getString("COMMERCIAL"), "Brand");
  }
}

TEST_F(PriceChecks, WithoutSpecialPriceTheNetPricesAreSummed) {
  side->cSpecPrice = "p";  // lower case is no special price
  double sum = 0;
  ASSERT_EQ(side->checkPrices(h->oProductR, sum), 0) << h->cErrorText;
  EXPECT_DOUBLE_EQ(sum, 5000 + 1200);
  EXPECT_EQ(side->oPriceComp->aSlots[0].disc.size(), 1u);
}

TEST_F(PriceChecks, FirstMissingPriceOrProductStops) {
  struct Case {
    const char* name;
    std::function<void(PriceChecks&)> setup;
    int error;
    const char* side;
  };
  // A line counts as unpriced when its list is empty, even though its price figures are still
  // there. For the frame, having no rows gives -4021, and rows whose code is not in the product
  // table give -4020.
  const Case cases[] = {
      {"lens unpriced", [](auto& t) { t.side->oPriceComp->slot(1).list.clear(); }, -4007, "R"},
      {"option unpriced", [](auto& t) { t.side->oPriceComp->slot(3).list.clear(); }, -4011, "R"},
      {"lens unknown", [](auto& t) { t.lens->table.clear(); }, -4005, "R"},
      {"option unknown", [](auto& t) { t.option->table.clear(); }, -4010, "R"},
      {"frame unpriced",
       [](auto& t) {
         t.frameRows(false);
         t.side->oPriceComp->aRowsH.clear();
       },
       -4021, "X"},
      {"frame unknown",
       [](auto& t) {
         t.frameRows(false);
         t.frame->table.clear();
       },
       -4020, "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // A marker set beforehand: lens and option failures overwrite it with R, frame failures leave
    // it alone.
    h->cErrorSide = "X";
    c.setup(*this);
    double sum = 0;
    EXPECT_EQ(side->checkPrices(h->oProductR, sum), c.error);
    EXPECT_EQ(h->nErrorNumb, c.error);
    EXPECT_EQ(h->cErrorSide, c.side);
  }
  // A frame on an order whose record type has no "S" is not checked.
  SetUp();
  frameRows(false);
  frame->table.clear();
  h->cRecType = "N";
  double sum = 0;
  EXPECT_EQ(side->checkPrices(h->oProductR, sum), 0) << h->cErrorText;
}

// The order driver on the classic path: the customer's lists from the
// database, the sides right then left.
class ClassicOrderPricing : public test::PricingDbTest {
 protected:
  void SetUp() override {
    PricingDbTest::SetUp();
    // Returning from the base SetUp does not end this one, so a skipped or failed database setup
    // has to be asked for before any SQL runs.
    if (IsSkipped() || HasFatalFailure()) return;
    bindLookups();
    exec(
        "INSERT INTO sales_customer (CustNumb, ListNumb1, MainGroup, SubGroup) VALUES ('100', 'OWN', 'M1', "
        "'S1')");
    exec(
        "INSERT INTO sales_list (ListNumb, ListCode, Currency, PriceFact) VALUES ('OWN', 'LOWN', 'EUR', "
        "0.01)");
    fresh();
  }
  // A new header on the stand-in catalogue for customer 100.
  void fresh() {
    // No price list is set here. The product tables know only the list OWN, so a price can be
    // found only after the customer's row has been read.
    h = boundHeader();
    h->cCustNumb = "100";
    h->cSupplier = "SUP";
    lens = std::make_shared<Stub_Product>();
    option = std::make_shared<Stub_Product>();
    lens->table["LENS1"] = {"Single vision", {"OWN"}, {{"OWN", 5000}}};
    lens->table["LENS2"] = {"Progressive", {"OWN"}, {{"OWN", 9000}}};
    option->table["AR"] = {"Anti-reflex", {"OWN"}, {{"OWN", 1200}}};
    h->oProductR = Value(lens);
    h->oProductL = Value(lens);
    h->oOption = Value(option);
  }
  void order(Price_Side& side, const std::string& lensCode) {
    side.lOrder = true;
    side.nDM1 = 65;
    (*side.aCode)[0] = codeRow(lensCode, "01");
    (*side.aCode)[1] = codeRow("AR", "04");
  }
  std::shared_ptr<Price_Header> h;
  std::shared_ptr<Stub_Product> lens, option;
};

TEST_F(ClassicOrderPricing, TotalsTheOrderedSides) {
  struct Case {
    bool right, left;
    double sum;
  };
  // Both sides give 16400 and the left alone 10200; the list's factor of 0.01 is not applied to
  // this sum.
  for (const Case c : {Case{true, true, 5000 + 1200 + 9000 + 1200}, Case{false, true, 9000 + 1200}}) {
    fresh();
    if (c.right) order(*h->oSideR, "LENS1");
    if (c.left) order(*h->oSideL, "LENS2");
    h->nPriceSum = 777;  // a stale total is not carried over
    ASSERT_EQ(h->getPrice_Sales(), 0) << h->cErrorText;
    EXPECT_EQ(h->cPriceList, "OWN");
    EXPECT_DOUBLE_EQ(h->nPriceSum, c.sum);
    // A side that was not ordered is skipped, which leaves its price array without any slots
    // instead of filled with zeros.
    EXPECT_EQ((*h->oSideR->aPrice).empty(), !c.right);
  }
}

TEST_F(ClassicOrderPricing, FirstFailureEndsThePricing) {
  order(*h->oSideR, "NOPE");
  order(*h->oSideL, "LENS2");
  EXPECT_EQ(h->getPrice_Sales(), -4005);
  EXPECT_EQ(h->cErrorSide, "R");
  EXPECT_TRUE(h->oSideL->aPrice->empty());  // the left side was not priced

  fresh();
  order(*h->oSideL, "LENS2");
  // The lens is valid this time, so the failure comes from the customer, before either side is
  // priced.
  h->cCustNumb = "999";
  EXPECT_EQ(h->getPrice_Sales(), kCustomerNotFound);
  EXPECT_TRUE(h->oSideL->aPrice->empty());
}

}  // namespace
}  // namespace orv::pricing
