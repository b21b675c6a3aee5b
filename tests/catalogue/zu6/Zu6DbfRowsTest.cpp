#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "catalogue/Zu6Tables.h"
#include "catalogue/zu6/Zu6DbfRows.h"
#include "config/TIniFile.h"
#include "data/DbfTestSupport.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"

namespace orv::test {
using data::DBF_Table;
using data::RecordDate;
using data::RecordPtr;
using data::RecordRow;
using data::RecordValue;

using config::TIniFile;

namespace {

using catalogue::Zu6Fields;
using catalogue::zu6::DELETERECORDS;
using catalogue::zu6::FILL_ARRAY_DBF;
using catalogue::zu6::Zu6DeliveredCodes;
using platform::Value;
using Fields = std::map<std::string, RecordValue>;

constexpr const char* kAll = "LENSTYPE;LENSPRICE;OPTION;OPTPRICE;COLOR;COMBI;HEAD;INFO;EXT";

class Zu6DbfRowsTest : public DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    settings("");
    tables::createMissingTables(*pubValues->oLensIni, catalogue::zu6TableFields);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kAll, *pubValues->oLensIni, true));
  }
  void TearDown() override {
    tables::CLOSE_DBF_TABLE(kAll);
    DbfTest::TearDown();
  }
  void settings(const std::string& text) {
    dir_.write("MEROVANT.INI", text);
    pubValues->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
    pubValues->oUserIni = std::make_shared<TIniFile>("USER.INI");
  }
  DBF_Table& table(const char* alias) { return *tables::dbfTable(alias); }
  void add(const char* alias, const Fields& fields) {
    RecordPtr r = table(alias).Record();
    for (const auto& [name, value] : fields) ASSERT_TRUE(r->set(name, value)) << name;
    ASSERT_TRUE(table(alias).insert(r));
  }
  // The trimmed values of one field of every row, with the supplier code.
  std::vector<std::string> rows(const char* alias, const char* field) {
    std::vector<std::string> out;
    DBF_Table& t = table(alias);
    const auto& s = *t.aStruc;
    auto at = [&](const char* name) {
      return std::find_if(s.begin(), s.end(), [&](const auto& f) { return f.name == name; }) - s.begin();
    };
    for (const RecordRow& row : t.fetchArray()) {
      const RecordValue& v = row[at(field)];
      const std::string value = v.isDate() ? v.date().digits() : v.isText() ? v.text() : toText(v);
      out.push_back(row[at("SUPPCODE")].text() + ":" + platform::trimRight(value));
    }
    return out;
  }
  static std::string toText(const RecordValue& v) { return v.isNumber() ? std::to_string(v.number()) : ""; }

  ScopedPub pubValues;
};

Value record(std::initializer_list<Value> values) { return Value::newArray(values); }

// LENSCODE, a field without column, DESCR, DELTO.
const Zu6Fields kLensFields = {{"LENSCODE", 'C', 6, "LENSCODE"},
                               {"NOTSTORED", 'C', 3, ""},
                               {"DESCR", 'C', 40, "DESCR"},
                               {"DELTO", 'D', 8, "DELTO"}};

