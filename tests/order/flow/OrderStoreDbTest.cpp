// The window's save on the test server: a new order numbered by the write
// with its reference, status event and process flag; an edited order; the
// free-entry duplicate; a failed update; the price viewer's temporary order;
// the click-fee question.
#include <filesystem>
#include <optional>

#include "catalogue/LensProduct.h"
#include "config/VQ_Language.h"
#include "data/sql/SQL_Connection.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/flow/OrderStoreFixture.h"
#include "order/flow/SavePartsStandIn.h"
#include "order/flow/SaveRoad.h"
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
               "0011058=Continue?\r\n0007018=Order\r\n0007033=Prepared\r\n0011046=Right lens\r\n"
               "0098150=#1#: \"#2#\" is longer than the #3# characters the order tables keep.\r\n"
               "0098166=The order tables refused the order; the program's log names the reason.\r\n"
               "0098167=The order number #1# is stored already.\r\n");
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
  // The window's save of what page holds (the lens page's entries, a typed
  // job number and the order type); false when it was stopped.
  bool save(OrderStore& store, Order_Header& o, const SaveWindow& w,
            const std::shared_ptr<Order_Header>& page, bool lControl = false) {
    test::PartsStandIn window(page);
    window.window = w;
    window.entering = [&](Order_Header& into) {
      if (!page->cOrdNumbH.empty()) into.cOrdNumbH = page->cOrdNumbH;
      into.cOrdType = page->cOrdType;
    };
    SaveCall call;
    call.control = lControl;
    const bool saved = saveOrder(store, o, window, call);
    asked = window.asked;
    return saved;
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
  std::vector<std::string> asked;  // the window's parts the last save asked for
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
  ASSERT_TRUE(save(store, *o, {}, page())) << o->cError;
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

// A state of the shop's own as RECSTATUS names it is stored as it is, up to
// the column's ten characters; a longer one stores nothing and names the
// key, its file and the width.
TEST_F(StoreDb, AShopsOwnStateIsStoredAsItIsAndOneTooLongStoresNothing) {
  work.write(
      "LANG_en.INI",
      work.read("LANG_en.INI") +
          "0099160=Key #1# of section [#2#] in #3# holds \"#4#\", longer than the #5# characters.\r\n");
  pub().oLang = std::make_shared<config::VQ_Language>();
  const std::pair<const char*, const char*> cases[] = {{"sent ; to the lab", "SENT"},
                                                       {"NOSUCH # ours", "NOSUCH"},
                                                       {"TENCHARSXY", "TENCHARSXY"},
                                                       {"ELEVENCHARS", ""}};
  for (const auto& [written, stored] : cases) {
    SCOPED_TRACE(written);
    work.write("USER.INI", std::string("[USER]\r\nNAME=anna\r\n[ORDER]\r\nRECSTATUS=") + written + "\r\n");
    boxes->clear();
    const double before = count("order_header");
    OrderStore store;
    auto o = bound();
    const bool saved = save(store, *o, {}, page());
    if (!*stored) {
      EXPECT_FALSE(saved);
      EXPECT_EQ(count("order_header"), before);
      EXPECT_EQ(boxes->texts(), (std::vector<std::string>{
                                    "Key RECSTATUS of section [ORDER] in USER.INI holds \"ELEVENCHARS\", "
                                    "longer than the 10 characters."}));
      continue;
    }
    ASSERT_TRUE(saved) << o->cError;
    EXPECT_EQ(one("SELECT RecStat FROM order_header WHERE OrdNumb = '" + o->cOrdNumb + "'"), stored);
  }
}

TEST_F(StoreDb, ANewOrderIsNumberedWithItsReferenceInOneRowAndGetsStatusAndFlag) {
  lensFile("[CONFIGURATION]\r\nREFERENCE=OLD\r\n");
  OrderStore store;
  auto o = bound();
  ASSERT_TRUE(save(store, *o, {}, page())) << o->cError;
  EXPECT_EQ(asked, (std::vector<std::string>{"pages", "lens", "frames", "check", "stored 1"}));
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
  ASSERT_TRUE(save(control, *c, {}, page(), true));
  const std::string key2 = "'" + c->cOrdNumb + "'";
  EXPECT_EQ(one("SELECT RecStat FROM order_header WHERE OrdNumb = " + key2), "CONT");
  EXPECT_EQ(one("SELECT ProcFlag FROM order_header WHERE OrdNumb = " + key2), "A");
}

TEST_F(StoreDb, AnEditedOrderKeepsEntryAndStatusAndGetsTheEditStatus) {
  OrderStore first;
  auto o = bound();
  ASSERT_TRUE(save(first, *o, {}, page()));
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
  ASSERT_TRUE(save(edit, *o, w, changed)) << o->cError;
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

// An order an earlier release stored with a supplier of four (the column
// holds ten): the window's save of it reopened stores it as it is stored;
// a new order with that supplier is refused, as what enters.
TEST_F(StoreDb, AReopenedOrderKeepsTheLongerSupplierAnEarlierReleaseStored) {
  OrderStore first;
  auto stored = bound();
  ASSERT_TRUE(save(first, *stored, {}, page()));
  const std::string number = stored->cOrdNumb;
  ASSERT_TRUE(db_->exec("UPDATE order_header SET SuppCode = 'KWEX'"));
  createLookupTables();
  for (const bool reopened : {true, false}) {
    SCOPED_TRACE(reopened ? "reopened" : "a new order");
    auto o = bound();
    SaveWindow w;
    if (reopened) {
      ASSERT_EQ(sqlOrderStorage().load(*o, OrderKey::of(number)), 0) << o->cError;
      w.lLoad = true;
      w.cType = "EDIT";
    }
    w.cSupp = "KWEX";
    OrderStore store;
    EXPECT_EQ(save(store, *o, w, page()), reopened) << o->cError;
    EXPECT_EQ(count("order_header"), 1);
    EXPECT_EQ(platform::allTrim(one("SELECT SuppCode FROM order_header")), "KWEX");
  }
}

TEST_F(StoreDb, ATypedJobNumberThatExistsGivesItsOwnMessage) {
  lensFile("[CONFIGURATION]\r\nORDNUMB=FREEENTRY\r\n");
  OrderStore first;
  auto o = bound();
  auto typed = page();
  typed->cOrdNumbH = "J1";
  ASSERT_TRUE(save(first, *o, {}, typed));
  OrderStore second;
  auto again = bound();
  EXPECT_FALSE(save(second, *again, {}, typed));
  EXPECT_EQ(asked, (std::vector<std::string>{"pages", "lens", "frames", "check", "focus"}));
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"Order number exists already"}));
  EXPECT_EQ(count("order_header"), 1);

  lensFile("");  // without free entry: the box of a refused save
  boxes->clear();
  OrderStore third;
  auto other = bound();
  EXPECT_FALSE(save(third, *other, {}, typed));
  EXPECT_EQ(asked, (std::vector<std::string>{"pages", "lens", "frames", "check"}));
  EXPECT_EQ(
      boxes->texts(),
      (std::vector<std::string>{"The order could not be saved\r\nThe order number J1 is stored already."}));
  EXPECT_EQ(count("order_header"), 1);
}

