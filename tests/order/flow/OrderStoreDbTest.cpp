// The save's stages on the test server: a new order numbered by the write
// with its reference, status event and process flag; an edited order; the
// free-entry duplicate; a failed update; the price viewer's temporary order.
#include <filesystem>

#include "catalogue/LensProduct.h"
#include "config/VQ_Language.h"
#include "data/sql/SQL_Connection.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/flow/OrderStore.h"
#include "order/sql/OrderDbTest.h"
#include "order/sql/OrderSample.h"
#include "platform/Clock.h"
#include "platform/ProgramLauncher.h"
#include "platform/Text.h"
#include "support/RecordingMessageSink.h"
#include "tables/SqlFirstStart.h"

namespace orv::order::flow {
namespace {

using orv::order::Order_Header;
using platform::Value;

class StoreDb : public orv::test::OrderDbTest {
 protected:
  void SetUp() override {
    OrderDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Order_Header::setRetryPause([] {});
    work.write("LANG_en.INI",
               "[LANG]\r\n0011043=The order could not be saved\r\n0007140=Order number\r\n"
               "0008052=#TAG# exists already#SIDE#\r\n0010100=Saved\r\n0011059=Click fee\r\n"
               "0011058=Continue?\r\n0007018=Order\r\n0007033=Prepared\r\n");
    lensFile("");
    pub().oLang = std::make_shared<config::VQ_Language>();
    work.write("USER.INI", "[USER]\r\nNAME=anna\r\n[CUSTOMER]\r\nNUMBER=4711\r\n");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  }
  void TearDown() override {
    Order_Header::setRetryPause(nullptr);
    OrderDbTest::TearDown();
  }
  void lensFile(const std::string& extra) {
    work.write("MEROVANT.INI",
               "[LANGUAGE]\r\nLANG_GUI=en\r\n[MEROVANT]\r\nDATAACCESS=SQL\r\n[STATUS]\r\n"
               "ENTRY=NEW\r\nEDIT=CHG\r\n" +
                   extra);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  std::string one(const std::string& sql) {
    data::RecordRows rows = db_->query(sql);
    return rows.empty() || rows[0].empty() ? "<none>" : rows[0][0].text();
  }
  double count(const std::string& table) {
    data::RecordRows rows = db_->query("SELECT COUNT(*) FROM " + table);
    return rows.empty() ? -1 : rows[0][0].number();
  }
  // The stages from the collection to the status, as the window runs them
  // for a page that entered what page holds.
  SaveWrite save(OrderStore& store, std::shared_ptr<Order_Header>& o, const SaveWindow& w,
                 const std::shared_ptr<Order_Header>& page, bool lControl = false) {
    store.begin(*o);
    store.collect(*o, w, false);
    enter(*o, *page);
    store.restore(*o, w);
    EXPECT_TRUE(store.number(*o, w, true));
    store.adjust(*o, w, true);
    const SaveWrite written = store.write(*o, w);
    if (written == SaveWrite::Stored) store.writeStatus(*o, w, lControl);
    return written;
  }
  // What the lens page writes into the order.
  static void enter(Order_Header& o, const Order_Header& page) {
    o.cReference = page.cReference;
    o.cOrdNumbH = page.cOrdNumbH.empty() ? o.cOrdNumbH : page.cOrdNumbH;
    o.cOrdType = page.cOrdType;
    o.oSideR->setVar(*page.oSideR);
    o.oSideL->setVar(*page.oSideL);
  }
  std::shared_ptr<Order_Header> page() {
    auto p = orv::test::sampleOrder();
    p->cReference = "ab12";
    p->cStatus.clear();
    p->dEntryDate = {};
    p->cEntryTime.clear();
    return p;
  }
  std::shared_ptr<Order_Header> bound() {
    auto o = Order_Header::create();
    o->clear();
    o->setSQL();
    return o;
  }
  orv::test::MessageRecorder boxes;
  platform::ScopedClock clock{platform::Date::fromYmd(2026, 12, 19), 10, 30, 5};
};

// A new installation's settings name no entry status: the save books the
// order's state, whose definition the set-up wrote, as the order status row
// and the header's status.
TEST_F(StoreDb, WithoutAStatusSettingTheSaveBooksTheOrdersStateAsItsStatusEvent) {
  work.write("MEROVANT.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n[MEROVANT]\r\nDATAACCESS=SQL\r\n");
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  ASSERT_EQ(tables::fillStatusDefinitions(connect()).value_or(-1),
            static_cast<int>(tables::defaultStatusDefinitions().size()));
  OrderStore store;
  auto o = bound();
  // The helper books the status event as the window does.
  ASSERT_EQ(save(store, o, {}, page()), SaveWrite::Stored) << o->cError;
  const std::string key = "'" + o->cOrdNumb + "'";
  EXPECT_EQ(count("order_status WHERE Status = 'PREP' AND StatType = 'ST' AND OrdNumb = " + key), 1);
  EXPECT_EQ(one("SELECT Status FROM order_header WHERE OrdNumb = " + key), "PREP");
  EXPECT_EQ(count("order_status"), 1);

  // The definition names the state by its language text number; what is
  // read back shows the text.
  EXPECT_EQ(one("SELECT TextCode FROM system_status WHERE Status = 'PREP'"), "7033");
  auto read = bound();
  ASSERT_EQ(order::sqlOrderStorage().load(*read, order::OrderKey::of(o->cOrdNumb)), 0) << read->cError;
  EXPECT_EQ(read->cStatText, "Prepared");
}

TEST_F(StoreDb, ANewOrderIsNumberedWithItsReferenceInOneRowAndGetsStatusAndFlag) {
  lensFile("[CONFIGURATION]\r\nREFERENCE=OLD\r\n");
  OrderStore store;
  auto o = bound();
  ASSERT_EQ(save(store, o, {}, page()), SaveWrite::Stored) << o->cError;
  const std::string key = "'" + o->cOrdNumb + "'";
  EXPECT_EQ(platform::allTrim(o->cOrdNumb), "1");
  EXPECT_EQ(one("SELECT Reference FROM order_header WHERE OrdNumb = " + key),
            platform::padR("AB12      >0001", 30));
  EXPECT_EQ(one("SELECT ProcFlag FROM order_header WHERE OrdNumb = " + key), "I");
  EXPECT_EQ(one("SELECT RecStat FROM order_header WHERE OrdNumb = " + key), "PREP");
  EXPECT_EQ(one("SELECT CAST(EntryDate AS CHAR) FROM order_header WHERE OrdNumb = " + key), "2026-12-19");
  EXPECT_EQ(one("SELECT EntryUser FROM order_header WHERE OrdNumb = " + key), platform::padR("anna", 10));
  EXPECT_EQ(count("order_status WHERE Status = 'NEW' AND OrdNumb = " + key), 1);
  EXPECT_TRUE(boxes->texts().empty());

  // A save for control marks the stored header.
  OrderStore control;
  auto c = bound();
  ASSERT_EQ(save(control, c, {}, page(), true), SaveWrite::Stored);
  const std::string key2 = "'" + c->cOrdNumb + "'";
  EXPECT_EQ(one("SELECT RecStat FROM order_header WHERE OrdNumb = " + key2), "CONT");
  EXPECT_EQ(one("SELECT ProcFlag FROM order_header WHERE OrdNumb = " + key2), "A");
}

TEST_F(StoreDb, AnEditedOrderKeepsEntryAndStatusAndGetsTheEditStatus) {
  OrderStore first;
  auto o = bound();
  ASSERT_EQ(save(first, o, {}, page()), SaveWrite::Stored);
  const std::string key = "'" + o->cOrdNumb + "'";
  db_->exec("UPDATE order_header SET SendDate = '2026-12-18', SendTime = '12:00:00' WHERE OrdNumb = " + key);
  o->dSendDate = platform::Date::fromYmd(2026, 12, 18);
  o->cSendTime = "12:00:00";
  clock.testClock()->advance(std::chrono::hours(24));

  SaveWindow w;
  w.lLoad = true;
  w.cType = "EDIT";
  OrderStore edit;
  auto changed = page();
  changed->cReference = "second";
  // Production data and stored prices of the edited order go; its
  // production status stays.
  table().SetString("ORDER_HEADER", "SALES", "YES");
  ASSERT_TRUE(db_->exec("INSERT INTO production_header (OrdNumb) VALUES (" + key + ")"));
  ASSERT_TRUE(db_->exec("INSERT INTO production_status (OrdNumb, Status) VALUES (" + key + ", 'P1')"));
  ASSERT_TRUE(db_->exec("INSERT INTO price_header (OrdNumb) VALUES (" + key + ")"));
  edit.begin(*o);
  edit.collect(*o, w, false);
  enter(*o, *changed);
  edit.restore(*o, w);
  ASSERT_TRUE(edit.number(*o, w, true));
  edit.adjust(*o, w, true);
  ASSERT_EQ(edit.write(*o, w), SaveWrite::Stored) << o->cError;
  edit.writeStatus(*o, w, false);
  EXPECT_EQ(count("order_header"), 1);
  EXPECT_EQ(platform::allTrim(one("SELECT Reference FROM order_header WHERE OrdNumb = " + key)), "second");
  EXPECT_EQ(one("SELECT CAST(EntryDate AS CHAR) FROM order_header WHERE OrdNumb = " + key), "2026-12-19");
  EXPECT_TRUE(o->dSendDate.empty());  // not yet sent
  EXPECT_EQ(o->cSendTime, "");
  EXPECT_EQ(platform::allTrim(one("SELECT Status FROM order_header WHERE OrdNumb = " + key)), "CHG");
  EXPECT_EQ(count("order_status WHERE OrdNumb = " + key), 2);
  EXPECT_EQ(count("production_header"), 0);
  EXPECT_EQ(count("production_status"), 1);
  EXPECT_EQ(count("price_header"), 0);
}

TEST_F(StoreDb, ATypedJobNumberThatExistsGivesItsOwnMessage) {
  lensFile("[CONFIGURATION]\r\nORDNUMB=FREEENTRY\r\n");
  OrderStore first;
  auto o = bound();
  auto typed = page();
  typed->cOrdNumbH = "J1";
  ASSERT_EQ(save(first, o, {}, typed), SaveWrite::Stored);
  OrderStore second;
  auto again = bound();
  EXPECT_EQ(save(second, again, {}, typed), SaveWrite::Duplicate);
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"Order number exists already"}));
  EXPECT_EQ(count("order_header"), 1);

