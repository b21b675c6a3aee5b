// Saving whole orders in one transaction.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "config/VQ_Language.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlTransaction.h"
#include "data/sql/SqlWhere.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/flow/RefusalText.h"
#include "order/flow/ShippedLanguages.h"
#include "order/sql/OrderDbTest.h"
#include "order/sql/OrderSample.h"
#include "order/sql/OrderSqlText.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "tables/SqlTableLayout.h"

namespace orv::order {
using data::RecordRows;
using data::SQL_Update;

namespace {

using platform::Value;

class OrderSave : public test::OrderDbTest {
 protected:
  void SetUp() override {
    OrderDbTest::SetUp();
    Order_Header::setRetryPause([] {});
  }
  void TearDown() override {
    Order_Header::setRetryPause(nullptr);
    OrderDbTest::TearDown();
  }
  std::string one(const std::string& sql) {
    RecordRows rows = db_->query(sql);
    return rows.empty() || rows[0].empty() ? "<none>" : rows[0][0].text();
  }
  double count(const std::string& table) {
    RecordRows rows = db_->query("SELECT COUNT(*) FROM " + table);
    return rows.empty() ? -1 : rows[0][0].number();
  }
  std::shared_ptr<Order_Header> bound(const std::string& sides = "B") {
    auto o = test::sampleOrder(sides);
    o->setSQL();
    return o;
  }
};

TEST_F(OrderSave, ANewOrderGetsANumberAndWritesEveryTable) {
  table().SetString("ORDER_INDIVIDUAL", "TABLE", "YES");
  table().SetString("ORDER_HEADER", "SPECIAL", "YES");
  auto o = test::sampleOrder();
  o->setSQL();
  ASSERT_EQ(o->write_SQL_Order(), 0) << o->cError;
  EXPECT_EQ(o->cOrdNumb, ordersql::rightAligned("1", 20));
  EXPECT_EQ(o->cOrdNumbH, o->cOrdNumb);  // no host range: the order number
  EXPECT_EQ(o->cSide, "B");
  const std::string key = "'" + o->cOrdNumb + "'";
  EXPECT_EQ(one("SELECT OrdNumbX FROM order_header WHERE OrdNumb = " + key), o->cOrdNumb);
  EXPECT_EQ(one("SELECT Remark FROM order_header"), "visible#REMARKINT#internal#REMARKKEY#K1");
  EXPECT_EQ(one("SELECT Reference FROM order_header"), ordersql::padRight("Ref O'Neil", 30));
  EXPECT_EQ(one("SELECT ConsRef FROM order_header"), ordersql::padRight("DrDE198002290123", 30));
  EXPECT_EQ(count("order_lensproperties"), 2);
  EXPECT_EQ(
      one("SELECT DecentX FROM order_lensproperties WHERE Side = 'R'"),
      "<none>" == std::string() ? "" : one("SELECT DecentX FROM order_lensproperties WHERE Side = 'R'"));
  EXPECT_EQ(db_->query("SELECT DecentX FROM order_lensproperties WHERE Side = 'R'")[0][0].number(), -99);
  EXPECT_EQ(one("SELECT Axis FROM order_lensproperties WHERE Side = 'L'"), "  5");
  EXPECT_EQ(one("SELECT Diam1 FROM order_lensproperties WHERE Side = 'L'"), "70");
  EXPECT_EQ(one("SELECT substring(Control, 13, 1) FROM order_lensproperties WHERE Side = 'R'"), "1");
  EXPECT_EQ(count("order_component WHERE Side = 'R'"), 20);
  EXPECT_EQ(count("order_component WHERE Side = 'L'"), 3);
  EXPECT_EQ(one("SELECT MAX(Position) FROM order_component WHERE Side = 'R'"), "020");
  EXPECT_EQ(count("order_shape"), 2);
  EXPECT_EQ(one("SELECT Polish FROM order_shape WHERE Side = 'L'"), "1");
  EXPECT_EQ(count("order_individual"), 2);
  EXPECT_NE(one("SELECT Special FROM order_lensproperties WHERE Side = 'L'").find("OPC#SEP#OPCL"),
            std::string::npos);
}

TEST_F(OrderSave, OneEditionStoresTheCataloguesListDiameters) {
  // Ranges of the left lens: the ordered 70 is delivered from the 75 blank.
  ASSERT_TRUE(
      db_->exec("INSERT INTO zu6_lensrange (suppcode, LENSCODE, DIAM, POWERFR, POWERTO, CYLFR, CYLTO, "
                "CYLPFR, ADDTO, ADDGRAD) VALUES ('ABC', 'C1L', '6500', '0', '0', '0', '0', '0', '0', '0'), "
                "('ABC', 'C1L', '7500', '0', '0', '0', '0', '0', '0', '0')"));
  for (const char* edition : {"WUB", "OTHER"}) {
    SCOPED_TRACE(edition);
    lens().SetString("CONFIGURATION", "TYPE", edition);
    lens().SetString("MEROVANT", "DATAACCESS", "SQL");
    auto o = bound();
    ASSERT_EQ(o->write_SQL_Order(), 0) << o->cError;
    const std::string key = "OrdNumb = '" + o->cOrdNumb + "' AND Position = '001' AND Side = ";
    EXPECT_EQ(one("SELECT Diam1 FROM order_component WHERE " + key + "'L'"),
              std::string(edition) == "WUB" ? "75" : "70");
    EXPECT_EQ(one("SELECT Diam1 FROM order_component WHERE " + key + "'R'"), "70");  // no ranges: as ordered
  }
}

TEST_F(OrderSave, ASideNotOrderedWritesOnlyItsShape) {
  for (const char* sides : {"R", "L"}) {
    SCOPED_TRACE(sides);
    auto o = bound(sides);
    ASSERT_EQ(o->write_SQL_Order(), 0) << o->cError;
    EXPECT_EQ(o->cSide, sides);
    const std::string key = " WHERE OrdNumb = '" + o->cOrdNumb + "'";
    EXPECT_EQ(count("order_lensproperties" + key), 1);
    EXPECT_EQ(count("order_shape" + key), 2);
  }
}

TEST_F(OrderSave, AReSaveKeepsColumnsItDoesNotAssignAndDropsWhatIsNoLongerOrdered) {
  auto o = bound();
  ASSERT_EQ(o->write_SQL_Order(), 0) << o->cError;
  const std::string key = "'" + o->cOrdNumb + "'";
  ASSERT_TRUE(
      db_->exec("UPDATE order_header SET ProdPlan = 'plan', errornumbs = '7' WHERE OrdNumb = " + key));
  ASSERT_TRUE(
      db_->exec("UPDATE order_component SET compDescr = 'kept' WHERE Side = 'R' AND Position = '001'"));

  o->oSideL->lOrder = false;
  for (int i = 5; i < 20; ++i) (*o->oSideR->aCode)[i] = Value();
  (*o->oSideR->aCode)[2] = Value();  // a gap leaves no gap in the positions
  o->cReference = "changed";
  ASSERT_EQ(o->write_SQL_Order(true), 0) << o->cError;
  EXPECT_EQ(one("SELECT ProdPlan FROM order_header"), "plan");
  EXPECT_EQ(one("SELECT errornumbs FROM order_header"), "7");
  EXPECT_EQ(one("SELECT Reference FROM order_header"), ordersql::padRight("changed", 30));
  EXPECT_EQ(one("SELECT compDescr FROM order_component WHERE Side = 'R' AND Position = '001'"), "kept");
  EXPECT_EQ(count("order_component WHERE Side = 'R'"), 4);
  EXPECT_EQ(one("SELECT CompCode FROM order_component WHERE Side = 'R' AND Position = '003'"), "C4R");
  EXPECT_EQ(count("order_component WHERE Side = 'L'"), 0);
  EXPECT_EQ(count("order_lensproperties WHERE Side = 'L'"), 0);
  EXPECT_EQ(count("order_shape WHERE Side = 'L'"), 1);

  o->cOrdNumb = "999";
  EXPECT_NE(o->write_SQL_Order(true), 0);  // not stored: refused before any statement
}

// A re-save reads each side table's stored rows once for both sides and
// takes away what is no longer ordered in one statement a table: fewer
// components on the right, more on the left than stored (each new one looked
// for on its own), the shapes gone.
TEST_F(OrderSave, AReSaveReadsAndDeletesEachSideTableOnceForBothSides) {
  auto o = bound();
  ASSERT_EQ(o->write_SQL_Order(), 0) << o->cError;
  const RecordRows id = data::SQL_Select(pub().oSQLConnection).fetchArray("SELECT CONNECTION_ID()");
  ASSERT_TRUE(!id.empty() && !id[0].empty() && id[0][0].isNumber());
  const test::GeneralLogToTable log(*db_);
  ASSERT_TRUE(log.ok());
  for (int i = 2; i < 20; ++i) (*o->oSideR->aCode)[i] = Value();
  for (int i = 3; i < 5; ++i)
    (*o->oSideL->aCode)[i] = Value::newArray({Value("N" + std::to_string(i)), Value("03"), Value("")});
  o->oForm->lForm = false;
  const std::string since = one("SELECT CAST(NOW(6) AS CHAR)");
  ASSERT_TRUE(db_->exec("SET GLOBAL general_log = 1"));
  ASSERT_EQ(o->write_SQL_Order(true), 0) << o->cError;
  ASSERT_TRUE(db_->exec("SET GLOBAL general_log = 0"));
  std::vector<std::string> sent;
  for (const data::RecordRow& row :
       db_->query("SELECT LOWER(argument) FROM mysql.general_log WHERE event_time >= '" + since +
                  "' AND command_type IN ('Query', 'Execute') AND thread_id = " +
                  std::to_string(static_cast<long>(id[0][0].number()))))
    if (!row.empty()) sent.push_back(row[0].text());
  const auto sentTo = [&](const std::string& verb, const std::string& table) {
    return std::count_if(sent.begin(), sent.end(), [&](const std::string& s) {
      return s.rfind(verb, 0) == 0 && s.find("from " + table + " ") != std::string::npos;
    });
  };
  EXPECT_EQ(sentTo("select", "order_lensproperties"), 1);
  EXPECT_EQ(sentTo("select", "order_component"), 3);
  EXPECT_EQ(sentTo("delete", "order_component"), 1);
  EXPECT_EQ(sentTo("delete", "order_shape"), 1);

  const std::string key = " WHERE OrdNumb = '" + o->cOrdNumb + "'";
  EXPECT_EQ(count("order_lensproperties" + key), 2);
  EXPECT_EQ(count("order_shape" + key), 0);
  EXPECT_EQ(
      one("SELECT GROUP_CONCAT(TRIM(CompCode) ORDER BY Side DESC, Position) FROM order_component" + key),
      "C1R,C2R,C1L,C2L,C3L,N3,N4");
}

// Two workstations re-save one order at once, one with three of its
// right components, the other with all twenty, again and again: each
// re-save waits for the other's at the header's lock and only then reads
// the side rows, as that one left them, so none is refused, and the stored
// order is whole as one of them saved it (a snapshot taken before the lock
// would lose the rows the other wrote).
TEST_F(OrderSave, TwoWorkstationsReSavingOneOrderAtOnceEachStoreItWhole) {
  table().SetString("SALES", "SALES_ITEM", "NO");
  auto first = bound();
  ASSERT_EQ(sqlOrderStorage().save(*first), 0) << first->cError;
  const std::string number = first->cOrdNumb;
  struct Station {
    std::shared_ptr<Order_Header> order;
    int components;
  };
  std::vector<Station> stations;
  for (const int components : {3, 20}) {
    auto o = test::sampleOrder();
    o->setSQL(connect());
    o->cOrdNumb = number;
    for (int i = components; i < 20; ++i) (*o->oSideR->aCode)[i] = Value();
    o->cReference = "Station " + std::to_string(components);
    stations.push_back({o, components});
  }
  constexpr int kRounds = 25;
  std::vector<std::string> refused(stations.size());
  std::vector<std::thread> threads;
  for (std::size_t n = 0; n < stations.size(); ++n)
    threads.emplace_back([&, n] {
      for (int r = 0; r < kRounds && refused[n].empty(); ++r)
        if (sqlOrderStorage().save(*stations[n].order, SaveOptions::overStored()) != 0)
          refused[n] = stations[n].order->cError;
    });
  for (std::thread& t : threads) t.join();
  for (const std::string& why : refused) EXPECT_EQ(why, "");
  const std::string reference = platform::allTrim(one("SELECT Reference FROM order_header"));
  const int components = reference == "Station 3" ? 3 : 20;
  EXPECT_TRUE(reference == "Station 3" || reference == "Station 20") << reference;
  EXPECT_EQ(count("order_component WHERE Side = 'R'"), components);
  EXPECT_EQ(count("order_component WHERE Side = 'L'"), 3);
  EXPECT_EQ(count("order_lensproperties"), 2);
}

// A table another hand widens while a re-save waits for it: the server asks
// for the transaction again (its reads began before the change), and the
// save does it once more instead of refusing the order.
TEST_F(OrderSave, AReSaveTheServerAsksToDoAgainForATableChangedUnderItIsStoredOnceMore) {
  auto o = bound();
  o->cOrdNumb.clear();
  ASSERT_EQ(sqlOrderStorage().save(*o), 0) << o->cError;
  o->cReference = "changed";
  o->oSideR->nSphere = 3.5;
  ASSERT_TRUE(db_->exec("LOCK TABLES order_component WRITE")) << db_->diag().message;
  int rc = -99;
  std::thread saver([&] { rc = sqlOrderStorage().save(*o, SaveOptions::overStored()); });
  bool waiting = false;
  for (int i = 0; i < 400 && !waiting; ++i) {
    waiting = one("SELECT CAST(COUNT(*) AS CHAR) FROM information_schema.PROCESSLIST WHERE STATE LIKE "
                  "'Waiting for table "
                  "metadata lock'") == "1";
    if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(waiting) << "the re-save did not wait for the locked table";
  ASSERT_TRUE(db_->exec("ALTER TABLE order_component MODIFY CompDescr VARCHAR(250), ALGORITHM=COPY"))
      << db_->diag().message;
  ASSERT_TRUE(db_->exec("UNLOCK TABLES"));
  saver.join();
  EXPECT_EQ(rc, 0) << o->cError;
  EXPECT_EQ(one("SELECT Reference FROM order_header"), ordersql::padRight("changed", 30));
  EXPECT_EQ(one("SELECT CAST(Sphere AS CHAR) FROM order_lensproperties WHERE Side = 'R'"), "3.50");

  // Refused again when done once more: the words name the table and the reason.
  ASSERT_NO_FATAL_FAILURE(flow::test::writeShippedLanguages(work.path()));
  lens().SetString("LANGUAGE", "LANG_GUI", "en");
  pub().oLang = std::make_shared<config::VQ_Language>();
  o->refusalCause = {};
  o->nError = 1412;
  o->cError = "[ma-3.1.20][11.4.2-MariaDB]Table definition has changed, please retry transaction";
  o->oOrder_Component->nError = 1412;
  EXPECT_EQ(sqlOrderStorage().refusalCause(*o).value,
            "The table order_component of the database was changed while the order was being stored, and the "
            "server refused the order there again when the program stored it once more (Table definition has "
            "changed, please retry transaction): nothing of the order was stored. Please save it again.");
  pub().oLang.reset();
}

// A shop whose language sets another code page after the program's
// connection was opened (the start opens it first): every typed text of the
// order is stored in the letters typed, and read back so, for each page the
// language files allow.
TEST_F(OrderSave, TypedTextsOfEveryLanguagesPageAreStoredAndReadBackAsTyped) {
  ASSERT_TRUE(db_->exec("ALTER TABLE order_header CONVERT TO CHARACTER SET utf8mb4"));
  const struct Case {
    const char* language;
    const char* utf8;
  } cases[] = {{"bg", "Иван"}, {"cs", "Řehoř"}, {"el", "Ωμέγα"}, {"tr", "Şükrü"}, {"de", "Größe"}};
  // Each typed text of the order, by the column it is kept in.
  const std::vector<std::pair<const char*, std::function<std::string&(Order_Header&)>>> fields = {
      {"Reference", [](Order_Header& o) -> std::string& { return o.cReference; }},
      {"Remark", [](Order_Header& o) -> std::string& { return o.cRemark; }},
      {"RemarkInt", [](Order_Header& o) -> std::string& { return o.cRemarkInt; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    platform::setActiveCodePages(850, 1252);
    pub().oSQLConnection->destroy();
    ASSERT_FALSE(data::SQL_Select(pub().oSQLConnection).fetchArray("SELECT 1").empty());
    const config::LanguageCodePages pages = config::codePagesOfLanguage(c.language);
    platform::setActiveCodePages(pages.oem, pages.ansi);
    const std::string typed = platform::convertCodePage(c.utf8, platform::kUtf8, pages.oem);
    auto o = bound();
    o->cOrdNumb.clear();
    for (const auto& [column, field] : fields) field(*o) = typed;
    ASSERT_EQ(sqlOrderStorage().save(*o), 0) << o->cError;
    auto back = Order_Header::create();
    back->clear();
    ASSERT_EQ(sqlOrderStorage().load(*back, OrderKey::of(o->cOrdNumb)), 0) << back->cError;
    for (const auto& [column, field] : fields) EXPECT_EQ(platform::allTrim(field(*back)), typed) << column;
    // As the server holds them, read back as UTF-8 digits.
    std::string want;
    for (int i = 0; i < 2; ++i) want += std::string(i ? "|" : "") + c.utf8;
    std::string digits;
    for (const unsigned char b : want)
      digits += "0123456789ABCDEF"[b >> 4], digits += "0123456789ABCDEF"[b & 15];
    EXPECT_EQ(one("SELECT HEX(CONVERT(CONCAT(RTRIM(Reference), '|', SUBSTRING_INDEX(Remark, '#', 1)) USING "
                  "utf8mb4)) "
                  "FROM order_header WHERE TRIM(OrdNumb) = '" +
                  platform::allTrim(o->cOrdNumb) + "'"),
              digits);
  }
  platform::setActiveCodePages(850, 1252);
}

TEST_F(OrderSave, AFailingStatementMidSaveLeavesNothingAndAFreshNumberForTheNextTry) {
  auto o = bound();
  ASSERT_TRUE(db_->exec("DROP TABLE order_component"));
  const int r = o->write_SQL_Order();
  EXPECT_NE(r, 0);
  EXPECT_FALSE(o->cError.empty());
  EXPECT_EQ(count("order_header"), 0);
  EXPECT_EQ(count("order_lensproperties"), 0);
  EXPECT_EQ(count("order_shape"), 0);
  EXPECT_EQ(o->cOrdNumb, std::string(20, ' '));  // the number was given back
}

TEST_F(OrderSave, AKnownHostNumberIsRefused) {
  auto first = bound();
  first->cOrdNumbH = "H1";
  ASSERT_EQ(first->write_SQL_Order(), 0) << first->cError;
  auto second = bound();
  second->cOrdNumbH = "H1";
  EXPECT_EQ(second->write_SQL_Order(), -3);
  EXPECT_EQ(count("order_header"), 1);
  EXPECT_EQ(count("order_lensproperties"), 2);
}

TEST_F(OrderSave, TheShapeAloneIsStoredAgainForAStoredOrder) {
  auto o = bound("R");
  ASSERT_EQ(o->write_SQL_Order(), 0) << o->cError;
  ASSERT_TRUE(db_->exec("UPDATE order_lensproperties SET Remark = 'kept'"));
  o->oForm->oSideR->nPD = 33;
  o->oForm->oSideR->nSegDHT = 18.5;
  EXPECT_EQ(o->write_SQL_Shape(), 0) << o->cError;
  EXPECT_EQ(db_->query("SELECT PD FROM order_lensproperties")[0][0].number(), 33);
  EXPECT_EQ(db_->query("SELECT PD FROM order_shape WHERE Side = 'R'")[0][0].number(), 33);
  EXPECT_EQ(one("SELECT Remark FROM order_lensproperties"), "kept");
  EXPECT_EQ(o->oSideR->oMemoSpecial->getString("SEGDHT"), "18.50");

  o->oSideL->lOrder = true;  // ordered now, but never stored
  EXPECT_EQ(o->write_SQL_Shape(), -4);
  o->oForm->lForm = false;
  o->oSideL->lOrder = false;
  EXPECT_EQ(o->write_SQL_Shape(), 0);
  EXPECT_EQ(count("order_shape"), 0);
}

// The shape written alone looks at its header first: an order another
// workstation archived or deleted since takes none of it.
TEST_F(OrderSave, TheShapeAloneIsRefusedForAnOrderArchivedOrDeletedSince) {
  for (const char* gone : {"UPDATE order_header SET Status = 'XXXX'", "DELETE FROM order_header"}) {
    SCOPED_TRACE(gone);
    for (const char* t : {"order_header", "order_lensproperties", "order_component", "order_shape"})
      ASSERT_TRUE(db_->exec(std::string("DELETE FROM ") + t));
    auto o = bound("R");
    ASSERT_EQ(o->write_SQL_Order(), 0) << o->cError;
    ASSERT_TRUE(db_->exec(gone));
    o->oForm->oSideR->nPD = 33;
    EXPECT_EQ(o->write_SQL_Shape(), -2);
    EXPECT_NE(db_->query("SELECT PD FROM order_lensproperties")[0][0].number(), 33);
    EXPECT_EQ(count("order_shape WHERE PD = 33"), 0);
  }
}

TEST_F(OrderSave, ServerTimeStampsANewOrderFromTheDatabase) {
  lens().SetString("STATUS", "SERVERTIME", "YES");
  auto o = test::sampleOrder();
  o->setSQL();
  o->dEntryDate = platform::Date::fromYmd(1999, 1, 1);
  ASSERT_TRUE(o->lServerTime);
  ASSERT_EQ(o->write_SQL_Order(), 0) << o->cError;
  EXPECT_GT(o->dEntryDate.year(), 2000);
  EXPECT_EQ(o->cEntryTime.size(), 8u);
}

TEST_F(OrderSave, AnOrderWithoutSidesOrTablesIsRefused) {
  auto o = Order_Header::create();
  EXPECT_LT(o->write_SQL_Order(), 0);  // not bound
  o->setSQL();
  EXPECT_LT(o->write_SQL_Order(), 0);  // never cleared: no sides
  EXPECT_EQ(count("order_header"), 0);
}

// The save cuts these texts to their columns: one longer is refused whole,
// with the text named, before anything is written; one at the width (blanks
// after it aside) comes back as it went in.
TEST_F(OrderSave, ATextTheTablesWouldCutIsRefusedAndOneThatFitsComesBackWhole) {
  table().SetString("ORDER_HEADER", "REFERENCE1", "YES");
  const auto code = [](Order_Side& s, std::size_t slot, std::string text) {
    Value& entry = (*s.aCode)[0];
    (*entry.array())[slot] = Value(std::move(text));
  };
  struct Case {
    const char* what;  // as the refusal names it
    std::function<void(Order_Header&, std::string)> put;
    std::size_t width;
  };
  const Case cases[] = {
      {"the reference", [](Order_Header& o, std::string t) { o.cReference = t; }, 30},
      {"the second reference", [](Order_Header& o, std::string t) { o.cReference1 = t; }, 50},
      {"the third reference", [](Order_Header& o, std::string t) { o.cReference2 = t; }, 50},
      {"the end customer's name", [](Order_Header& o, std::string t) { o.cConsumerName = t; }, 30},
      {"the end customer's first name", [](Order_Header& o, std::string t) { o.cConsumerForeName = t; }, 20},
      {"the end customer's street", [](Order_Header& o, std::string t) { o.cConsumerStreet = t; }, 30},
      {"the end customer's city", [](Order_Header& o, std::string t) { o.cConsumerCity = t; }, 30},
      {"the end customer's postcode", [](Order_Header& o, std::string t) { o.cConsumerZIPCode = t; }, 10},
      {"the end customer's title", [](Order_Header& o, std::string t) { o.cConsumerTitle = t; }, 2},
      {"the end customer's language", [](Order_Header& o, std::string t) { o.cConsumerLang = t; }, 2},
      {"the end customer's phone", [](Order_Header& o, std::string t) { o.cConsumerPhone = t; }, 18},
      {"the end customer's reservation", [](Order_Header& o, std::string t) { o.cConsumerRes = t; }, 10},
      {"the tracer type", [](Order_Header& o, std::string t) { o.oForm->cTracerTyp = t; }, 10},
      {"side R: the code", [&](Order_Header& o, std::string t) { code(*o.oSideR, 0, t); }, 6},
      {"side L: the code", [&](Order_Header& o, std::string t) { code(*o.oSideL, 2, t); }, 10},
  };
  const OrderStorage& storage = sqlOrderStorage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string longer = std::string(c.width, 'A') + "B";
    auto o = test::sampleOrder();
    c.put(*o, longer);
    EXPECT_EQ(storage.textTooLong(*o), std::string(c.what) + " \"" + longer + "\" is longer than the " +
                                           std::to_string(c.width) + " characters the order tables keep");
    EXPECT_EQ(storage.save(*o), OrderStorage::kTextTooLong);
    EXPECT_EQ(o->cError, storage.textTooLong(*o));
    EXPECT_EQ(count("order_header"), 0) << "nothing is written";
  }

  auto o = test::sampleOrder();
  for (const Case& c : cases) c.put(*o, std::string(c.width, 'A') + "  ");
  ASSERT_EQ(storage.textTooLong(*o), "");
  ASSERT_EQ(storage.save(*o), 0) << o->cError;
  createLookupTables();
  auto back = Order_Header::create();
  back->clear();
  ASSERT_EQ(storage.load(*back, OrderKey::of(o->cOrdNumb)), 0) << back->cError;
  EXPECT_EQ(ordersql::trimBlanks(back->cReference), std::string(30, 'A'));
  EXPECT_EQ(ordersql::trimBlanks(back->cConsumerPhone), std::string(18, 'A'));
  EXPECT_EQ(ordersql::trimBlanks(back->oForm->cTracerTyp), std::string(10, 'A'));
  EXPECT_EQ(ordersql::trimBlanks((*(*back->oSideR->aCode)[0].array())[0].text()), std::string(6, 'A'));
  EXPECT_EQ(ordersql::trimBlanks((*(*back->oSideL->aCode)[0].array())[2].text()), std::string(10, 'A'));
}

// A table a shop's administrator gave rules of its own (a constraint, a
// trigger, a column without a default, a computed column): the save is
// refused in words naming the table, the column or rule, and the server's
// reason; nothing is stored.
TEST_F(OrderSave, ARefusalByATablesOwnRuleNamesTheTableTheColumnAndTheReason) {
  ASSERT_NO_FATAL_FAILURE(flow::test::writeShippedLanguages(work.path()));
  lens().SetString("LANGUAGE", "LANG_GUI", "en");
  pub().oLang = std::make_shared<config::VQ_Language>();
  struct Case {
    const char* change;
    const char* undo;
    const char* words;
  };
  const Case cases[] = {
      {"ALTER TABLE order_header ADD CONSTRAINT refcheck CHECK (Reference <> 'Road')",
       "ALTER TABLE order_header DROP CONSTRAINT refcheck",
       "The table order_header of the database refused the order's values (refcheck): CONSTRAINT"},
      {"ALTER TABLE order_lensproperties ADD CONSTRAINT sphcheck CHECK (Sphere < -20)",
       "ALTER TABLE order_lensproperties DROP CONSTRAINT sphcheck",
       "The table order_lensproperties of the database refused the order's values (sphcheck)"},
      {"CREATE TRIGGER nolens BEFORE INSERT ON order_component FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
       "MESSAGE_TEXT = 'no components today'",
       "DROP TRIGGER nolens", "refused the order's values: no components today"},
      {"ALTER TABLE order_header ADD ShopCode VARCHAR(5) NOT NULL", "ALTER TABLE order_header DROP ShopCode",
       "The table order_header of the database refused the order's values (ShopCode): Field 'ShopCode' "
       "doesn't have a default value"},
  };
  const OrderStorage& storage = sqlOrderStorage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ASSERT_TRUE(db_->exec(c.change)) << db_->diag().message;
    auto o = test::sampleOrder();
    o->cReference = "Road";
    EXPECT_NE(storage.save(*o), 0);
    const std::string said = flow::refusalText(storage.refusalCause(*o));
    EXPECT_NE(said.find(c.words), std::string::npos) << said << "\n" << o->cError;
    EXPECT_EQ(count("order_header"), 0) << "nothing is stored";
    ASSERT_TRUE(db_->exec(c.undo)) << db_->diag().message;
  }
}

// A number another road stores between the draw and the insert of a save
// inside a caller's transaction (the order with its status event): the
// header is drawn again from a savepoint, and what the caller wrote before
// stays in the transaction.
TEST_F(OrderSave, ANumberTakenInsideACallersTransactionIsDrawnAgainWithoutUndoingIt) {
  table().SetString("SALES", "SALES_ITEM", "NO");
  auto other = connect();
  auto a = bound();
  ASSERT_TRUE(a->oConnection->BeginTransaction());
  SQL_Update counter("system_counter", a->oConnection);
  auto before = counter.Record();
  before->set("CountKey", "CALLER");
  ASSERT_TRUE(counter.insert(before));
  int draws = 0;
  a->onNumberDrawn = [&](Order_Header& h) {
    if (draws++ > 0) return;
    SQL_Update head("order_header", other);
    auto rec = head.Record();
    rec->set("OrdNumb", h.cOrdNumb);
    EXPECT_TRUE(head.insert(rec));
  };
  EXPECT_EQ(a->write_SQL_Order(), 0) << a->cError;
  EXPECT_EQ(draws, 2);
  EXPECT_TRUE(a->oConnection->EndTransaction());
  EXPECT_EQ(a->cOrdNumb, ordersql::rightAligned("2", 20));
  EXPECT_EQ(count("order_header"), 2);
  EXPECT_EQ(count("system_counter WHERE CountKey = 'CALLER'"), 1);
}

TEST_F(OrderSave, AWorkstationMeetingTakenNumbersLogsOneLineForItsSave) {
  // Another road stores the number A has just drawn, twice: A meets the
  // duplicate key at 1 and at 2 and stores 3, with one line for its save.
  table().SetString("SALES", "SALES_ITEM", "NO");
  lens().SetString("ORDER", "LOG_CONFLICTS", "YES");
  auto a = bound();
  int taken = 0;
  a->onNumberDrawn = [&](Order_Header& h) {
    if (taken++ >= 2) return;
    ASSERT_TRUE(db_->exec("INSERT INTO order_header (OrdNumb) VALUES ('" + h.cOrdNumb + "')"));
  };
  EXPECT_EQ(a->write_SQL_Order(), 0) << a->cError;
  EXPECT_EQ(a->cOrdNumb, ordersql::rightAligned("3", 20));
  EXPECT_EQ(count("order_header"), 3);
  EXPECT_EQ(work.read("orderinsert.log"), "DUPKEY : try | 2, JOB | " + ordersql::rightAligned("3", 20) +
                                              ", EID | " + ordersql::rightAligned("2", 20) +
                                              ", END | stored as 3\r\n");
}

// One workstation's new orders: the read level their number search needs
// is set once for the connection, not per save; a read outside such a save
// on the same connection reads only what others committed.
TEST_F(OrderSave, NewOrdersSetTheirReadLevelOnceAndOtherReadsKeepTheServersLevel) {
  table().SetString("SALES", "SALES_ITEM", "NO");
  // The program's own session's count, which other tests on the server
  // leave alone; the read itself is a statement outside a save.
  const auto setStatements = [&] {
    data::SQL_Select read(pub().oSQLConnection);
    const RecordRows rows = read.fetchArray("SHOW SESSION STATUS LIKE 'Com_set_option'");
    return rows.size() == 1 && rows[0].size() == 2 ? std::stod(rows[0][1].text()) : -1;
  };
  auto save = [&] {
    auto o = bound();
    ASSERT_EQ(o->write_SQL_Order(), 0) << o->cError;
  };
  save();
  const double start = setStatements();
  save();
  const double afterOne = setStatements();
  for (int i = 0; i < 5; ++i) save();
  // The level is set before the first save after a read and set back
  // before the next read: five saves send no more SET statements than one.
  EXPECT_EQ(setStatements() - afterOne, afterOne - start) << "SET statements grow with the saves";
  // Another workstation's row, not committed yet.
  ASSERT_TRUE(db_->exec("CREATE TABLE inflight_probe (n INT PRIMARY KEY) ENGINE=InnoDB"));
  ASSERT_TRUE(db_->exec("START TRANSACTION"));
  ASSERT_TRUE(db_->exec("INSERT INTO inflight_probe VALUES (1)"));
  data::SQL_Select read(pub().oSQLConnection);
  const RecordRows seen = read.fetchArray("SELECT COUNT(*) FROM inflight_probe");
  EXPECT_TRUE(db_->exec("ROLLBACK"));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0][0].number(), 0) << "an uncommitted row read outside a new order's save";
  save();
  EXPECT_EQ(count("order_header"), 8);
}

// A caller's transaction that begins with a new order's save: the save
// reads what other saves hold uncommitted only in a transaction of its own,
// so the caller's later reads never see another workstation's half-saved
// order, whether the session is fresh or an earlier save left its level.
TEST_F(OrderSave, ACallersTransactionBeginningWithANewOrdersSaveSeesNoOtherUnfinishedOrder) {
  table().SetString("SALES", "SALES_ITEM", "NO");
  // Another workstation's order, its header row in, not committed.
  const std::string half = ordersql::rightAligned("9000", 20);
  ASSERT_TRUE(db_->exec("START TRANSACTION"));
  ASSERT_TRUE(db_->exec("INSERT INTO order_header (OrdNumb, OrdNumbH, Reference) VALUES ('" + half + "', '" +
                        half + "', 'half saved')"))
      << db_->diag().message;
  data::SQL_Connection& conn = *pub().oSQLConnection;
  const std::vector<std::pair<const char*, std::function<bool()>>> reads = {
      {"a plain SELECT",
       [&] {
         data::SQL_Select select(pub().oSQLConnection);
         const RecordRows rows = select.fetchArray("SELECT COUNT(*) FROM order_header WHERE OrdNumb = ?", 0,
                                                   false, false, {data::RecordValue(half)});
         return rows.size() == 1 && rows[0][0].number() == 1;
       }},
      {"an exists",
       [&] {
         auto o = bound();
         return o->oOrder_Header->checkExistence(data::SqlWhere::keys({half}));
       }},
      {"a load",
       [&] {
         auto o = bound();
         return o->read_SQL_Order(Value(half)) == 0;
       }},
  };
  for (const char* session : {"a fresh session", "after a save of its own"}) {
    SCOPED_TRACE(session);
    {
      data::SqlTransaction caller(conn);
      ASSERT_TRUE(caller.began());
      auto o = bound();
      ASSERT_EQ(o->write_SQL_Order(), 0) << o->cError;
      for (const auto& [what, sees] : reads) EXPECT_FALSE(sees()) << what << " saw the other's order";
      EXPECT_TRUE(caller.commit());
    }
    auto own = bound();
    ASSERT_EQ(own->write_SQL_Order(), 0) << own->cError;
  }
  EXPECT_TRUE(db_->exec("ROLLBACK"));
  EXPECT_EQ(count("order_header"), 4);
}

// A caller's transaction whose first statement reads no rows (a status
// written, then a read) on a session an earlier save left at the level its
// number search needs: the transaction takes the server's level from that
// first statement, so its read never sees another's half-saved order.
TEST_F(OrderSave, ACallersTransactionBeginningWithAWriteSeesNoOtherUnfinishedOrder) {
  table().SetString("SALES", "SALES_ITEM", "NO");
  auto own = bound();
  ASSERT_EQ(own->write_SQL_Order(), 0) << own->cError;
  const std::string half = ordersql::rightAligned("9000", 20);
  ASSERT_TRUE(db_->exec("START TRANSACTION"));
  ASSERT_TRUE(db_->exec("INSERT INTO order_header (OrdNumb, OrdNumbH, Reference) VALUES ('" + half + "', '" +
                        half + "', 'half saved')"))
      << db_->diag().message;
  data::SQL_Select sql(pub().oSQLConnection);
  {
    data::SqlTransaction caller(*pub().oSQLConnection);
    ASSERT_TRUE(caller.began());
    EXPECT_EQ(sql.executeStmt("UPDATE order_header SET RecStat = ? WHERE OrdNumb = ?", false,
                              {data::RecordValue("SENT"), data::RecordValue(own->cOrdNumb)}),
              0);
    const RecordRows rows = sql.fetchArray("SELECT COUNT(*) FROM order_header WHERE OrdNumb = ?", 0, false,
                                           false, {data::RecordValue(half)});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].number(), 0) << "the caller's read saw the other's half-saved order";
    EXPECT_TRUE(caller.commit());
  }
  EXPECT_TRUE(db_->exec("ROLLBACK"));
  EXPECT_EQ(count("order_header WHERE RecStat = 'SENT'"), 1);
}

