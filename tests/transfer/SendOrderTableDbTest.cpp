// The "TABLE" transfer into a second database of its own: the orders taken
// from the DBF tables are stored with the program's own order tables there,
// and only the stored ones are stamped.
#include <gtest/gtest.h>

#include "support/TestDatabase.h"
// The DBF fixture comes after the database support it shares ScopedPub with.
#include "order/dbf/DbfOrderTest.h"
#include "support/RecordingMessageSink.h"
#include "transfer/SendOrder.h"

namespace orv::test {
namespace {

class SendOrderTableDbTest : public DbfOrderTest {
 protected:
  void SetUp() override {
    DbfOrderTest::SetUp();
    if (HasFatalFailure()) return;
    auto env = TestDbEnv::fromEnv();
    if (!env) {
      if (TestDbEnv::required()) FAIL() << "ORV_REQUIRE_DB=1 but no ORV_TEST_DB_* environment";
      GTEST_SKIP() << "no test database (run scripts/test.sh)";
    }
    dbName_ = "orvt_send_" + std::to_string(::getpid());
    admin_ = std::make_unique<RawDb>(env->connectString(env->name));
    ASSERT_TRUE(admin_->ok());
    admin_->exec("DROP DATABASE IF EXISTS " + dbName_);
    ASSERT_TRUE(admin_->exec("CREATE DATABASE " + dbName_ + " CHARACTER SET latin1"));
    for (const auto& [key, value] : std::vector<std::pair<const char*, std::string>>{{"DRIVER", env->driver},
                                                                                     {"SERVER", env->host},
                                                                                     {"PORT", env->port},
                                                                                     {"USER", env->user},
                                                                                     {"PASS", env->password},
                                                                                     {"DATABASE", dbName_},
                                                                                     {"PROMPT", "NO"}})
      sql_->set("SQL_TARGET", key, value);
    pubValues->cPubServerType = "MYSQL";
    pubValues->oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    auto target = std::make_shared<data::SQL_Connection>("SQL_TARGET");
    ASSERT_TRUE(target->connect()) << target->ErrorMessage();
    const tables::CreateResult r = tables::createSchema(target);
    ASSERT_TRUE(r.failed.empty() && r.refused.empty());
    target->destroy();
    for (const char* n : {"1001", "1002"}) {
      auto o = storedOrder("B", n);
      ASSERT_TRUE(o->write_DBF_Order());
    }
    settings(
        "[PATH]\nORDER=ORDER\\\nPRODUCT=PRODUCT\\\nSALES=SALES\\\nARCHORD=ARCH\\\n"
        "[ORDER]\nTRANSFER=TABLE\nTABLESECTION=SQL_TARGET\n");
  }
  void TearDown() override {
    if (admin_ && admin_->ok()) admin_->exec("DROP DATABASE IF EXISTS " + dbName_);
    DbfOrderTest::TearDown();
  }
  ScopedSqlSettings sql_;
  std::unique_ptr<RawDb> admin_;
  std::string dbName_;
  MessageRecorder messages;
};

TEST_F(SendOrderTableDbTest, TakenOrdersAreStoredInTheTargetAndStamped) {
  transfer::SendOrder s;
  s.init(false);
  ASSERT_EQ(s.get_Order(), 2);
  ASSERT_TRUE(s.write_Table());
  for (const char* n : {"1001", "1002"}) {
    auto o = fresh();
    ASSERT_TRUE(o->read_DBF_Order(platform::padL(n, 10)));
    EXPECT_EQ(o->cRecStat, "PREP");
  }
  s.write_Stamp();
  EXPECT_EQ(s.nSend, 2);
  RawDb target(TestDbEnv::fromEnv()->connectString(dbName_));
  const data::RecordRows rows = target.query("SELECT COUNT(*) FROM order_header");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].number(), 2);
  for (const char* n : {"1001", "1002"}) {
    auto o = fresh();
    ASSERT_TRUE(o->read_DBF_Order(platform::padL(n, 10)));
    EXPECT_EQ(o->cRecStat, "ORDR");
  }
  s.Stop_send();
  EXPECT_EQ(messages->texts().size(), 1u);
}

}  // namespace
}  // namespace orv::test
