/*
 * Checks the retail price sample, from single rounding steps up to whole calculations. The
 * rounding tests call ROUNDPRICE directly and by name through a registry. The fixture tests store
 * a parameter set, either as PRICE.INI text or through saveParameters, and then compare the
 * amounts calcSample derives from it. calcSample receives just a section name and the input, so
 * the parameters must be stored before the call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RetailCatalogue.h"
#include "platform/runtime/FunctionRegistry.h"
#include "pricing/retail/RetailFunctions.h"
#include "pricing/retail/RetailParameters.h"
#include "pricing/retail/RetailSample.h"
#include "support/CallByName.h"

namespace orv::test {
namespace {

using pricing::retail::calcSample;
using pricing::retail::ROUNDPRICE;
using pricing::retail::SampleInput;

TEST(RetailSampleRounding, ModesAndTheirSteps) {
  struct Case {
    double price;
    int mode;
    double rounded;
  };
  // Mode 1 takes the nearest hundredth, mode 2 goes up to the next tenth, mode 3 up to the next
  // half, and the other modes tried go up to the next whole. A price already on a step stays
  // there: 0.1 + 0.2 is slightly more than 0.3 in binary, yet must not climb to 0.40.
  const Case cases[] = {
      {12.20, 3, 12.50},  {12.50, 3, 12.50},    {12.51, 3, 13.00}, {12.31, 2, 12.40}, {12.344, 1, 12.34},
      {12.346, 1, 12.35}, {123.01, 4, 124},     {123.00, 4, 123},  {123.01, 0, 124},  {123.01, 7, 124},
      {123.01, -1, 124},  {0.1 + 0.2, 2, 0.30},  // no step above a whole one
      {0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.price) + " mode " + std::to_string(c.mode));
    EXPECT_NEAR(ROUNDPRICE(c.price, c.mode), c.rounded, 1e-9);
  }
}

TEST(RetailSampleRounding, ByNameAnEmptyModeRoundsAsFour) {
  platform::FunctionRegistry registry;
  pricing::retail::registerRetailPricingFunctions(registry);
  runNamedCalls(registry, {
                              {"ROUNDPRICE", {12.2, 3.0}, "12.5"},
                              {"ROUNDPRICE", {123.01}, "124"},
                              {"ROUNDPRICE", {123.01, platform::Value()}, "124"},
                          });
}

class RetailSample : public RetailCatalogue {
 protected:
  // The worked example's parameters as an installation writes them into PRICE.INI.
  void workedExample(const char* rounding = "3") {
    dir_.write("PRICE.INI",
               std::string("[ABPRICCALC]\nRABATT=10\nINDEX=2.5\nRISIKOZUSCHLAG=5\nKREDITKARTENKOMM=2\n"
                           "MEHRWERTSTEUER=8\nPERSONALKOSTEN=120\nESZEITBERATUNG=15\nESZEITATELIER=10\n"
                           "MSZEITBERATUNG=30\nMSZEITATELIER=20\nAUFSCHLAG=5\nAKTIONABZUG=10\n"
                           "LOGISTIKZUSCHLAG1=4\nLOGISTIKZUSCHLAG2=6\nGRENZELOGISTIKZUSCH=100\nRUNDUNG=") +
                   rounding + "\n");
  }
  static double cents(double v) { return std::round(v * 100) / 100; }
};

TEST_F(RetailSample, TheWorkedExampleToTheHundredth) {
  workedExample();
  const auto r = calcSample("AB", SampleInput{100, true, true});
  // Risk is 5 % of the full 100, not of the 90 left after the bonus; card is 2 % of 225 + 5, and
  // VAT 8 % of 234.60. Consulting is 15 minutes at 120 an hour. The sum 309.5496 plus 5 gives
  // 314.5496, which mode 3 lifts to 315.00.
  const std::pair<double, double> shown[] = {
      {r.bonus, 10.00},         {r.afterBonus, 90.00},     {r.indexed, 225.00},   {r.riskMaterial, 5.00},
      {r.cardMaterial, 4.60},   {r.vatMaterial, 18.77},    {r.material, 253.37},  {r.consultingTime, 30.00},
      {r.cardConsulting, 0.60}, {r.vatConsulting, 2.45},   {r.consulting, 33.05}, {r.workshopTime, 20.00},
      {r.riskAssembly, 1.00},   {r.cardAssembly, 0.42},    {r.vatAssembly, 1.71}, {r.assembly, 23.13},
      {r.sum, 309.55},          {r.surcharge.value, 5.00}, {r.retail, 315.00},    {r.promotionPrice, 283.50},
  };
  for (std::size_t i = 0; i < std::size(shown); ++i)
    EXPECT_DOUBLE_EQ(cents(shown[i].first), shown[i].second) << i;

  struct Mode {
    const char* rounding;
    double retail, promotion;
  };
  // Mode 2 shows that the deduction is taken from the unrounded price: 314.5496 less 10 % is
  // 283.09464, which goes up to 283.10, while 314.60 less 10 % is 283.14 and would end at 283.20.
  for (const Mode m : {Mode{"1", 314.55, 283.09}, Mode{"2", 314.60, 283.10}, Mode{"4", 315.00, 284.00},
                       Mode{"", 315.00, 284.00}, Mode{"0", 315.00, 284.00}, Mode{"9", 315.00, 284.00}}) {
    SCOPED_TRACE(m.rounding);
    // Rewrites the file on each pass, so parameters kept from an earlier calcSample call would
    // fail the checks below.
    workedExample(m.rounding);
    const auto mode = calcSample("AB", SampleInput{100, true, true});
    EXPECT_NEAR(mode.retail, m.retail, 1e-9);
    EXPECT_NEAR(mode.promotionPrice, m.promotion, 1e-9);
  }
}

TEST_F(RetailSample, NetPricesLogisticsAndEmptyPurchasePrice) {
  // Mode 1 keeps the hundredths visible; mode 3 would lift 61.1816 to 61.50.
  workedExample("1");
  // Empty EK with brand: consulting, assembly and the surcharge alone.
  const auto brand = calcSample("AB", SampleInput{0, true, true});
  EXPECT_DOUBLE_EQ(brand.material, 0);
  EXPECT_NEAR(brand.retail, 61.18, 1e-9);  // 33.048 + 23.1336 + 5
  // Empty EK with net: the first logistics surcharge, indexed.
  const auto net = calcSample("AB", SampleInput{0, false, true});
  EXPECT_DOUBLE_EQ(net.logistics, 4);
  // The surcharge goes in before the index: 4 times 2.5.
  EXPECT_DOUBLE_EQ(net.indexed, 10);
  EXPECT_FALSE(net.aboveLimit);
  // Equal to the limit is not above it; one cent more is.
  EXPECT_FALSE(calcSample("AB", SampleInput{100, false, true}).aboveLimit);
  const auto above = calcSample("AB", SampleInput{100.01, false, true});
  EXPECT_TRUE(above.aboveLimit);
  EXPECT_DOUBLE_EQ(above.logistics, 6);
  // MS times.
  EXPECT_DOUBLE_EQ(calcSample("AB", SampleInput{0, true, false}).consultingTime, 60);
}

TEST_F(RetailSample, PlainEncipheredMissingAndRefusedParameters) {
  pricing::retail::ParameterSet values;
  values.rounding = 1;
  // The first entry names std::pair because the list's element type is deduced from it alone.
  for (auto [control, text] : {std::pair{"BONUS", "10"},
                               {"INDEX", "2.5"},
                               {"RISIKO", "5"},
                               {"KKK", "2"},
                               {"MWST", "8"},
                               {"PSK", "120"},
                               {"BERES", "15"},
                               {"MONES", "10"},
                               {"AUFSCHLAG", "5"}})
    values.setText(control, text);
  pricing::retail::saveParameters("AB", values);  // enciphered in USER.INI
  auto r = calcSample("AB", SampleInput{100, true, true});
  EXPECT_NEAR(r.retail, 314.55, 1e-9);
  EXPECT_EQ(r.index.text, "2.5");
  EXPECT_NEAR(r.promotionPrice, r.retail, 1e-9);  // no deduction stored

  // A negative or unreadable value counts as 0; a deduction beyond 100 gives 0, not below.
  pubValues->oUserIni->SetString("ABPRICCALC", "INDEX", "-2");
  pubValues->oUserIni->SetString("ABPRICCALC", "RABATT", "Zm9v");
  pubValues->oUserIni->SetString("ABPRICCALC", "AKTIONABZUG", "150");
  // Working time still yields a price here, so the promotion price of 0 comes from limiting the
  // deduction.
  r = calcSample("AB", SampleInput{100, true, true});
  EXPECT_DOUBLE_EQ(r.indexed, 0);
  EXPECT_DOUBLE_EQ(r.bonus, 0);
  EXPECT_DOUBLE_EQ(r.promotionPrice, 0);
  // No section at all: everything 0.
  const auto none = calcSample("ZZ", SampleInput{50, true, true});
  EXPECT_DOUBLE_EQ(none.retail, 0);
  // The fallback matches ROUNDPRICE called by name without a mode.
  EXPECT_EQ(none.rounding, 4);
}

}  // namespace
}  // namespace orv::test