  lensFile("");  // without free entry: the general message
  boxes->clear();
  OrderStore third;
  auto other = bound();
  EXPECT_EQ(save(third, other, {}, typed), SaveWrite::Failed);
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"The order could not be saved"}));
}

// A catalogue code the component table would cut to six: the window's save
// names it, stores nothing and keeps the window's entries.
TEST_F(StoreDb, ALensCodeTheTablesWouldCutIsNamedAndNothingIsStored) {
  OrderStore store;
  auto o = bound();
  auto entered = page();
  (*(*entered->oSideR->aCode)[0].array())[0] = Value("SV-CR39-15");
  EXPECT_EQ(save(store, o, {}, entered), SaveWrite::Failed);
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{
                                "The order could not be saved\r\nside R: the code \"SV-CR39-15\" is longer "
                                "than the 6 characters the order tables keep"}));
  EXPECT_EQ(count("order_header"), 0);
  EXPECT_EQ(count("order_status"), 0);
  EXPECT_EQ((*(*o->oSideR->aCode)[0].array())[0].text(), "SV-CR39-15");
}

TEST_F(StoreDb, AFailedUpdateLeavesTheStoredOrderAsItWas) {
  OrderStore first;
  auto o = bound();
  ASSERT_EQ(save(first, o, {}, page()), SaveWrite::Stored);
  const std::string key = "'" + o->cOrdNumb + "'";
  ASSERT_TRUE(db_->exec("DROP TABLE order_shape"));
  SaveWindow w;
  w.lLoad = true;
  w.cType = "EDIT";
  OrderStore edit;
  auto changed = page();
  changed->cReference = "second";
  edit.begin(*o);
  edit.collect(*o, w, false);
  enter(*o, *changed);
  edit.restore(*o, w);
  edit.adjust(*o, w, true);
  EXPECT_EQ(edit.write(*o, w), SaveWrite::Failed);
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"The order could not be saved"}));
  EXPECT_EQ(platform::allTrim(one("SELECT Reference FROM order_header WHERE OrdNumb = " + key)), "ab12");
  EXPECT_EQ(count("order_lensproperties WHERE OrdNumb = " + key), 2);
}

