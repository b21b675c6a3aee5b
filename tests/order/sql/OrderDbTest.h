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
  config::TIniFile& table() { return *pub().oTableIni; }

  TempDir work;
  std::unique_ptr<ScopedCwd> cwd;
};

}  // namespace orv::test
