// The individual window for a stored order of the order list, on the test
// server: read under the order's lock, store, status event and process flag
// as one, and the list row of that order.
#include <gtest/gtest.h>

#include "IndividualFixture.h"
#include "config/DefaultSettings.h"
#include "config/LanguageText.h"
#include "config/VQ_Language.h"
#include "individual/Individual_Side.h"
#include "order/Order_Side.h"
#include "order/dbf/DbfOrderTest.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"
#include "ui/VQ_Controlbar.h"
#include "ui/WindowValue.h"
#include "uisupport/UiHarness.h"
#include "windows/individual/IndividualWindowFunctions.h"

namespace orv::windows::individual {
namespace {

class StoredOrderWindow : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    env = std::make_unique<IndividualEnv>();
    env->fixture.dir.write(
        "MEROVANT.INI",
        "[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nTYPE=ABC\r\n[STATUS]\r\nEDIT=E\r\n");
    env->fixture.dir.write("USER.INI", "[USER]\r\nNAME=tester\r\n");
    env->fixture.dir.write("TABLE.INI", "");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    createSchema();
    pub().oSQLConnection = connect();
    pub().cPubServerType = "MYSQL";
    ASSERT_TRUE(db_->exec("INSERT INTO system_status (status, type, bookto) VALUES ('E', 'ST', 'O')"));

    auto o = test::storedOrder("B", "5001");
    o->oIndividual->cType = "QEV";
    o->oIndividual->oSideR->nCVD = 12;
    o->oIndividual->oSideR->nPanto = 8;
    o->oIndividual->oSideR->nFaceForm = 5;
    o->oIndividual->oSideR->setParameter();
    o->oIndividual->oSideL->setParameter();
    o->cProcFlag = "R";
    // Without a shape the order's own PD is stored and the page may edit it.
    o->oForm->lForm = false;
    o->setSQL();
    ASSERT_EQ(o->write_SQL_Order(), 0) << o->cError;
    number = o->cOrdNumb;
  }
  void TearDown() override {
    if (pub().oSQLConnection) pub().oSQLConnection->destroy();
    env.reset();
    DbTest::TearDown();
  }
  // procflag, prodplan and status of the stored order.
  std::vector<std::string> header() {
    const data::RecordRows rows = db_->query("SELECT procflag, prodplan, status FROM order_header");
    if (rows.empty()) return {};
    std::vector<std::string> out;
    for (const auto& v : rows[0]) out.push_back(platform::allTrim(v.text()));
    return out;
  }
  std::shared_ptr<::orv::order::Order_Header> stored() {
    auto back = ::orv::order::Order_Header::create();
    back->clear();
    back->setSQL();
    EXPECT_EQ(back->read_SQL_Order(platform::Value(number)), 0) << back->cError;
    // The values as the stored parameter strings hold them.
    back->oIndividual->oSideR->getParameter();
    back->oIndividual->oSideL->getParameter();
    return back;
  }
  std::unique_ptr<IndividualEnv> env;
  std::string number;
  FakeList list;
  test::MessageRecorder messages;
};

TEST_F(StoredOrderWindow, ConfirmStoresOrderStatusAndFlagAndShowsTheRow) {
  platform::ScopedClock clock(platform::Date::fromYmd(2024, 3, 5), 14, 7, 33);
  confirmQevWith("33.5", "14");
  EXPECT_TRUE(EnterIndividualSAL(list, number, true));
  EXPECT_EQ(messages->texts(), std::vector<std::string>{"The data was stored"});

  const auto back = stored();
  EXPECT_EQ(back->oIndividual->cType, "QEV");
  EXPECT_EQ(back->oIndividual->oSideR->nCVD, 14);
  EXPECT_EQ(back->oSideR->nPD, 33.5);
  EXPECT_EQ(back->cProcFlag, "I");
  EXPECT_EQ(platform::allTrim(back->cStatus), "E");

  const data::RecordRows events =
      db_->query("SELECT status, stattype, statuser FROM order_status WHERE stattype = 'ST'");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(platform::allTrim(events[0][0].text()), "E");
  EXPECT_EQ(platform::allTrim(events[0][2].text()), "tester");
  // The lock's stamp went with the flag.
  EXPECT_EQ(header().at(1), "");

  ASSERT_EQ(list.shown.size(), 1u);
  EXPECT_EQ(platform::allTrim(list.shown[0].ordNumb), platform::allTrim(number));
  EXPECT_EQ(list.shown[0].status, "E");
  EXPECT_EQ(list.shown[0].dateCell, " 05.03.2024   14:07");
  EXPECT_EQ(list.shown[0].dateKey, "2024030514:07:33");
}

// With booking numbers on, the edit draws its booking number before the
// save's transaction, as the order window's save does, and is stored with it.
TEST_F(StoredOrderWindow, WithBookingNumbersConfirmStoresTheEditWithItsBookingNumber) {
  pub().oTableIni->SetString("PRODUCTION_STATUS", "PRODCON", "YES");
  pub().oTableIni->SetString("ORDER_STATUS", "BOOKNUMB", "YES");
  ASSERT_TRUE(
      db_->exec("INSERT INTO system_counter (CountKey, CountAct, Increment, CountMin, CountMax) VALUES "
                "('STS_BOOK', 100, 1, 1, 99999)"));
  confirmQevWith("33.5", "14");
  EXPECT_TRUE(EnterIndividualSAL(list, number, true));
  EXPECT_EQ(messages->texts(), std::vector<std::string>{"The data was stored"});
  const data::RecordRows events = db_->query("SELECT booknumb FROM order_status WHERE stattype = 'ST'");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(platform::allTrim(events[0][0].text()), "101");
  EXPECT_EQ(stored()->oSideR->nPD, 33.5);
  EXPECT_EQ(header().at(0), "I");
}

