/*
 * Seeds lens types into a test database and an in-memory catalogue set, runs applyZu6SqlRules on
 * them, and compares the classification and value lists found in the tables afterwards. The
 * helpers that fill the set have to be called before run(), which hands over the set by pointer
 * together with the fixture's connection. classOf and valueList then read the outcome back through
 * db_. Each test takes one supplier code: XUH with information texts, KIW with information rows
 * and a description, KWI with product groups and extension rows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalogue/zu6/Zu6SqlRules.h"
#include "platform/Pub.h"
#include "support/TestDatabase.h"

using namespace orv;
using orv::data::SQL_Connection;
using namespace orv::catalogue;
using namespace orv::catalogue::zu6;
using platform::Value;

namespace {

Value row(std::initializer_list<std::string> fields) {
  platform::Array a;
  for (const std::string& f : fields) a.push_back(Value(f));
  return Value::newArray(std::move(a));
}

// Lens types stored for the supplier, the catalogue's rows in memory, and
// the classification read back per lens code.
class Zu6SqlRules : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createSchema();
    conn = connect();
    set.files = zu6DataFiles(Zu6Layout::Base, Zu6FrameSettings{});
    // rows and present get one entry per file, so files has to be filled first. Files that stay
    // without rows are flagged present too.
    set.rows.resize(set.files.size());
    set.present.assign(set.files.size(), true);
  }
  void TearDown() override {
    // conn is still null when SetUp returned early on a skip or a fatal failure.
    if (conn) conn->destroy();
    DbTest::TearDown();
  }
  void lensType(const std::string& supplier, const std::string& code, const std::string& descr = "") {
    // The lens goes into both the set and the table; classOf reports "missing" for a code that has
    // no table row.
    set.rowsOf(Zu6Record::LensType)->push_back(row({code, descr}));
    ASSERT_TRUE(db_->exec("INSERT INTO zu6_lenstype (suppcode, LENSCODE, DESCR) VALUES ('" + supplier +
                          "', '" + code + "', '" + descr + "')"));
  }
  void info(const std::string& code, const std::string& type, const std::string& seq,
            const std::string& text) {
    set.rowsOf(Zu6Record::Information)->push_back(row({"0", code, type, seq, text}));
  }
  void group(const std::string& kind, const std::string& code, const std::string& groupCode) {
    set.rowsOf(Zu6Record::ProductGroup)->push_back(row({kind, code, "name", groupCode}));
  }
  void run(const std::string& supplier, bool extension = false) {
    Zu6SqlRuleInput in;
    in.set = &set;
    in.supplier = supplier;
    in.extensionDelivered = extension;
    in.connection = conn;
    ASSERT_TRUE(applyZu6SqlRules(in));
  }
  // type1..type5 and individual joined by "|", for one lens code.
  std::string classOf(const std::string& code, const std::string& supplier) {
    // CONCAT_WS leaves out NULL arguments, so without IFNULL the later columns would move left. An
    // unclassified lens reads "|||||", which differs from "missing".
    auto r = db_->query(
        "SELECT CONCAT_WS('|', IFNULL(TYPE1,''), IFNULL(TYPE2,''), IFNULL(TYPE3,''), "
        "IFNULL(TYPE4,''), IFNULL(TYPE5,''), IFNULL(INDIVIDUAL,'')) FROM zu6_lenstype WHERE "
        "suppcode = '" +
        supplier + "' AND LENSCODE = '" + code + "'");
    return r.empty() ? "missing" : r[0][0].text();
  }
  std::string valueList(const std::string& code, const std::string& supplier) {
    auto r = db_->query("SELECT TEXT FROM zu6_extension WHERE suppcode = '" + supplier +
                        "' AND CODETYPE = 'VAL' AND CODE2 = 'X001' AND CODE = '" + code + "'");
    return r.empty() ? "none" : r[0][0].text();
  }

  Zu6Set set;
  std::shared_ptr<SQL_Connection> conn;
};

TEST_F(Zu6SqlRules, XuhClassifiesByTheFirstInformationText) {
  struct Case {
    const char* code;
    const char* seq;
    const char* text;
    const char* expected;  // type1|type2|type3|type4|type5|individual
    const char* values;
  };
  const Case cases[] = {
      {"E0", "001", "", "I|S||||ZOR", "L.00;D.00"},
      {"S1", "001", "S", "I|S||||ZOR", "L.00;D.00"},
      {"X6", "001", " XU6 ", "I|S||||ZOR", "L6.00;D6.00"},
      {"KT", "001", "KT7", "I|S||||KT0", "none"},
      {"J", "001", "xJEBx", "I|||||QOD", "none"},
      {"ZH", "001", "ZHD", "I|||R||XHD", "none"},
      {"P2", "001", "2PA", "||2|||", "none"},
      {"A2", "001", "abc2PA", "I||2|||ZUWABC", "none"},
      {"B2", "001", "   def", "I|||||ZUWDEF", "none"},
      {"SQ", "002", "XU6", "|||||", "none"},
  };
  for (const Case& c : cases) {
    lensType("XUH", c.code);
    info(c.code, "80", c.seq, c.text);
  }
  lensType("ABC", "X6");  // another supplier's lens of the same code
  run("XUH");
  for (const Case& c : cases) {
    EXPECT_EQ(classOf(c.code, "XUH"), c.expected) << c.code;
    EXPECT_EQ(valueList(c.code, "XUH"), c.values) << c.code;
  }
  EXPECT_EQ(classOf("X6", "ABC"), "|||||");
  // Running again replaces the value lists instead of doubling them.
  run("XUH");
  EXPECT_EQ(valueList("X6", "XUH"), "L6.00;D6.00");
}

TEST_F(Zu6SqlRules, KiwTypesAndValueLists) {
  lensType("KIW", "K1");
  lensType("KIW", "K2");
  // K3 has no information row; its description alone classifies it.
  lensType("KIW", "K3", "Lens ORMAK plus");
  lensType("KIW", "K4");
  info("K1", "81", "001", " 1 ");
  info("K2", "81", "001", "1.5");
  info("K4", "81", "001", "1");
  // The added 86 row turns type1 from I, as for K1, into X.
  info("K4", "86", "001", "1");
  // List entries are hundredths: 250 becomes 2.50 and 1 becomes 0.01. The empty entry in K2's
  // "0;;150" is dropped.
  info("K1", "85", "001", "1;250;300");
  info("K2", "85", "001", "0;;150");
  // K9 has no lens type, yet its empty text still yields a list holding just the L.
  info("K9", "85", "001", "");
  run("KIW");
  EXPECT_EQ(classOf("K1", "KIW"), "I|||||KIW");
  EXPECT_EQ(classOf("K2", "KIW"), "|||||");
  EXPECT_EQ(classOf("K3", "KIW"), "I|||||KIW");
  EXPECT_EQ(classOf("K4", "KIW"), "X|||||KIW");
  EXPECT_EQ(valueList("K1", "KIW"), "L0.01;2.50;3.00");
  EXPECT_EQ(valueList("K2", "KIW"), "L0.00;1.50");
  EXPECT_EQ(valueList("K9", "KIW"), "L");
}

TEST_F(Zu6SqlRules, KwiGroupsAndTheExtensionPass) {
  lensType("KWI", "W1");
  lensType("KWI", "W2");
  lensType("KWI", "W3");
  lensType("KWI", "W4");
  group("0", "W1", "WUF");
  group("0", "W1", "D+J");
  group("0", "W2", "WORK");
  group("0", "W2", "BOOK");
  group("0", "W3", "DPT100");
  platform::Array& ext = *set.rowsOf(Zu6Record::Extension);
  // W4 has no product group, so its result comes from the extension rows: YUZ leads to SI0001,
  // whose IGR row supplies ZUWLUM. The codes are padded with blanks here but still match W4.
  ext.push_back(row({"YUZ", "W4    ", "I  ", "", "", "SI0001"}));
  ext.push_back(row({"IGR", "SI0001", "   ", "", "", "ZUWLUM  "}));
  ext.push_back(row({"YUZ", "W3    ", "I  ", "", "", "SI0001"}));
  ext.push_back(row({"YUZ", "W3    ", "S  ", "", "", "SS0001"}));
  run("KWI", true);
  EXPECT_EQ(classOf("W1", "KWI"), "||H|||");
  EXPECT_EQ(classOf("W2", "KWI"), "I|||||ZUWARB");
  EXPECT_EQ(classOf("W3", "KWI"), "I|S||||ZOR");
  EXPECT_EQ(classOf("W4", "KWI"), "I|||||ZUWLUM");
}

}  // namespace