// New orders through the storage, back to back, each followed by a status
// written outside the save: neither the number lock taken before a save (a
// SELECT of no table) nor a write of one table reads another's rows, so the
// read level the number search needs stays set from one save to the next.
// A turn of saves sends as many SET statements as a turn of plain
// transactions between the same statements; a read after them reads only
// what others committed.
TEST_F(OrderSave, NewOrdersBetweenTheirLocksAndStatusWritesSetTheirReadLevelOnce) {
  table().SetString("SALES", "SALES_ITEM", "NO");
  ASSERT_TRUE(db_->exec("CREATE TABLE turn_probe (n INT PRIMARY KEY, s CHAR(4)) ENGINE=InnoDB"));
  // The program's own session's count, which other tests on the server
  // leave alone. The read is a statement outside a save itself, so a turn's
  // cost is what three turns send more than one.
  const auto sets = [&] {
    data::SQL_Select read(pub().oSQLConnection);
    const RecordRows rows = read.fetchArray("SHOW SESSION STATUS LIKE 'Com_set_option'");
    return rows.size() == 1 && rows[0].size() == 2 ? std::stod(rows[0][1].text()) : -1;
  };
  data::SQL_Connection& conn = *pub().oSQLConnection;
  data::SQL_Select sql(pub().oSQLConnection);
  const OrderStorage& storage = sqlOrderStorage();
  int turn = 0;
  const std::vector<std::pair<const char*, std::function<void()>>> turns = {
      {"a new order's save",
       [&] {
         auto o = bound();
         ASSERT_EQ(storage.save(*o), 0) << o->cError;
         EXPECT_EQ(sql.executeStmt("UPDATE order_header SET RecStat = ? WHERE OrdNumb = ?", false,
                                   {data::RecordValue("SENT"), data::RecordValue(o->cOrdNumb)}),
                   0);
       }},
      {"a plain transaction",
       [&] {
         sql.fetchArray("SELECT GET_LOCK('orv_turn_probe', 5)");
         {
           data::SqlTransaction t(conn);
           EXPECT_EQ(
               sql.executeStmt("INSERT INTO turn_probe VALUES (?, '')", false, {data::RecordValue(++turn)}),
               0);
           sql.fetchArray("SELECT RELEASE_LOCK('orv_turn_probe')");
           EXPECT_TRUE(t.commit());
         }
         EXPECT_EQ(sql.executeStmt("UPDATE turn_probe SET s = ? WHERE n = ?", false,
                                   {data::RecordValue("SENT"), data::RecordValue(turn)}),
                   0);
       }},
  };
  std::vector<double> cost;
  for (const auto& [what, once] : turns) {
    SCOPED_TRACE(what);
    once();  // the turn's first, which may set what the next ones keep
    const double start = sets();
    once();
    const double afterOne = sets();
    for (int i = 0; i < 3; ++i) once();
    cost.push_back(((sets() - afterOne) - (afterOne - start)) / 2);
  }
  EXPECT_EQ(cost[0], cost[1]) << "SET statements of a save and of a plain transaction";
  EXPECT_EQ(count("order_header WHERE RecStat = 'SENT'"), 5);
  // Another workstation's row, not committed yet.
  ASSERT_TRUE(db_->exec("START TRANSACTION"));
  ASSERT_TRUE(db_->exec("INSERT INTO turn_probe VALUES (100, '')"));
  const RecordRows seen = sql.fetchArray("SELECT COUNT(*) FROM turn_probe WHERE n = 100");
  EXPECT_TRUE(db_->exec("ROLLBACK"));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0][0].number(), 0) << "an uncommitted row read after the saves";
}

