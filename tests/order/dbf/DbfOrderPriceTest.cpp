// Side prices from the ZU6 catalogue in the DBF tables, and the prism and
// cylinder groups of the catalogue header.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "catalogue/Zu6Tables.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "order/OrderPrices.h"
#include "order/dbf/DbfOrderTest.h"
#include "order/flow/ShippedLanguages.h"
#include "platform/Paths.h"
#include "platform/dbf/DbfTypes.h"
#include "support/CallByName.h"

namespace orv::test {
namespace {

// Builds a small catalogue for one supplier and one lens, then checks the prices a side gets from
// it. SetUp creates and opens the tables and fills them; the tests enter codes and powers on an
// order, run the pricing and compare the side's product and price arrays through rows(). On that
// base they cover the header's limits, a stored and reloaded order, an index emptied between two
// pricings, and the calls by name. The expected figures depend on the rows inserted in SetUp, so a
// change there shifts results in several tests.
class DbfOrderPrice : public DbfOrderTest {
 protected:
  static constexpr const char* kCatalogue = "LENSTYPE;LENSRANGE;LENSPRICE;OPTION;OPTPRICE;COLOR;HEAD";
  void SetUp() override {
    DbfOrderTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so it has to be asked
    // for here before the tables are touched.
    if (HasFatalFailure()) return;
    tables::createMissingTables(*pubValues->oLensIni, catalogue::zu6TableFields);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kCatalogue, *pubValues->oLensIni));
    dir_.write("PRICE.INI", "[PRICING]\n");
    pubValues->oPriceIni = std::make_shared<config::TIniFile>("PRICE.INI");
    pubValues->oUserIni = std::make_shared<config::TIniFile>("USER.INI");

    add("LENSTYPE", {{"SUPPCODE", "LUM"},
                     {"LENSCODE", "TST   "},
                     {"DESCR", "Test lens"},
                     {"LGROUP", "0"},
                     {"MATERIAL", "2"},
                     {"BALCONDL", "50"},
                     {"BALCONDC", "0"}});
    // Diameters are held in hundredths: an order's nDM1 of 70 matches "7000". Both diameters are
    // in the range table, but only 7000 has a price row.
    for (const char* diam : {"6500", "7000"})
      add("LENSRANGE", {{"SUPPCODE", "LUM"}, {"LENSCODE", "TST   "}, {"DIAM", diam}});
    // Prices are digits in hundredths, so "0011000" is 110 and the option price "0000500" below is
    // 5.
    add("LENSPRICE", {{"SUPPCODE", "LUM"},
                      {"LENSCODE", "TST   "},
                      {"DIAM", "7000"},
                      {"ELLIPTIC", "0"},
                      {"PGSPH", "06"},
                      {"PGTOR", "02"},
                      {"PRICE1", "0011000"}});
    for (auto [code, price] :
         {std::pair{"T1", "0002000"}, {"C1", "0003000"}, {"P1", "0000500"}, {"DEV", "0000700"}})
      add("OPTPRICE", {{"SUPPCODE", "LUM"},
                       {"OPTCODE", code},
                       {"LENSCODE", "      "},
                       {"PLASTIC", "1"},
                       {"PRICE1", price}});
    // The limits come back in the order of these types: 21 to 23 give the cylinder values 2, 4 and
    // 0, and 24 to 26 start the prism values with 2, 0 and 6. No rows exist for the last two prism
    // limits, which therefore read as 0.
    const std::pair<const char*, const char*> groups[] = {{" 20 ", "7"}, {" 21 ", "2"},  {" 22 ", "4"},
                                                          {" 23 ", "0"}, {" 24 ", "2"},  {" 25 ", "0"},
                                                          {" 26 ", "6"}, {" 29 ", "EUR"}};
    for (auto [type, value] : groups)
      add("HEAD", {{"SUPPCODE", "LUM"}, {"INFOTYPE", type}, {"DESCR", value}});
  }
  // Runs even when SetUp stopped early on a fatal failure, and closes this class's tables before
  // the base fixture is taken down.
  void TearDown() override {
    tables::CLOSE_DBF_TABLE(kCatalogue);
    DbfOrderTest::TearDown();
  }
  // Returns void because ASSERT_TRUE needs it. A failed insert ends only this call, but the
  // recorded fatal failure keeps the test body from running.
  void add(const char* alias, const std::vector<std::pair<const char*, const char*>>& fields) {
    data::DBF_Table& t = table(alias);
    data::RecordPtr r = t.Record();
    for (const auto& [name, value] : fields) r->set(name, value);
    ASSERT_TRUE(t.insert(r)) << alias;
  }
  // Gives one "code|number|price" text per product. aProd and aPrice are parallel, and the loop
  // runs over aProd, so aPrice must be at least as long. The code is left untrimmed on purpose of
  // comparison: "TST" and "TST   " count as different results.
  static std::vector<std::string> rows(const Order_Side& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.aProd->size(); ++i) {
      const Array& p = *(*s.aProd)[i].array();
      const Array& f = *(*s.aPrice)[i].array();
      out.push_back(p[0].text() + "|" + p[1].text() + "|" +
                    platform::allTrim(platform::numberToText(f[0].number())));
    }
    return out;
  }
};

