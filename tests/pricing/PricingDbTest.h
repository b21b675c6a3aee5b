#pragma once
// The pricing suites on the test server: the program's tables in a database
// of the test's own, the settings files in a working folder, the program's
// connection on that database.
#include <filesystem>
#include <memory>

#include "config/TIniFile.h"
#include "data/sql/SQL_Connection.h"
#include "platform/Pub.h"
#include "pricing/Price_Header.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

namespace orv::test {

class PricingDbTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    cwd = std::make_unique<ScopedCwd>(work.path());
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    pub().oPriceIni = std::make_shared<config::TIniFile>("PRICE.INI");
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
  config::TIniFile& price() { return *pub().oPriceIni; }

  std::shared_ptr<pricing::Price_Header> boundHeader() {
    auto h = std::make_shared<pricing::Price_Header>();
    h->setSQL();
    h->clear();
    return h;
  }
  void exec(const std::string& sql) { ASSERT_TRUE(db_->exec(sql)) << sql << ": " << db_->diag().message; }

  TempDir work;
  std::unique_ptr<ScopedCwd> cwd;
};

}  // namespace orv::test
