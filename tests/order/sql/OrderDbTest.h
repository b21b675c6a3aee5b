#pragma once
// The order suites on the test server: the program's tables in a database
// of the test's own, MEROVANT.INI and TABLE.INI in a working folder, the
// program's connection on that database.
#include <filesystem>
#include <memory>

#include "config/TIniFile.h"
#include "data/sql/SQL_Connection.h"
#include "platform/Pub.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

namespace orv::test {

// Look-up tables of later areas that the SQL header load joins.
inline void createOrderLookupTables(RawDb& db) {
  for (const char* ddl :
       {"CREATE TABLE IF NOT EXISTS sales_customer (custnumb varchar(20), custtype varchar(5), maingroup "
        "varchar(10), subgroup varchar(10), country varchar(5), language varchar(5), ediactive char(1), "
        "name1 varchar(40), street varchar(40), zipCode varchar(10), city varchar(40), phone varchar(20), "
        "name2 varchar(40), contact1 varchar(40), contact2 varchar(40), Fax varchar(20), email varchar(60), "
        "region varchar(10))",
        "CREATE TABLE IF NOT EXISTS system_error (errnumber int, errtext varchar(100))",
        "CREATE TABLE IF NOT EXISTS sales_frame (FrameNo varchar(50), modelcode varchar(20), FSupplier "
        "varchar(20), MinEdg decimal(6,2))",
        "CREATE TABLE IF NOT EXISTS zu6_lenstype (suppcode varchar(10), lenscode varchar(10), descr "
        "varchar(60))",
        "CREATE TABLE IF NOT EXISTS zu6_option (suppcode varchar(10), optcode varchar(10), descr "
        "varchar(60))",
        "CREATE TABLE IF NOT EXISTS zu6_color (suppcode varchar(10), colcode varchar(10), descr "
        "varchar(60))"})
    ASSERT_TRUE(db.exec(ddl)) << db.diag().message;
}

class OrderDbTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    cwd = std::make_unique<ScopedCwd>(work.path());
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    createSchema();
    pub().oSQLConnection = connect();
    pub().cPubServerType = "MYSQL";
  }
  void TearDown() override {
    if (pub().oSQLConnection) pub().oSQLConnection->destroy();
    cwd.reset();
    DbTest::TearDown();
  }
  config::TIniFile& lens() { return *pub().oLensIni; }
  // Look-up tables of later areas that the SQL header load joins.
  void createLookupTables() { createOrderLookupTables(*db_); }
  config::TIniFile& table() { return *pub().oTableIni; }

  TempDir work;
  std::unique_ptr<ScopedCwd> cwd;
};

}  // namespace orv::test
