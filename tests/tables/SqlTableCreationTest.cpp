#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tables/SqlTableCreation.h"

using namespace orv;
using orv::data::RecordRow;
using orv::data::RecordValue;
using namespace orv::tables;
using ::testing::ElementsAre;

namespace {

// A primary key over two columns, a further index, the default rules and a
// column named like a reserved word of the two mapped dialects.
constexpr const char* kDemo =
    "***TAB   Demo_Item\r\n"
    ";ItemCode;varchar;20;;;varchar(20);;NO\r\n"
    ";Lot;int;;;;int;0;NO\r\n"
    ";Price;decimal;;10;2;decimal(10,2);0;NO\r\n"
    ";Note;varchar;100;;;varchar(100);A'B;NO\r\n"
    ";Single;text;;;;text;x;YES\r\n"
    "***KEY\r\n"
    "PRIMARY;;ItemCode\r\n"
    "PRIMARY;;Lot\r\n"
    "ix_price;;Price\r\n";

std::vector<DdlStatement> statementsOf(std::string_view text, const std::string& type,
                                       std::vector<std::string>* refused = nullptr) {
  return tableStatements(ANALYZETABLEFILE(fileLines(text)), type, refused);
}

std::vector<std::string> protocolOf(const std::vector<DdlStatement>& all) {
  std::vector<std::string> out;
  for (const DdlStatement& d : all)
    if (d.protocol) out.push_back(d.stmt.text());
  return out;
}

}  // namespace

TEST(SqlTableCreation, StatementsOfEachServerType) {
  struct Case {
    const char* type;
    std::vector<std::string> protocol;
  };
  const Case cases[] = {
      {"MSSQL",
       {"CREATE TABLE [demo_item] ( [ItemCode] varchar(20) NOT NULL , [Lot] int NOT NULL default 0, [Price] "
        "decimal(10,2) NOT NULL default 0, [Note] varchar(100) NOT NULL default 'A''B', [Single1] text "
        "default "
        "NULL , PRIMARY KEY  ([ItemCode],[Lot]) )",
        "CREATE INDEX [ix_price] ON [demo_item] ( [Price]) "}},
      {"MYSQL",
       {"CREATE TABLE `demo_item` ( `ItemCode` varchar(20) NOT NULL , `Lot` int NOT NULL default 0, `Price` "
        "decimal(10,2) NOT NULL default 0, `Note` varchar(100) NOT NULL default 'A''B', `Single` text "
        "default "
        "NULL , PRIMARY KEY  (`ItemCode`,`Lot`) )",
        "ALTER TABLE `demo_item` ADD INDEX `ix_price` ( `Price`) "}},
      // Oracle: names in upper case, its own types, the default before the
      // constraint, and the index by CREATE INDEX.
      {"ORA",
       {"CREATE TABLE \"DEMO_ITEM\" ( \"ITEMCODE\" varchar2(20) NOT NULL , \"LOT\" number(10) default 0 NOT "
        "NULL "
        ", \"PRICE\" number(10,2) default 0 NOT NULL , \"NOTE\" varchar2(100) default 'A''B' NOT NULL , "
        "\"SINGLE\" clob default NULL , PRIMARY KEY  (\"ITEMCODE\",\"LOT\") )",
        "CREATE INDEX \"IX_PRICE\" ON \"DEMO_ITEM\" ( \"PRICE\") "}},
      // Access: no null or default clauses, the key as a unique index.
      {"ACCESS",
       {"CREATE TABLE [demo_item] ( [ItemCode] char(20) NOT NULL , [Lot] integer NOT NULL , [Price] double "
        "NOT "
        "NULL , [Note] text NOT NULL , [Single1] text )",
        "CREATE UNIQUE INDEX Prikey ON [demo_item] ( [ItemCode],[Lot]) WITH PRIMARY",
        "CREATE INDEX [ix_price] ON [demo_item] ( [Price]) "}},
  };
  for (const Case& c : cases) EXPECT_EQ(protocolOf(statementsOf(kDemo, c.type)), c.protocol) << c.type;
}

