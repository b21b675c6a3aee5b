// The statements the table object builds, as text, for every server type;
// the record line of the export. No server needed.
#include <gtest/gtest.h>

#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlTableList.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Object.h"
#include "support/TestDatabase.h"

namespace orv::data {
namespace {

// Builds SQL text from table objects, nearly all over no connection, and compares it with the form
// each server type needs. The fixture's table() sets server type, columns and primary key by hand;
// a test then fills a record from Record() and passes it, or a condition, to the builders. Values
// come back as literals in the text or as ? markers with a separate list. The later tests turn to
// record types, the export line and the settings taken over when a table object is made.
const std::vector<std::string> kTypes = {"MSSQL", "MYSQL", "ORA", "ACCESS"};

class SqlUpdateText : public ::testing::Test {
 protected:
  // A table object over no connection, given the columns by hand as the
  // discovery would report them.
  std::unique_ptr<SQL_Update> table(const std::string& type, const std::string& name = "order_status") {
    // The -1 is the log argument; SetUpTakesTheSectionsKeys shows it giving nLog 0 and nLogCPU 0
    // even where the LOG key is 5.
    auto t = std::make_unique<SQL_Update>(name, nullptr, -1);
    t->cServerType = type;
    // The name as it stands after FROM, INTO and UPDATE. It has to fit cServerType: MSSQL takes
    // [order_status], the others the bare name.
    t->cTableS = type == "MSSQL" ? "[" + name + "]" : name;
    // Each entry holds name, type, length or precision, decimals and nullable. The mix matters:
    // Qty may be NULL, Price may not, and Due is a datetime that may not, so the update with NULLs
    // treats each differently.
    t->aStruc = {{"OrdNumb", "varchar", 10, {}, "NO"}, {"RL", "char", 1, {}, "NO"},
                 {"Status", "varchar", 10, {}, "NO"},  {"Qty", "int", 10, 0, "YES"},
                 {"Price", "decimal", 10, 2, "NO"},    {"Made", "date", {}, {}, "YES"},
                 {"Tm", "time", {}, {}, "YES"},        {"Note", "varchar", 200, {}, "YES"},
                 {"Due", "datetime", {}, {}, "NO"}};
    // The order counts: SqlWhere::keys pairs its values with these by position, so A1 goes to
    // OrdNumb and R to RL.
    t->aPrimKey = {"OrdNumb", "RL"};
    return t;
  }

