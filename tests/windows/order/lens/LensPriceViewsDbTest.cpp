// The price viewer route of the lens page's sales view on the test server:
// the order stored in the temporary order tables under a new number, the
// viewer started with that number and the user name as separate arguments,
// its notice file deleted, the temporary order removed again; a failed
// store shows text 11043 and starts nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "LensEntryFixture.h"
#include "LensFixture.h"
#include "support/RecordingLauncher.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"
#include "ui/Settings.h"

namespace orv::windows::order {
namespace {

namespace fs = std::filesystem;

class LensPriceViewerDb : public ::orv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createSchema();
  }
  Lens& page() {
    env = std::make_unique<test::LensEnv>(
        "[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nORDERENTRYQT=YES\r\n[PRODUCT]\r\nSUPPLIER="
        "LUM\r\n",
        "[USER]\r\nNAME= anna \r\n");
    env->fixture.dir.write("TABLE.INI", "");
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    pub().cPubServerType = "MYSQL";
    pub().oSQLConnection = connect();
    test::fillRight(env->page());
    return env->page();
  }
  double count(const std::string& table) {
    return db_->query("SELECT COUNT(*) FROM " + table)[0][0].number();
  }
  std::unique_ptr<test::LensEnv> env;
};

TEST_F(LensPriceViewerDb, TemporaryOrderForTheViewerAndGoneAfterIt) {
  if (IsSkipped()) return;
  auto& p = page();
  env->order->cSupp = "LUM";
  env->fixture.dir.write("TAVROSSE_anna.TXT", "seen");
  env->fixture.dir.write("TAVROSSE_bob.TXT", "another user's");
  ::orv::test::MessageRecorder boxes;
  ::orv::test::LaunchRecorder launches;
  EXPECT_TRUE(p.showPriceSales());
  EXPECT_TRUE(boxes->texts().empty());
  ASSERT_EQ(launches->launches().size(), 1u);
  const auto run = launches->launches()[0];
  EXPECT_EQ(run.program, "Tavrosse.exe");
  ASSERT_EQ(run.arguments.size(), 4u);
  EXPECT_EQ(run.arguments[0], "TMP");
  EXPECT_FALSE(run.arguments[1].empty());
  EXPECT_EQ(run.arguments[2], "DSP");
  EXPECT_EQ(run.arguments[3], "anna");  // the settings give it trimmed
  EXPECT_TRUE(run.wait);
  EXPECT_FALSE(fs::exists(env->fixture.dir / "TAVROSSE_anna.TXT"));
  EXPECT_TRUE(fs::exists(env->fixture.dir / "TAVROSSE_bob.TXT"));
  EXPECT_EQ(count("temp_order_header"), 0);
  EXPECT_EQ(count("order_header"), 0);
}

TEST_F(LensPriceViewerDb, FailedStoreShowsTheMessageAndStartsNothing) {
  if (IsSkipped()) return;
  auto& p = page();
  ASSERT_TRUE(db_->exec("DROP TABLE temp_order_header"));
  ::orv::test::MessageRecorder boxes;
  ::orv::test::LaunchRecorder launches;
  EXPECT_FALSE(p.showPriceSales());
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{ui::langText(11043)}));
  EXPECT_TRUE(launches->launches().empty());
}

}  // namespace
}  // namespace orv::windows::order
