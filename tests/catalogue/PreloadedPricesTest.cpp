#include <gtest/gtest.h>

#include "catalogue/CatalogueFunctions.h"
#include "catalogue/OptionProduct.h"
#include "catalogue/PreloadedPrices.h"
#include "platform/Pub.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "support/CallByName.h"

namespace orv::test {
namespace {

using platform::Array;
using platform::ArrayPtr;
using platform::Value;

// The members of a sales lens product and of a side's price record that
// the lookups use, until those classes land.
class Test_Lens : public platform::Object {
  ORV_OBJECT(Test_Lens)
 public:
  ArrayPtr aRange = std::make_shared<Array>(), aPrice = std::make_shared<Array>();
  std::string cLensCode = "TST   ";
};
// The lookup receives the lens as a Value and doesn't know this test type, so the member names
// registered here are its way to the data. They must keep the exact spelling the lookup asks for.
const platform::ClassInfo& Test_Lens::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_Lens>("Test_Lens")
                                              .member("aRange", &Test_Lens::aRange)
                                              .member("aPrice", &Test_Lens::aPrice)
                                              .member("cLensCode", &Test_Lens::cLensCode)
                                              .build();
  return info;
}

class Test_PriceSide : public platform::Object {
  ORV_OBJECT(Test_PriceSide)
 public:
  // Each field starts as "x" so that a field left alone can be told from one set to empty.
  std::string cPriceDM1 = "x", cPriceDM2 = "x", cPriceDM3 = "x", cPriceForm = "x", cPGSph = "x", cPGTor = "x";
  std::string shown() const {
    return cPriceDM1 + "|" + cPriceDM2 + "|" + cPriceDM3 + "|" + cPriceForm + "|" + cPGSph + "|" + cPGTor;
  }
};
const platform::ClassInfo& Test_PriceSide::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_PriceSide>("Test_PriceSide")
                                              .member("cPriceDM1", &Test_PriceSide::cPriceDM1)
                                              .member("cPriceDM2", &Test_PriceSide::cPriceDM2)
                                              .member("cPriceDM3", &Test_PriceSide::cPriceDM3)
                                              .member("cPriceForm", &Test_PriceSide::cPriceForm)
                                              .member("cPGSph", &Test_PriceSide::cPGSph)
                                              .member("cPGTor", &Test_PriceSide::cPGTor)
                                              .build();
  return info;
}

Value row(std::initializer_list<Value> items) { return Value::newArray(items); }

// The test framework builds a new fixture for every test, so a test may replace the price rows or
// let a lookup write to the side without affecting the others.
class PreloadedPrices : public ::testing::Test {
 protected:
  void SetUp() override {
    // Diameter 72 has no range of its own and falls to 75, where the row "7565" matches by its
    // first two digits and gives 140.
    for (const char* d : {"65", "70", "75"}) lens->aRange->push_back(row({d}));
    // crib type, diameter 1, diameter 2, sphere group, cylinder group, price
    *lens->aPrice = {row({"", "65", "", "06", "02", 100.0}), row({"", "70", "", "06", "02", 110.0}),
                     row({"", "70", "", "06", "04", 120.0}), row({"", "7565", "", "06", "02", 140.0})};
  }
  struct Result {
    bool found;
    double price;
    long error;
    std::string text;
  };
  Result lensPrice(const char* diameter, double sphere, double cylinder, Value groups = Value()) {
    // The price starts at -1, so an expected 0 on failure proves that the lookup wrote it.
    Result r{false, -1, 0, ""};
    r.found = catalogue::GETLENSPRICE_ARRAY(Value(lens), diameter, sphere, cylinder, groups, r.price,
                                            Value(side), r.error, r.text, "R");
    return r;
  }
  std::shared_ptr<Test_Lens> lens = std::make_shared<Test_Lens>();
  std::shared_ptr<Test_PriceSide> side = std::make_shared<Test_PriceSide>();
};

