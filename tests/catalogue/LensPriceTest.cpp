#include <gtest/gtest.h>

#include "SampleCatalogue.h"
#include "catalogue/CatalogueFunctions.h"
#include "catalogue/LensPrice.h"
#include "catalogue/OptionPrice.h"
#include "config/PriceCipherKey.h"
#include "platform/Number.h"
#include "platform/VQ_Crypt.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"

namespace orv::test {
using config::priceCipherKey;
using config::TIniFile;

namespace {

using catalogue::GETLENSPRICE_DBF_ZU6;
using platform::Array;
using platform::Value;

// A lens of the sample supplier with ranges 65, 70 and 75: exact price
// diameters for 65 and 70, only a "7565" price diameter for 75.
class LensPriceDbf : public SampleDbfCatalogue {
 protected:
  void SetUp() override {
    SampleDbfCatalogue::SetUp();
    if (HasFatalFailure()) return;
    addRow("LENSTYPE", {{"SUPPCODE", "LUM"}, {"LENSCODE", "TST   "}, {"BALCONDL", "12"}, {"BALCONDC", "3"}});
    for (const char* diam : {"6500", "7000", "7500"})
      addRow("LENSRANGE", {{"SUPPCODE", "LUM"}, {"LENSCODE", "TST   "}, {"DIAM", diam}});
    price("6500", "06", "02", "0010000");
    price("7000", "06", "02", "0011000");
    price("7000", "06", "04", "0012000");
    price("7000", "08", "00", "0013000");
    price("7565", "06", "02", "0014000");
    dir_.write("PRICE.INI", "[PRICING]\n");
    pubValues->oPriceIni = std::make_shared<TIniFile>("PRICE.INI");
    pubValues->oUserIni = std::make_shared<TIniFile>("USER.INI");
  }
  void price(const char* diam, const char* sph, const char* tor, const char* price1) {
    addRow("LENSPRICE", {{"SUPPCODE", "LUM"},
                         {"LENSCODE", "TST   "},
                         {"DIAM", diam},
                         {"ELLIPTIC", "0"},
                         {"PGSPH", sph},
                         {"PGTOR", tor},
                         {"PRICE1", price1},
                         {"PRICE2", "0000500"}});
  }
  struct Result {
    bool found;
    bool substituted;
    bool baseGroup;
    Array prices;
    Array balance;
  };
  Result lookup(const char* diameter, double sphere, double cylinder, Array groups = {Value(2)},
                const char* lens = "TST   ") {
    Result r{false, true, true, {}, {}};
    r.found = GETLENSPRICE_DBF_ZU6("LUM", lens, diameter, sphere, cylinder, 0, r.substituted, groups,
                                   r.baseGroup, r.prices, r.balance);
    return r;
  }
};

TEST_F(LensPriceDbf, RangeAndPriceGroupChoice) {
  struct Case {
    const char* diameter;
    double sphere, cylinder;
    Array groups;
    bool found, substituted, baseGroup;
    double price1;
  };
  const Case cases[] = {
      {"70", -6.0, 0.0, {Value(2)}, true, false, false, 110.0},  // sphere by its absolute value
      {"70", 2.0, 3.0, {Value(2)}, true, false, false, 120.0},   // the next cylinder group
      {"70", 2.0, 6.0, {Value(2)}, true, false, true, 110.0},    // beyond all: the base group
      {"70", 2.0, 6.0, {Value(0)}, false, false, false, 0.0},    // base group 0 at an exact diameter
      {"70", 2.0, 6.0, {}, false, false, false, 0.0},            // no groups: no second pass
      {"7065", 2.0, 0.0, {Value(2)}, true, true, false, 110.0},  // range by its first two digits
      {"72", 2.0, 0.0, {Value(2)}, true, true, false, 140.0},    // next range, its "75" prices
      {"80", 2.0, 0.0, {Value(2)}, false, true, false, 0.0},     // no range that large
      {"65", 7.0, 0.0, {Value(2)}, false, false, false, 0.0},    // no group covers the sphere
  };
  for (const Case& c : cases) {
    const Result r = lookup(c.diameter, c.sphere, c.cylinder, c.groups);
    SCOPED_TRACE(std::string(c.diameter) + " " + std::to_string(c.sphere) + " " + std::to_string(c.cylinder));
    EXPECT_EQ(r.found, c.found);
    EXPECT_EQ(r.substituted, c.substituted);
    EXPECT_EQ(r.baseGroup, c.baseGroup);
    ASSERT_EQ(r.prices.size(), 6u);
    EXPECT_DOUBLE_EQ(r.prices[0].number(), c.price1);
    EXPECT_DOUBLE_EQ(r.prices[5].number(), 0.0);
    ASSERT_EQ(r.balance.size(), 2u);
    EXPECT_DOUBLE_EQ(r.balance[0].number(), 12.0);
    EXPECT_DOUBLE_EQ(r.balance[1].number(), 3.0);
  }
}

TEST_F(LensPriceDbf, UnknownLensGivesNoBalanceAndZeroPrices) {
  const Result r = lookup("70", 0, 0, {Value(2)}, "NONE  ");
  EXPECT_FALSE(r.found);
  EXPECT_FALSE(r.substituted);
  ASSERT_EQ(r.balance.size(), 2u);
  EXPECT_DOUBLE_EQ(r.balance[0].number() + r.balance[1].number(), 0.0);
  ASSERT_EQ(r.prices.size(), 6u);
  for (const Value& p : r.prices) EXPECT_DOUBLE_EQ(p.number(), 0.0);
}

// A code without its trailing blanks (as an SQL column gives it) is the
// same lens, and never a longer code that begins like it.
TEST_F(LensPriceDbf, ACodeWithoutItsBlanksIsTheSameLensAndNoLongerOne) {
  addRow("LENSTYPE", {{"SUPPCODE", "LUM"}, {"LENSCODE", "TS    "}, {"BALCONDL", "0"}, {"BALCONDC", "0"}});
  EXPECT_DOUBLE_EQ(lookup("70", -6.0, 0.0, {Value(2)}, "TST").prices[0].number(), 110.0);
  const Result shorter = lookup("70", -6.0, 0.0, {Value(2)}, "TS");
  EXPECT_FALSE(shorter.found);  // TS has no range of its own
  EXPECT_DOUBLE_EQ(shorter.prices[0].number(), 0.0);
}

TEST_F(LensPriceDbf, OwnPriceReplacesTheSecondValueUnderItsKey) {
  const std::string stored = platform::VQ_CRYPT("#4550#", priceCipherKey(), "E");
  EXPECT_EQ(platform::leadingNumber(catalogue::DECRYPTPRICE(stored)), 4550);
  pubValues->oUserIni->SetString("LUM_PRICES_L", "TST_06_02", stored);

  struct Case {
    const char* singlePrice;
    const char* diameterKeys;
    double price2;
  };
  for (const Case& c : {Case{"NO", "NO", 5.0}, Case{"YES", "NO", 45.5}, Case{"YES", "YES", 5.0}}) {
    pubValues->oPriceIni->SetString("PRICING", "SINGLEPRICE", c.singlePrice);
    pubValues->oPriceIni->SetString("PRICING", "DIAMETER", c.diameterKeys);
    const Result r = lookup("70", 0, 0);
    ASSERT_TRUE(r.found);
    EXPECT_DOUBLE_EQ(r.prices[0].number(), 110.0) << c.singlePrice << c.diameterKeys;
    EXPECT_DOUBLE_EQ(r.prices[1].number(), c.price2) << c.singlePrice << c.diameterKeys;
  }
  // Per diameter the key carries the range's two digits.
  pubValues->oUserIni->SetString("LUM_PRICES_L", "TST_70_06_02", stored);
  EXPECT_DOUBLE_EQ(lookup("70", 0, 0).prices[1].number(), 45.5);
}

// Option prices: rows for the lens first, then the rows for every lens.
TEST_F(LensPriceDbf, OptionRowsByLensThenBlankLensAndConditions) {
  auto optionPrice = [&](const char* lens, const char* group, const char* kind, const char* mineral,
                         const char* plastic, const char* price1) {
    addRow("OPTPRICE", {{"SUPPCODE", "LUM"},
                        {"OPTCODE", "XX0001"},
                        {"LENSCODE", lens},
                        {"LGROUP", group},
                        {"SPHTOR", kind},
                        {"MINERAL", mineral},
                        {"PLASTIC", plastic},
                        {"PRICE1", price1}});
  };
  optionPrice("TST   ", "2", " ", "1", "1", "0001000");  // not for single vision
  optionPrice("TST   ", " ", "1", "1", "0", "0002000");  // cylinder lenses, mineral only
  optionPrice("      ", " ", " ", "1", "1", "0003000");  // every lens
  addRow("COLOR", {{"SUPPCODE", "LUM"}, {"COLCODE", "XC "}, {"OPTCODE", "XX0001"}});
  struct Case {
    const char* code;
    const char* lens;
    const char* material;
    bool singleVision, spherical, found;
    double price1;
  };
  const Case cases[] = {
      {"XX0001", "TST   ", "2", false, true, true, 10.0},
      {"XX0001", "TST   ", "2", true, true, true, 30.0},   // group 2 skipped, the blank lens row fits
      {"XX0001", "TST   ", "1", true, false, true, 20.0},  // mineral cylinder lens
      {"XX0001", "TST   ", "2", true, false, true, 30.0},  // plastic not allowed by the cylinder row
      {"XX0001", "TST", "9", true, false, true, 20.0},     // an unknown material fits every row
      {"XC", "OTHER ", "2", true, true, true, 30.0},       // a colour stands for its option
      {"XX", "TST   ", "2", true, true, false, 0.0},       // no colour: padded as an option code
      {"YY0001", "TST   ", "2", true, true, false, 0.0},
  };
  for (const Case& c : cases) {
    Array prices{Value("old")};
    const bool found = catalogue::GETOPTIONPRICE_DBF_ZU6("LUM", c.code, c.lens, c.material, c.singleVision,
                                                         c.spherical, prices);
    SCOPED_TRACE(std::string(c.code) + " " + c.lens + " " + c.material);
    EXPECT_EQ(found, c.found);
    ASSERT_EQ(prices.size(), 6u);
    EXPECT_DOUBLE_EQ(prices[0].number(), c.price1);
  }
}

TEST_F(LensPriceDbf, LookupsByNameTakeTheirArgumentsInOrder) {
  platform::FunctionRegistry registry;
  catalogue::registerCatalogueFunctions(registry);
  auto element = [](std::size_t argIndex, std::size_t item) {
    return [=](const Value&, const std::vector<Value>& args) {
      return args[argIndex].isArray() ? shown((*args[argIndex].array())[item]) : shown(args[argIndex]);
    };
  };
  runNamedCalls(
      registry,
      {
          {"GETLENSPRICE_DBF_ZU6",
           {"LUM", "TST   ", "72", -6.0, 0.0, 0.0, byRef(Value(false)), Value::newArray({Value(2)}),
            byRef(Value(false)), byRef(Value()), byRef(Value())},
           ".T..F.14012",  // substituted to 75, no base group, price, balance
           [](const Value&, const std::vector<Value>& a) {
             return shown(a[6]) + shown(a[8]) + shown((*a[9].array())[0]) + shown((*a[10].array())[0]);
           }},
          {"GETOPTIONPRICE_DBF_ZU6",
           {"LUM", "NONE  ", "TST   ", "2", true, true, byRef(Value())},
           "0",
           element(6, 0)},
          {"GETPRODTEXT_DBF_ZU6",
           {"LUM", "TST   ", "L", byRef(Value(true)), byRef(Value("x")), byRef(Value(false))},
           ".F. .T.",
           [](const Value&, const std::vector<Value>& a) { return shown(a[3]) + shown(a[4]) + shown(a[5]); }},
          {"DECRYPTPRICE", {platform::VQ_CRYPT("#12#", priceCipherKey(), "E")}, "12"},
          // Counter 123 ("{") when none is given.
          {"ENCRYPTVALUEPRICE", {89.5}, platform::VQ_CRYPT("{8950{", priceCipherKey(), "E")},
          {"ENCRYPTVALUEPRICE", {89.5, 7.0}, platform::VQ_CRYPT("\a8950\a", priceCipherKey(), "E")},
          {"DECRYPTVALUEPRICE", {platform::VQ_CRYPT("{8950{", priceCipherKey(), "E")}, "8950"},
      });
}

}  // namespace
}  // namespace orv::test
