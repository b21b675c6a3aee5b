#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TablesDbTest.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"
#include "tables/SqlTableNames.h"
#include "tables/TablesFunctions.h"

using namespace orv;
using platform::Value;

namespace {

// A status window as settings hand it over: an object with SetStatus.
class StatusWindow : public platform::Object {
  ORV_OBJECT(StatusWindow)
 public:
  Value setStatus(platform::CallArgs& a) {
    shown.push_back(a[0].text());
    return Value();
  }
  std::vector<std::string> shown;
};

const platform::ClassInfo& StatusWindow::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<StatusWindow>("StatusWindow")
                                              .method("SetStatus", &StatusWindow::setStatus)
                                              .build();
  return info;
}

}  // namespace

TEST(SetSqlTable, PairsTheRegistryAliasesWithSalesTables) {
  const auto names = tables::SET_SQL_TABLE();
  ASSERT_EQ(names.size(), 21u);
  EXPECT_EQ(names.front().alias, "LENSTYPE");
  EXPECT_EQ(names.back().sqlTable, "SALES_CUSTOMER");
  for (const auto& n : names) {
    const bool none = n.alias == "FRAME" || n.alias == "HEAD" || n.alias.rfind("ORD", 0) == 0;
    const std::string expected = n.alias == "PRODFRAME" ? "SALES_FRAME" : none ? "" : "SALES_";
    EXPECT_EQ(n.sqlTable.substr(0, expected.size()), expected) << n.alias;
    EXPECT_EQ(n.sqlTable.empty(), none) << n.alias;
  }
}

TEST(TablesFunctions, ReachableByNameWithTheirArgumentOrder) {
  platform::FunctionRegistry r;
  tables::registerTablesFunctions(r);
  for (const char* name :
       {"ANALYZETABLEFILE", "CREATESQLTABLES", "CREATETABLES", "FILLSQLTABLES", "SQL_CHECKORDER"})
    EXPECT_TRUE(r.exists(name)) << name;
  EXPECT_EQ(r.find("FILLSQLTABLES")->params[3].name, "cSection");
  EXPECT_EQ(r.find("SQL_CHECKORDER")->params[2].defaultValue.text(), "H");

  // Each call builds a fresh list: a caller's change does not stay.
  auto first = r.call("SET_SQL_TABLE");
  ASSERT_TRUE(first.ok());
  (*first.value.array())[0] = Value("changed");
  auto second = r.call("SET_SQL_TABLE");
  const auto& entry = *(*second.value.array())[8].array();
  EXPECT_EQ(entry[0].text(), "HEAD");
  EXPECT_TRUE(entry[1].isNil());
  EXPECT_TRUE((*second.value.array())[0].isArray());

  // The table list keeps its shape through the runtime's arrays.
  auto list =
      r.call("ANALYZETABLEFILE",
             {Value::newArray({Value("***TAB   t"), Value(";a;int"), Value("***KEY"), Value("PRIMARY;;a")})});
  ASSERT_TRUE(list.ok());
  const auto& t = *(*list.value.array())[0].array();
  EXPECT_EQ(t[0].text(), "t");
  EXPECT_EQ((*(*t[1].array())[0].array())[1].text(), "a");
  EXPECT_EQ((*(*(*t[2].array())[0].array())[0].array())[2].text(), "a");
}

namespace {

using Values = std::vector<Value>;
Value list(std::initializer_list<Value> items) { return Value::newArray(Values(items)); }

class TablesByName : public test::TablesDbTest {
 protected:
  void SetUp() override {
    TablesDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createSchema();
    tables::registerTablesFunctions(registry);
  }
  platform::FunctionRegistry registry;
};

}  // namespace

// Each function called by name with its arguments in their documented order.
TEST_F(TablesByName, EachByName) {
  const std::string h4711 = std::string(16, ' ') + "4711";
  ASSERT_TRUE(
      db_->exec("INSERT INTO order_header (OrdNumb, OrdNumbH, Status, ProcFlag, OrdType, OrdCat) VALUES "
                "('1', '" +
                h4711 + "', '10', 'L', 'N', 'A')"));
  const Value probe =
      list({list({"x_probe", list({list({"", "a", "int", "", "", "", "int", "", "YES"})}), list({})})});
  test::runNamedCalls(
      registry, {
                    {"ANALYZETABLEFILE", {list({"***TAB   t", "x;a;int"}), Value()}, "{{t,{{x,a,int}},{}}}"},
                    {"CREATETABLES",
                     {probe, Value(), "SQL"},
                     "NIL 1",
                     [this](const Value& r, const Values&) {
                       return test::shown(r) + " " +
                              std::to_string(db_->query("SELECT * FROM x_probe").size() + 1);
                     }},
                    {"CREATESQLTABLES", {"none.zip", Value(), Value()}, ".F."},
                    {"FILLSQLTABLES", {"none.zip", Value(), Value(), "SQL"}, ".F."},
                    {"SQL_CHECKORDER", {Value(), "4711", "H", false}, "{{1,10," + h4711 + ",L,N,A}}"},
                    {"SQL_CHECKORDER", {Value(), "4711", "X", false}, "{}"},
                    {"SET_SQL_TABLE",
                     {},
                     "21 {PRODFRAME,SALES_FRAME,NIL}",
                     [](const Value& r, const Values&) {
                       return std::to_string(r.array()->size()) + " " + test::shown((*r.array())[12]);
                     }},
                });
}
