#pragma once
// New orders saved through the order window's save road on the test server,
// as workstations save them: the settings they share, a connection of a
// process's own, and one new order saved as the window saves it.
#include <memory>
#include <string>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/sql/SQL_Connection.h"
#include "order/Order_Header.h"
#include "order/flow/OrderStore.h"
#include "order/flow/SavePartsStandIn.h"
#include "order/flow/SaveRoad.h"
#include "order/sql/OrderDbTest.h"
#include "order/sql/OrderSample.h"
#include "support/RecordingMessageSink.h"

namespace orv::order::flow::test {

class SqlRoadTest : public orv::test::OrderDbTest {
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

 public:
  // The program's connection of a forked workstation, its own; the
  // process ends with 100 when the server cannot be reached.
  static std::shared_ptr<data::SQL_Connection> ownConnection() {
    auto connection = std::make_shared<data::SQL_Connection>("SQL", "");
    if (!connection->connect()) ::_exit(100);
    pub().oSQLConnection = connection;
    return connection;
  }

  // A new order of that reference saved as the window saves it; refused,
  // why holds the order's error and the boxes shown.
  static bool saveNew(const std::string& reference, orv::test::MessageRecorder& boxes, std::string& why) {
    auto page = orv::test::sampleOrder();
    page->cReference = reference;
    page->cStatus.clear();
    auto o = Order_Header::create();
    o->clear();
    o->setSQL();
    OrderStore store;
    PartsStandIn window(page);
    const bool saved = saveOrder(store, *o, window, SaveCall{});
    why.clear();
    if (!saved) {
      why = std::to_string(o->nError) + " " + o->cError;
      for (const std::string& box : boxes->texts()) why += " | " + box;
    }
    boxes->clear();
    return saved;
  }

 protected:
  long one(const std::string& sql) {
    const data::RecordRows rows = db_->query(sql);
    return rows.empty() || rows[0].empty() ? -1 : static_cast<long>(rows[0][0].number());
  }
};

}  // namespace orv::order::flow::test
