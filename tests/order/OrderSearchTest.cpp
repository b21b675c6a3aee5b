// The condition that finds one stored order, as bound text and as literals.
#include <gtest/gtest.h>

#include "config/TIniFile.h"
#include "data/sql/SqlBound.h"
#include "order/Order_Header.h"
#include "util/SettingsFixture.h"

namespace orv::order {
using data::SqlBound;
using data::SqlServerType;

namespace {

using platform::Value;

class OrderSearchTest : public test::SettingsFixture {};

// Right-aligns a text with blanks, as the search does with numbers: "77" at width 20 becomes
// eighteen blanks and the two digits. The text must not be longer than the width, because the
// unsigned subtraction would wrap.
std::string pad(const std::string& v, std::size_t w) { return std::string(w - v.size(), ' ') + v; }

TEST_F(OrderSearchTest, EachSearchKindGivesItsCondition) {
  auto o = Order_Header::create();
  o->clear();
  // This is the number searched for when the search value is nil, blank or an empty array.
  o->cOrdNumb = "77";
  struct Case {
    Value search;
    const char* text;
    std::vector<std::string> values;
  };
  // A plain text is an order number; an array starts with a code that picks the column. Numbers
  // are trimmed and right-aligned to 20, the customer number to 10. "V" binds its value untouched
  // where "X" aligns it, and "R" only trims. The lower-case "e" is not "E" and ends up at
  // ordnumbh.
  const std::vector<Case> cases = {
      {Value(), "WHERE a.ordnumb = ?", {pad("77", 20)}},
      {Value("   "), "WHERE a.ordnumb = ?", {pad("77", 20)}},
      {Value::newArray({}), "WHERE a.ordnumb = ?", {pad("77", 20)}},
      {Value("  123 "), "WHERE a.ordnumb = ?", {pad("123", 20)}},
      {Value::newArray({"E", "5"}), "WHERE a.ordnumb = ?", {pad("5", 20)}},
      {Value::newArray({"S", "9"}),
       "WHERE a.ordnumb = (SELECT Ordnumb FROM order_lensproperties WHERE OrdNumbS = ?)",
       {pad("9", 20)}},
      {Value::newArray({"X", "X1"}), "WHERE a.ordnumbx = ?", {pad("X1", 20)}},
      {Value::newArray({"V", " X1"}), "WHERE a.ordnumbx = ?", {" X1"}},
      {Value::newArray({"J", "T7"}),
       "WHERE a.ordnumb = (SELECT Ordnumb FROM production_header WHERE Jobtray = ?)",
       {pad("T7", 20)}},
      {Value::newArray({"R", " O'Brien "}), "WHERE a.reference = ?", {"O'Brien"}},
      {Value::newArray({"T", "TR1"}), "WHERE a.ordnumbh = ?", {pad("TR1", 20)}},
      {Value::newArray({"H", "H1"}), "WHERE a.ordnumbh = ?", {pad("H1", 20)}},
      {Value::newArray({"HC", "H1", "C9"}),
       "WHERE a.ordnumbh = ? AND a.CustNumb = ?",
       {pad("H1", 20), pad("C9", 10)}},
      {Value::newArray({"e", "5"}), "WHERE a.ordnumbh = ?", {pad("5", 20)}},  // codes compare exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SqlBound b = o->getOrderSearch(c.search);
    EXPECT_EQ(b.text(), c.text);
    // The counts must agree before the loop indexes the parameters, hence an ASSERT.
    ASSERT_EQ(b.params().size(), c.values.size());
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(b.params()[i].text(), c.values[i]);
  }
}

// For this installation type, "T" looks in traycode instead of ordnumbh and binds the tray as
// given, without alignment or alias.
TEST_F(OrderSearchTest, TraySearchOfKvbInstallationsUsesTheBranch) {
  auto o = Order_Header::create();
  lens().SetString("CONFIGURATION", "TYPE", "KVB");
  lens().SetString("CONFIGURATION", "BRANCH", "B");
  SqlBound b = o->getOrderSearch(Value::newArray({"T", "0042"}));
  EXPECT_EQ(b.text(), "WHERE branch = ? AND traycode = ?");
  // The same order answers differently after the change, so the settings are read at each search.
  // An empty branch drops its condition and its parameter together, which keeps the marks and
  // values in step.
  lens().SetString("CONFIGURATION", "BRANCH", "");
  b = o->getOrderSearch(Value::newArray({"T", "0042"}));
  EXPECT_EQ(b.text(), "WHERE traycode = ?");
  ASSERT_EQ(b.params().size(), 1u);
  EXPECT_EQ(b.params()[0].text(), "0042");
}

TEST_F(OrderSearchTest, TheAliasIsAParameterAndLiteralsDoubleQuotes) {
  auto o = Order_Header::create();
  // An empty alias removes the dot as well as the letter. The default seen in the other tests is
  // "a".
  SqlBound b = o->getOrderSearch(Value::newArray({"R", "O'Brien"}), "");
  EXPECT_EQ(b.text(), "WHERE reference = ?");
  EXPECT_EQ(b.literal(SqlServerType("MYSQL")), "WHERE reference = 'O''Brien'");
  b = o->getOrderSearch(Value::newArray({"HC", "1", "2"}), "h");
  EXPECT_EQ(b.text(), "WHERE h.ordnumbh = ? AND h.CustNumb = ?");
}

TEST_F(OrderSearchTest, TheConditionAsEachServerTypeReadsIt) {
  auto o = Order_Header::create();
  const Value search = Value::newArray({"HC", "O'1", "C"});
  // The width is 21 because alignment comes before quoting: "O'1" gets seventeen blanks to reach
  // 20, and doubling its quote then adds one character.
  const std::string host = "'" + pad("O''1", 21) + "'";
  const std::string customer = "'" + pad("C", 10) + "'";
  // The four server types must all give the same literal for this condition.
  for (const char* type : {"MSSQL", "MYSQL", "ORA", "ACCESS"}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(o->getOrderSearch(search).literal(SqlServerType(type)),
              "WHERE a.ordnumbh = " + host + " AND a.CustNumb = " + customer);
  }
}

}  // namespace
}  // namespace orv::order
