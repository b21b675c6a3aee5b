#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CatalogueStores.h"
#include "catalogue/OptionProduct.h"
#include "platform/Text.h"

// One table of lens, option and frame prices, and the codes that reach
// them, on each catalogue store: the sample catalogue plus lines added to
// its files, imported as a lab imports it. Every case gives one answer on
// every store, worked out by hand from the lines.
namespace orv::test {
namespace {

using platform::Array;
using platform::Value;

std::string fixed(std::initializer_list<std::pair<const char*, std::size_t>> fields) {
  std::string line;
  for (const auto& [value, width] : fields) line += platform::padR(value, width);
  return line;
}

// A lens price line: price 1 as given (hundredths), prices 2 to 5 zero.
std::string lensPriceLine(const char* lens, const char* diam, const char* elliptic, const char* sphere,
                          const char* cylinder, const char* price) {
  return fixed({{lens, 6}, {diam, 4}, {elliptic, 1}, {sphere, 2}, {cylinder, 2}, {"", 3}, {price, 7}}) +
         std::string(28, '0');
}

// An option price line for every lens: kind, lens group, all materials.
std::string optionPriceLine(const char* option, const char* kind, const char* group, const char* price) {
  return fixed({{option, 6}, {"", 6}, {kind, 1}, {group, 1}, {"1111", 4}, {price, 7}}) + std::string(28, '0');
}

// The first line of a sample file (SV15's), without its line end.
std::string firstSampleLine(const char* file) {
  std::ifstream in(std::filesystem::path(ORV_ZU6_SAMPLE) / file, std::ios::binary);
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

template <class Store>
class CataloguePrices : public Store {
 protected:
  void SetUp() override {
    // Lens TPR: ranges 65, 70 and 75; prices at 70 for the round (0) and
    // the elliptic (1) ranges, at 75 only under "7565".
    const std::string type = "TPR   " + firstSampleLine("LENSTYPE.DAT").substr(6);
    auto range = [](const char* diam) {
      return "TPR   " + std::string(diam) + firstSampleLine("LENSRANGE.DAT").substr(10);
    };
    this->catalogueLines = {
        {"LENSTYPE.DAT", {type}},
        {"LENSRANGE.DAT", {range("6500"), range("7000"), range("7500")}},
        {"LENSPRICE.DAT",
         {lensPriceLine("TPR", "6500", "0", "06", "02", "0010000"),
          lensPriceLine("TPR", "6500", "0", "08", "02", "       "),  // no price
          lensPriceLine("TPR", "7000", "0", "06", "02", "0011000"),
          lensPriceLine("TPR", "7000", "0", "06", "04", "0012000"),
          lensPriceLine("TPR", "7000", "1", "04", "02", "0016000"),
          lensPriceLine("TPR", "7565", "0", "06", "02", "0014000")}},
        // A hard coat with a row for multifocal lenses (group 2) before the
        // general one, another with them the other way round, and one whose
        // two narrowed rows both fit a multifocal lens with a cylinder.
        {"OPTIONSPRICE.DAT",
         {optionPriceLine("HM0001", "0", "2", "0000800"), optionPriceLine("HM0001", "0", "0", "0000500"),
          optionPriceLine("HN0001", "0", "0", "0000500"), optionPriceLine("HN0001", "0", "2", "0000800"),
          optionPriceLine("HT0001", "1", "0", "0000600"), optionPriceLine("HT0001", "0", "2", "0000700"),
          // A multifocal row without a price before a general one.
          optionPriceLine("HB0001", "0", "2", "       "), optionPriceLine("HB0001", "0", "0", "0000500")}},
        // A colour whose code begins the sample's coating AR0001.
        {"OPTIONSCOLOR.DAT",
         {"AR0TI0001Farbe AR0                               252515010005015010005015010005002           "}},
    };
    Store::SetUp();
  }
};

TYPED_TEST_SUITE(CataloguePrices, CatalogueStoreTypes, CatalogueStoreNames);

TYPED_TEST(CataloguePrices, LensPricesByRangeGroupAndBaseCylinderGroup) {
  if (!this->ready()) return;
  const Array none;
  const Array base2{Value(2.0)}, base0{Value(0.0)};
  struct Case {
    const char* lens;
    const char* diameter;
    double sphere, cylinder;
    const Array& groups;
    bool found;
    double price;
  };
  const Case cases[] = {
      // The round rows come before the elliptic ones at one diameter.
      {"TPR   ", "70", 3.0, 0.0, none, true, 110.0},
      {"TPR   ", "70", 3.0, 3.0, none, true, 120.0},
      {"TPR   ", "70", 2.0, 6.0, none, false, 0.0},
      // Beyond every cylinder group: the caller's base group, at the exact
      // diameter only when it is not 0.
      {"TPR   ", "70", 2.0, 6.0, base2, true, 110.0},
      {"TPR   ", "70", 2.0, 6.0, base0, false, 0.0},
      // 72: the range 75, priced by "7565"; the base group applies there.
      {"TPR   ", "72", 2.0, 0.0, none, true, 140.0},
      {"TPR   ", "72", 2.0, 3.0, base2, true, 140.0},
      {"TPR   ", "72", 2.0, 3.0, none, false, 0.0},
      {"TPR   ", "65", 9.0, 0.0, base2, false, 0.0},
      // The row that covers the lens gives no price: no other row stands in.
      {"TPR   ", "65", 7.0, 0.0, base2, false, 0.0},
      {"TPR   ", "65", 5.0, 0.0, base2, true, 100.0},
      // The sample: round rows 6/2 and 6/4, elliptic rows 6/2 and 6/6 at 65.
      {"SV15  ", "65", 0.5, 3.0, none, true, 44.5},
      {"SV15  ", "65", 0.5, 5.0, none, true, 64.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lens) + c.diameter + " " + std::to_string(c.sphere) + " " +
                 std::to_string(c.cylinder) + " groups " + std::to_string(c.groups.size()));
    double price = -1;
    EXPECT_EQ(this->lensPrice("LUM", c.lens, c.diameter, c.sphere, c.cylinder, price, c.groups), c.found);
    EXPECT_DOUBLE_EQ(price, c.price);
  }
}

TYPED_TEST(CataloguePrices, OptionPricesTakeTheNarrowestFittingRow) {
  if (!this->ready()) return;
  struct Case {
    const char* code;
    bool singleVision, spherical, found;
    double price;
  };
  const Case cases[] = {
      {"HM0001", false, true, true, 8.0},  // the multifocal row
      {"HM0001", true, true, true, 5.0},   // the general row
      {"HN0001", false, true, true, 8.0},  // whatever the order of the lines
      {"HN0001", true, true, true, 5.0},
      {"HT0001", false, false, true, 7.0},  // two rows of one condition each: the lower key
      {"HT0001", true, false, true, 6.0},
      {"HT0001", true, true, false, 0.0},  // neither fits
      // The multifocal row gives no price: not the general row's 5.00.
      {"HB0001", false, true, false, 0.0},
      {"HB0001", true, true, true, 5.0},
      {"AR0001", true, true, true, 25.0},  // the sample
      {"B25", true, true, true, 15.0},
      {"HC0001", true, true, true, 0.0},  // "0000000": a price of 0.00
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.singleVision ? " single vision" : " multifocal") +
                 (c.spherical ? " spherical" : " cylinder"));
    double price = -1;
    EXPECT_EQ(this->optionPrice("LUM", c.code, "TPR   ", "2", c.singleVision, c.spherical, price), c.found);
    EXPECT_DOUBLE_EQ(price, c.price);
  }
}

