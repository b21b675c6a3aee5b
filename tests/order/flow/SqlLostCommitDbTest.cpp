// The link to the server drops just as a new order's commit reached it: the
// server has the order, and the save, not told so, finds it there by its
// number and reference and says it is stored, so it is never stored twice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/VQ_Language.h"
#include "data/sql/SQL_Connection.h"
#include "order/Order_Header.h"
#include "order/flow/OrderStore.h"
#include "order/flow/SavePartsStandIn.h"
#include "order/flow/SaveRoad.h"
#include "order/sql/OrderDbTest.h"
#include "order/sql/OrderSample.h"
#include "support/CommitCutter.h"
#include "support/RecordingMessageSink.h"

namespace orv::order::flow {
namespace {

class SqlLostCommit : public orv::test::OrderDbTest {
 protected:
  void SetUp() override {
    OrderDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    work.write("LANG_en.INI", "[LANG]\r\n0011043=The order could not be saved\r\n0010100=Saved\r\n");
    work.write("MEROVANT.INI",
               "[LANGUAGE]\r\nLANG_GUI=en\r\n[MEROVANT]\r\nDATAACCESS=SQL\r\n[STATUS]\r\nENTRY=NEW\r\n");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    work.write("USER.INI", "[USER]\r\nNAME=anna\r\n[CUSTOMER]\r\nNUMBER=4711\r\n");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  }
  long one(const std::string& sql) {
    const data::RecordRows rows = db_->query(sql);
    return rows.empty() || rows[0].empty() ? -1 : static_cast<long>(rows[0][0].number());
  }
};

TEST_F(SqlLostCommit, ANewOrderWhoseCommitAnswerWasLostIsToldStoredAndStoredOnce) {
  orv::test::CommitCutter cutter(env_.host, env_.port, "order_header");
  ASSERT_FALSE(cutter.port().empty());
  pub().oSQLConnection->destroy();
  settings_->set("SQL", "PORT", cutter.port());
  pub().oSQLConnection = connect();

  orv::test::MessageRecorder boxes;
  auto page = orv::test::sampleOrder();
  page->cReference = "lost answer";
  page->cStatus.clear();
  auto o = Order_Header::create();
  o->clear();
  o->setSQL();
  OrderStore store;
  test::PartsStandIn window(page);
  EXPECT_TRUE(saveOrder(store, *o, window, SaveCall{})) << o->cError;
  EXPECT_EQ(boxes->texts(), std::vector<std::string>{}) << "nothing says the order was not saved";
  EXPECT_EQ(one("SELECT COUNT(*) FROM order_header WHERE Reference LIKE 'lost answer%'"), 1);
  EXPECT_EQ(one("SELECT COUNT(*) FROM order_status"), 1);
  EXPECT_FALSE(platform::allTrim(o->cOrdNumb).empty()) << "the order keeps the number it is stored under";
}

}  // namespace
}  // namespace orv::order::flow
