// An order file imported by an installation that keeps its orders in the
// SQL tables of the test server: the orders land there, where the list and
// the order window read them, and none in the DBF order tables.
#include <gtest/gtest.h>

#include "formats/exchange/ImportFixture.h"
#include "order/OrderStorage.h"
#include "platform/Text.h"
#include "support/TestDatabase.h"
#include "tables/TableSchema.h"

namespace orv::test {
namespace {

class ImportOnSql : public ImportFixture {
 protected:
  void SetUp() override {
    ImportFixture::SetUp();
    if (HasFatalFailure()) return;
    const auto env = TestDbEnv::fromEnv();
    if (!env) {
      if (TestDbEnv::required()) FAIL() << "ORV_REQUIRE_DB=1 but no ORV_TEST_DB_* environment";
      GTEST_SKIP() << "no test database (run scripts/test.sh)";
    }
    database_ = "orvi_" + std::to_string(::getpid());
    admin_ = std::make_unique<RawDb>(env->connectString(env->name));
    ASSERT_TRUE(admin_->ok()) << "cannot reach the test database";
    admin_->exec("DROP DATABASE IF EXISTS " + database_);
    ASSERT_TRUE(admin_->exec("CREATE DATABASE " + database_ + " CHARACTER SET latin1"))
        << admin_->diag().message;
    for (const auto& [key, value] : {std::pair<const char*, std::string>{"DRIVER", env->driver},
                                     {"SERVER", env->host},
                                     {"PORT", env->port},
                                     {"USER", env->user},
                                     {"PASS", env->password},
                                     {"DATABASE", database_},
                                     {"PROMPT", "NO"}})
      sql_->set("SQL", key, value);
    sql_->set("SQL", "LOGFILE", (logs_.path() / "SQLError").string());
    sql_->set("SQL", "LOGFILETIME", (logs_.path() / "SQLTime").string());
    auto connection = std::make_shared<data::SQL_Connection>("SQL", "");
    ASSERT_TRUE(connection->connect()) << connection->ErrorMessage();
    const tables::CreateResult made = tables::createSchema(connection);
    ASSERT_TRUE(made.failed.empty() && made.refused.empty());
    pubValues->oSQLConnection = connection;
    pubValues->cPubServerType = "MYSQL";
    if (!pubValues->oTableIni) pubValues->oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    setting("MEROVANT", "DATAACCESS", "SQL");
  }
  void TearDown() override {
    if (pubValues->oSQLConnection) pubValues->oSQLConnection->destroy();
    if (admin_ && admin_->ok()) admin_->exec("DROP DATABASE IF EXISTS " + database_);
    ImportFixture::TearDown();
  }

  // Reference and record status of every order the SQL tables hold.
  std::vector<std::pair<std::string, std::string>> sqlOrders() {
    std::vector<order::ListedOrder> rows;
    std::string error;
    EXPECT_TRUE(order::sqlOrderStorage().list({"REFERENCE", "RECSTAT", "ORDNUMB"}, false, rows, error))
        << error;
    std::vector<std::pair<std::string, std::string>> out;
    for (const order::ListedOrder& r : rows)
      out.emplace_back(platform::allTrim(r.fields[0].text()), platform::allTrim(r.fields[1].text()));
    return out;
  }

  ScopedSqlSettings sql_;
  TempDir logs_;
  std::string database_;
  std::unique_ptr<RawDb> admin_;
};

TEST_F(ImportOnSql, TheImportedOrdersLandInTheSqlTables) {
  if (IsSkipped() || HasFatalFailure()) return;
  dir_.write("in.csv", csvLine("REF A", "SV15") + "\r\n" + csvLine("REF B", "SV15") + "\r\n");
  const ImportFileResult r = import("in.csv", "CSVGLO");
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(r.stored, 2);
  EXPECT_FALSE(r.keepFile) << tables::readWholeFile("IMPORT\\IMPORTanna.LOG").value_or("");
  EXPECT_EQ(sqlOrders(),
            (std::vector<std::pair<std::string, std::string>>{{"REF A", "IMPT"}, {"REF B", "IMPT"}}));
  EXPECT_EQ(count("ORDHEAD"), 0);
  // The order window's load finds each one by the number the import gave it.
  ASSERT_EQ(pubImport().size(), 2u);
  auto loaded = order::Order_Header::create();
  loaded->clear();
  ASSERT_EQ(order::sqlOrderStorage().loadHeader(*loaded, order::OrderKey::of(pubImport()[1])), 0)
      << loaded->cError;
  EXPECT_EQ(platform::allTrim(loaded->cReference), "REF B");
}

// The SQL component table keeps six characters of a code, where the DBF
// one keeps ten: what it cannot keep whole is refused with the code named,
// and no neighbour of the file is stored.
TEST_F(ImportOnSql, WhatTheSqlTablesCannotKeepWholeIsRefusedWithTheTextNamed) {
  if (IsSkipped() || HasFatalFailure()) return;
  struct Case {
    const char* name;
    std::string reference, code;
    std::string refusal;  // empty: stored
  };
  const Case cases[] = {
      {"a code of six", "R6", "SV-CR3", ""},
      {"blanks after a code are no part of it", "R6B", "SV-CR3    ", ""},
      {"a code of seven", "R7", "SV-CR39",
       "the code \"SV-CR39\" is longer than the 6 characters the order tables keep"},
      {"a code of ten, which DBF keeps", "R10", "SV-CR39-15",
       "the code \"SV-CR39-15\" is longer than the 6 characters the order tables keep"},
      {"a reference of thirty-one", std::string(31, 'X'), "SV15",
       "the reference \"" + std::string(31, 'X') +
           "\" is longer than the 30 characters the order tables keep"},
  };
  int file = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "in" + std::to_string(++file) + ".csv";
    dir_.write(name, csvLine("GOOD " + std::to_string(file), "SV15") + "\r\n" + csvLine(c.reference, c.code) +
                         "\r\n");
    const std::size_t before = sqlOrders().size();
    const ImportFileResult r = import(name, "CSVGLO");
    const std::string log = tables::readWholeFile("IMPORT\\IMPORTanna.LOG").value_or("");
    if (c.refusal.empty()) {
      EXPECT_EQ(r.stored, 2) << log;
      continue;
    }
    EXPECT_EQ(r.stored, 0);
    EXPECT_TRUE(r.keepFile);
    EXPECT_NE(log.find(c.refusal), std::string::npos) << log;
    EXPECT_EQ(sqlOrders().size(), before) << "nothing of the file is stored";
  }
  // A six-character code comes back as it went in.
  ASSERT_FALSE(pubImport().empty());
  auto loaded = order::Order_Header::create();
  loaded->clear();
  ASSERT_EQ(order::sqlOrderStorage().load(*loaded, order::OrderKey::of(pubImport()[1])), 0) << loaded->cError;
  ASSERT_TRUE(loaded->oSideR->aCode && (*loaded->oSideR->aCode)[0].isArray());
  EXPECT_EQ(platform::allTrim((*(*loaded->oSideR->aCode)[0].array())[0].text()), "SV-CR3");
}

}  // namespace
}  // namespace orv::test
