// The order log of the quit: which orders, the fixed line layout, and what
// happens to the old log.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/LifecycleTest.h"
#include "app/startup/LifecycleFunctions.h"
#include "platform/Clock.h"

namespace orv::test {
namespace {

using app::lifecycle::WRITELOGFILES;
using platform::Date;

// reference 30, ordnumb 10, custnumb 10, three dates 24, entrytime 8,
// recstat 4, sendtime 8, status 4, stattime 8, line end 2.
constexpr size_t kLineLength = 30 + 10 + 10 + 24 + 8 + 4 + 8 + 4 + 8 + 2;

class OrderLog : public LifecycleTest {
 protected:
  void SetUp() override {
    LifecycleTest::SetUp();
    clock_ = std::make_unique<platform::ScopedClock>(Date::fromYmd(2026, 12, 18), 17, 30);
    store("1", "PREP", Date::fromYmd(2026, 12, 18), "Today");
    store("2", "DELV", Date::fromYmd(2026, 12, 18), "Today delivered");
    store("3", "ORDR", Date::fromYmd(2026, 11, 2), "Older");
    store("4", "DELV", Date::fromYmd(2026, 11, 2), "Older delivered");
  }
  std::vector<std::string> lines(const std::string& name) {
    std::vector<std::string> out;
    const std::string text = dir_.read(name);
    for (size_t p = 0; p < text.size();) {
      const size_t e = text.find("\r\n", p);
      out.push_back(text.substr(p, e - p + 2));
      p = e + 2;
    }
    return out;
  }
  std::unique_ptr<platform::ScopedClock> clock_;
};

TEST_F(OrderLog, TheLogTypeAdmitsTheOrders) {
  struct Case {
    const char* type;  // null: key missing
    std::vector<std::string> references;
  };
  const Case cases[] = {
      {nullptr, {"Today", "Today delivered"}},
      {"DAY", {"Today", "Today delivered"}},
      {"ACTIVE", {"Today", "Older"}},
      {"ALL", {"Today", "Today delivered", "Older", "Older delivered"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type ? c.type : "missing");
    interfaceIni(std::string("[INTERFACE]\nLOGPATH=logs\\\nLOGFILE=orders.txt\n") +
                 (c.type ? std::string("LOGTYPE=") + c.type + "\n" : ""));
    std::filesystem::create_directories(dir_ / "logs");
    EXPECT_TRUE(WRITELOGFILES());
    std::vector<std::string> got;
    for (const std::string& l : lines("logs/orders.txt")) {
      EXPECT_EQ(l.size(), kLineLength);
      got.push_back(platform::trimRight(l.substr(0, 30)));
    }
    EXPECT_EQ(got, c.references);
  }
}

TEST_F(OrderLog, FieldsStandAtTheirStoredWidthsAndEmptyDatesAreBlanks) {
  interfaceIni("[INTERFACE]\nLOGFILE=orders.txt\nLOGTYPE=DAY\n");
  EXPECT_TRUE(WRITELOGFILES());
  const auto got = lines("orders.txt");
  ASSERT_EQ(got.size(), 2u);
  // storedOrder: customer 4711, entry time 10:11:12, status NEW, no send or status date.
  const std::string expected = platform::padR("Today", 30) + platform::padL("1", 10) +
                               platform::padR("4711", 10) + "20261218" + "10:11:12" + "PREP" +
                               std::string(8, ' ') + std::string(8, ' ') + platform::padR("NEW", 4) +
                               std::string(8, ' ') + std::string(8, ' ') + "\r\n";
  EXPECT_EQ(got[0], expected);
}

TEST_F(OrderLog, PathNoAdmittedOrderAndUnwritableLog) {
  // The folder runs straight into the name.
  interfaceIni("[INTERFACE]\nLOGPATH=LOG\nLOGFILE=orders.txt\nLOGTYPE=ALL\n");
  EXPECT_TRUE(WRITELOGFILES());
  EXPECT_TRUE(std::filesystem::exists(dir_ / "LOGorders.txt"));

  // No order of today: the old log goes and none is made.
  clock_ = std::make_unique<platform::ScopedClock>(Date::fromYmd(2027, 1, 5), 8, 0);
  interfaceIni("[INTERFACE]\nLOGPATH=LOG\nLOGFILE=orders.txt\n");
  EXPECT_TRUE(WRITELOGFILES());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "LOGorders.txt"));

  // A folder that does not exist: logged, the quit goes on.
  interfaceIni("[INTERFACE]\nLOGPATH=missing\\\nLOGFILE=orders.txt\nLOGTYPE=ALL\n");
  EXPECT_TRUE(WRITELOGFILES());
  EXPECT_TRUE(logged("Order log missing\\orders.txt not written"));

  // A log that cannot be replaced keeps its old content.
  std::filesystem::create_directories(dir_ / "busy.txt" / "inside");
  interfaceIni("[INTERFACE]\nLOGFILE=busy.txt\nLOGTYPE=ALL\n");
  EXPECT_TRUE(WRITELOGFILES());
  EXPECT_TRUE(std::filesystem::exists(dir_ / "busy.txt" / "inside"));

  // No log file named: nothing written.
  interfaceIni("[INTERFACE]\nLOGPATH=LOG\nLOGTYPE=ALL\n");
  EXPECT_TRUE(WRITELOGFILES());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "LOG"));
}

}  // namespace
}  // namespace orv::test