// SQL Server takes names that are its reserved words (the session table and
// its user column) only when delimited, so every name is.
TEST(SqlTableCreation, SqlServerDelimitsNamesAndEndsTheDefaultAtTheComma) {
  constexpr const char* block =
      "***TAB   demo_item\r\n"
      ";ItemCode;varchar;20;;;varchar(20);;NO\r\n"
      ";Price;decimal;;10;2;decimal(10,2);0;NO\r\n"
      ";Note;text;;;;text;;YES\r\n"
      "***KEY\r\n"
      "PRIMARY;;ItemCode\r\n"
      "ix_price;;Price\r\n"
      "***TAB   system_user\r\n"
      ";user;varchar;20;;;varchar(20);;NO\r\n";
  EXPECT_THAT(
      protocolOf(statementsOf(block, "MSSQL")),
      ElementsAre("CREATE TABLE [demo_item] ( [ItemCode] varchar(20) NOT NULL , [Price] decimal(10,2) "
                  "NOT NULL default 0, [Note] text default NULL , PRIMARY KEY  ([ItemCode]) )",
                  "CREATE INDEX [ix_price] ON [demo_item] ( [Price]) ",
                  "CREATE TABLE [system_user] ( [user] varchar(20) NOT NULL )"));
}

TEST(SqlTableCreation, AccessKeepsTheColumnCatalogueWithBoundValues) {
  const std::vector<DdlStatement> all = statementsOf(kDemo, "ACCESS");
  std::vector<std::string> order;
  for (const DdlStatement& d : all) order.push_back(d.stmt.text().substr(0, 26));
  EXPECT_THAT(
      order,
      ElementsAre("CREATE TABLE system_column", "CREATE UNIQUE INDEX Prikey", "INSERT INTO system_column ",
                  "INSERT INTO system_column ", "INSERT INTO system_column ", "INSERT INTO system_column ",
                  "INSERT INTO system_column ", "CREATE TABLE [demo_item] (", "UPDATE system_column SET p",
                  "UPDATE system_column SET p", "CREATE UNIQUE INDEX Prikey", "CREATE INDEX [ix_price] ON"));
  EXPECT_EQ(all[2].stmt.params(),
            (RecordRow{"demo_item", "ItemCode", "char(20)", 20.0, RecordValue(), RecordValue(), 1.0, "0"}));
  EXPECT_EQ(all[4].stmt.params(),
            (RecordRow{"demo_item", "Price", "double", RecordValue(), 10.0, 2.0, 3.0, "0"}));
  EXPECT_EQ(all[6].stmt.params(), (RecordRow{"demo_item", "Single1", "text", RecordValue(), RecordValue(),
                                             RecordValue(), 5.0, "0"}));
  EXPECT_EQ(all[9].stmt.params(), (RecordRow{"demo_item", "Lot"}));
  // Table, column and type reach the server as values, never as text.
  EXPECT_EQ(all[2].stmt.text().find("demo_item"), std::string::npos);
}

TEST(SqlTableCreation, TypeMappingOfTheMappedServers) {
  struct Case {
    const char* code;
    const char* len;
    const char* mssql;
    const char* access;
    const char* ora;
  };
  const Case cases[] = {
      {"char", "3", "char(3)", "char(3)", "char(3)"},
      {"VARCHAR", "99", "varchar(99)", "char(99)", "varchar2(99)"},
      {"varchar", "100", "varchar(100)", "text", "varchar2(100)"},
      {"decimal", "", "decimal(10,2)", "double", "number(10,2)"},
      {"number", "", "number(10,2)", "number(10,2)", "number(10,2)"},
      {"float", "", "decimal(10,2)", "decimal(10,2)", "number(10,2)"},
      {"integer", "", "int", "integer", "number(10)"},
      {"date", "", "datetime", "datetime", "date"},
      {"time", "", "char(8)", "char(8)", "char(8)"},
      {"Text", "", "text", "text", "clob"},
      {"xyz", "", "?\?\?\?\?\?(native(1))", "?\?\?\?\?\?(native(1))", "?\?\?\?\?\?(native(1))"},
  };
  for (const Case& c : cases) {
    const FieldList column{"", "c", c.code, c.len, "10", "2", "native(1)", "", "YES"};
    EXPECT_EQ(columnType(column, "MSSQL"), c.mssql) << c.code;
    EXPECT_EQ(columnType(column, "ACCESS"), c.access) << c.code;
    EXPECT_EQ(columnType(column, "ORA"), c.ora) << c.code;
    // MySQL takes the native type even where the code is known.
    EXPECT_EQ(columnType(column, "MYSQL"), "native(1)") << c.code;
  }
}

TEST(SqlTableCreation, ServerTypeFromTheDriver) {
  EXPECT_EQ(ddlServerType("SQL Server Native Client 11.0"), "MSSQL");
  EXPECT_EQ(ddlServerType("ODBC Driver 17 for SQL Server"), "MSSQL");
  EXPECT_EQ(ddlServerType("Microsoft Access Driver (*.mdb)"), "ACCESS");
  EXPECT_EQ(ddlServerType("Oracle in OraClient11g"), "ORA");
  EXPECT_EQ(ddlServerType("MariaDB Unicode"), "MYSQL");
  EXPECT_EQ(ddlServerType("anything else"), "MYSQL");
}

