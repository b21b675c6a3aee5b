// One table of lens cases on every road a lens product is read from: the
// sample catalogue in DBF tables, in the zu6_ tables filled by the SQL
// import, and in the sales tables the sales fill derives from them. Rows a
// case adds go into the catalogue tables; the sales road derives its tables
// anew before each read, as an import with FILLSALES does.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <utility>

#include "CatalogueStores.h"
#include "catalogue/LensProduct.h"
#include "catalogue/zu6/Zu6SalesFill.h"
#include "platform/Clock.h"

namespace orv::test {
namespace {

using catalogue::LensProduct;
using platform::ArrayPtr;
using platform::Value;

class DbfRoad : public DbfStore {
 public:
  static constexpr const char* kName = "DBF";
  static constexpr bool kSales = false;

 protected:
  void put(const char* alias, const Fields& fields) {
    data::DBF_Table& t = *tables::dbfTable(alias);
    data::RecordPtr r = t.Record();
    for (const auto& [name, value] : fields) {
      // The delivery dates are date fields.
      if (std::string(name) == "DELFROM" || std::string(name) == "DELTO")
        r->set(name, data::RecordValue(data::RecordDate::fromDigits(value)));
      else
        r->set(name, value);
    }
    ASSERT_TRUE(t.insert(r));
  }
  void derive() {}
};

class SqlZu6Road : public SqlStore {
 public:
  static constexpr const char* kName = "SQL_ZU6";
  static constexpr bool kSales = false;

 protected:
  void SetUp() override {
    SqlStore::SetUp();
    if (ready()) setting("MEROVANT", "DATAACCESS", "SQL");
  }
  void derive() {}
};

class SqlSalesRoad : public SqlStore {
 public:
  static constexpr const char* kName = "SQL_Sales";
  static constexpr bool kSales = true;

 protected:
  void SetUp() override {
    SqlStore::SetUp();
    if (!ready()) return;
    setting("MEROVANT", "DATAACCESS", "SQL");
    setting("PRODUCT", "TABLE", "SALES");
  }
  void derive() { ASSERT_TRUE(catalogue::zu6::FILLSALESFROMSF6()); }
};

// The fields with the extra ones in place of those of the same name.
Fields with(Fields fields, const Fields& extra) {
  for (const auto& e : extra) {
    auto same = std::find_if(fields.begin(), fields.end(),
                             [&](const auto& f) { return std::string(f.first) == e.first; });
    if (same != fields.end())
      same->second = e.second;
    else
      fields.push_back(e);
  }
  return fields;
}

template <class Road>
class LensProductRoads : public Road {
 protected:
  std::shared_ptr<LensProduct> read(const char* code, const char* side = "R") {
    this->derive();
    auto p = std::make_shared<LensProduct>(side);
    EXPECT_TRUE(p->read_Product("LUM", code, "A")) << code;
    return p;
  }
  void lensType(const char* code, Fields extra = {}) {
    const Fields f = {{"SUPPCODE", "LUM"}, {"LENSCODE", code}, {"DESCR", "Lens"},
                      {"MATERIAL", "2"},   {"LGROUP", "0"},    {"TYPE", "1"}};
    this->put("LENSTYPE", with(f, extra));
  }
  void range(const char* code, const char* diam, const char* stock, Fields extra = {}) {
    const Fields f = {{"SUPPCODE", "LUM"},  {"LENSCODE", code}, {"DIAM", diam},    {"POWERFR", "-0600"},
                      {"POWERTO", "+0400"}, {"CYLFR", "0000"},  {"CYLTO", "0200"}, {"CYLPFR", "100"},
                      {"ADDTO", "0000"},    {"ADDGRAD", "0"},   {"STOCK", stock}};
    this->put("LENSRANGE", with(f, extra));
  }