TEST_F(StoreDb, ThePriceViewerGetsATemporaryOrderAndItsAnswerGivesTheJob) {
  lensFile("[CONFIGURATION]\r\nORDERENTRYQT=YES\r\n");
  platform::ScopedLauncher launcher(std::make_shared<platform::SystemLauncher>());
  work.write("viewer.sh", "printf '%s' \"$1\" > cmdline.txt\nprintf 'SAVE;J5' > TAVRIN_anna.TXT\n");
  platform::mapProgram("Tavrosse.exe", {"/bin/sh", (work / "viewer.sh").string()});
  OrderStore store;
  auto o = bound();
  store.begin(*o);
  store.collect(*o, {}, false);
  enter(*o, *page());
  store.restore(*o, {});
  store.adjust(*o, {}, true);
  ASSERT_EQ(store.write(*o, {}), SaveWrite::Stored) << o->cError;
  EXPECT_EQ(count("temp_order_header"), 1);
  EXPECT_EQ(count("order_header"), 0);
  EXPECT_EQ(o->cRecStat, "");  // no record-status step in price-viewer mode
  EXPECT_EQ(store.handOff(*o, {}, false, true, false), ViewerAnswer::Save);
  platform::clearProgramMappings();
  EXPECT_FALSE(o->lTempTab);
  EXPECT_EQ(o->cOrdNumbH, "J5");
  EXPECT_EQ(work.read("cmdline.txt"),
            "TMPPROD " + platform::padL(platform::allTrim(o->cOrdNumb), 20) + " NEWAUTO anna '' EDITPRICE");
  EXPECT_EQ(count("order_status"), 0);
}

