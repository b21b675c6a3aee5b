#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TablesDbTest.h"
#include "catalogue/Zu6Dictionary.h"
#include "data/RecordObject.h"
#include "data/ValueConvert.h"
#include "data/sql/SQL_Update.h"
#include "support/Golden.h"
#include "tables/TableSchema.h"

using namespace orv;
using orv::data::leadingNumber;
using orv::data::lower;
using orv::data::RecordValue;
using namespace orv::tables;

namespace {

// Every statement of the program's schema for a server type, one per line;
// bound statements with their values written in.
std::string schemaText(const std::string& type) {
  std::vector<std::string> refused;
  std::string out;
  for (const DdlStatement& d : tableStatements(schemaTables(), type, &refused))
    out += (d.stmt.params().empty() ? d.stmt.text() : d.stmt.literal(type)) + "\n";
  for (const std::string& r : refused) out += "REFUSED " + r + "\n";
  return out;
}

double numberOf(const RecordValue& v) { return v.isNumber() ? v.number() : leadingNumber(v.text()); }

}  // namespace

// The generated text of the servers that the tests cannot reach, against the
// stored expectation.
TEST(Schema, GeneratedStatementsMatchTheStoredText) {
  for (const char* type : {"MSSQL", "ORA", "ACCESS", "MYSQL"})
    EXPECT_TRUE(test::matchesGolden(
        schemaText(type), std::filesystem::path(ORV_TABLES_CASES) / "schema" / (std::string(type) + ".sql")))
        << type;
}

// Index names are per schema on Oracle, and its names are at most 30
// characters long.
TEST(Schema, NamesAreUniqueAndFitEveryServer) {
  std::set<std::string> tables, indexes;
  for (const TableEntry& t : schemaTables()) {
    EXPECT_TRUE(tables.insert(lower(t.name)).second) << t.name;
    EXPECT_LE(t.name.size(), 30u) << t.name;
    for (const FieldList& c : t.columns) EXPECT_LE(field(c, 2).size(), 30u) << t.name;
    for (const auto& index : t.indexes) {
      const std::string& name = field(index.front(), 1);
      if (name == "PRIMARY") continue;
      EXPECT_TRUE(indexes.insert(lower(name)).second) << name;
      EXPECT_LE(name.size(), 30u) << name;
    }
  }
  EXPECT_TRUE(controlFileProblems(fileLines(embeddedTabCreate())).empty());
}

// The catalogue import writes the supplier code and then every stored field
// of a file by its column name, and merges rows by the supplier code and the
// file's key fields: every catalogue table must hold those columns, with the
// key as its primary key.
TEST(Schema, CatalogueTablesHoldEveryStoredFieldOfTheirFile) {
  const TableList schema = schemaTables();
  for (const catalogue::Zu6FileEntry& f :
       catalogue::zu6DataFiles(catalogue::Zu6Layout::Base, catalogue::Zu6FrameSettings{})) {
    if (f.sqlTable.empty()) continue;
    SCOPED_TRACE(f.sqlTable);
    auto t =
        std::find_if(schema.begin(), schema.end(), [&](const TableEntry& e) { return e.name == f.sqlTable; });
    ASSERT_NE(t, schema.end());
    std::vector<std::string> columns;
    for (const FieldList& c : t->columns) columns.push_back(lower(field(c, 2)));
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.front(), "suppcode");
    for (const catalogue::Zu6Field& fd : f.fields)
      if (!fd.column.empty()) {
        EXPECT_NE(std::find(columns.begin(), columns.end(), lower(fd.column)), columns.end()) << fd.column;
      }
    std::vector<std::string> key{"suppcode"}, primary;
    for (int k : f.keys) key.push_back(lower(f.fields[static_cast<size_t>(k - 1)].column));
    for (const auto& index : t->indexes)
      if (field(index.front(), 1) == "PRIMARY")
        for (const FieldList& line : index) primary.push_back(lower(field(line, 3)));
    EXPECT_EQ(primary, key);
  }
}

class SchemaDb : public test::TablesDbTest {};

