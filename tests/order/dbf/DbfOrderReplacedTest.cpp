// A repair or copy tool renames a copy of the order header table over it
// while a workstation runs: that workstation's next load of the order reads
// the file standing there now or is refused in words naming it, never
// answered from the file no longer under the table's name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "config/VQ_Language.h"
#include "order/OrderStorage.h"
#include "order/dbf/DbfOrderTest.h"
#include "order/flow/RefusalText.h"
#include "order/flow/ShippedLanguages.h"
#include "support/ChildProcess.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

class DbfOrderReplaced : public DbfOrderTest {
 protected:
  void SetUp() override {
    DbfOrderTest::SetUp();
    if (HasFatalFailure()) return;
    closeWithShippedWords();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  }
};

TEST_F(DbfOrderReplaced, ALoadAfterACopyRenamedOverTheHeaderTableIsNeverTheOldFile) {
  const order::OrderStorage& storage = order::dbfOrderStorage();
  const order::OrderKey key = order::OrderKey::of("1001");
  auto o = storedOrder("B", "1001");
  o->cReference = "IN THE COPY";
  ASSERT_EQ(storage.save(*o), 0) << o->cError;
  const fs::path header = file("ORDER_HEADER.DBF"), copy = file("HEADER.COPY");
  fs::copy_file(header, copy);
  o->cReference = "STORED SINCE";
  ASSERT_EQ(storage.save(*o, order::SaveOptions::overStored()), 0) << o->cError;
  auto first = fresh();
  ASSERT_EQ(storage.load(*first, key), 0) << first->cError;
  EXPECT_EQ(platform::allTrim(first->cReference), "STORED SINCE");

  // Another program, a moment later.
  const long pid = forkRunning([&] { return ::rename(copy.c_str(), header.c_str()) == 0 ? 0 : 1; });
  ASSERT_EQ(exitCodeOf(pid), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(2));

  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    auto again = fresh();
    const int rc = storage.load(*again, key);
    if (rc == 0) {
      EXPECT_EQ(platform::allTrim(again->cReference), "IN THE COPY") << "answered from the file renamed away";
    } else {
      const std::string said = order::flow::refusalText(storage.refusalCause(*again));
      const std::string words = said.empty() ? again->cError : said;
      EXPECT_NE(words.find("ORDER_HEADER.DBF"), std::string::npos) << words;
      EXPECT_NE(words.find("Another program"), std::string::npos) << words;
    }
  }
}

}  // namespace
}  // namespace orv::test