TEST_F(DbfOrderPrice, TheHeaderGivesFivePrismAndThreeCylinderLimits) {
  Array prism, cylinder;
  order::GETPRISMCYLGROUP("LUM", prism, cylinder);
  auto numbers = [](const Array& a) {
    std::vector<double> v;
    for (const Value& x : a) v.push_back(x.number());
    return v;
  };
  EXPECT_EQ(numbers(cylinder), (std::vector<double>{2, 4, 99}));    // a cylinder limit of 0 is open
  EXPECT_EQ(numbers(prism), (std::vector<double>{2, 0, 6, 0, 0}));  // a prism limit of 0 stays 0
  // An unknown supplier still yields arrays of five and three, with the earlier values replaced.
  // Its cylinder limits stay 0, unlike a stored 0, which came back as 99 above.
  order::GETPRISMCYLGROUP("XYZ", prism, cylinder);
  EXPECT_EQ(numbers(prism), (std::vector<double>(5, 0)));
  EXPECT_EQ(numbers(cylinder), (std::vector<double>(3, 0)));
}

TEST_F(DbfOrderPrice, EachOrderedSideIsPricedComponentByComponent) {
  // Names the option code behind the "DEV" row expected below, where nMinCtr is also set. The
  // tests that set neither get no such row.
  pubValues->oLensIni->SetString("PRODUCT", "CODE_DEVTH", "DEV");
  auto o = fresh();
  o->cSupplier = "LUM";
  Order_Side& r = *o->oSideR;
  r.lOrder = true;
  // The plus-cylinder form of the same power: 1 + (-2) = -1 for the sphere, and the cylinder
  // changes sign to 2.
  r.nSphere = 1, r.nCylinder = -2;  // looked up as -1 / 2
  r.nDM1 = 70;
  r.nMinCtr = 2;
  r.nPrism1 = 1.5;
  r.cControl = "1" + std::string(29, ' ');  // a balance lens: the lens factor halves the lens
  (*r.aCode)[0] = Value::newArray({"TST", "01", ""});
  (*r.aCode)[1] = Value::newArray({"T1", "02", ""});
  (*r.aCode)[2] = Value::newArray({"C1", "03", ""});
  // A marker on the left side, which is not ordered; it must still be there after the whole order
  // is priced.
  o->oSideL->aProd = Value::newArray({"kept"}).array();
  EXPECT_EQ(o->getPrice_ZU6_DBF(), 0);
  // BALCONDL is 50, so the lens falls from 110 to 55 while the options keep their full 20 and 30.
  // Prism 1.5 lies within the first limit of 2 and so gives "P1".
  EXPECT_EQ(rows(r), (std::vector<std::string>{"TST|1|55", "T1|2|20", "C1|3|30", "DEV   |9|7", "P1|14|5"}));
  EXPECT_EQ((*(*r.aProd)[0].array())[2].text(), "Test lens 70");
  EXPECT_EQ((*(*r.aProd)[4].array())[2].text(), "Prisma");
  EXPECT_EQ(o->oSideL->aProd->size(), 1u);  // not ordered: not priced

  // A fictive side keeps its rows at no price.
  r.lFictiv = true;
  r.nPrism1 = 11;  // beyond every group: "P6", which has no price
  // Prices the side directly, over the rows of the first run. Four rows are expected, not nine, so
  // the old ones must be replaced.
  r.getPrice_ZU6_DBF();
  EXPECT_EQ(rows(r), (std::vector<std::string>{"TST|1|0", "T1|2|0", "C1|3|0", "DEV   |9|0"}));
  EXPECT_EQ((*(*r.aProd)[0].array())[2].text(), "Test lens 70 (L_10252)");
}

