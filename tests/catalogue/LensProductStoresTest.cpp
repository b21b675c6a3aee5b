// One suite, both stores of the ZU6 catalogue: the sample catalogue in DBF
// tables and in the zu6_ tables of a test database filled by the SQL import.
// Each store reads every lens of the sample into the same stored text of all
// members, and the rule, service and tint-group cases give the same lists.
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

#include "CatalogueStores.h"
#include "catalogue/LensProduct.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "support/Golden.h"

namespace orv::test {
namespace {

using catalogue::LensProduct;
using platform::ArrayPtr;
using platform::Value;

class DbfLensStore : public SampleDbfCatalogue {
 public:
  static constexpr const char* kName = "DBF";

 protected:
  void SetUp() override {
    SampleDbfCatalogue::SetUp();
    if (HasFatalFailure()) return;
    setting("MEROVANT", "DATAACCESS", "DBASE");
  }
  bool ready() const { return !HasFatalFailure(); }
  void put(const char* alias, const Fields& fields) { addRow(alias, fields); }
};

class SqlLensStore : public SqlStore {
 protected:
  void SetUp() override {
    SqlStore::SetUp();
    if (ready()) setting("MEROVANT", "DATAACCESS", "SQL");
  }
};

template <class Store>
class LensProductStores : public Store {
 protected:
  std::shared_ptr<LensProduct> read(const char* code, const char* side = "R", const char* mode = "A",
                                    bool tintGroup = false) {
    auto p = std::make_shared<LensProduct>(side);
    EXPECT_TRUE(p->read_Product("LUM", code, mode, "", tintGroup)) << code;
    return p;
  }
  void rule(const char* lens, const char* deliver, const char* opt1, const char* colour = "***",
            const char* opt2 = "******") {
    this->put("COMBI", {{"SUPPCODE", "LUM"},
                        {"LENSCODE", lens},
                        {"DELIVER", deliver},
                        {"OPTCODE1", opt1},
                        {"OPTCODE2", opt2},
                        {"OPTCODE3", "******"},
                        {"COLCODE", colour}});
  }