TEST_F(Zu6DbfRowsTest, PlainUpdateReplacesOnlyTheSuppliersRows) {
  add("LENSTYPE", {{"SUPPCODE", "AB "}, {"LENSCODE", "OLD1"}});
  add("LENSTYPE", {{"SUPPCODE", "XY "}, {"LENSCODE", "KEEP"}});
  add("LENSTYPE", {{"SUPPCODE", "AB "}, {"LENSCODE", "OLD2"}, {"RES1", "1"}});
  platform::Array records = {record({"L1    ", "zzz", "Single vision", "20251231", "beyond the fields"}),
                             record({"L2    ", "zzz", "Progressive", "        "})};
  EXPECT_TRUE(FILL_ARRAY_DBF(table("LENSTYPE"), records, kLensFields, "AB"));
  EXPECT_EQ(rows("LENSTYPE", "LENSCODE"), (std::vector<std::string>{"XY :KEEP", "AB :L1", "AB :L2"}));
  EXPECT_EQ(rows("LENSTYPE", "DESCR"),
            (std::vector<std::string>{"XY :", "AB :Single vision", "AB :Progressive"}));
  EXPECT_EQ(rows("LENSTYPE", "DELTO"), (std::vector<std::string>{"XY :", "AB :20251231", "AB :"}));

  // No records: the rows still go. Called directly, the value is compared as
  // passed, so an unpadded code finds no padded row.
  add("LENSTYPE", {{"SUPPCODE", "CD "}, {"LENSCODE", "C1"}});
  DELETERECORDS(table("LENSTYPE"), "SUPPCODE", "CD");
  EXPECT_EQ(rows("LENSTYPE", "LENSCODE").size(), 4u);
  EXPECT_TRUE(FILL_ARRAY_DBF(table("LENSTYPE"), {}, kLensFields, "CD"));
  EXPECT_EQ(rows("LENSTYPE", "LENSCODE"), (std::vector<std::string>{"XY :KEEP", "AB :L1", "AB :L2"}));
}

// A "KEEP" update of edition QOD keeps what an earlier "SPECIAL" marked.
TEST_F(Zu6DbfRowsTest, KeepUpdateKeepsOnlyMarkedRows) {
  settings("[CONFIGURATION]\nTYPE=QOD\n[PRODUCT]\nUPDATE=KEEP\n");
  struct Case {
    const char* alias;
    const char* mark;
    std::vector<std::string> survivors;  // LENSCODE/OPTCODE/CODE/NAME of the kept rows
  };
  const Case cases[] = {
      {"LENSTYPE", "RES1", {"QO :M"}}, {"OPTPRICE", "RES1", {"QO :M"}}, {"COLOR", "RES", {"QO :M"}},
      {"EXT", "VALUE", {"QO :M"}},     {"COMBI", "OPTCODE3", {}},       {"HEAD", "INFOTYPE", {}},
  };
  for (const Case& c : cases) {
    const char* key = std::string(c.alias) == "EXT"        ? "CODE"
                      : std::string(c.alias) == "HEAD"     ? "NAME"
                      : std::string(c.alias) == "COLOR"    ? "COLCODE"
                      : std::string(c.alias) == "OPTPRICE" ? "OPTCODE"
                                                           : "LENSCODE";
    add(c.alias, {{"SUPPCODE", "QO "}, {key, "M"}, {c.mark, "1"}});
    add(c.alias, {{"SUPPCODE", "QO "}, {key, "E"}});
    add(c.alias, {{"SUPPCODE", "QO "}, {key, "T"}, {c.mark, "2"}});
    EXPECT_TRUE(FILL_ARRAY_DBF(table(c.alias), {}, {}, "QO "));
    EXPECT_EQ(rows(c.alias, key), c.survivors) << c.alias;
  }
}

