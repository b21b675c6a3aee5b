// The sample catalogue through each import, in the DBF tables, the SQL ZU6
// tables and the SQL sales tables derived from them: an empty type letter
// or product group is the blank code on every road, so the same lenses are
// listed for it, and every road chooses a lens and its diameters by the
// stock mark and the shape of each range.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/CatalogueStores.h"
#include "catalogue/selection/Order_Info.h"
#include "catalogue/selection/Order_Info_Side.h"
#include "catalogue/zu6/Zu6SalesFill.h"
#include "platform/Pub.h"
#include "platform/Text.h"

namespace orv::test {
namespace {

using catalogue::selection::Order_Info;
using catalogue::selection::Order_Info_Side;

enum class Road { Dbf, SqlZu6, SqlSales };

class DbfRoad : public DbfStore {
 public:
  static constexpr const char* kName = "DBF";
  static constexpr Road kRoad = Road::Dbf;
};

class SqlZu6Road : public SqlStore {
 public:
  static constexpr const char* kName = "SQL_ZU6";
  static constexpr Road kRoad = Road::SqlZu6;
};

class SqlSalesRoad : public SqlStore {
 public:
  static constexpr const char* kName = "SQL_Sales";
  static constexpr Road kRoad = Road::SqlSales;

 protected:
  void SetUp() override {
    SqlStore::SetUp();
    if (!ready()) return;
    ASSERT_TRUE(catalogue::zu6::FILLSALESFROMSF6());
  }
};

template <class Store>
class SampleSelectionStores : public Store {
 protected:
  // The side of a right lens of the sample's supplier, the filter set by
  // `fill`, its lens list (and with `ranges` its range lookup) run on the
  // road. The order information stays alive with the side.
  Order_Info_Side& ask(const std::function<void(Order_Info_Side&)>& fill, bool ranges,
                       std::optional<bool> stockFilter = std::nullopt) {
    info_ = Store::kRoad == Road::Dbf ? Order_Info::create() : Order_Info::create(pub().oSQLConnection);
    info_->cSupplier = "LUM";
    info_->cGroup = "0";
    Order_Info_Side& s = *info_->oSideR;
    s.cGroup = "0";
    fill(s);
    if (Store::kRoad == Road::Dbf) {
      s.getLensMTB_DBF(stockFilter);
      if (ranges) s.getLensRef_DBF("", false);
    } else if (Store::kRoad == Road::SqlZu6) {
      s.getLensMTB_SQL_ZU6(stockFilter);
      if (ranges) s.getLensRef_SQL_ZU6("", false);
    } else {
      s.getLensMTB_SQL_Sales(stockFilter);
      if (ranges) s.getLensRef_SQL_Sales("", false);
    }
    return s;
  }

