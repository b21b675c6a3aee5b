// The link to the server drops just as a new order's commit reached it: the
// server has the order, and the save, not told so, finds it there by its
// number and reference and says it is stored, so it is never stored twice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "order/flow/SqlRoadFixture.h"
#include "support/CommitCutter.h"
#include "support/RecordingMessageSink.h"

namespace orv::order::flow {
namespace {

class SqlLostCommit : public test::SqlRoadTest {};

TEST_F(SqlLostCommit, ANewOrderWhoseCommitAnswerWasLostIsToldStoredAndStoredOnce) {
  orv::test::CommitCutter cutter(env_.host, env_.port, "order_header");
  ASSERT_FALSE(cutter.port().empty());
  pub().oSQLConnection->destroy();
  settings_->set("SQL", "PORT", cutter.port());
  pub().oSQLConnection = connect();

  orv::test::MessageRecorder boxes;
  std::string why;
  EXPECT_TRUE(saveNew("lost answer", boxes, why)) << why;
  EXPECT_EQ(one("SELECT COUNT(*) FROM order_header WHERE Reference LIKE 'lost answer%'"), 1);
  EXPECT_EQ(one("SELECT COUNT(*) FROM order_status"), 1);
}

}  // namespace
}  // namespace orv::order::flow
