// Several workstations (processes of their own, each with its own
// connection) save new orders through the order window's save road at once
// on the test server, with booking numbers on and off: every save goes
// through, every order is stored once with its one status event, and no
// order number or booking number is given twice.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "data/sql/SQL_Connection.h"
#include "order/OrderStorage.h"
#include "order/flow/SqlRoadFixture.h"
#include "platform/Text.h"
#include "support/ChildProcess.h"
#include "support/RecordingMessageSink.h"

namespace orv::order::flow {
namespace {

using orv::order::Order_Header;

constexpr int kSaves = 25;  // by each workstation, back to back

// workstations, booking numbers on
class SqlWorkstationSaves : public test::SqlRoadTest,
                            public ::testing::WithParamInterface<std::tuple<int, bool>> {
 protected:
  void SetUp() override {
    SqlRoadTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (std::get<1>(GetParam())) {
      table().SetString("PRODUCTION_STATUS", "PRODCON", "YES");
      table().SetString("ORDER_STATUS", "BOOKNUMB", "YES");
      ASSERT_TRUE(
          db_->exec("INSERT INTO system_counter (CountKey, CountAct, Increment, CountMin, CountMax) VALUES "
                    "('STS_BOOK', 100, 1, 1, 9999999)"));
    }
  }
};

// Workstation w of a forked process: its saves in turn, each a new order as
// the window saves it; the saves refused are its exit code, and their
// reasons in its file.
[[noreturn]] void workstation(const std::string& name, int saves) {
  int refused = 0;
  {
    orv::test::MessageRecorder boxes;
    auto connection = test::SqlRoadTest::ownConnection();
    std::ofstream faults(name + ".faults");
    std::string why;
    for (int k = 0; k < saves; ++k)
      if (!test::SqlRoadTest::saveNew(name + "-" + std::to_string(k), boxes, why)) {
        ++refused;
        faults << k << ": " << why << "\n" << std::flush;
      }
    connection->destroy();
  }
  ::_exit(refused);
}

TEST_P(SqlWorkstationSaves, EverySaveGoesThroughOnceWithItsEventAndItsOwnNumbers) {
  const auto [workstations, booking] = GetParam();
  // Each process opens a connection of its own; none shares the test's.
  pub().oSQLConnection->destroy();
  std::vector<pid_t> started;
  for (int w = 1; w <= workstations; ++w) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) workstation("W" + std::to_string(w), kSaves);
    started.push_back(pid);
  }
  for (size_t i = 0; i < started.size(); ++i) {
    int status = 0;
    ASSERT_EQ(::waitpid(started[i], &status, 0), started[i]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saves refused at workstation " << i + 1 << ":\n"
                                      << work.read("W" + std::to_string(i + 1) + ".faults");
  }
  const long orders = static_cast<long>(workstations) * kSaves;
  EXPECT_EQ(one("SELECT COUNT(*) FROM order_header"), orders);
  EXPECT_EQ(one("SELECT COUNT(DISTINCT OrdNumb) FROM order_header"), orders);
  EXPECT_EQ(one("SELECT COUNT(DISTINCT Reference) FROM order_header"), orders) << "an order stored twice";
  EXPECT_EQ(one("SELECT COUNT(*) FROM order_lensproperties"), 2 * orders);
  EXPECT_EQ(one("SELECT COUNT(*) FROM order_status"), orders);
  EXPECT_EQ(one("SELECT COUNT(*) FROM order_header h WHERE (SELECT COUNT(*) FROM order_status s "
                "WHERE s.OrdNumb = h.OrdNumb) <> 1"),
            0)
      << "an order without its one event";
  if (booking) {
    EXPECT_EQ(one("SELECT COUNT(DISTINCT BookNumb) FROM order_status WHERE BookNumb IS NOT NULL AND "
                  "BookNumb <> ''"),
              orders);
  }
}

INSTANTIATE_TEST_SUITE_P(AtOnce, SqlWorkstationSaves,
                         ::testing::Combine(::testing::Values(2, 4, 6), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                           return std::to_string(std::get<0>(info.param)) + "Workstations" +
                                  (std::get<1>(info.param) ? "WithBookingNumbers" : "WithoutBookingNumbers");
                         });

// A workstation that hangs inside its save (stopped once its header row is
// in, as a frozen PC or a pulled cable keeps its session) holds no other
// workstation's new orders: theirs go through at once, each with a number
// of its own, and the hung one's order goes with its connection.
class SqlHungWorkstation : public test::SqlRoadTest {
 protected:
  // Stops its process where the event goes in, inside the save's transaction.
  struct HangingEvent : OrderStatusEvent {
    bool intoDbf(const std::string&, const platform::Date&, const std::string&) override { return false; }
    bool intoSql(const std::string&, const std::shared_ptr<data::SQL_Connection>&) override {
      orv::test::stopHere();
      return false;
    }
  };
};

TEST_F(SqlHungWorkstation, OthersSaveNewOrdersWhileOneHangsInsideItsSave) {
  constexpr int kSavers = 2, kSavesEach = 3;
  pub().oSQLConnection->destroy();
  const pid_t hung = ::fork();
  ASSERT_GE(hung, 0);
  if (hung == 0) {
    auto connection = ownConnection();
    auto o = orv::test::sampleOrder();
    o->cReference = "hung";
    o->setSQL(connection);
    HangingEvent event;
    sqlOrderStorage().saveWithEvent(*o, SaveOptions{}, event, {});
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(hung, &status, WUNTRACED), hung);
  ASSERT_TRUE(WIFSTOPPED(status)) << "the hung workstation ended instead";

  std::vector<pid_t> savers;
  for (int w = 1; w <= kSavers; ++w) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::alarm(15);  // far more than the saves take; a saver held by the hung one dies of it
      workstation("S" + std::to_string(w), kSavesEach);
    }
    savers.push_back(pid);
  }
  for (size_t i = 0; i < savers.size(); ++i) {
    ASSERT_EQ(::waitpid(savers[i], &status, 0), savers[i]);
    EXPECT_TRUE(WIFEXITED(status)) << "saver " << i + 1 << " was held past its limit";
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0)
        << work.read("S" + std::to_string(i + 1) + ".faults");
  }
  ::kill(hung, SIGKILL);
  ASSERT_EQ(::waitpid(hung, &status, 0), hung);

  const long saved = static_cast<long>(kSavers) * kSavesEach;
  EXPECT_EQ(one("SELECT COUNT(*) FROM order_header WHERE Reference LIKE 'S%'"), saved);
  EXPECT_EQ(one("SELECT COUNT(DISTINCT OrdNumb) FROM order_header WHERE Reference LIKE 'S%'"), saved);
  // The server takes the hung one's transaction back once its link is gone.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (one("SELECT COUNT(*) FROM order_header WHERE Reference = 'hung'") != 0 &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(one("SELECT COUNT(*) FROM order_header"), saved);
  EXPECT_EQ(one("SELECT COUNT(*) FROM order_status"), saved);
}

}  // namespace
}  // namespace orv::order::flow
