#include <gtest/gtest.h>

#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"
#include "transfer/update/OnlineUpdate.h"

namespace orv {
namespace {

// Until the downloads are built, every call finds nothing and start-up goes
// on as after a check without news.
TEST(OnlineUpdate, EveryCallAnswersFalseAndLeavesTheProgramUpdateFlag) {
  ScopedPub values;
  platform::FunctionRegistry registry;
  transfer::update::registerUpdateFunctions(registry);
  test::runNamedCalls(
      registry,
      {{"CHECKPRICELISTINFO", {}, ".F."}, {"GETPRICELISTINFO", {}, ".F."}, {"UPDATESALESFRAME", {}, ".F."}});
  EXPECT_FALSE(pub().lPubProgUpdate);
}

}  // namespace
}  // namespace orv