// A catalogue code the component table would cut to six: the window's save
// names it, stores nothing and keeps the window's entries.
TEST_F(StoreDb, ALensCodeTheTablesWouldCutIsNamedAndNothingIsStored) {
  OrderStore store;
  auto o = bound();
  auto entered = page();
  (*(*entered->oSideR->aCode)[0].array())[0] = Value("SV-CR39-15");
  EXPECT_FALSE(save(store, *o, {}, entered));
  EXPECT_EQ(boxes->texts(),
            (std::vector<std::string>{"The order could not be saved\r\nRight lens: \"SV-CR39-15\" is longer "
                                      "than the 6 characters the order tables keep."}));
  EXPECT_EQ(count("order_header"), 0);
  EXPECT_EQ(count("order_status"), 0);
  EXPECT_EQ((*(*o->oSideR->aCode)[0].array())[0].text(), "SV-CR39-15");
}

TEST_F(StoreDb, AFailedUpdateLeavesTheStoredOrderAsItWas) {
  OrderStore first;
  auto o = bound();
  ASSERT_TRUE(save(first, *o, {}, page()));
  const std::string key = "'" + o->cOrdNumb + "'";
  ASSERT_TRUE(db_->exec("DROP TABLE order_shape"));
  SaveWindow w;
  w.lLoad = true;
  w.cType = "EDIT";
  OrderStore edit;
  auto changed = page();
  changed->cReference = "second";
  EXPECT_FALSE(save(edit, *o, w, changed));
  EXPECT_EQ(boxes->texts(),
            (std::vector<std::string>{"The order could not be saved\r\nThe order tables "
                                      "refused the order; the program's log names the reason."}));
  EXPECT_EQ(platform::allTrim(one("SELECT Reference FROM order_header WHERE OrdNumb = " + key)), "ab12");
  EXPECT_EQ(count("order_lensproperties WHERE OrdNumb = " + key), 2);
  EXPECT_EQ(count("order_status WHERE OrdNumb = " + key), 1);
}