// An edit the status tables refuse: the box says, in the program's
// language, that the order was not stored and why; the order stays as it
// was and its lock is given back.
TEST_F(StoredOrderWindow, ARefusedEditSaysWhyInTheUsersLanguage) {
  for (const config::defaults::EmbeddedFile& f : config::defaults::files())
    if (f.name == "LANG_de.INI")
      env->fixture.dir.write("LANG_de.INI",
                             platform::convertCodePage(std::string(f.bytes), platform::kUtf8,
                                                       config::codePagesOfLanguage("de").ansi));
  pub().oLensIni->SetString("LANGUAGE", "LANG_GUI", "de");
  pub().oLensIni->SetString("STATUS", "EDIT", "STATUSTOOLONG");
  const auto language = pub().oLang;
  pub().oLang = std::make_shared<config::VQ_Language>();
  const double before = stored()->oSideR->nPD;
  confirmQevWith("33.5", "14");
  EXPECT_FALSE(EnterIndividualSAL(list, number, true));
  const std::string told =
      config::text(98100, {platform::allTrim(number)}) + "\r\n" +
      config::text(99546, {"STATUSTOOLONG", config::text(98810, {"STATUSTOOLONG", "10"})});
  EXPECT_EQ(messages->texts(), std::vector<std::string>{told});
  EXPECT_NE(told.find("wurde nicht gespeichert"), std::string::npos) << told;
  EXPECT_NE(told.find(platform::allTrim(number)), std::string::npos) << told;
  EXPECT_EQ(stored()->oSideR->nPD, before);
  EXPECT_NE(header().at(0), "L");
  EXPECT_TRUE(list.shown.empty());
  pub().oLang = language;
}

TEST_F(StoredOrderWindow, CancelWritesNothingAndGivesTheLockBack) {
  const auto before = header();
  test::whenShown("_INDIVIDUALQEV", [this](QWidget* page) {
    EXPECT_EQ(header().at(0), "L");
    // The stored parameter string reaches the page.
    EXPECT_EQ(ui::findControl<ui::XG_DesignSLE>(page, "HSAK")->getData(), "12.0");
    test::click(ui::findControl(page, ui::VQ_Controlbar::buttonName("INDWIN", 2)));
  });
  EXPECT_FALSE(EnterIndividualSAL(list, number, true));
  EXPECT_EQ(header(), before);
  EXPECT_TRUE(list.shown.empty());
  EXPECT_TRUE(messages->texts().empty());
}

TEST_F(StoredOrderWindow, MissingOrLockedOrderOpensNoWindow) {
  EXPECT_FALSE(EnterIndividualSAL(list, "999", true));
  EXPECT_EQ(messages->texts(), std::vector<std::string>{"Could not read order: 999"});

  // Another workstation holds the order.
  ASSERT_TRUE(db_->exec("UPDATE order_header SET procflag = 'L', prodplan = 'R 2024030512:00:00other'"));
  EXPECT_FALSE(EnterIndividualSAL(list, number, true));
  ASSERT_EQ(messages->texts().size(), 2u);
  EXPECT_FALSE(messages->texts()[1].empty());
  EXPECT_EQ(header().at(0), "L");
  EXPECT_EQ(header().at(1), "R 2024030512:00:00other");
}

// The list reaches the window by name, with itself as a window value.
TEST_F(StoredOrderWindow, ByNameWithTheListAsAValue) {
  static const platform::ClassInfo cls = ui::WindowClass<FakeList>("FakeList").build();
  platform::FunctionRegistry registry;
  registerIndividualWindowFunctions(registry);
  const platform::Value oList(std::make_shared<ui::WindowValue>(&list, cls));
  test::runNamedCalls(registry, {{"EnterIndividualSAL", {oList, "999", true}, ".F."},
                                 {"EnterIndividualSAL", {platform::Value(), number}, ".F."}});
  EXPECT_EQ(messages->texts(), std::vector<std::string>{"Could not read order: 999"});
}

TEST_F(StoredOrderWindow, FailingStatusWriteLeavesTheOrderAsItWas) {
  const auto before = header();
  ASSERT_TRUE(db_->exec("DROP TABLE order_status"));
  confirmQevWith("33.5", "14");
  EXPECT_FALSE(EnterIndividualSAL(list, number, true));
  // The box names the order, the table and the server's reason.
  ASSERT_EQ(messages->texts().size(), 1u);
  const std::string told = messages->texts()[0];
  EXPECT_EQ(told.rfind(config::text(98100, {platform::allTrim(number)}) + "\r\n", 0), 0u) << told;
  EXPECT_NE(told.find("order_status"), std::string::npos) << told;
  EXPECT_NE(told.find("doesn't exist"), std::string::npos) << told;
  EXPECT_EQ(header(), before);
  EXPECT_EQ(stored()->oSideR->nPD, 31.5);
  EXPECT_EQ(stored()->oIndividual->oSideR->nCVD, 12);
  EXPECT_TRUE(list.shown.empty());
}

}  // namespace
}  // namespace orv::windows::individual