TYPED_TEST(CataloguePrices, FramesByTheirWholeNumber) {
  if (!this->ready()) return;
  // The SQL import leaves frames to the frame import: both stores get the
  // rows as they hold them.
  this->put("PRODFRAME", {{"SUPPCODE", "LUM"},
                          {"FRAMENO", "PF-1"},
                          {"FREFERENCE", "Test frame"},
                          {"INFO", "INFO#SEP#PRICE;89.50#REPLACEPRICE;45.00"}});
  struct Case {
    const char* frame;
    bool replacement, found;
    double price;
  };
  const Case cases[] = {
      {"PF-1", false, true, 89.5},  {"PF-1", true, true, 45.0},
      {"PF-", false, false, 0.0},  // only the beginning of a stored number
      {"PF-1X", false, false, 0.0}, {"", false, false, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.frame + "\"");
    std::string description;
    double price = -1;
    EXPECT_EQ(this->framePrice("LUM", c.frame, c.replacement, description, price), c.found);
    EXPECT_DOUBLE_EQ(price, c.price);
  }
}

// A colour is found by its whole code: a longer code is an option's.
TYPED_TEST(CataloguePrices, CodesLongerThanAColourCodeAreOptionCodes) {
  if (!this->ready()) return;
  Array info;
  EXPECT_TRUE(this->productInfo("LUM", "AR0001", "O", info));
  EXPECT_EQ(info.at(2).text(), "03");
  EXPECT_EQ(info.at(0).text(), "1111");
  EXPECT_EQ(info.at(6).text(), "Lumo Clear anti-reflective");
  EXPECT_TRUE(this->productInfo("LUM", "AR0", "O", info));
  EXPECT_EQ(info.at(2).text(), "02");

  bool singleVision = false;
  std::string material;
  EXPECT_EQ(platform::trimRight(this->productText("LUM", "AR0001", "C", singleVision, material)),
            "Lumo Clear anti-reflective");
  EXPECT_EQ(platform::trimRight(this->productText("LUM", "AR0", "C", singleVision, material)), "Farbe AR0");
  EXPECT_EQ(platform::trimRight(this->productText("LUM", "AR0", "O", singleVision, material)), "AR0");

  auto option = std::make_shared<catalogue::OptionProduct>();
  EXPECT_FALSE(option->read_Product("LUM", "AR0009"));
  EXPECT_FALSE(option->read_Product("LUM", "AR0001", true));
  ASSERT_TRUE(option->read_Product("LUM", "AR0001"));
  EXPECT_TRUE(option->lCoat);
  ASSERT_TRUE(option->read_Product("LUM", "AR0"));
  EXPECT_TRUE(option->lTint);
}

}  // namespace
}  // namespace orv::test