  // Options are offered by their delivery period: the clock stands inside it.
  platform::ScopedClock clock{std::make_shared<platform::TestClock>(
      platform::fromLocalTime(platform::Date::fromYmd(2026, 6, 1), 10, 0))};
};

struct StoreName {
  template <class T>
  static std::string GetName(int) {
    return T::kName;
  }
};
using Stores = ::testing::Types<DbfLensStore, SqlLensStore>;
TYPED_TEST_SUITE(LensProductStores, Stores, StoreName);

std::vector<std::string> column(const ArrayPtr& list, std::size_t i) {
  std::vector<std::string> out;
  for (const Value& row : *list) out.push_back((*row.array())[i - 1].text());
  return out;
}

void dump(std::ostream& out, const Value& v) {
  if (v.isText()) {
    out << '"' << v.text() << '"';
  } else if (v.isNumber()) {
    out << std::setprecision(10) << v.number();
  } else if (v.isLogical()) {
    out << (v.logical() ? ".T." : ".F.");
  } else if (v.isArray()) {
    out << '{';
    bool first = true;
    for (const Value& e : *v.array()) {
      out << (first ? "" : ", ");
      dump(out, e);
      first = false;
    }
    out << '}';
  } else {
    out << "NIL";
  }
}

// Every member by name. The DBF store keeps codes padded to their width and
// only the zu6_ store lists the extension rows: both are left out here.
std::string members(const LensProduct& p) {
  std::ostringstream out;
  for (const platform::MemberInfo& m : p.classInfo().members()) {
    if (m.name == "aExt") continue;
    Value v = m.get(p);
    if (m.name == "cSupplier" || m.name == "cLensCode") v = Value(platform::trimRight(v.text()));
    out << m.name << " = ";
    dump(out, v);
    out << '\n';
  }
  return out.str();
}

TYPED_TEST(LensProductStores, EveryLensOfTheSampleReadsTheSame) {
  if (!this->ready()) return;
  std::string all;
  for (const char* code :
       {"SV15", "SV16AS", "SV15PH", "SVMI15", "SVPC16", "SVTX15", "BF28", "TF728", "PR15", "PRIN16", "DG15"})
    for (const char* side : {"R", "L"})
      all += "== " + std::string(code) + " " + side + "\n" + members(*this->read(code, side));
  const std::filesystem::path expected =
      std::filesystem::path(ORV_CATALOGUE_CASES).parent_path() / "lensproduct" / "sample-lenses.txt";
  EXPECT_TRUE(matchesGolden(all, expected));
}

TYPED_TEST(LensProductStores, ReadModesStopEarlyAndAnUnknownLensChangesNothing) {
  if (!this->ready()) return;
  auto base = this->read("PR15", "R", "B");
  EXPECT_TRUE(base->aDiam->empty());
  EXPECT_TRUE(base->aCoat->empty());
  auto diameters = this->read("PR15", "R", "D");
  EXPECT_FALSE(diameters->aDiam->empty());
  EXPECT_TRUE(diameters->aCoat->empty());
  EXPECT_TRUE(diameters->lCTO);  // as cleared: no option phase ran
  EXPECT_FALSE(diameters->read_Product("LUM", "NONE"));
  EXPECT_EQ(diameters->cDescr, "Lumo Progressive 1.5");
}

TYPED_TEST(LensProductStores, RulesOfferExcludeBindAndKeepTheirColour) {
  if (!this->ready()) return;
  this->rule("SV15", "2", "AR0002");         // bound: the only coating
  this->rule("SV15", "0", "PRISM1");         // excluded
  this->rule("SV15", "0", "TI0001", "B50");  // one colour of a tint excluded, not the tint
  this->rule("******", "0", "UV0001");       // excluded for every lens ...
  this->rule("SV15", "1", "UV0001");         // ... but allowed for this one
  this->rule("******", "0", "CL0001");       // excluded for every lens
  this->rule("SV15", "0", "AR0001", "G50", "TI0001");
  this->rule("******", "0", "HC0001", "***", "AR0002");
  auto p = this->read("SV15");
  EXPECT_EQ(column(p->aCoat, 1), std::vector<std::string>{"AR0002"});
  EXPECT_TRUE(p->lCoat);
  EXPECT_TRUE(p->aOther->empty());
  EXPECT_TRUE(p->aClean->empty());
  EXPECT_EQ(column(p->aUV, 1), std::vector<std::string>{"UV0001"});
  EXPECT_EQ(column(p->aTint, 7), (std::vector<std::string>{"B25", "G50", "BG1"}));
  // Rules of a pair or a colour keep their colour code for the combination
  // check, the lens's own before those for every lens (the sample's own
  // rule for every lens has a blank second code: a pair rule too).
  EXPECT_EQ(column(p->aRules, 2), (std::vector<std::string>{"AR0001", "TI0001", "HC0001", "HC0001"}));
  EXPECT_EQ(column(p->aRules, 3), (std::vector<std::string>{"TI0001", "******", "AR0002", ""}));
  EXPECT_EQ(column(p->aRules, 5), (std::vector<std::string>{"G50", "B50", "***", "***"}));

  // A lens-wide exclusion: only what a rule "1" or "2" allows.
  this->rule("SVPC16", "0", "******");
  this->rule("SVPC16", "1", "HC0001");
  auto excluded = this->read("SVPC16");
  EXPECT_TRUE(excluded->aCoat->empty());
  EXPECT_TRUE(excluded->aTint->empty());
  EXPECT_EQ(column(excluded->aHard, 1), std::vector<std::string>{"HC0001"});
}

TYPED_TEST(LensProductStores, CutToOrderNeverForAStockLensNorFromAnEmptyList) {
  if (!this->ready()) return;
  this->put(
      "LENSTYPE",
      {{"SUPPCODE", "LUM"}, {"LENSCODE", "STK1"}, {"DESCR", "Stock"}, {"LGROUP", "0"}, {"MATERIAL", "2"}});
  this->put("LENSRANGE", {{"SUPPCODE", "LUM"}, {"LENSCODE", "STK1"}, {"DIAM", "6500"}, {"STOCK", "1"}});
  struct Case {
    const char* codes;
    const char* type;
    const char* lens;
    bool cto;
    const char* code;
  } cases[] = {{"NOPE;PRISM1", "", "PR15", true, "PRISM1"},
               {"NOPE;PRISM1", "", "STK1", false, ""},
               {"CT0001", "INI", "PR15", true, "CT0001"},
               {"CT0001", "INI", "STK1", false, ""},
               {"", "INI", "PR15", false, ""},
               {"; ;", "INI", "PR15", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.codes) + "/" + c.type + "/" + c.lens);
    this->setting("PRODUCT", "CODE_CTO", c.codes);
    this->setting("PRODUCT", "CTOTYPE", c.type);
    auto p = this->read(c.lens);
    EXPECT_EQ(p->lCTO, c.cto);
    EXPECT_EQ(p->cCTOCode, c.code);
  }
}

TYPED_TEST(LensProductStores, EveryTintDescriptionStartsItsOwnGroup) {
  if (!this->ready()) return;
  this->setting("PRODUCT", "CHECK", "XAJ");
  this->setting("PRODUCT", "TINTPERC", "YES");
  this->put(
      "OPTION",
      {{"SUPPCODE", "LUM"}, {"OPTCODE", "TP0000"}, {"DESCR", "Tints"}, {"PLASTIC", "1"}, {"TINT", "1"}});
  const Fields colours[] = {
      {{"COLCODE", "N25"}, {"DESCR", "Brown"}, {"ABSOTOP", "25"}},
      {{"COLCODE", "G00"}, {"DESCR", "Grey"}, {"ABSOTOP", "00"}},
      {{"COLCODE", "N50"}, {"DESCR", "Brown"}, {"ABSOTOP", "50"}},
      {{"COLCODE", "G30"}, {"DESCR", "Grey"}, {"ABSOTOP", "30"}},
      {{"COLCODE", "Y15"}, {"DESCR", "Yellow"}, {"ABSOTOP", "15"}},
  };
  // The sample's own tints keep out of the way, and their colour codes.
  this->rule("PR15", "0", "TI0001");
  this->rule("PR15", "0", "TI0002");
  for (Fields c : colours) {
    c.insert(c.begin(), {{"SUPPCODE", "LUM"}, {"OPTCODE", "TP0000"}});
    this->put("COLOR", c);
  }
  auto p = this->read("PR15", "R", "A", true);
  EXPECT_EQ(column(p->aTint, 2), (std::vector<std::string>{"Brown", "Grey", "Yellow"}));
  ASSERT_TRUE(p->aTintPerc.isArray());
  std::vector<std::string> groups;
  for (const Value& entry : *p->aTintPerc.array()) {
    std::string g;
    for (const Value& pair : *entry.array())
      g += (*pair.array())[0].text() + "=" + (*pair.array())[1].text() + ";";
    groups.push_back(g);
  }
  EXPECT_EQ(groups, (std::vector<std::string>{"N25=25 %;N50=50 %;", "G30=30 %;", "Y15=15 %;"}));
}

}  // namespace
}  // namespace orv::test