// The price viewer is handed the temporary order; its answer gives the job
// number and the viewer stores the order, so the save writes no event.
TEST_F(StoreDb, ThePriceViewerGetsATemporaryOrderAndItsAnswerGivesTheJob) {
  lensFile("[CONFIGURATION]\r\nORDERENTRYQT=YES\r\n");
  platform::ScopedLauncher launcher(std::make_shared<platform::SystemLauncher>());
  work.write("viewer.sh", "printf '%s' \"$1\" > cmdline.txt\nprintf 'SAVE;J5' > TAVRIN_anna.TXT\n");
  platform::mapProgram("Tavrosse.exe", {"/bin/sh", (work / "viewer.sh").string()});
  OrderStore store;
  auto o = bound();
  test::PartsStandIn window(page());
  ASSERT_TRUE(saveOrder(store, *o, window, {})) << o->cError;
  platform::clearProgramMappings();
  const std::string number = platform::allTrim(o->cOrdNumb);
  EXPECT_EQ(window.asked, (std::vector<std::string>{"pages", "lens", "frames", "check", "stored " + number}));
  EXPECT_EQ(count("temp_order_header"), 1);
  EXPECT_EQ(count("order_header"), 0);
  EXPECT_EQ(o->cRecStat, "");  // no record-status step in price-viewer mode
  EXPECT_FALSE(o->lTempTab);
  EXPECT_EQ(o->cOrdNumbH, "J5");
  EXPECT_EQ(work.read("cmdline.txt"),
            "TMPPROD " + platform::padL(platform::allTrim(o->cOrdNumb), 20) + " NEWAUTO anna '' EDITPRICE");
  EXPECT_EQ(count("order_status"), 0);
  EXPECT_EQ(window.message, "Saved");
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
    auto r = product(c.right, c.rightReserve);
    auto l = product(c.left);
    test::PartsStandIn window(page());
    window.lenses = {r.get(), l.get()};
    SaveCall call;
    call.store = c.store;
    const double before = count("order_header");
    EXPECT_EQ(saveOrder(store, *o, window, call), c.agreed) << c.name;
    // Declined, the save stops before the pages are collected.
    EXPECT_EQ(window.asked.size() > 1, c.agreed) << c.name;
    EXPECT_EQ(count("order_header"), before + (c.agreed && c.store ? 1 : 0)) << c.name;
    EXPECT_EQ(boxes->boxes().size(), c.asked ? 1u : 0u) << c.name;
    if (c.asked) {
      EXPECT_EQ(boxes->boxes()[0].text, "Click fee\r\nContinue?") << c.name;
    }
  }
}

// Status events with booking numbers: the number is drawn before the
// save's transaction, inside which the counter cannot see other
// workstations' numbers; the event is stored with it.
TEST_F(StoreDb, TheEventsBookingNumberIsDrawnBeforeTheSavesTransaction) {
  table().SetString("PRODUCTION_STATUS", "PRODCON", "YES");
  table().SetString("ORDER_STATUS", "BOOKNUMB", "YES");
  ASSERT_TRUE(
      db_->exec("INSERT INTO system_counter (CountKey, CountAct, Increment, CountMin, CountMax) VALUES "
                "('STS_BOOK', 100, 1, 1, 99999)"));
  OrderStore store;
  auto o = bound();
  ASSERT_TRUE(save(store, *o, {}, page())) << o->cError;
  EXPECT_TRUE(boxes->texts().empty());
  const std::string key = "'" + o->cOrdNumb + "'";
  EXPECT_EQ(platform::allTrim(one("SELECT BookNumb FROM order_status WHERE OrdNumb = " + key)), "101");
}

// The price viewer as a script: it writes its command line and the answer
// the test gives it.
class ViewerDb : public StoreDb {
 protected:
  void SetUp() override {
    StoreDb::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    lensFile("[CONFIGURATION]\r\nORDERENTRYQT=YES\r\n");
    work.write("USER.INI", "[USER]\r\nNAME= anna \r\n");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    platform::mapProgram("Tavrosse.exe", {"/bin/sh", (work / "viewer.sh").string()});
  }
  void TearDown() override {
    platform::clearProgramMappings();
    StoreDb::TearDown();
  }
  // answer: the bytes of the answer file, or none for a viewer that writes none.
  void viewer(const std::optional<std::string>& answer, bool crash = false,
              const std::string& user = "anna") {
    std::string script = "printf '%s' \"$1\" > cmdline.txt\n";
    if (answer) script += "printf '%s' '" + *answer + "' > TAVRIN_" + user + ".TXT\n";
    if (crash) script += "kill -9 $$\n";
    work.write("viewer.sh", script);
  }
  // The window's save of a new order (load: of a loaded one) whose page
  // holds the job number; the temporary copies stay, so each run takes
  // another.
  bool run(Order_Header& o, bool load = false) {
    test::PartsStandIn window(page());
    window.window.lLoad = load;
    job = "H" + std::to_string(++runs);
    window.entering = [this](Order_Header& into) { into.cOrdNumbH = job; };
    return saveOrder(store, o, window, {});
  }
  std::string job;  // the last run's
  int runs = 0;
  bool lineEnds(const std::string& tail) {
    const std::string line = work.read("cmdline.txt");
    return line.rfind("TMPPROD ", 0) == 0 && line.size() >= tail.size() &&
           line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
  }
  platform::ScopedLauncher launcher{std::make_shared<platform::SystemLauncher>()};
  OrderStore store;
};