TEST_F(SchemaDb, EveryTableOfTheFileIsCreated) {
  createSchema();
  std::vector<std::string> expected;
  for (const TableEntry& t : schemaTables()) expected.push_back(lower(t.name));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(tableNames(), expected);

  // Keys and indexes as the file names them.
  auto keys = db_->query(
      "SELECT index_name, GROUP_CONCAT(column_name ORDER BY seq_in_index) FROM information_schema.statistics "
      "WHERE table_schema = '" +
      dbName_ + "' AND table_name = 'order_component' GROUP BY index_name");
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0][1].text(), "OrdNumb,Side,Position");
  auto count = db_->query("SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema = '" +
                          dbName_ + "' AND index_name = 'ixa_ordhead_ordnumbh'");
  ASSERT_EQ(count.size(), 1u);
  EXPECT_EQ(numberOf(count[0][0]), 1);
}

// The landed code finds what it reads and writes: a number range, the
// statement log of a table and the log of the information log.
TEST_F(SchemaDb, LandedWritersFitTheirTables) {
  createSchema();
  ASSERT_TRUE(db_->exec("INSERT INTO system_counter VALUES ('ORDNUMB', 41, 1, 1, 999999, 'N', '', '')"))
      << db_->diag().message;
  ASSERT_TRUE(
      db_->exec("INSERT INTO system_table_log VALUES ('order_header', '2026-12-17', '10:00:00', 'anna', 1, "
                "'IN', 1, 'k', 'c')"))
      << db_->diag().message;
  ASSERT_TRUE(
      db_->exec("INSERT INTO order_header (OrdNumb, OrdNumbH, EntryDate, ErrorNumb) VALUES "
                "('                4711', '                4711', '2026-12-17', 0)"))
      << db_->diag().message;
  auto rows = db_->query("SELECT OrdNumb, Remark FROM order_header");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0][1].isNil());
}

// The longest value each import or composed text puts into its column: keys,
// codes and names come back whole, free texts cut to the column by the
// writers' fitting.
TEST_F(SchemaDb, WrittenColumnsKeepTheirLongestValues) {
  createSchema();
  const std::string name = "Augenoptik und Hoerakustik " + std::string(173, 'N');
  const std::string model = std::string(27, 'M');
  struct Case {
    const char* table;
    const char* column;
    std::string value;
    std::size_t kept;  // what comes back; below the value's length: a free text cut
  };
  const Case cases[] = {
      {"sales_customer", "Name1", name, 200},
      {"erp_delnote", "CUSNAM1", name, 200},
      // Collection, model, form code and nominal bridge.
      {"sales_frame", "FReference", "VISTA_LESE - " + model + " - AB - 33", 50},
      {"sales_frame", "ModelCode", std::string(30, 'M'), 30},
      {"sales_frame", "ItemNo", std::string(30, 'M'), 30},
      {"sales_frame", "ModelText", std::string(30, 'M'), 30},
      // Two remarks of 127 and their separator.
      {"system_action", "error", std::string(127, 'a') + " " + std::string(127, 'b'), 254},
      {"system_error_log", "ErrorText", std::string(300, 'e'), 254},
      {"order_status", "StatText", std::string(300, 't'), 100},
      {"order_status", "Info1", std::string(80, 'i'), 50},
      {"archive_order_status", "StatText", std::string(300, 't'), 100},
      {"archive_order_status", "Info1", std::string(80, 'i'), 50},
      // The computer name as the system's buffer of 128 holds it.
      {"system_user", "compname", std::string(127, 'c'), 127},
  };
  auto conn = connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.column);
    ASSERT_TRUE(db_->exec(std::string("DELETE FROM ") + c.table));
    data::SQL_Update t(c.table, conn);
    ASSERT_EQ(t.nError, 0) << t.cError;
    data::RecordPtr rec = t.Record();
    for (const data::SqlColumn& col : t.aStruc)
      if (col.nullable == RecordValue("NO"))
        rec->set(col.name, lower(col.type) == "date"
                               ? RecordValue(data::toRecordDate(platform::Date::fromYmd(2026, 12, 31)))
                               : RecordValue("1"));
    const bool freeText = c.kept < c.value.size();
    rec->set(c.column, RecordValue(freeText ? t.fittedText(c.column, c.value, "test") : c.value));
    ASSERT_TRUE(t.insert(rec)) << t.cError;
    const data::RecordRows back = db_->query(std::string("SELECT ") + c.column + " FROM " + c.table);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0][0].text(), c.value.substr(0, c.kept));
  }
}