// With diameter 70, sphere 2 and cylinder 3, cylinder group 02 is too small and 04 gives 120.
// Cylinder 6 is beyond both groups, so it fails with -4009 unless a base group is passed: 2
// selects the row of group 02, at 110.
TEST_F(PreloadedPrices, LensPriceByRangeAndPriceGroup) {
  struct Case {
    const char* diameter;
    double sphere, cylinder;
    Value groups;
    bool found;
    double price;
    long error;
  };
  const Case cases[] = {
      {"70", -6.0, 0.0, Value(), true, 110.0, 0},   {"70", 2.0, 3.0, Value(), true, 120.0, 0},
      {"72", 2.0, 0.0, Value(), true, 140.0, 0},     // the next range, its prefix rows
      {"70", 2.0, 6.0, Value(), false, 0.0, -4009},  // no group covers, no base group given
      {"70", 2.0, 6.0, row({2}), true, 110.0, 0},    // the base cylinder group serves
      {"80", 2.0, 0.0, Value(), false, 0.0, -4008},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.diameter) + " " + std::to_string(c.cylinder));
    const Result r = lensPrice(c.diameter, c.sphere, c.cylinder, c.groups);
    EXPECT_EQ(r.found, c.found);
    EXPECT_DOUBLE_EQ(r.price, c.price);
    EXPECT_EQ(r.error, c.error);
  }
  EXPECT_EQ(lensPrice("80", 0, 0).text, "R L_99: L_8059: TST   ");
  // Sphere 9 lies beyond 06, the only sphere group in the table.
  EXPECT_EQ(lensPrice("70", 9, 0).text, "R Lens: No price group found");
  EXPECT_EQ(side->shown(), "x|x|x|x|x|x");  // only a flat price notes the record
}

TEST_F(PreloadedPrices, OneGroupOfDiameter99IsAFlatPrice) {
  *lens->aPrice = {row({"", "99", "", "00", "00", 55.0})};
  // Diameter 80 and these powers are outside the ordinary ranges and groups, yet the single row
  // still gives its price.
  const Result r = lensPrice("80", 12.0, 6.0);
  EXPECT_TRUE(r.found);
  EXPECT_DOUBLE_EQ(r.price, 55.0);
  // The second and third fields are now empty instead of "x", so the flat price overwrites all
  // six.
  EXPECT_EQ(side->shown(), "99|||A|99|99");
  // With a second row it is an ordinary group.
  lens->aPrice->push_back(row({"", "70", "", "06", "02", 110.0}));
  EXPECT_FALSE(lensPrice("80", 0, 0).found);
}

TEST_F(PreloadedPrices, OptionPriceLensPriceFirst) {
  auto option = std::make_shared<catalogue::OptionProduct>();
  option->clear();
  option->cCode = "AR0001";
  auto price = [&](double& p, long& error, std::string& text) {
    return catalogue::GETOPTIONPRICE_ARRAY(Value(option), p, error, text, "Coating", "L", "2");
  };
  double p = -1;
  long error = 0;
  std::string text;
  // A cleared option has no price rows: the call fails and resets the price from -1 to 0.
  EXPECT_FALSE(price(p, error, text));
  EXPECT_EQ(p, 0);
  EXPECT_EQ(error, -4011);
  EXPECT_EQ(text, "L Coating: L_8059 :AR0001 2");
  option->aPrice = std::make_shared<Array>(Array{row({30.0})});
  EXPECT_TRUE(price(p, error, text));
  EXPECT_EQ(p, 30);
  // Both lists are filled now: the first row of aPriceSpec, 25, wins over its second row and over
  // the 30 in aPrice.
  option->aPriceSpec = std::make_shared<Array>(Array{row({25.0}), row({26.0})});
  EXPECT_TRUE(price(p, error, text));
  EXPECT_EQ(p, 25);
}

TEST_F(PreloadedPrices, LookupsByNameTakeTheirArgumentsInOrder) {
  platform::FunctionRegistry registry;
  catalogue::registerCatalogueFunctions(registry);
  auto option = std::make_shared<catalogue::OptionProduct>();
  option->clear();
  option->cCode = "AR0001";
  // Each entry holds a function name, its arguments, the expected text and a function that joins
  // the by-reference results into that text. The prices start at 7, so the leading 0 shows they
  // were reset.
  runNamedCalls(
      registry,
      {
          {"GETLENSPRICE_ARRAY",
           {Value(lens), "80", 0.0, 0.0, 0.0, byRef(Value()), Value(), byRef(Value()), byRef(Value()),
            byRef(Value(7)), Value(side), byRef(Value(0)), byRef(Value("")), "L"},
           "0-4008L L_99: L_8059: TST   ",
           [](const Value&, const std::vector<Value>& a) {
             // Positions 9, 11 and 12 are price, error and text; the side record sits between them
             // at 10.
             return shown(a[9]) + shown(a[11]) + shown(a[12]);
           }},
          {"GETOPTIONPRICE_ARRAY",
           {Value(option), byRef(Value(7)), byRef(Value(0)), byRef(Value("")), "Tint", "R", "5"},
           "0-4011R Tint: L_8059 :AR0001 5",
           [](const Value&, const std::vector<Value>& a) { return shown(a[1]) + shown(a[2]) + shown(a[3]); }},
      });
}

}  // namespace
}  // namespace orv::test