  // The codes of the lenses listed, sorted.
  std::vector<std::string> listed(const char* typeSingle, const char* prodGroup) {
    const Order_Info_Side& s = ask(
        [&](Order_Info_Side& side) {
          side.cProductCheck = "VQR";
          side.cType = "MN";
          side.cMaterial = "24";
          side.cTypeSingle = typeSingle;
          side.cProdGroup = prodGroup;
        },
        false);
    std::vector<std::string> out;
    for (const auto& lens : s.aLensMTG) out.push_back(platform::trimRight(lens->cCode));
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::shared_ptr<Order_Info> info_;
};

using Roads = ::testing::Types<DbfRoad, SqlZu6Road, SqlSalesRoad>;
class RoadNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return T::kName;
  }
};
TYPED_TEST_SUITE(SampleSelectionStores, Roads, RoadNames);

TYPED_TEST(SampleSelectionStores, AnEmptyCodeIsTheBlankCodeOnEveryRoad) {
  if (!this->ready()) return;
  using L = std::vector<std::string>;
  const L all = this->listed("", "");
  ASSERT_FALSE(all.empty());
  // None of the sample's single-vision lenses has an individual type letter
  // or a product group: each is found by the blank code.
  EXPECT_EQ(this->listed("O", ""), all);
  EXPECT_EQ(this->listed("", " "), all);
  EXPECT_EQ(this->listed("O", " "), all);
  EXPECT_EQ(this->listed("I", ""), L{});
}

// A line of a sample file with fields written over at their columns.
std::string line(std::string base, const std::vector<std::pair<std::size_t, std::string>>& fields) {
  for (const auto& [at, value] : fields) base.replace(at, value.size(), value);
  return base;
}
const std::string kType =
    "SV15  Lumo Single 1.5                         20260101        00      121.500   58  "
    "0001010100000000380        000010Single 1.5         00";
const std::string kRange =
    "SV15  70000-1000+0800000004001001000400                                       020260101        "
    "00050011   550050";
// A range of the lens code, diameter, elliptic mark and stock mark.
std::string range(const char* code, const char* diam, const char* elliptic, const char* stock) {
  return line(kRange, {{0, code}, {6, diam}, {10, elliptic}, {95, stock}});
}

// The sample with a lens whose first range is no stock range but whose
// second is (XSTK), and one with round and elliptic ranges: an elliptic
// one alone and a round and an elliptic one of the same bounds (XELL). The
// sample's SV15 has a stock range and a prescription one.
template <class Store>
class SampleRangeChoice : public SampleSelectionStores<Store> {
 protected:
  SampleRangeChoice() {
    this->catalogueLines = {{"LENSTYPE.DAT", {line(kType, {{0, "XSTK  "}}), line(kType, {{0, "XELL  "}})}},
                            {"LENSRANGE.DAT",
                             {range("XSTK  ", "6500", "0", "0"), range("XSTK  ", "7000", "0", "1"),
                              range("XELL  ", "6500", "0", "0"), range("XELL  ", "7000", "E", "0"),
                              range("XELL  ", "7000", "0", "0"), range("XELL  ", "7500", "E", "0")}}};
  }