// A stored order is priced as the order entered: its codes come back as
// the catalogue holds them, not widened to the table's field.
TEST_F(DbfOrderPrice, AStoredOrderIsPricedAsTheOrderEntered) {
  auto o = fresh();
  o->cOrdNumb = platform::padL("1001", 10);
  o->cSupplier = "LUM";
  Order_Side& r = *o->oSideR;
  r.lOrder = true;
  r.nSphere = 1, r.nCylinder = -2;
  r.nDM1 = 70;
  // The codes as the lens page takes them from the catalogue's lists.
  (*r.aCode)[0] = Value::newArray({"TST   ", "01", ""});
  (*r.aCode)[1] = Value::newArray({"C1    ", "03", ""});
  ASSERT_EQ(o->getPrice_ZU6_DBF(), 0);
  // Kept as the baseline for the reloaded order. The lens costs the full 110 here because cControl
  // is not set for balancing.
  const std::vector<std::string> entered = rows(r);
  ASSERT_EQ(entered, (std::vector<std::string>{"TST   |1|110", "C1    |3|30"}));
  ASSERT_TRUE(o->write_DBF_Order()) << o->cError;

  auto back = fresh();
  ASSERT_TRUE(back->read_DBF_Order(o->cOrdNumb)) << back->cError;
  EXPECT_EQ((*(*back->oSideR->aCode)[0].array())[0].text(), "TST   ");
  back->getPrice_ZU6_DBF();
  EXPECT_EQ(rows(*back->oSideR), entered);
}

// Another program empties one catalogue index to rebuild it and leaves it
// so: the side gets no price at all rather than one from the rows that were
// read, and the words name the lens and the table.
class DbfOrderPriceCutShort : public DbfOrderPrice, public ::testing::WithParamInterface<const char*> {};

// Prices the same side twice, before and after one index is emptied, so that the missing price can
// only come from that change.
TEST_P(DbfOrderPriceCutShort, TheSideGetsNoPriceAndTheWordsNameTheLensAndTable) {
  order::flow::test::writeShippedLanguages(dir_.path());
  pubValues->oLang = std::make_shared<config::VQ_Language>();
  pubValues->oLang->setLang("en");
  auto o = fresh();
  o->cSupplier = "LUM";
  Order_Side& r = *o->oSideR;
  r.lOrder = true;
  r.nSphere = 1, r.nCylinder = -2;
  r.nDM1 = 70;
  // The prism brings the header's limits into the pricing, which the HEAD case needs.
  r.nPrism1 = 1.5;
  (*r.aCode)[0] = Value::newArray({"TST", "01", ""});
  (*r.aCode)[1] = Value::newArray({"T1", "02", ""});
  ASSERT_EQ(o->getPrice_ZU6_DBF(), 0);
  ASSERT_EQ(rows(r), (std::vector<std::string>{"TST|1|110", "T1|2|20", "P1|14|5"}));

  const data::DBF_Table& cut = table(GetParam());
  // Cuts the table's first index file to zero bytes while the table stays open in this process.
  std::filesystem::resize_file(platform::hostPath(cut.cPath + cut.aIndName.at(0).cFile), 0);
  {
    // The inner braces limit the 500 ms deadline to this one pricing call.
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    EXPECT_EQ(o->getPrice_ZU6_DBF(), -1);
  }
  // The first pricing left three rows on this side, so empty arrays show that a failed run also
  // clears earlier results.
  EXPECT_TRUE(r.aProd->empty());
  EXPECT_TRUE(r.aPrice->empty());
  EXPECT_NE(r.cPriceError.find("right lens TST"), std::string::npos) << r.cPriceError;
  EXPECT_NE(r.cPriceError.find(GetParam()), std::string::npos) << r.cPriceError;
  // Only the right side is ordered, so the order's message is exactly that side's message.
  EXPECT_EQ(o->priceError(), r.cPriceError);
}