TEST_F(ViewerDb, AnswersDecideAndPutTheNumbersBack) {
  struct Case {
    std::optional<std::string> answer;
    bool saved;
    std::string job;
    bool message;
  };
  // job: the viewer's, or none for the page's.
  const Case cases[] = {
      {"SAVE;J123", true, "J123", false}, {"SAVE", true, "", false},    {"SAVE;", true, "", false},
      {"EXIT", false, "", false},         {"garbage", false, "", true}, {"", false, "", true},
      {std::nullopt, false, "", true},
  };
  for (const Case& c : cases) {
    viewer(c.answer);
    boxes->clear();
    work.write("COMPLAINTENTRY_anna.TXT", "x");
    auto o = bound();
    o->cOrdNumb = "ENTRYNUMB";
    o->cRefNumb = "ENTRYREF";
    const bool saved = run(*o);
    const std::string label = c.answer.value_or("<none>");
    EXPECT_EQ(saved, c.saved) << label;
    EXPECT_EQ(platform::allTrim(o->cOrdNumbH), c.job.empty() ? job : c.job) << label;
    EXPECT_EQ(boxes->texts().size(), c.message ? 1u : 0u) << label;
    EXPECT_FALSE(std::filesystem::exists(work / "TAVRIN_anna.TXT")) << label;
    EXPECT_EQ(std::filesystem::exists(work / "COMPLAINTENTRY_anna.TXT"), !saved) << label;
    if (saved) {
      // The temporary copy's number, which the viewer was given.
      EXPECT_TRUE(lineEnds(" NEWAUTO anna '' EDITPRICE")) << label;
      EXPECT_NE(work.read("cmdline.txt").find(platform::padL(platform::allTrim(o->cOrdNumb), 20)),
                std::string::npos)
          << label;
    } else {
      EXPECT_EQ(o->cOrdNumb, "ENTRYNUMB") << label;
      EXPECT_EQ(o->cRefNumb, "ENTRYREF") << label;
    }
  }
  EXPECT_EQ(count("order_status"), 0);
}

TEST_F(ViewerDb, AStaleAnswerOrACrashingViewerIsNoAnswer) {
  viewer(std::nullopt, true);
  work.write("TAVRIN_anna.TXT", "SAVE;OLD");  // left by an earlier run
  auto o = bound();
  EXPECT_FALSE(run(*o));
  EXPECT_EQ(platform::allTrim(o->cOrdNumbH), job);
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"The order could not be saved"}));
  platform::clearProgramMappings();  // not installed at all
  boxes->clear();
  auto again = bound();
  EXPECT_FALSE(run(*again));
  EXPECT_EQ(boxes->texts().size(), 1u);
}

TEST_F(ViewerDb, AnAnswerThatIsNoPlainFileOfItsOwnIsNoAnswer) {
  // What another user of the folder may put at the answer's name while the
  // viewer runs: a link to a file of the program user that reads as a save.
  work.write("private.txt", "SAVE;FORGED");
  const struct {
    const char* what;
    const char* script;
  } cases[] = {
      {"a link", "ln -s private.txt TAVRIN_anna.TXT\n"},
      {"a second name", "ln private.txt TAVRIN_anna.TXT\n"},
      {"a FIFO", "mkfifo TAVRIN_anna.TXT\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    work.write("viewer.sh", std::string("printf '%s' \"$1\" > cmdline.txt\n") + c.script);
    boxes->clear();
    auto o = bound();
    EXPECT_FALSE(run(*o));
    EXPECT_EQ(platform::allTrim(o->cOrdNumbH), job);
    EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"The order could not be saved"}));
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(work / "TAVRIN_anna.TXT", ec)));
    EXPECT_EQ(work.read("private.txt"), "SAVE;FORGED");
  }
}

TEST_F(ViewerDb, UserAccessGivesTheNameAndTheRight) {
  lensFile("[CONFIGURATION]\r\nORDERENTRYQT=YES\r\nCHECKUSERACCESS=YES\r\n[ORDER]\r\nAUTOSAVE=NO\r\n");
  work.write("USER.INI", "[USER]\r\nNAME=other\r\n");
  pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  pub().oUserAccess = std::make_shared<test::FixedUser>("anna", false);
  viewer("EXIT", false, "ANNA");
  auto o = bound();
  EXPECT_FALSE(run(*o, true));
  EXPECT_TRUE(lineEnds(" UPD ANNA  ")) << work.read("cmdline.txt");
  pub().oUserAccess.reset();
}

}  // namespace
}  // namespace orv::order::flow
