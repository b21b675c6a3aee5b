// The sample catalogue through each import, in the DBF tables, the SQL ZU6
// tables and the SQL sales tables derived from them: an empty type letter
// or product group is the blank code on every road, so the same lenses are
// listed for it.
#include <gtest/gtest.h>

#include <algorithm>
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
  // The codes of the lenses listed, sorted.
  std::vector<std::string> listed(const char* typeSingle, const char* prodGroup) {
    auto info = Store::kRoad == Road::Dbf ? Order_Info::create() : Order_Info::create(pub().oSQLConnection);
    info->cSupplier = "LUM";
    info->cGroup = "0";
    Order_Info_Side& s = *info->oSideR;
    s.cProductCheck = "VQR";
    s.cType = "MN";
    s.cMaterial = "24";
    s.cGroup = "0";
    s.cTypeSingle = typeSingle;
    s.cProdGroup = prodGroup;
    if (Store::kRoad == Road::Dbf)
      s.getLensMTB_DBF(std::nullopt);
    else if (Store::kRoad == Road::SqlZu6)
      s.getLensMTB_SQL_ZU6(std::nullopt);
    else
      s.getLensMTB_SQL_Sales(std::nullopt);
    std::vector<std::string> out;
    for (const auto& lens : s.aLensMTG) out.push_back(platform::trimRight(lens->cCode));
    std::sort(out.begin(), out.end());
    return out;
  }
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

}  // namespace
}  // namespace orv::test