// An earlier release let a supplier up to the column's ten characters in.
// Its stored order is loaded and saved again as it is stored; the width rule
// of three is for a supplier that enters: a changed one, or a copy saved as
// a new order.
TEST_F(OrderSave, AnOrderAnEarlierReleaseStoredWithALongerSupplierIsSavedAgain) {
  const OrderStorage& storage = sqlOrderStorage();
  struct Case {
    const char* what;
    std::function<int(Order_Header&, const OrderKey&)> saveAgain;
    int rc;
    const char* stored;
  };
  const Case cases[] = {
      {"re-saved as loaded",
       [&](Order_Header& o, const OrderKey& key) {
         if (storage.load(o, key) != 0) return -1;
         o.cReference = "resaved";
         return storage.save(o, SaveOptions::overStored());
       },
       0, "KWEX"},
      {"re-saved with another supplier of four",
       [&](Order_Header& o, const OrderKey& key) {
         if (storage.load(o, key) != 0) return -1;
         o.cSupplier = "ABCD";
         return storage.save(o, SaveOptions::overStored());
       },
       OrderStorage::kTextTooLong, "KWEX"},
      {"copied into a new order",
       [&](Order_Header& o, const OrderKey& key) {
         if (storage.loadAsCopy(o, key) != 0) return -1;
         o.cOrdNumb.clear();
         return storage.save(o);
       },
       OrderStorage::kTextTooLong, "KWEX"},
  };
  createLookupTables();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* table : {"order_header", "order_lensproperties", "order_component", "order_shape"})
      ASSERT_TRUE(db_->exec(std::string("DELETE FROM ") + table));
    auto first = test::sampleOrder();
    ASSERT_EQ(storage.save(*first), 0) << first->cError;
    // As the earlier release stored it.
    ASSERT_TRUE(db_->exec("UPDATE order_header SET SuppCode = 'KWEX'"));
    auto again = Order_Header::create();
    again->clear();
    storage.bind(*again);
    EXPECT_EQ(c.saveAgain(*again, OrderKey::of(first->cOrdNumb)), c.rc) << again->cError;
    EXPECT_EQ(count("order_header"), 1) << "nothing stored beside it";
    EXPECT_EQ(ordersql::trimBlanks(one("SELECT SuppCode FROM order_header")), c.stored);
  }
}