  // "code:key=text|" of each lens that can be made, round diameters before
  // elliptic ones, sorted by code.
  std::vector<std::string> made(bool stockWanted, std::optional<bool> stockFilter = std::nullopt) {
    const Order_Info_Side& s = this->ask(
        [&](Order_Info_Side& side) {
          side.cProductCheck = "XAJ";
          side.cMaterial = "2";
          side.nSphere = 1.0;
          side.lStock = stockWanted;
        },
        true, stockFilter);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.aLensRef.size(); ++i) {
      std::string text = platform::trimRight(s.aLensRef[i]->cCode) + ":";
      for (const auto* list : {&s.aDiamRef, &s.aDiamRefEll})
        for (const auto& e : *(*list)[i]) text += e.cKey + "=" + e.cText + "|";
      out.push_back(text);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};
TYPED_TEST_SUITE(SampleRangeChoice, Roads, RoadNames);

// A stock lens has a range marked "1", under STOCKORRX a prescription lens
// one marked "0", whichever range comes first; a range is offered for the
// round or the elliptic blank by its elliptic mark, for both where a round
// and an elliptic range have the same bounds.
TYPED_TEST(SampleRangeChoice, EachRangesStockAndShapeChooseOnEveryRoad) {
  if (!this->ready()) return;
  const std::string sv15 = "SV15:6500  = 65|7000  = 70|", sv16 = "SV16AS:7065  = 70 / 65|",
                    photo = "SV15PH:6500  = 65|", xstk = "XSTK:6500  = 65|7000  = 70|",
                    xell = "XELL:6500  = 65|7000  = 70|700060= 70 E|750065= 75 E|";
  const struct {
    const char* name;
    const char* stockOrRx;
    bool stockWanted;
    std::vector<std::string> expected;
  } cases[] = {
      {"stock", "NO", true, {sv15, xstk}},
      {"any", "NO", false, {sv15, photo, sv16, xell, xstk}},
      {"stockorrx-stock", "YES", true, {sv15, xstk}},
      {"stockorrx-rx", "YES", false, {sv15, photo, sv16, xell, xstk}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    this->setting("CONFIGURATION", "STOCK", "YES");
    this->setting("CONFIGURATION", "STOCKORRX", c.stockOrRx);
    EXPECT_EQ(this->made(c.stockWanted), c.expected);
  }
}

// Round and elliptic ranges of the same bounds that differ in stock (XRSO's
// round one from stock, XROS's elliptic one), a lens whose range has no
// stock mark (XNOM), and one with a range not offered online (XONL).
template <class Store>
class SampleFormStock : public SampleRangeChoice<Store> {
 protected:
  SampleFormStock() {
    this->catalogueLines = {{"LENSTYPE.DAT",
                             {line(kType, {{0, "XRSO  "}}), line(kType, {{0, "XROS  "}}),
                              line(kType, {{0, "XNOM  "}}), line(kType, {{0, "XONL  "}})}},
                            {"LENSRANGE.DAT",
                             {range("XRSO  ", "7000", "E", "0"), range("XRSO  ", "7000", "0", "1"),
                              range("XROS  ", "7000", "E", "1"), range("XROS  ", "7000", "0", "0"),
                              range("XNOM  ", "7000", "0", " "), range("XONL  ", "6500", "0", "0"),
                              line(range("XONL  ", "7000", "0", "0"), {{102, "0"}})}}};
  }
  // What `made` gives of the lenses named.
  std::vector<std::string> madeOf(const std::vector<std::string>& codes, bool stockWanted,
                                  std::optional<bool> stockFilter = std::nullopt) {
    std::vector<std::string> out = this->made(stockWanted, stockFilter);
    std::erase_if(out, [&](const std::string& m) {
      return std::find(codes.begin(), codes.end(), m.substr(0, m.find(':'))) == codes.end();
    });
    return out;
  }
};
TYPED_TEST_SUITE(SampleFormStock, Roads, RoadNames);

// A lens is listed by the stock mark of either form, and offers both forms
// whichever of them is from stock; a range without a mark lists its lens
// only where no stock is asked for.
TYPED_TEST(SampleFormStock, EachFormKeepsItsStockMarkOnEveryRoad) {
  if (!this->ready()) return;
  const std::string xrso = "XRSO:7000  = 70|700060= 70 E|", xros = "XROS:7000  = 70|700060= 70 E|",
                    xnom = "XNOM:7000  = 70|";
  const struct {
    const char* name;
    const char* stockOrRx;
    bool stockWanted;
    std::optional<bool> stockFilter;
    std::vector<std::string> expected;
  } cases[] = {
      {"stock", "NO", true, std::nullopt, {xros, xrso}},
      {"stock, no stock filter", "NO", true, false, {xnom, xros, xrso}},
      {"any", "NO", false, std::nullopt, {xnom, xros, xrso}},
      {"stockorrx-stock", "YES", true, std::nullopt, {xros, xrso}},
      {"stockorrx-rx", "YES", false, std::nullopt, {xros, xrso}},
      {"stockorrx-rx, no stock filter", "YES", false, false, {xros, xrso}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    this->setting("CONFIGURATION", "STOCK", "YES");
    this->setting("CONFIGURATION", "STOCKORRX", c.stockOrRx);
    EXPECT_EQ(this->madeOf({"XRSO", "XROS", "XNOM"}, c.stockWanted, c.stockFilter), c.expected);
  }
}

// The catalogue roads leave out a range whose online mark is "0"; the sales
// tables hold the mark, but the sales road offers the range all the same.
TYPED_TEST(SampleFormStock, ARangeNotOnlineIsLeftOutOnTheCatalogueRoadsOnly) {
  if (!this->ready()) return;
  this->setting("CONFIGURATION", "STOCK", "YES");
  this->setting("CONFIGURATION", "STOCKORRX", "NO");
  const std::vector<std::string> expected = {
      TypeParam::kRoad == Road::SqlSales ? "XONL:6500  = 65|7000  = 70|" : "XONL:6500  = 65|"};
  EXPECT_EQ(this->madeOf({"XONL"}, false), expected);
}

}  // namespace
}  // namespace orv::test
