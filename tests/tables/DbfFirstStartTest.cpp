/*
 * Covers the first start, when createMissingTables makes a DBF file for each registered table that
 * has none, and the field lists it works from. The registry supplies folder and file name,
 * zu6TableFields the fields of the catalogue tables. A row written between two runs shows that the
 * second one leaves existing files alone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dbf/WorkAreas.h"
#include "tables/DbfRegistry.h"
#include "tables/DbfTablesTestSupport.h"

namespace orv::test {
using data::DBF_Table;
using data::RecordPtr;
using data::RecordValue;

namespace {

namespace fs = std::filesystem;

class DbfFirstStartTest : public DbfTablesTest {};

TEST_F(DbfFirstStartTest, MakesEveryRegisteredTableWhoseFieldsAreKnownOnce) {
  settings("[PATH]\nORDER=ORDER\\\nPRODUCT=PRODUCT\\\nSALES=SALES\\\n");
  const std::vector<std::string> made =
      tables::createMissingTables(*pubValues->oLensIni, catalogue::zu6TableFields);
  EXPECT_EQ(made.size(), 21u);
  for (const auto& e : tables::SET_DBF_TABLE(*pubValues->oLensIni))
    EXPECT_TRUE(fs::exists(dir_ / e.cFolder.substr(0, e.cFolder.size() - 1) / e.cFile)) << e.cAlias;

  // A table with rows is never replaced.
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("CUSTOMER", *pubValues->oLensIni));
  DBF_Table* customers = tables::dbfTable("CUSTOMER");
  RecordPtr row = customers->Record();
  row->set("CUSTNUMB", RecordValue("4711"));
  ASSERT_TRUE(customers->insert(row));
  // The table is closed before the second run, so the row has to be read back from the file after
  // reopening.
  tables::CLOSE_DBF_TABLE("CUSTOMER");
  EXPECT_TRUE(tables::createMissingTables(*pubValues->oLensIni, catalogue::zu6TableFields).empty());
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("CUSTOMER", *pubValues->oLensIni));
  EXPECT_EQ(tables::dbfTable("CUSTOMER")->fetchArray().size(), 1u);
}

TEST_F(DbfFirstStartTest, CatalogueTablesHoldTheStoredDictionaryFieldsAndTheSupplierCode) {
  const auto lenstype = catalogue::zu6TableFields("LENSTYPE");
  ASSERT_TRUE(lenstype);
  // Returns a pointer into the vector it was given, or null if the name is absent, so the vector
  // must outlive the pointer; a temporary list lasts to the end of its statement.
  auto has = [](const std::vector<platform::dbf::FieldInfo>& fields, const std::string& name) {
    for (const auto& f : fields)
      if (f.name == name) return &f;
    return static_cast<const platform::dbf::FieldInfo*>(nullptr);
  };
  EXPECT_EQ(lenstype->front().name, "SUPPCODE");
  ASSERT_TRUE(has(*lenstype, "DELTO"));
  EXPECT_EQ(has(*lenstype, "DELTO")->type, 'D');
  for (const char* own : {"RES1", "TYPE1", "INDIVIDUAL", "SORT2"}) EXPECT_TRUE(has(*lenstype, own)) << own;
  const auto head = catalogue::zu6TableFields("HEAD");
  ASSERT_TRUE(head);
  EXPECT_EQ(has(*head, "DESCR")->length, 200);
  EXPECT_FALSE(has(*head, "FVALUE"));
  ASSERT_TRUE(catalogue::zu6TableFields("TRANS"));
  EXPECT_TRUE(has(*catalogue::zu6TableFields("COLOR"), "RES"));
  // ORDHEAD is unknown to the catalogue's list and LENSTYPE to the program's own.
  EXPECT_FALSE(catalogue::zu6TableFields("ORDHEAD"));
  EXPECT_FALSE(tables::ownTableFields("LENSTYPE"));
}

}  // namespace
}  // namespace orv::test