TEST_F(StoreDb, TheClickFeeQuestionFollowsTheProductsAndItsAnswer) {
  ASSERT_TRUE(
      db_->exec("INSERT INTO calculation_lens (supplier, lenscode, Controls) VALUES "
                "('ABC', 'CLK', 'EDNC'), ('ABC', 'NOC', 'EDNX')"));
  auto product = [](const std::string& code, const std::string& reserve = "") {
    auto p = std::make_unique<catalogue::LensProduct>();
    p->cSupplier = "ABC";
    p->cLensCode = code;
    p->cRes1 = reserve;
    return p;
  };
  using platform::MessageAnswer;
  struct Case {
    const char* name;
    std::string right, rightReserve, left;
    bool warning, store;
    MessageAnswer answer;
    bool asked, agreed;
  };
  const Case cases[] = {
      {"right CLK", "CLK", "", "NOC", false, true, MessageAnswer::Yes, true, true},
      {"left CLK, declined", "NOC", "", "CLK", false, true, MessageAnswer::No, true, false},
      {"reserve with warning", "NOC", "R", "NOC", true, true, MessageAnswer::No, true, false},
      {"reserve without warning", "NOC", "R", "NOC", false, true, MessageAnswer::No, false, true},
      {"neither", "NOC", "", "NOC", true, true, MessageAnswer::No, false, true},
      {"not stored", "CLK", "", "CLK", true, false, MessageAnswer::No, false, true},
  };
  for (const Case& c : cases) {
    lensFile(c.warning ? "[CONFIGURATION]\r\nCLICKFEEWARNING=YES\r\n" : "");
    boxes->clear();
    boxes->queueAnswer(c.answer);
    OrderStore store;
    auto o = bound();
    store.begin(*o);
    auto r = product(c.right, c.rightReserve);
    auto l = product(c.left);
    EXPECT_EQ(store.clickFeeAgreed(r.get(), l.get(), c.store), c.agreed) << c.name;
    EXPECT_EQ(boxes->boxes().size(), c.asked ? 1u : 0u) << c.name;
    if (c.asked) {
      EXPECT_EQ(boxes->boxes()[0].text, "Click fee\r\nContinue?") << c.name;
    }
  }
  // With DBF storage nothing is asked.
  work.write("MEROVANT.INI", "[MEROVANT]\r\nDATAACCESS=DBASE\r\n");
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  boxes->clear();
  OrderStore store;
  auto o = bound();
  store.begin(*o);
  auto r = product("CLK");
  EXPECT_TRUE(store.clickFeeAgreed(r.get(), nullptr, true));
  EXPECT_TRUE(boxes->boxes().empty());
}

}  // namespace
}  // namespace orv::order::flow