  // Options and lens types are offered by their delivery period.
  platform::ScopedClock clock{std::make_shared<platform::TestClock>(
      platform::fromLocalTime(platform::Date::fromYmd(2026, 6, 1), 10, 0))};
};

struct RoadName {
  template <class T>
  static std::string GetName(int) {
    return T::kName;
  }
};
using Roads = ::testing::Types<DbfRoad, SqlZu6Road, SqlSalesRoad>;
TYPED_TEST_SUITE(LensProductRoads, Roads, RoadName);

std::vector<std::string> column(const ArrayPtr& list, std::size_t i) {
  std::vector<std::string> out;
  for (const Value& row : *list) out.push_back((*row.array())[i - 1].text());
  std::sort(out.begin(), out.end());
  return out;
}

std::string pairText(const ArrayPtr& p) {
  std::ostringstream out;
  out << '{' << (*p)[0].number() << ", " << (*p)[1].number() << '}';
  return out.str();
}

// What the lens page and the order check take of a lens's limits.
std::string limits(const LensProduct& p) {
  std::ostringstream out;
  out << "min " << p.nMinDM << " max " << p.nMaxDM << " dev " << p.lDevDM << " elliptic " << p.lElliptic
      << " round " << p.lRound.logical() << " centring " << p.cCentering << " fictive " << p.lFictiv
      << " shift " << p.lDesignShift << " knife edge " << p.lKnifeEdge;
  return out.str();
}

TYPED_TEST(LensProductRoads, OneLensLimitOnEveryRoad) {
  if (!this->ready()) return;
  this->lensType("NR15");  // no range at all
  this->lensType("NE15", {{"LGROUP", "3"}, {"ADDDEG", "2"}});
  this->range("NE15", "70", "0");
  // Two ranges of one diameter, one of them a stock range.
  this->lensType("ST15");
  this->range("ST15", "65", "1");
  this->range("ST15", "65", "0", {{"POWERFR", "-0800"}});
  this->lensType("FI15", {{"SINGLE", "2"}, {"TRAVEL", "1"}});
  this->range("FI15", "70", "0");
  // Elliptic by its range, not by a capital "E" in the short description.
  this->lensType("EL15", {{"SHORTDES", "oval"}});
  this->range("EL15", "70", "0", {{"ELLIPTIC", "E"}});
  this->lensType("EE15", {{"SHORTDES", "Einstaerke E"}});
  this->range("EE15", "70", "0");
  struct Case {
    const char* lens;
    const char* limits;
  } cases[] = {
      {"SV15", "min 55 max 70 dev 1 elliptic 0 round 1 centring py fictive 0 shift 0 knife edge 1"},
      {"PR15", "min 65 max 70 dev 1 elliptic 0 round 1 centring py fictive 0 shift 0 knife edge 1"},
      {"NR15", "min 40 max 99 dev 1 elliptic 0 round 0 centring py fictive 0 shift 0 knife edge 0"},
      {"NE15", "min 40 max 70 dev 1 elliptic 0 round 1 centring qy fictive 0 shift 0 knife edge 1"},
      {"ST15", "min 40 max 65 dev 1 elliptic 0 round 1 centring py fictive 0 shift 0 knife edge 1"},
      {"FI15", "min 40 max 70 dev 1 elliptic 0 round 1 centring py fictive 1 shift 1 knife edge 1"},
      {"EL15", "min 40 max 70 dev 1 elliptic 1 round 0 centring py fictive 0 shift 0 knife edge 1"},
      {"EE15", "min 40 max 70 dev 1 elliptic 0 round 1 centring py fictive 0 shift 0 knife edge 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lens);
    EXPECT_EQ(limits(*this->read(c.lens)), c.limits);
  }
}

// A deviating diameter where a range of the largest diameter is made to
// order: one of a round and an elliptic range of the same bounds (RS15,
// SR15), or one without a stock mark (UM15).
TYPED_TEST(LensProductRoads, AFormOrARangeMadeToOrderAllowsADeviatingDiameterOnEveryRoad) {
  if (!this->ready()) return;
  for (const char* code : {"RS15", "SR15", "UM15"}) this->lensType(code);
  this->range("RS15", "70", "1");
  this->range("RS15", "70", "0", {{"ELLIPTIC", "E"}});
  this->range("SR15", "70", "0");
  this->range("SR15", "70", "1", {{"ELLIPTIC", "E"}});
  this->range("UM15", "65", "1");
  this->range("UM15", "70", "");
  const char* both = "min 40 max 70 dev 1 elliptic 1 round 1 centring py fictive 0 shift 0 knife edge 1";
  const char* round = "min 40 max 70 dev 1 elliptic 0 round 1 centring py fictive 0 shift 0 knife edge 1";
  const std::pair<const char*, const char*> cases[] = {{"RS15", both}, {"SR15", both}, {"UM15", round}};
  for (const auto& [lens, expected] : cases) {
    SCOPED_TRACE(lens);
    EXPECT_EQ(limits(*this->read(lens)), expected);
  }
}

// The sales tables hold no geometry of their own (docs/lens-selection.md):
// the half decentration of a single-vision blank is the catalogue roads'.
TYPED_TEST(LensProductRoads, ADecentredBlankWithoutOffsetIsDecentredByHalfTheDifference) {
  if (!this->ready() || TypeParam::kSales) return;
  this->put("LENSGEO", {{"SUPPCODE", "LUM"}, {"LENSCODE", "SV16AS"}, {"DIAM", "70"}, {"FARX", "0000"}});
  EXPECT_EQ(pairText(this->read("SV16AS", "R")->aBCOC), "{-2.5, 0}");
  EXPECT_EQ(pairText(this->read("SV16AS", "L")->aBCOC), "{2.5, 0}");
}

TYPED_TEST(LensProductRoads, TintsKeepTheirColourAndAbsorptionOnEveryRoad) {
  if (!this->ready()) return;
  auto p = this->read("SV15");
  EXPECT_EQ(column(p->aTint, 7), (std::vector<std::string>{"B25", "B50", "BG1", "G50"}));
  EXPECT_EQ(column(p->aTint, 8), (std::vector<std::string>{"25", "50", "50", "75"}));
  EXPECT_EQ(column(p->aTint, 2),
            (std::vector<std::string>{"Brown 25 %", "Brown 50 %", "Brown gradient 75/10", "Grey 50 %"}));
}

TYPED_TEST(LensProductRoads, AnOptionPastOrBeforeItsDeliveryIsOfferedOnNoRoad) {
  if (!this->ready()) return;
  for (const auto& [code, from, to] :
       {std::tuple{"AR0007", "20260101", "20261231"}, std::tuple{"AR0008", "20260701", ""},
        std::tuple{"AR0009", "20250101", "20260531"}})
    this->put("OPTION", {{"SUPPCODE", "LUM"},
                         {"OPTCODE", code},
                         {"DESCR", "Coat"},
                         {"PLASTIC", "1"},
                         {"COAT", "1"},
                         {"DELFROM", from},
                         {"DELTO", to}});
  EXPECT_EQ(column(this->read("SV15")->aCoat, 1), (std::vector<std::string>{"AR0001", "AR0002", "AR0007"}));
}

// The sample's rule "PR15 0 AR0002 TI0001 B50": the coating is withheld
// with the brown 50 only, and only that colour with the coating.
TYPED_TEST(LensProductRoads, AColourRuleWithholdsThatColourOnly) {
  if (!this->ready()) return;
  auto p = this->read("PR15");
  for (const auto& [colour, coats] : {std::pair{"B25", std::vector<std::string>{"AR0001", "AR0002"}},
                                      std::pair{"B50", std::vector<std::string>{"AR0001"}},
                                      std::pair{"G50", std::vector<std::string>{"AR0001", "AR0002"}}}) {
    SCOPED_TRACE(colour);
    p->checkCombi("A", colour);
    EXPECT_EQ(column(p->aCoatChk, 1), coats);
  }
  p->checkCombi("A", "", "AR0002", true);
  EXPECT_EQ(column(p->aTintChk, 7), (std::vector<std::string>{"B25", "BG1", "G50"}));
}

// A sport lens of the import's type "ZOR" with its label code: the sport
// type and its base curves on every road.
TYPED_TEST(LensProductRoads, ASportLensIsOfItsIndividualTypeOnEveryRoad) {
  if (!this->ready()) return;
  this->setting("INDIVIDUAL", "TYPE", "ZOR;ZUWABC");
  this->setting("SPORT", "BASECURVELIST", "4;6");
  pub().oIndIni = pub().oLensIni;  // the individual settings in the same file for the test
  this->lensType("SP15", {{"TYPE1", "I"}, {"TYPE2", "S"}, {"INDIVIDUAL", "ZOR"}, {"PL1", "TAZ"}});
  this->range("SP15", "70", "0");
  auto p = this->read("SP15");
  EXPECT_EQ(p->cIndType, "ZOR");
  EXPECT_TRUE(p->lSport);
  EXPECT_TRUE(p->lBaseCurve);
  EXPECT_EQ(p->aBase->size(), 2u);
}

}  // namespace
}  // namespace orv::test