  ScopedPub pub_;
  test::ScopedSqlSettings settings_;
};

TEST_F(SqlUpdateText, NothingFoundWithoutAConnection) {
  SQL_Update t("order_status", nullptr);
  EXPECT_TRUE(t.aStruc.empty());
  EXPECT_TRUE(t.aPrimKey.empty());
  // Every operation reports instead of sending.
  EXPECT_FALSE(t.insert(t.Record()));
  EXPECT_EQ(t.nError, SQL_Update::kNotBuilt);
  EXPECT_EQ(t.cError, "Table order_status not found or without columns");
  EXPECT_FALSE(t.fetchRecord(SqlWhere::keys({"A1"})));
  EXPECT_EQ(t.nError, SQL_Update::kNotBuilt);
  EXPECT_TRUE(t.fetchArray().empty());
  EXPECT_FALSE(t.checkExistence());
  EXPECT_FALSE(t.Delete(SqlWhere::keys({"A1"})));
  // A condition by key values needs aPrimKey, so Delete names the missing key where insert named
  // the missing columns.
  EXPECT_EQ(t.cError, "Table order_status has no primary key");
  EXPECT_EQ(t.getNextNumber("IDENT", 10), 1);
}

// The types differ in how they quote column names: brackets, backticks, double quotes or nothing.
// The number 3 is right-aligned to ten places, so nine blanks precede it besides the one after the
// comma. A quote inside a text is doubled: O'Neil becomes 'O''Neil'.
TEST_F(SqlUpdateText, InsertNamesAndLiteralsByServerType) {
  struct Case {
    std::string type, expected;
  } cases[] = {
      {"MSSQL",
       "INSERT INTO [order_status] ( [OrdNumb], [Status], [Qty], [Note] ) VALUES ( 'A1', '20',          3, "
       "'O''Neil' )"},
      {"MYSQL",
       "INSERT INTO order_status ( `OrdNumb`, `Status`, `Qty`, `Note` ) VALUES ( 'A1', '20',          3, "
       "'O''Neil' )"},
      {"ORA",
       "INSERT INTO order_status ( \"OrdNumb\", \"Status\", \"Qty\", \"Note\" ) VALUES ( 'A1', '20',         "
       " "
       "3, 'O''Neil' )"},
      {"ACCESS",
       "INSERT INTO order_status ( OrdNumb, Status, Qty, Note ) VALUES ( 'A1', '20',          3, "
       "'O''Neil' )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto t = table(c.type);
    RecordPtr r = t->Record();
    r->set("ordnumb", "A1");
    r->set("Status", "20");
    r->set("Qty", 3);
    r->set("Note", "O'Neil");
    r->set("Made", RecordDate{});  // the blank date is left out, as is an unset member
    std::vector<std::string> params;
    EXPECT_EQ(t->createInsert(r, params), c.expected);
    EXPECT_TRUE(params.empty());
  }
}

// A long text can leave the statement as a ? marker with its value in params. On ORA 4000
// characters do so unasked; on MSSQL it takes lClobAsParam. The date form varies too: 2024-02-29
// is '20240229' on MSSQL and MYSQL, a to_date call on ORA and '29-02-2024' on ACCESS.
TEST_F(SqlUpdateText, DatesTimesAndLongTexts) {
  struct Case {
    std::string type;
    bool clob;
    std::string values;  // the VALUES list for Made 2024-02-29, Tm 12.30, a 4000-character note
    size_t params;
  } cases[] = {
      {"MSSQL", false, "'20240229', '12:30', 'xxx", 0},
      {"MSSQL", true, "'20240229', '12:30', ?  )", 1},
      {"MYSQL", false, "'20240229', '12:30', 'xxx", 0},
      {"ORA", false, "to_date('20240229', 'YYYYMMDD'), '12:30', ?  )", 1},
      {"ACCESS", false, "'29-02-2024', '12:30', 'xxx", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + (c.clob ? " clob" : ""));
    auto t = table(c.type);
    t->lClobAsParam = c.clob;
    RecordPtr r = t->Record();
    r->set("Made", RecordDate::make(2024, 2, 29));
    r->set("Tm", "12.30");
    r->set("Note", std::string(4000, 'x'));
    std::vector<std::string> params;
    std::string text = t->createInsert(r, params);
    EXPECT_NE(text.find("VALUES ( " + c.values), std::string::npos) << text;
    EXPECT_EQ(params.size(), c.params);
    EXPECT_EQ(r->get("Tm").text(), "12:30");  // the member is changed too
  }
  // One character less stays a literal on ORA.
  auto ora = table("ORA");
  RecordPtr r = ora->Record();
  // 3997 letters and a quote make 3998 characters, or 3999 once the quote is doubled, still below
  // the 4000 that brought a marker above.
  r->set("Note", std::string(3997, 'x') + "'");
  std::vector<std::string> params;
  EXPECT_EQ(ora->createInsert(r, params).find('?'), std::string::npos);
}

// Without lNull just the members holding a value are set. With it, an unset nullable column
// becomes NULL, a non-nullable text '' and a non-nullable number 0. ORA gets ' ' instead, because
// Oracle treats '' as NULL and the column would refuse it. The text has no WHERE; createWhere
// makes that separately.
TEST_F(SqlUpdateText, UpdateWithAndWithoutNulls) {
  struct Case {
    std::string type, plain, withNull;
  } cases[] = {
      {"MSSQL", "UPDATE [order_status] SET [Status] = '20'",
       "UPDATE [order_status] SET [OrdNumb] = '', [RL] = '', [Status] = '20', [Qty] = NULL, [Price] = 0, "
       "[Made] = NULL, [Tm] = NULL, [Note] = NULL"},
      {"ORA", "UPDATE order_status SET \"Status\" = '20'",
       "UPDATE order_status SET \"OrdNumb\" = ' ', \"RL\" = ' ', \"Status\" = '20', \"Qty\" = NULL, "
       "\"Price\" = 0, "
       "\"Made\" = NULL, \"Tm\" = NULL, \"Note\" = NULL"},
      {"MYSQL", "UPDATE order_status SET `Status` = '20'",
       "UPDATE order_status SET `OrdNumb` = '', `RL` = '', `Status` = '20', `Qty` = NULL, `Price` = 0, "
       "`Made` = NULL, `Tm` = NULL, `Note` = NULL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto t = table(c.type);
    RecordPtr r = t->Record();
    r->set("Status", "20");
    r->set("Tm", "   ");  // a blank time: left out, or NULL with lNull
    std::vector<std::string> params;
    EXPECT_EQ(t->createUpdate(r, false, params), c.plain);
    // The non-nullable datetime Due is left out with lNull.
    EXPECT_EQ(t->createUpdate(r, true, params), c.withNull);
    // Building the statement changes the record: the blanks in Tm are now nil, as 12.30 became
    // 12:30 on insert.
    EXPECT_TRUE(r->get("Tm").isNil());
  }
}

// keys() takes its column names from aPrimKey, while pairs() brings its own: CountKey is not in
// aStruc and is written all the same. ORA names are upper-cased inside the quotes, since Oracle
// compares quoted names exactly and stores unquoted ones in upper case.
TEST_F(SqlUpdateText, ConditionsByServerType) {
  struct Case {
    std::string type, keys, pairs;
  } cases[] = {
      {"MSSQL", " WHERE [OrdNumb] = 'A1' AND [RL] = 'R'", " WHERE [CountKey] = 'K' AND [Made] = '20240229'"},
      {"ORA", " WHERE \"ORDNUMB\" = 'A1' AND \"RL\" = 'R'",
       " WHERE \"COUNTKEY\" = 'K' AND \"MADE\" = to_date('20240229', 'YYYYMMDD')"},
      {"MYSQL", " WHERE `OrdNumb` = 'A1' AND `RL` = 'R'", " WHERE `CountKey` = 'K' AND `Made` = '20240229'"},
      // ACCESS writes dates as eight digits in a condition.
      {"ACCESS", " WHERE OrdNumb = 'A1' AND RL = 'R'", " WHERE CountKey = 'K' AND Made = '20240229'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto t = table(c.type);
    EXPECT_EQ(t->createWhere(SqlWhere::keys({"A1", "R"})), c.keys);
    EXPECT_EQ(t->createWhere(SqlWhere::pairs({{"CountKey", "K"}, {"Made", RecordDate::make(2024, 2, 29)}})),
              c.pairs);
    // An empty condition gives an empty text, not a bare WHERE; a statement joined to it covers
    // the whole table.
    EXPECT_EQ(t->createWhere({}), "");
    EXPECT_EQ(t->createWhere("ordnumb = 'A1'"), " WHERE ordnumb = 'A1'");
    EXPECT_EQ(t->xWhere.text(), "ordnumb = 'A1'");
  }
  auto t = table("MSSQL");
  // Fewer key values than key columns: one term per value; the blank date as eight blanks.
  EXPECT_EQ(t->createWhere(SqlWhere::keys({"A1"})), " WHERE [OrdNumb] = 'A1'");
  EXPECT_EQ(t->createWhere(SqlWhere::pairs({{"Made", RecordDate{}}})), " WHERE [Made] = '        '");
  // A condition text with values: sent with markers, shown with literals.
  const SqlWhere bound("ordnumb = ? AND note = ?", {"A1", "it's"});
  // The markers stay for sending, where it's travels as a value and needs no escaping. createWhere
  // fills the same condition in, so there the quote is doubled.
  EXPECT_EQ(t->boundWhere(bound).text(), " WHERE ordnumb = ? AND note = ?");
  EXPECT_EQ(t->createWhere(bound), " WHERE ordnumb = 'A1' AND note = 'it''s'");
  EXPECT_EQ(t->createFieldList(), "[OrdNumb],[RL],[Status],[Qty],[Price],[Made],[Tm],[Note],[Due]");
}

TEST_F(SqlUpdateText, KeyListsThatWouldWidenASelectionAreRefused) {
  auto t = table("MYSQL");
  // The third value has no key column to pair with. Dropping it would delete by a looser condition
  // than the caller gave, so nothing is built.
  EXPECT_FALSE(t->Delete(SqlWhere::keys({"A1", "R", "extra"})));
  EXPECT_EQ(t->nError, SQL_Update::kNotBuilt);
  EXPECT_EQ(t->cError, "More key values than key columns for table order_status");
  // No member of the record is set, so the SET list would be empty; that is reported, not the
  // incomplete key.
  EXPECT_FALSE(t->update(t->Record(), SqlWhere::keys({"A1"})));
  EXPECT_EQ(t->cError, "Nothing to update in order_status");
  t->aPrimKey.clear();
  EXPECT_FALSE(t->fetchRecord(SqlWhere::keys({"A1"})));
  EXPECT_EQ(t->cError, "Table order_status has no primary key");
}

TEST_F(SqlUpdateText, CatalogueStatements) {
  auto t = table("MSSQL", "Order_Status");
  EXPECT_EQ(t->catalogueColumns("MSSQL", "shop").literal("MSSQL"),
            "SELECT column_name, data_type, character_maximum_length, numeric_precision, numeric_scale, "
            "is_nullable "
            "FROM information_schema.columns WHERE table_catalog = 'shop' AND table_name = 'Order_Status' "
            "ORDER BY ordinal_position");
  // The key by its constraint type, whatever the constraint is called.
  std::string keys = t->catalogueKeys("MSSQL", "shop").literal("MSSQL");
  EXPECT_NE(
      keys.find("tc.constraint_type = 'PRIMARY KEY' AND kcu.table_catalog = 'shop' AND kcu.table_name = "
                "'Order_Status' ORDER BY kcu.ordinal_position"),
      std::string::npos);
  // The closing quote matters: 'PRIMARY KEY' does not contain 'PRIMARY', so this fails just when
  // the key is looked up by that constraint name.
  EXPECT_EQ(keys.find("'PRIMARY'"), std::string::npos);

  t->cServerType = "ORA";
  std::string ora = t->catalogueColumns("ORA", "o'wner").literal("ORA");
  EXPECT_NE(ora.find("WHERE owner = 'O''WNER' and table_name = 'ORDER_STATUS' \r\nORDER BY column_id"),
            std::string::npos);
  EXPECT_NE(t->catalogueKeys("ORA", "shop")
                .literal("ORA")
                .find("cons.constraint_type = 'P' and "
                      "cols.table_name='ORDER_STATUS' and cons.owner='SHOP'"),
            std::string::npos);
  t->cServerType = "ACCESS";
  // ACCESS takes the table name in lower case. The sixth column selected is key_position, so
  // "order by 6" sorts the rows by it.
  EXPECT_EQ(t->catalogueColumns("ACCESS", "").literal("ACCESS"),
            "Select column_name, data_type, character_maximum_lenght, numeric_precision, numeric_scale, "
            "key_position, prikey  from system_column where table_name = 'order_status' order by 6");
  EXPECT_TRUE(t->catalogueKeys("ACCESS", "").empty());
}

// The range excludes both its bounds, which are texts right-aligned to the given width: with width
// 3, 0 becomes '  0'. The padding lets a text comparison rank ' 10' above '  9'.
TEST_F(SqlUpdateText, NextNumberStatements) {
  auto t = table("MSSQL");
  EXPECT_EQ(t->boundNextNumber("IDENT", 10, 0, 9999999999LL, "", false).literal("MSSQL"),
            "SELECT MAX(IDENT) FROM [order_status] where IDENT > '         0' and IDENT < '9999999999'");
  // The archive twin is named from the plain table name.
  EXPECT_EQ(t->boundNextNumber("PROCNUMB", 3, 0, 999, "ordnumb = 'A1'", true).literal("MSSQL"),
            "SELECT MAX(PROCNUMB) FROM (SELECT MAX(PROCNUMB) AS PROCNUMB FROM [order_status] where PROCNUMB "
            "> '  0' "
            "and PROCNUMB < '999' and ordnumb = 'A1' UNION ALL SELECT MAX(PROCNUMB) AS PROCNUMB FROM "
            "archive_order_status where PROCNUMB > '  0' and PROCNUMB < '999' and ordnumb = 'A1' ) a");
  // A condition with bound values, after the range's.
  const SqlBound cond("ordnumb = ? and procType = ?", {"A1", "CT'L"});
  // The values of the condition are added behind the two of the range and must keep the order of
  // the markers: lower bound, upper bound, A1, CT'L.
  const SqlBound next = t->boundNextNumber("PROCNUMB", 3, 1, 999, cond, false);
  EXPECT_EQ(
      next.text(),
      "SELECT MAX(PROCNUMB) FROM [order_status] where PROCNUMB > ? and PROCNUMB < ? and ordnumb = ? and "
      "procType = ?");
  EXPECT_EQ(next.params().size(), 4u);
  EXPECT_EQ(next.params()[3].text(), "CT'L");
  // Beyond 32 bits, exactly.
  EXPECT_EQ(t->boundNextNumber("N", 12, 98765432109LL, 999999999999LL, "", false).params()[0].text(),
            " 98765432109");
}

TEST_F(SqlUpdateText, TableListQueries) {
  // The database name is escaped in two ways: as an identifier its ] is doubled inside the
  // brackets, as a value it is upper-cased and ] stays single.
  EXPECT_EQ(
      tableListStatement("MSSQL", "sh]op").literal("MSSQL"),
      "SELECT table_name FROM [sh]]op].INFORMATION_SCHEMA.tables WHERE UPPER(table_catalog)='SH]OP' ORDER BY "
      "table_name");
  EXPECT_EQ(tableListStatement("ORA", "o'wner").literal("ORA"),
            "SELECT table_name FROM ALL_ALL_TABLES WHERE UPPER(owner)='O''WNER' ORDER BY table_name");
  for (const char* type : {"MYSQL", "ACCESS", "UNKNOWN"})
    EXPECT_EQ(tableListStatement(type, "shop").literal(type),
              "SELECT table_name FROM INFORMATION_SCHEMA.tables WHERE UPPER(table_schema)='SHOP' ORDER BY "
              "table_name");
  struct Case {
    const char* name;
    const char* group;
  } groups[] = {{"archive_order_header", "ARC"},   {"ARCHIVE_x", "ARC"},       {"sales_price", "MAS"},
                {"Calculation_lens", "MAS"},       {"inventory_stock", "MAS"}, {"system_counter", "MAS"},
                {"System_User_Privileges", "MAS"}, {"order_header", "ACT"},    {"SYSTEM_LOG", "ACT"},
                {"system_counter2", "ACT"}};
  // Case is ignored, and archive_ at the front is enough for ARC. system_counter is MAS but
  // system_counter2 is ACT, so that name must match as a whole.
  for (const Case& c : groups) EXPECT_EQ(tableGroup(c.name), c.group) << c.name;
  // No program-wide connection: nothing, and no crash.
  EXPECT_TRUE(getTableList("shop", nullptr, "ALL").empty());
}

TEST_F(SqlUpdateText, RecordTypesAreMadeOncePerTableAndFoundByName) {
  auto a = table("MYSQL", "Lens_Stock");
  auto b = table("MYSQL", "lens_stock");
  // b loses Due before it makes a record, so the member due in rb must come from the type a made.
  // For this a->Record() has to run first.
  b->aStruc.pop_back();
  RecordPtr ra = a->Record();
  RecordPtr rb = b->Record();
  // One type for the table name in any case, with the members of its maker.
  EXPECT_EQ(&ra->type(), &rb->type());
  EXPECT_TRUE(rb->has("due"));
  EXPECT_EQ(a->cName, "RECSQLLens_StockRecord");

  const platform::ClassInfo* cls = platform::classes().find("RECSQLlens_stockRECORD");
  ASSERT_NE(cls, nullptr);
  platform::ObjectPtr made = cls->create();
  ASSERT_TRUE(made);
  platform::Value rec(made);
  EXPECT_TRUE(platform::getMember(rec, "STATUS").ok());
  EXPECT_TRUE(platform::getMember(rec, "STATUS").value.isNil());
  ASSERT_TRUE(platform::setMember(rec, "status", platform::Value("20")).ok());
  // The cast relies on the class creating a RecordObject; it reads the same object that setMember
  // wrote to through rec.
  EXPECT_EQ(std::static_pointer_cast<RecordObject>(made)->get("Status").text(), "20");
  EXPECT_FALSE(platform::getMember(rec, "NoSuchColumn").ok());
}

TEST_F(SqlUpdateText, ExportRecord) {
  auto t = table("MYSQL", "lens_note");
  t->aStruc = {{"Code", "varchar", 10, {}, "NO"},
               {"Qty", "int", 10, 0, "YES"},
               {"Price", "decimal", 10, 2, "YES"},
               {"Made", "date", {}, {}, "YES"},
               {"Note", "varchar", 200, {}, "YES"}};
  RecordPtr r = t->Record();
  r->set("Code", "A~1");
  r->set("Qty", 5);
  r->set("Price", 12.5);
  r->set("Made", RecordDate::make(2024, 2, 29));
  r->set("Note", "two\r\nlines #TAB# x");
  // The line is the table name, then column and value in turn. A separator inside a value becomes
  // *SEP*, and carriage return and line feed become 0x13 and 0x10. Numbers get ten places before
  // the decimal point: nine blanks before 5, eight before 12.5.
  EXPECT_EQ(t->exportRecord(r),
            "lens_note~Code~A*SEP*1~Qty~         5~Price~        12.5~Made~20240229~Note~two0x130x10lines "
            "#TAB# x");
  // Just the separator in use is replaced: ~ now stays, and the #TAB# inside the note becomes
  // *SEP*.
  EXPECT_EQ(t->exportRecord(r, "#TAB#"),
            "lens_note#TAB#Code#TAB#A~1#TAB#Qty#TAB#         5#TAB#Price#TAB#        "
            "12.5#TAB#Made#TAB#20240229#TAB#Note#TAB#"
            "two0x130x10lines *SEP* x");

  // Unset members and the empty date; a record of another table, or none,
  // gives NULL for every column it lacks.
  RecordPtr empty = t->Record();
  empty->set("Made", RecordDate{});
  EXPECT_EQ(t->exportRecord(empty), "lens_note~Code~NULL~Qty~NULL~Price~NULL~Made~~Note~NULL");
  EXPECT_EQ(t->exportRecord(nullptr), "lens_note~Code~NULL~Qty~NULL~Price~NULL~Made~NULL~Note~NULL");
  // Columns are matched by name, so Qty is found in the foreign record, while the line still
  // begins with t's own table.
  RecordPtr other = table("MYSQL", "other_note")->Record();
  other->set("Qty", 7);
  EXPECT_EQ(t->exportRecord(other, ";"), "lens_note;Code;NULL;Qty;         7;Price;NULL;Made;NULL;Note;NULL");
  // An empty separator takes the default.
  EXPECT_EQ(t->exportRecord(empty, ""), t->exportRecord(empty));

  t->aStruc.clear();
  EXPECT_EQ(t->exportRecord(r), "lens_note");
  EXPECT_FALSE(t->importRecord("lens_note~Code~A1"));
}

TEST_F(SqlUpdateText, SetUpTakesTheSectionsKeys) {
  settings_->set("SQL", "DRIVER", "sql server");  // not installed: the discovery finds nothing
  // Declared outside the loop, so the folder outlives the connections and table objects whose log
  // paths point into it.
  test::TempDir logs;
  settings_->set("SQL", "LOGFILE", (logs.path() / "SQLError").string());
  settings_->set("SQL", "LOGFILETIME", (logs.path() / "SQLTime").string());
  settings_->set("SQL", "LOGCPU", "2");
  settings_->set("SQL", "CLOB_PREPARED", "YES");
  settings_->set("SQL", "AUTORECONNECT", "no");  // not exactly NO: the default
  settings_->user = "anna";
  struct Case {
    const char* logKey;
    double argument, nLog, nLogCPU;
  } cases[] = {{"", 0, 1, 2}, {"0", 0, 1, 2}, {"5", 0, 5, 2}, {"5", 3, 3, 2}, {"5", -1, 0, 0}};
  // LOG has to be set before the connection and the table object are made. An argument other than
  // 0 wins over the key: key 5 gives 5 with argument 0, but 3 with argument 3, and -1 turns both
  // levels to 0. An empty key or 0 gives 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.logKey) + " " + std::to_string(c.argument));
    settings_->set("SQL", "LOG", c.logKey);
    auto conn = std::make_shared<SQL_Connection>("SQL");
    SQL_Update t("order_header", conn, c.argument);
    EXPECT_EQ(t.nLog, c.nLog);
    EXPECT_EQ(t.nLogCPU, c.nLogCPU);
    EXPECT_EQ(t.cServerType, "MSSQL");
    EXPECT_EQ(t.cTableS, "[order_header]");
    EXPECT_EQ(t.cDriver, "SQL SERVER");
    EXPECT_EQ(t.cSection, "SQL");
    EXPECT_EQ(t.cUser, "anna");
    EXPECT_FALSE(t.lLogTable);
    EXPECT_TRUE(t.lClobAsParam);
    EXPECT_TRUE(t.lAutoReconnect);
    EXPECT_TRUE(t.aStruc.empty());
    EXPECT_TRUE(t.destroy());
  }
}

}  // namespace
}  // namespace orv::data
