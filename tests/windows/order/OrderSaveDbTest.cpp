// The order window's save on the test server, driven through the window
// with its lens page: the order is stored and the window is ready for the
// next one; a calculation pass stores nothing; export mode; an unknown user.
#include <QLineEdit>

#include "catalogue/CatalogueFunctions.h"
#include "config/VQ_Language.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/flow/OrderStore.h"
#include "order/sql/OrderDbTest.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/RecordingMessageSink.h"
#include "uisupport/UiHarness.h"
#include "windows/order/Order.h"
#include "windows/order/lens/LensFixture.h"
#include "windows/shape/OrderPage.h"

namespace orv::windows::order {
namespace {

using orv::order::Order_Header;
using platform::Value;

class SaveWindowDb : public orv::test::OrderDbTest {
 protected:
  void SetUp() override {
    OrderDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Order_Header::setRetryPause([] {});
    std::shared_ptr<data::SQL_Connection> connection = pub().oSQLConnection;
    env = std::make_unique<test::LensEnv>();
    env->page();  // made under the page's own DBF settings
    env->order->oLensDlg = env->lens.get();
    pub().oSQLConnection = connection;
    pub().cPubServerType = "MYSQL";
    env->fixture.dir.write("TABLE.INI", "");
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    env->fixture.dir.write("LANG_en.INI",
                           "[LANG]\r\n0010100=The order was saved\r\n0011043=The order could not be saved\r\n"
                           "0007140=Order number\r\n0008052=#TAG# exists already#SIDE#\r\n");
    lensFile("");
    pub().oLang = std::make_shared<config::VQ_Language>();
    // One lens of the catalogue, ordered on the right side only; the order
    // check names it through the catalogue's functions.
    catalogue::registerCatalogueFunctions(platform::functions());
    ASSERT_TRUE(
        db_->exec("INSERT INTO zu6_lenstype (suppcode, lenscode, descr, material, lgroup) VALUES "
                  "('LUM', 'LENS01', 'Lens 1', '2', '0')"))
        << db_->diag().message;
    window().cSupp = "LUM";
    fillEntry();
  }
  void fillEntry() {
    Lens& lens = *env->lens;
    lens.lLeft->setData(false);
    lens.SphereR->setData("+1.00");
    for (const auto& [list, key] : {std::pair{lens.LensTypeR, "LENS01"}, std::pair{lens.DiamR, "70    "}}) {
      list->FillArray(Value::newArray({Value::newArray({Value(key), Value("entry")})}), true);
      list->setKey(Value(key));
    }
    lens.RBDMListR->setData(true);
  }
  void TearDown() override {
    if (env) pub().oSQLConnection.reset();  // the base closes its own
    env.reset();
    Order_Header::setRetryPause(nullptr);
    OrderDbTest::TearDown();
  }
  void lensFile(const std::string& extra) {
    env->fixture.dir.write(
        "MEROVANT.INI",
        "[LANGUAGE]\r\nLANG_GUI=en\r\n[MEROVANT]\r\nDATAACCESS=SQL\r\n[STATUS]\r\nENTRY=NEW\r\n"
        "[PRODUCT]\r\nREFCHECK=NO\r\n" +
            extra);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  double count(const std::string& table) {
    data::RecordRows rows = db_->query("SELECT COUNT(*) FROM " + table);
    return rows.empty() ? -1 : rows[0][0].number();
  }
  Order& window() { return *env->order; }

  std::unique_ptr<test::LensEnv> env;
  orv::test::MessageRecorder boxes;
};

TEST_F(SaveWindowDb, TheMainRoadStoresTheOrderAndReadiesTheWindow) {
  // What the user types goes through the lens page's check and save.
  auto* sphere = env->lens->findChild<QLineEdit*>("SphereR");
  ASSERT_TRUE(sphere);
  sphere->setText("1.25");
  ASSERT_TRUE(orv::test::showActive(env->lens.get()));
  env->lens->findChild<QLineEdit*>("CylinderR")->setFocus();
  ASSERT_TRUE(window().SaveOrder());
  EXPECT_TRUE(sphere->hasFocus());  // the next order starts at the right sphere
  EXPECT_EQ(count("order_header"), 1);
  // The stored order holds what the page showed.
  data::RecordRows numbers = db_->query("SELECT OrdNumb FROM order_header");
  ASSERT_EQ(numbers.size(), 1u);
  auto stored = Order_Header::create();
  stored->clear();
  stored->setSQL();
  ASSERT_EQ(stored->readfast_SQL_Order(Value(numbers[0][0].text()), {}), 0) << stored->cError;
  EXPECT_EQ(stored->oSideR->nSphere, 1.25);
  EXPECT_FALSE(stored->oSideL->lOrder);
  EXPECT_EQ(count("order_status WHERE Status = 'NEW'"), 1);
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"The order was saved"}));
  EXPECT_EQ(boxes->boxes()[0].icon, platform::MessageIcon::Asterisk);
  ASSERT_TRUE(window().oOrder);
  auto kept = window().oOrder;
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->cOrdNumb, "");  // SQL storage: the order object is cleared at the end

  // A calculation pass checks and collects but stores nothing.
  EXPECT_EQ(env->lens->SphereR->getData(), "");  // the page was emptied for the next order
  fillEntry();
  boxes->clear();
  ASSERT_TRUE(window().SaveOrder(true));
  EXPECT_EQ(count("order_header"), 1);
  EXPECT_TRUE(boxes->texts().empty());
}

// A frame page that writes its frame into each order it is given.
class SavingFramePage : public QWidget, public shape::PageOperations {
 public:
  QWidget* widget() override { return this; }
  void createPage() override {}
  void saveData(Order_Header& order) override {
    ++saves;
    order.cFrameNo = "F77";
    order.cFrame = "Taken frame";
  }
  int saves = 0;
};

TEST_F(SaveWindowDb, EachSaveHandsTheOrderToTheFramePageOnce) {
  SavingFramePage frame;
  window().lFrame = true;
  window().oFrameDlg = &frame;
  ASSERT_TRUE(window().SaveOrder());
  EXPECT_EQ(frame.saves, 1);
  data::RecordRows rows = db_->query("SELECT FrameNo, FReference FROM order_header");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(platform::allTrim(rows[0][0].text()), "F77");
  EXPECT_EQ(platform::allTrim(rows[0][1].text()), "Taken frame");
  fillEntry();
  ASSERT_TRUE(window().SaveOrder(true));
  EXPECT_EQ(frame.saves, 2);
  // Without a frame page the order window asks none.
  window().lFrame = false;
  fillEntry();
  ASSERT_TRUE(window().SaveOrder(true));
  EXPECT_EQ(frame.saves, 2);
  window().oFrameDlg = nullptr;
}

TEST_F(SaveWindowDb, ExportModeEndsTheProgramOnlyAfterAStoredSave) {
  pub().lPubExport = true;
  ASSERT_TRUE(window().SaveOrder(true));
  EXPECT_FALSE(pub().lPubExit);
  fillEntry();
  ASSERT_TRUE(window().SaveOrder());
  EXPECT_TRUE(pub().lPubExit);
  pub().lPubExport = false;
  pub().lPubExit = false;
}

TEST_F(SaveWindowDb, AnUnknownUserRefusesTheSaveBeforeAnythingIsStored) {
  lensFile("[CONFIGURATION]\r\nCHECKUSERACCESS=YES\r\n");
  EXPECT_FALSE(window().SaveOrder());
  EXPECT_EQ(count("order_header"), 0);
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"The order could not be saved"}));
}

}  // namespace
}  // namespace orv::windows::order