// Each value serves twice: as the alias of the table whose index is cut and as the word looked for
// in the error.
INSTANTIATE_TEST_SUITE_P(EachCatalogueTable, DbfOrderPriceCutShort,
                         ::testing::Values("LENSTYPE", "LENSRANGE", "LENSPRICE", "OPTPRICE", "HEAD"));

// The function and the storage methods by name, arguments in their order.
TEST_F(DbfOrderPrice, TheStorageAnswersByName) {
  platform::FunctionRegistry r;
  order::registerDbfOrderFunctions(r);
  // The limits arrive through the two by-reference arguments, so the check reads those after the
  // call and not the returned value.
  runNamedCalls(
      r, {{"GETPRISMCYLGROUP",
           {"LUM", byRef(Value()), byRef(Value())},
           "{2,0,6,0,0} {2,4,99}",
           [](const Value&, const std::vector<Value>& a) { return shown(a[1]) + " " + shown(a[2]); }}});

  auto o = storedOrder("B", "1001");
  const Value order(o);
  // A copy, because read_DBF_Order loads into the same object whose cOrdNumb it was taken from.
  const std::string number = o->cOrdNumb;
  // The calls run in this order on one object and build on each other. The order is written to the
  // live tables and the archive, read back from the archive, locked and changed, then deleted from
  // both, which is why the last read answers ".F.".
  const struct {
    const char* method;
    std::vector<Value> args;
    std::string expected;
  } calls[] = {
      {"write_DBF_Order", {}, ".T."},
      {"write_DBF_Order", {Value(false), Value(true)}, ".T."},  // into the archive
      {"read_DBF_Order", {Value(number), Value(), Value(true)}, ".T."},
      {"lock_DBF_Order", {Value("4711")}, ".F."},
      {"lock_DBF_Order", {Value(number)}, ".T."},
      {"update_DBF_Order", {}, ".T."},
      {"set_DBF_Status", {Value("ORDR"), Value(), Value("10:00:00")}, ".T."},
      {"write_DBF_SuppStat", {Value(), Value(), Value::newArray({1001, "AB"})}, ".T."},
      {"getPrice_ZU6_DBF", {}, "0"},
      {"setPrice_SQL", {}, "0"},
      {"delete_DBF_Order", {Value(), Value(1.0), Value(true)}, ".T."},
      {"delete_DBF_Order", {Value(number)}, ".T."},
      {"read_DBF_Order", {Value(number)}, ".F."},
  };
  for (const auto& c : calls) {
    platform::ArgList args;
    for (const Value& v : c.args) args.add(v);
    const platform::EvalResult result = platform::callMethod(order, c.method, args);
    EXPECT_TRUE(result.ok()) << c.method << ": " << result.error;
    EXPECT_EQ(shown(result.value), c.expected) << c.method;
  }
  EXPECT_EQ(platform::trimRight(o->cSendTime), "10:00:00");
  // Counts cannot be negative, so a sum of 0 means that the live header, its archive twin and the
  // status records are all gone.
  EXPECT_EQ(count("ORDHEADARCH") + count("ORDHEAD") + count("ORDSTATUS"), 0);

  // The order is already deleted here, so only ok() is checked: each name must be callable on a
  // side, whatever value it returns.
  const Value side(o->oSideR);
  for (const char* method : {"write_DBF_Order", "read_DBF_Order", "update_DBF_Order", "delete_DBF_Order",
                             "getPrice_ZU6_DBF", "setPrice_SQL"})
    EXPECT_TRUE(platform::callMethod(side, method, {Value(number)}).ok()) << method;
}

}  // namespace
}  // namespace orv::test