// Type texts go into the statement as they stand: one that could end it or
// start a comment keeps its whole table out, and the next table still comes.
TEST(SqlTableCreation, RefusesTypeTextsThatLeaveTheStatement) {
  struct Case {
    const char* type;
    const char* column;
  };
  const Case cases[] = {
      {"MYSQL", ";a;int;;;;int -- x;;YES"},
      {"MYSQL", ";a;varchar;;;;varchar(10) default 'x';;YES"},
      {"MSSQL", ";a;varchar;10) /*;;;varchar(10);;YES"},
      {"ACCESS", ";a;char;1';;;char(1);;YES"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> refused;
    const auto all = statementsOf(
        std::string("***TAB   bad\r\n") + c.column + "\r\n***TAB   good\r\n;b;int;;;;int;;YES\r\n", c.type,
        &refused);
    const auto protocol = protocolOf(all);
    ASSERT_EQ(protocol.size(), 1u) << c.column;
    EXPECT_NE(protocol[0].find("good"), std::string::npos) << c.column;
    ASSERT_EQ(refused.size(), 1u) << c.column;
    EXPECT_EQ(refused[0].substr(0, 20), "table bad, column a:") << c.column;
  }
}

// The rename reaches the key lines too, so the key names a column the table has.
TEST(SqlTableCreation, RenamedColumnKeepsItsKey) {
  constexpr const char* block =
      "***TAB   t\r\n;single;int;;;;int;;NO\r\n***KEY\r\nPRIMARY;;single\r\nix_s;;SINGLE\r\n";
  EXPECT_THAT(protocolOf(statementsOf(block, "MSSQL")),
              ElementsAre("CREATE TABLE [t] ( [Single1] int NOT NULL , PRIMARY KEY  ([Single1]) )",
                          "CREATE INDEX [ix_s] ON [t] ( [Single1]) "));
  EXPECT_THAT(protocolOf(statementsOf(block, "MYSQL")),
              ElementsAre("CREATE TABLE `t` ( `single` int NOT NULL , PRIMARY KEY  (`single`) )",
                          "ALTER TABLE `t` ADD INDEX `ix_s` ( `SINGLE`) "));
}

// A table an older control file made gets the columns it lacks, each as the
// control file makes it, in the dialect of the server type.
TEST(SqlTableCreation, ColumnsATableLacksAreAdded) {
  const TableList list = ANALYZETABLEFILE(fileLines(kDemo));
  ASSERT_EQ(list.size(), 1u);
  struct Case {
    const char* type;
    std::vector<std::string> statements;
  };
  const Case cases[] = {
      {"MYSQL",
       {"ALTER TABLE `demo_item` ADD `Note` varchar(100) NOT NULL default 'A''B'",
        "ALTER TABLE `demo_item` ADD `Single` text default NULL "}},
      {"MSSQL", {"ALTER TABLE [demo_item] ADD [Note] varchar(100) NOT NULL default 'A''B'"}},
      {"ORA",
       {"ALTER TABLE \"DEMO_ITEM\" ADD (\"NOTE\" varchar2(100) default 'A''B' NOT NULL )",
        "ALTER TABLE \"DEMO_ITEM\" ADD (\"SINGLE\" clob default NULL )"}},
      {"ACCESS", {"ALTER TABLE [demo_item] ADD COLUMN [Note] text NOT NULL "}},
  };
  for (const Case& c : cases) {
    // Names compare without letter case; SQL Server and Access know Single as Single1.
    const std::vector<std::string> present =
        std::string(c.type) == "MSSQL" || std::string(c.type) == "ACCESS"
            ? std::vector<std::string>{"itemcode", "LOT", "Price", "single1"}
            : std::vector<std::string>{"itemcode", "LOT", "Price"};
    const auto statements = columnStatements(list.front(), present, c.type);
    EXPECT_EQ(protocolOf(statements), c.statements) << c.type;
  }
  // Access also gets the new column's row of its column catalogue.
  const auto access = columnStatements(list.front(), {"ItemCode", "Lot", "Price", "Single1"}, "ACCESS");
  ASSERT_EQ(access.size(), 2u);
  EXPECT_EQ(access[1].stmt.text().rfind("INSERT INTO system_column", 0), 0u);
  EXPECT_TRUE(
      columnStatements(list.front(), {"ItemCode", "Lot", "Price", "Note", "Single"}, "MYSQL").empty());
}