// A header keyed over the order number and the reference refuses no number
// stored under another reference: the start takes such a key, and the save
// looks for a given number itself, so no number is stored twice.
TEST_F(OrderSave, AGivenNumberAWiderKeyWouldTakeTwiceIsRefused) {
  ASSERT_TRUE(db_->exec("ALTER TABLE order_header DROP PRIMARY KEY, ADD PRIMARY KEY (OrdNumb, Reference)"));
  for (const tables::SqlLayoutProblem& p : tables::sqlLayoutProblems(pub().oSQLConnection))
    EXPECT_NE(p.table, "order_header") << p.held << " " << p.wanted;
  auto first = bound();
  first->cOrdNumb = "77";
  ASSERT_EQ(first->write_SQL_Order(), 0) << first->cError;
  auto second = bound();
  second->cOrdNumb = "77";
  second->cOrdNumbH = "H2";
  second->cReference = "another";
  EXPECT_EQ(second->write_SQL_Order(), -3);
  EXPECT_EQ(count("order_header"), 1);
  EXPECT_EQ(count("order_lensproperties"), 2);
  // A drawn number passes the stored one.
  auto drawn = bound();
  drawn->cReference = "drawn";
  ASSERT_EQ(drawn->write_SQL_Order(), 0) << drawn->cError;
  EXPECT_EQ(count("(SELECT DISTINCT OrdNumb FROM order_header) d"), 2);
}

}  // namespace
}  // namespace orv::order