TEST_F(Zu6DbfRowsTest, SpecialUpdateDeletesDeliveredProductsAndMarksTheRest) {
  settings("[CONFIGURATION]\nTYPE=QOD\n[PRODUCT]\nUPDATE=SPECIAL\nENDDATE=20300101\n");
  const Zu6DeliveredCodes codes{{"L1"}, {"O1"}, {"C1"}};
  add("LENSTYPE", {{"SUPPCODE", "QO "}, {"LENSCODE", "L1"}});
  add("LENSTYPE", {{"SUPPCODE", "QO "}, {"LENSCODE", "L2"}});
  add("LENSTYPE", {{"SUPPCODE", "QO "}, {"LENSCODE", "L3"}, {"DELTO", RecordDate::make(2029, 1, 1)}});
  add("OPTION", {{"SUPPCODE", "QO "}, {"OPTCODE", "O2"}});
  add("OPTION", {{"SUPPCODE", "QO "}, {"OPTCODE", "O3"}, {"DELTO", RecordDate::make(2029, 1, 1)}});
  add("COLOR", {{"SUPPCODE", "QO "}, {"OPTCODE", "O2"}, {"COLCODE", "C1"}});
  add("COLOR", {{"SUPPCODE", "QO "}, {"OPTCODE", "O2"}, {"COLCODE", "C2"}});
  add("COMBI", {{"SUPPCODE", "QO "}, {"LENSCODE", "L2"}, {"OPTCODE2", "O1"}});
  add("COMBI", {{"SUPPCODE", "QO "}, {"LENSCODE", "L2"}, {"OPTCODE1", "O2"}});
  add("INFO", {{"SUPPCODE", "QO "}, {"CODE", "X"}});
  add("EXT", {{"SUPPCODE", "QO "}, {"CODE", "L1    "}});
  add("EXT", {{"SUPPCODE", "QO "}, {"CODE", "L2"}});
  add("HEAD", {{"SUPPCODE", "QO "}, {"NAME", "version"}});

  for (const char* alias : {"LENSTYPE", "OPTION", "COLOR", "COMBI", "INFO", "EXT", "HEAD"})
    EXPECT_TRUE(FILL_ARRAY_DBF(table(alias), {}, {}, "QO", codes)) << alias;

  EXPECT_EQ(rows("LENSTYPE", "LENSCODE"), (std::vector<std::string>{"QO :L2", "QO :L3"}));
  EXPECT_EQ(rows("LENSTYPE", "RES1"), (std::vector<std::string>{"QO :1", "QO :1"}));
  EXPECT_EQ(rows("LENSTYPE", "DELTO"), (std::vector<std::string>{"QO :20300101", "QO :20290101"}));
  // A left-over option gets the option end date, not the configured one.
  EXPECT_EQ(rows("OPTION", "DELTO"), (std::vector<std::string>{"QO :20120314", "QO :20290101"}));
  EXPECT_EQ(rows("COLOR", "COLCODE"), (std::vector<std::string>{"QO :C2"}));
  EXPECT_EQ(rows("COLOR", "RES"), (std::vector<std::string>{"QO :1"}));
  EXPECT_EQ(rows("COMBI", "OPTCODE3"), (std::vector<std::string>{"QO :1*****"}));
  EXPECT_TRUE(rows("INFO", "CODE").empty());
  // Extension codes are looked up as stored, untrimmed.
  EXPECT_EQ(rows("EXT", "CODE"), (std::vector<std::string>{"QO :L1", "QO :L2"}));
  EXPECT_EQ(rows("EXT", "VALUE"), (std::vector<std::string>{"QO :1", "QO :1"}));
  EXPECT_EQ(rows("HEAD", "NAME"), (std::vector<std::string>{"QO :version"}));
  EXPECT_TRUE(TIniFile("USER.INI").getLogical("UPDATE", "SPECIAL", false));
}

TEST_F(Zu6DbfRowsTest, OptionEndDateIsASettingAndNeedsAnEndOfDelivery) {
  struct Case {
    const char* ini;
    const char* delto;
  };
  const Case cases[] = {
      {"[PRODUCT]\nENDDATE=20300101\nOPTION_ENDDATE=20280630\n", "QO :20280630"},
      {"[PRODUCT]\nOPTION_ENDDATE=20280630\n", "QO :"},
  };
  for (const Case& c : cases) {
    settings(std::string("[CONFIGURATION]\nTYPE=QOD\n") + c.ini + "UPDATE=SPECIAL\n");
    add("OPTION", {{"SUPPCODE", "QO "}, {"OPTCODE", "O9"}});
    EXPECT_TRUE(FILL_ARRAY_DBF(table("OPTION"), {}, {}, "QO", {}));
    EXPECT_EQ(rows("OPTION", "DELTO"), std::vector<std::string>{c.delto}) << c.ini;
    DELETERECORDS(table("OPTION"), "SUPPCODE", "QO ");
  }
}

}  // namespace
}  // namespace orv::test
