// Orders saved and loaded back.
#include <cmath>

#include "config/CipherKey.h"
#include "config/Memofield.h"
#include "config/VQ_Language.h"
#include "data/sql/SQL_Select.h"
#include "formats/vca/VcaFunctions.h"
#include "order/Customer.h"
#include "order/OrderCompare.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/flow/OrderRead.h"
#include "order/flow/ShippedLanguages.h"
#include "order/sql/OrderDbTest.h"
#include "order/sql/OrderSample.h"
#include "platform/Base64.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/tracer/NidekRecord.h"
#include "tables/SqlTableLayout.h"

namespace orv::order {
using data::RecordRows;

namespace {

using platform::Value;

class OrderLoad : public test::OrderDbTest {
 protected:
  void SetUp() override {
    OrderDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Look-up tables of later areas that the header statement joins; the
    // schema already holds the catalogue and sales tables.
    for (const char* ddl :
         {"CREATE TABLE IF NOT EXISTS sales_customer (custnumb varchar(20), custtype varchar(5), maingroup "
          "varchar(10), "
          "subgroup varchar(10), country varchar(5), language varchar(5), ediactive char(1), name1 "
          "varchar(40), "
          "street varchar(40), zipCode varchar(10), city varchar(40), phone varchar(20), name2 varchar(40), "
          "contact1 varchar(40), contact2 varchar(40), Fax varchar(20), email varchar(60), region "
          "varchar(10))",
          "CREATE TABLE IF NOT EXISTS system_error (errnumber int, errtext varchar(100))",
          "CREATE TABLE IF NOT EXISTS sales_frame (FrameNo varchar(50), modelcode varchar(20), FSupplier "
          "varchar(20), "
          "MinEdg decimal(6,2))",
          "CREATE TABLE IF NOT EXISTS zu6_lenstype (suppcode varchar(10), lenscode varchar(10), descr "
          "varchar(60))",
          "CREATE TABLE IF NOT EXISTS zu6_option (suppcode varchar(10), optcode varchar(10), descr "
          "varchar(60))",
          "CREATE TABLE IF NOT EXISTS zu6_color (suppcode varchar(10), colcode varchar(10), descr "
          "varchar(60))"})
      ASSERT_TRUE(db_->exec(ddl)) << db_->diag().message;
    table().SetString("ORDER_INDIVIDUAL", "TABLE", "YES");
    table().SetString("ORDER_HEADER", "SPECIAL", "YES");
  }

  std::shared_ptr<Order_Header> fresh() {
    auto o = Order_Header::create();
    o->clear();
    o->setSQL();
    return o;
  }

  // Members a load derives rather than restores (texts from the catalogue,
  // prices laid out per slot, the raw remark column, the stored side comment).
  const std::set<std::string> derived{"cCom",       "aProdText",  "aCompText",    "aPrice",
                                      "aPriceComp", "cStatText",  "cConsumerRef", "cConsumerArea",
                                      "cBase2",     "cLockStamp", "lIndRec",      "oTracerConvert"};
};

TEST_F(OrderLoad, AnOrderOfEverySideComesBackMemberByMember) {
  for (const char* sides : {"B", "R", "L"}) {
    SCOPED_TRACE(sides);
    auto saved = test::sampleOrder(sides);
    // The shape's holes, which the column keeps in the VCA drill form (its
    // thickness line read by the VCA record's label lookup).
    formats::vca::registerVcaFunctions(platform::functions());
    saved->oForm->nDrMinThk = 1.5;
    saved->oSideR->oFormSide->aDrillhole =
        Value::newArray({Value::newArray({1, 2, 1, 2, 1.2, 0, 1.5, "F", 0, 0}),
                         Value::newArray({3, 4, 5, 4, 1.2, 0, 1.5, "F", 0, 0})})
            .array();
    (saved->oSideL->lOrder ? saved->oSideL : saved->oSideR)->aEngText =
        Value::newArray({"a", "b", "c", "d", "e", "f"}).array();
    saved->setSQL();
    ASSERT_EQ(saved->write_SQL_Order(), 0) << saved->cError;

    auto loaded = fresh();
    auto customer = std::make_shared<Customer>();
    customer->cCustName = "stale";
    ASSERT_EQ(loaded->readfast_SQL_Order(Value(saved->cOrdNumb), {.customer = customer}), 0)
        << loaded->cError;
    EXPECT_EQ(test::differences(Value(saved), Value(loaded), derived), std::vector<std::string>{});
    EXPECT_EQ(customer->cCustName, "");  // no customer row: cleared
    EXPECT_EQ(loaded->oSideR->cCom, "visible#REMARKINT#internal#REMARKKEY#K1");
    EXPECT_EQ((*loaded->oSideR->aProdText)[0].text(), saved->oSideR->lOrder ? "C1R" : "");
  }
}

// Tables an administrator or an older program laid out otherwise, in forms
// that keep every value: the start's check lets each through, and an order
// saved into them comes back member by member.
TEST_F(OrderLoad, TablesInAnotherLayoutThatKeepsEveryValueGiveTheOrderBackAsSaved) {
  const char* const changes[] = {
      "ALTER TABLE order_header MODIFY Reference CHAR(30), MODIFY Status CHAR(10), MODIFY Remark MEDIUMTEXT",
      "ALTER TABLE order_header MODIFY ConsName VARCHAR(60) COLLATE latin1_bin, MODIFY ErrorNumb BIGINT",
      "ALTER TABLE order_lensproperties MODIFY Sphere DECIMAL(9,3), MODIFY Axis VARCHAR(3), MODIFY PD DOUBLE",
      "ALTER TABLE order_lensproperties MODIFY Addition DECIMAL(6,2) COMMENT 'own', MODIFY Diam1 TEXT",
      "ALTER TABLE order_component MODIFY CompCode CHAR(6), MODIFY Price1 DECIMAL(14,4), MODIFY quantity "
      "DECIMAL(12,0)",
      "ALTER TABLE order_shape MODIFY Side VARCHAR(1) NOT NULL",
  };
  for (const char* change : changes) {
    SCOPED_TRACE(change);
    ASSERT_TRUE(db_->exec(change)) << db_->diag().message;
    const std::vector<tables::SqlLayoutProblem> problems = tables::sqlLayoutProblems(pub().oSQLConnection);
    for (const tables::SqlLayoutProblem& p : problems)
      ADD_FAILURE() << p.table << "." << p.column << " is " << p.held << ", wanted " << p.wanted;
    auto saved = test::sampleOrder("B");
    saved->setSQL();
    ASSERT_EQ(saved->write_SQL_Order(), 0) << saved->cError;
    auto loaded = fresh();
    ASSERT_EQ(loaded->readfast_SQL_Order(Value(saved->cOrdNumb), {}), 0) << loaded->cError;
    EXPECT_EQ(test::differences(Value(saved), Value(loaded), derived), std::vector<std::string>{});
  }
}

// A column another program left in another collation than the one it is
// joined with: the server refuses the load's statement. The load then fails
// in words naming the order and the table, through the storage as the
// window, the send and a status change load it; never an order without
// that table's rows.
TEST_F(OrderLoad, AStatementTheServerRefusesFailsTheLoadNamingTheTable) {
  struct Case {
    const char* table;
    const char* column;
    const char* named;  // the table the words name
  };
  const Case cases[] = {
      {"order_component", "OrdNumb", "order_component"},
      {"system_status", "Status", "order_header"},
  };
  // The words the user reads.
  ASSERT_NO_FATAL_FAILURE(flow::test::writeShippedLanguages(work.path()));
  lens().SetString("LANGUAGE", "LANG_GUI", "en");
  pub().oLang = std::make_shared<config::VQ_Language>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const RecordRows held = db_->query(std::string("SELECT COLUMN_TYPE, CHARACTER_SET_NAME, COLLATION_NAME, "
                                                   "IS_NULLABLE FROM information_schema.COLUMNS WHERE "
                                                   "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '") +
                                       c.table + "' AND COLUMN_NAME = '" + c.column + "'");
    ASSERT_EQ(held.size(), 1u);
    const std::string charset = held[0][1].text();
    // Another collation of its character set that ranks as its own (a
    // binary one would win the comparison).
    const RecordRows others =
        db_->query("SELECT COLLATION_NAME FROM information_schema.COLLATIONS WHERE CHARACTER_SET_NAME = '" +
                   charset + "' AND COLLATION_NAME <> '" + held[0][2].text() +
                   "' AND COLLATION_NAME NOT LIKE '%bin' ORDER BY COLLATION_NAME");
    ASSERT_FALSE(others.empty());
    const std::string other = others[0][0].text();
    auto saved = test::sampleOrder("B");
    saved->setSQL();
    ASSERT_EQ(saved->write_SQL_Order(), 0) << saved->cError;
    const std::string back = std::string("ALTER TABLE ") + c.table + " MODIFY " + c.column + " " +
                             held[0][0].text() + " CHARACTER SET " + charset + " COLLATE " +
                             held[0][2].text() + (held[0][3].text() == "NO" ? " NOT NULL" : "");
    ASSERT_TRUE(db_->exec(std::string("ALTER TABLE ") + c.table + " MODIFY " + c.column + " " +
                          held[0][0].text() + " CHARACTER SET " + charset + " COLLATE " + other +
                          (held[0][3].text() == "NO" ? " NOT NULL" : "")))
        << db_->diag().message;
    const OrderStorage& storage = sqlOrderStorage();
    auto loaded = fresh();
    EXPECT_NE(storage.load(*loaded, OrderKey::of(saved->cOrdNumb)), 0);
    EXPECT_NE(loaded->cError.find("The order " + platform::allTrim(saved->cOrdNumb) +
                                  " could not be read from the table " + c.named + ": "),
              std::string::npos)
        << loaded->cError;
    EXPECT_NE(loaded->cError.find("collation"), std::string::npos) << loaded->cError;
    // The send reads it so too: not sent, and why.
    std::string why;
    EXPECT_EQ(flow::readSendOrder(storage, saved->cOrdNumb, 0, &why), nullptr);
    EXPECT_NE(why.find(std::string("from the table ") + c.named), std::string::npos) << why;
    // The column as it was: the order loads whole again.
    ASSERT_TRUE(db_->exec(back)) << db_->diag().message;
    loaded = fresh();
    EXPECT_EQ(storage.load(*loaded, OrderKey::of(saved->cOrdNumb)), 0) << loaded->cError;
    EXPECT_EQ(loaded->oSideR->aCode->size(), saved->oSideR->aCode->size());
  }
}

TEST_F(OrderLoad, TheRecordLoadReadsComponentsInPositionOrderAndAtMostTwenty) {
  auto saved = test::sampleOrder();
  saved->setSQL();
  ASSERT_EQ(saved->write_SQL_Order(), 0) << saved->cError;
  // A 21st component stored by another program, and positions inserted out of order.
  ASSERT_TRUE(
      db_->exec("INSERT INTO order_component (OrdNumb, Side, Position, CompType, CompCode) VALUES ('" +
                saved->cOrdNumb + "', 'R', '021', '03', 'C21R')"));
  std::vector<std::string> log;
  auto hook = platform::setRuntimeLogHook([&](std::string_view l) { log.emplace_back(l); });
  auto loaded = fresh();
  EXPECT_EQ(loaded->read_SQL_Order(Value(saved->cOrdNumb)), 0);
  auto fast = fresh();
  EXPECT_EQ(fast->readfast_SQL_Order(Value(saved->cOrdNumb), {}), 0);
  platform::setRuntimeLogHook(hook);
  for (const auto& o : {loaded, fast}) {
    const platform::Array& code = *o->oSideR->aCode;
    ASSERT_EQ(code.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ((*code[i].array())[0].text(), "C" + std::to_string(i + 1) + "R");
  }
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("21 components"), std::string::npos);
  EXPECT_EQ(loaded->oSideL->lOrder, true);
  EXPECT_EQ(loaded->cRemark, "visible");
  EXPECT_EQ(loaded->cRemarkKey, "K1");
}

TEST_F(OrderLoad, WithSalesItemsTheLoadsReadTheItemColumnsAndAReSaveKeepsThem) {
  table().SetString("SALES", "SALES_ITEM", "YES");
  // The item catalogue of the schema (a stand-in where it has none).
  ASSERT_TRUE(db_->exec("CREATE TABLE IF NOT EXISTS sales_item (itemNumb varchar(20), descr varchar(60))"));
  ASSERT_TRUE(db_->exec("INSERT INTO sales_item (itemNumb, descr) VALUES ('IT1', 'Cleaning cloth')"));
  auto saved = test::sampleOrder();
  (*saved->oSideR->aCode)[1] = Value::newArray({"T1", "02", ""});
  saved->oSideR->nAbsoTop = 75;
  saved->oSideR->nAbsoBottom = 25;
  saved->aItem = Value::newArray(
                     {Value::newArray({"IT1", "CL", "K9", "09"}), Value::newArray({"IT2", "CL", "K8", "09"})})
                     .array();
  saved->aItemPrice = Value::newArray({Value::newArray({2.0, 0.0}), Value::newArray({1.0, 0.0})}).array();
  saved->setSQL();
  ASSERT_EQ(saved->write_SQL_Order(), 0) << saved->cError;
  // Columns another program fills on the item row.
  ASSERT_TRUE(
      db_->exec("UPDATE order_component SET ItemPartOf = 'IT1', GivenLens = 'Y', Special = 'S', "
                "Sphere = 1.25, Cylinder = -0.5, Addition = 2 WHERE Side = 'B' AND Position = '002'"));
  ASSERT_EQ(saved->write_SQL_Order(true), 0) << saved->cError;
  RecordRows kept = db_->query(
      "SELECT ItemPartOf, GivenLens, Special, Sphere, Cylinder, Addition FROM order_component "
      "WHERE Side = 'B' AND Position = '002'");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0][0].text(), "IT1");
  EXPECT_EQ(kept[0][1].text(), "Y");
  EXPECT_EQ(kept[0][2].text(), "S");
  EXPECT_EQ(kept[0][3].number(), 1.25);
  EXPECT_EQ(kept[0][4].number(), -0.5);
  EXPECT_EQ(kept[0][5].number(), 2);

  auto fast = fresh();
  ASSERT_EQ(fast->readfast_SQL_Order(Value(saved->cOrdNumb), {}), 0) << fast->cError;
  EXPECT_EQ(fast->oSideR->nAbsoTop, 75);
  EXPECT_EQ(fast->oSideR->nAbsoBottom, 25);
  EXPECT_EQ(test::differences(Value(saved->aItem), Value(fast->aItem), {}), std::vector<std::string>{});
  ASSERT_EQ(fast->aItemText->size(), 2u);
  EXPECT_EQ((*fast->aItemText)[0].text(), "Cleaning cloth");  // from the item catalogue
  EXPECT_EQ((*fast->aItemText)[1].text(), "IT2");             // not listed there: the number
  EXPECT_EQ((*(*fast->aItemPrice)[0].array())[0].number(), 2);
}

// The component statement selects only the columns the configuration has;
// the readers still find each value at its place.
TEST_F(OrderLoad, TheFastLoadFindsPricesAndStoredDescriptionsAtTheirPlaces) {
  for (const bool specPrice : {false, true}) {
    SCOPED_TRACE(specPrice ? "special prices" : "no special prices");
    table().SetString("ORDER_COMPONENT", "SPECPRICE", specPrice ? "YES" : "NO");
    auto saved = test::sampleOrder();
    saved->setSQL();
    ASSERT_EQ(saved->write_SQL_Order(), 0) << saved->cError;
    ASSERT_TRUE(
        db_->exec("UPDATE order_component SET Price1 = 80, SpecPrice = 'SP', Price2 = 120, Price3 = 7 "
                  "WHERE OrdNumb = '" +
                  saved->cOrdNumb + "' AND Side = 'R' AND Position = '001'"));
    // The side's discount is its components' (each row carries it).
    ASSERT_TRUE(db_->exec("UPDATE order_component SET Discount = 5 WHERE OrdNumb = '" + saved->cOrdNumb +
                          "' AND Side = 'R'"));
    ASSERT_TRUE(db_->exec("UPDATE order_component SET CompDescr = 'Own text' WHERE OrdNumb = '" +
                          saved->cOrdNumb + "' AND Side = 'R' AND Position = '002'"));
    auto fast = fresh();
    ASSERT_EQ(fast->readfast_SQL_Order(Value(saved->cOrdNumb), {}), 0) << fast->cError;
    const Order_Side& r = *fast->oSideR;
    const platform::Array& prices = *(*r.aPriceComp)[0].array();
    ASSERT_EQ(prices.size(), 5u);
    EXPECT_EQ(prices[0].text(), specPrice ? "SP" : "");
    EXPECT_EQ(prices[1].number(), 80);
    EXPECT_EQ(prices[2].number(), specPrice ? 120 : 0);
    EXPECT_EQ(prices[3].number(), specPrice ? 7 : 0);
    EXPECT_EQ(prices[4].number(), specPrice ? 5 : 0);
    EXPECT_EQ(r.cSpecPrice, specPrice ? "SP" : "");
    EXPECT_EQ(r.nDisCount, specPrice ? 5 : 0);
    EXPECT_EQ(fast->lDispPrice, specPrice);
    EXPECT_EQ(fast->nDispPrice, specPrice ? 120 : 0);
    EXPECT_EQ((*r.aCompText)[1].text(), "Own text");
  }
}

// The joined load keeps its statement between loads; a setting changed in
// between still changes what the next load selects.
TEST_F(OrderLoad, TheFastLoadFollowsASettingChangedBetweenTwoLoads) {
  table().SetString("ORDER_HEADER", "REFERENCE1", "YES");
  auto saved = test::sampleOrder();
  saved->cReference1 = "First reference";
  saved->setSQL();
  ASSERT_EQ(saved->write_SQL_Order(), 0) << saved->cError;
  for (const bool selected : {true, false, true}) {
    SCOPED_TRACE(selected ? "selected" : "not selected");
    table().SetString("ORDER_HEADER", "REFERENCE1", selected ? "YES" : "NO");
    auto fast = fresh();
    ASSERT_EQ(fast->readfast_SQL_Order(Value(saved->cOrdNumb), {}), 0) << fast->cError;
    EXPECT_EQ(fast->cReference1, selected ? "First reference" : "");
  }
}

// The second-pair and commercial flags live in ConsRes for edition XUH, and
// for a KESTROLIN of edition XUH beside another edition; elsewhere the
// column keeps the end customer's text and the flags are not read from it.
TEST_F(OrderLoad, TheEndCustomerFlagsGoThroughConsResWhereXuhKeepsThem) {
  struct Case {
    const char* configuration;
    const char* kestrolin;
    bool flags;
  };
  for (const Case& c : {Case{"XUH", "", true}, Case{"KWE", "XUH", true}, Case{"KWE", "", false}}) {
    SCOPED_TRACE(std::string(c.configuration) + "/" + c.kestrolin);
    lens().SetString("CONFIGURATION", "TYPE", c.configuration);
    lens().SetString("KESTROLIN", "TYPE", c.kestrolin);
    auto saved = test::sampleOrder();
    saved->setSQL();
    saved->cConsumerRes = "free text";
    saved->lSecondPair = true;
    saved->lCommercial = true;
    ASSERT_EQ(saved->write_SQL_Order(), 0) << saved->cError;
    const RecordRows rows =
        db_->query("SELECT ConsRes FROM order_header WHERE OrdNumb = '" + saved->cOrdNumb + "'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(platform::allTrim(rows[0][0].text()), c.flags ? "11" : "free text");
    auto loaded = fresh();
    ASSERT_EQ(loaded->readfast_SQL_Order(Value(saved->cOrdNumb), {}), 0) << loaded->cError;
    EXPECT_EQ(loaded->lSecondPair, c.flags);
    EXPECT_EQ(loaded->lCommercial, c.flags);
  }
}

TEST_F(OrderLoad, MissingOrRefusedOrdersChangeNothing) {
  auto saved = test::sampleOrder();
  saved->setSQL();
  ASSERT_EQ(saved->write_SQL_Order(), 0) << saved->cError;
  auto o = fresh();
  EXPECT_EQ(o->readfast_SQL_Order(Value("   "), {}), -1);
  EXPECT_EQ(o->readfast_SQL_Order(Value::newArray({"E", ""}), {}), -1);
  EXPECT_EQ(o->readfast_SQL_Order(Value("999"), {}), -1);
  EXPECT_EQ(o->cError, "L_11040");
  ASSERT_TRUE(db_->exec("UPDATE order_header SET Status = 'XXXX'"));
  EXPECT_EQ(o->readfast_SQL_Order(Value(saved->cOrdNumb), {}), -3);
  EXPECT_EQ(o->read_SQL_Order(Value(saved->cOrdNumb)), -1);
  EXPECT_EQ(o->cCustNumb, "");
  // Stored NULLs and a damaged memo text load as empty values.
  ASSERT_TRUE(db_->exec(
      "UPDATE order_header SET Status = NULL, Remark = NULL, EntryDate = NULL, Special = '#SEP#x'"));
  ASSERT_TRUE(db_->exec("UPDATE order_lensproperties SET Sphere = NULL, Special = 'no tags'"));
  EXPECT_EQ(o->readfast_SQL_Order(Value(saved->cOrdNumb), {}), 0) << o->cError;
  EXPECT_TRUE(o->dEntryDate.empty());
  EXPECT_EQ(o->oSideR->nSphere, 0);
  EXPECT_EQ(o->cRemark, "");
}

TEST_F(OrderLoad, LoadingWithTheLockMarksTheOrder) {
  lens().SetString("ORDER", "LOCKING", "YES");
  auto saved = test::sampleOrder();
  saved->setSQL();
  ASSERT_EQ(saved->write_SQL_Order(), 0) << saved->cError;
  auto a = fresh();
  a->cUser = "ANNA";
  ASSERT_EQ(a->readfast_SQL_Order(Value(saved->cOrdNumb), {.lockOrder = true}), 0) << a->cError;
  EXPECT_EQ(a->cProcFlag, "L");
  auto b = fresh();
  EXPECT_EQ(b->readfast_SQL_Order(Value(saved->cOrdNumb), {.lockOrder = true}), -2);  // locked by A
}

TEST_F(OrderLoad, TheFullLoadDerivesTheSegmentHeightAndCountsABackBevelFromTheFront) {
  auto saved = test::sampleOrder();
  // A traced circle of radius 20 as a point array; no segment height stored.
  std::string trace = "{";
  for (int a = 0; a < 360; ++a) trace += (a ? ",{" : "{") + std::to_string(a) + ",20}";
  saved->oForm->cTracerHex = trace + "}";
  saved->oForm->cTracerTyp = "ARRNAT";
  saved->oForm->oSideR->cBevP = "-2";
  saved->oForm->oSideR->nBevM = 30;
  saved->setSQL();
  ASSERT_EQ(saved->write_SQL_Order(), 0) << saved->cError;

  auto fast = fresh();
  ASSERT_EQ(fast->readfast_SQL_Order(Value(saved->cOrdNumb), {}), 0) << fast->cError;
  const auto& right = *fast->oForm->oSideR;
  EXPECT_EQ(right.cBevP, "2");
  EXPECT_EQ(right.nBevM, 70);
  EXPECT_TRUE(right.lFront);
  // PD 31.5 at DBL 18 puts the centration point 2.5 mm from the centre of
  // the 40 mm circle: the contour lies 20 - sqrt(400 - 2.5^2) below it.
  EXPECT_NEAR(right.nSegDHT, 22 - (20 - std::sqrt(400 - 2.5 * 2.5)), 1e-3);
  EXPECT_EQ(fast->oForm->oSideL->cBevP, "1");

  // The reduced load does neither.
  auto reduced = fresh();
  ASSERT_EQ(reduced->read_SQL_Order(Value(saved->cOrdNumb)), 0);
  EXPECT_EQ(reduced->oForm->oSideR->cBevP, "-2");
  EXPECT_EQ(reduced->oForm->oSideR->nSegDHT, 0);
}

// The laboratory keeps a traced shape in its production record's memo: the
// Nidek block Base64-coded and enciphered under "NIDEK", its framing under
// "NIDEKFORMAT". The load reads it only when told to.
TEST_F(OrderLoad, AShapeKeptWithTheProductionRecordReplacesTheStoredShape) {
  auto saved = test::sampleOrder();
  saved->setSQL();
  ASSERT_EQ(saved->write_SQL_Order(), 0) << saved->cError;

  // A circle of 25 mm radius in either framing.
  auto block = [](bool network) {
    shape::tracer::NidekFields fields;
    fields.firstRadius = 25;
    fields.steps.assign(shape::tracer::kNidekPoints - 1, 0.0);
    return shape::tracer::writeNidek(fields, network).bytes;
  };
  auto memo = [](const std::string& nidek, const char* format) {
    config::Memofield m;
    m.setString("NIDEK", nidek, true);
    if (*format) m.setString("NIDEKFORMAT", format);
    return m.getText();
  };
  const std::string lan = block(true), serial = block(false);
  const struct {
    const char* name;
    bool loadBackSave;
    std::string special;
    std::string type;  // empty: the shape stored with the order stays
    std::string bytes;
  } cases[] = {
      {"network framing", true, memo(platform::base64Encode(lan), "LAN"), "NDKLAN", lan},
      {"no format: serial framing", true, memo(platform::base64Encode(serial), ""), "NDKNAT", serial},
      {"damaged Base64", true, memo("QUJD*RUY=", "LAN"), "", ""},
      {"a block too short for its fields", true, memo(platform::base64Encode(lan.substr(0, 100)), "LAN"), "",
       ""},
      {"setting off", false, memo(platform::base64Encode(lan), "LAN"), "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lens().SetString("ORDER", "LOADBACKSAVE", c.loadBackSave ? "YES" : "NO");
    ASSERT_TRUE(db_->exec("DELETE FROM production_header"));
    data::SQL_Select insert(pub().oSQLConnection);
    ASSERT_EQ(insert.executeStmt("INSERT INTO production_header (OrdNumb, Special) VALUES (?, ?)", false,
                                 {data::RecordValue(saved->cOrdNumb), data::RecordValue(c.special)}),
              0)
        << insert.cError;

    auto loaded = fresh();
    ASSERT_EQ(loaded->readfast_SQL_Order(Value(saved->cOrdNumb), {}), 0) << loaded->cError;
    const shape::records::Form_Header& form = *loaded->oForm;
    EXPECT_TRUE(loaded->lForm);
    EXPECT_TRUE(form.lForm);
    if (c.type.empty()) {
      EXPECT_EQ(form.cTracerTyp, "TRCFMT");
      EXPECT_EQ(form.cTracerHex, "A1B2C3");
      continue;
    }
    EXPECT_EQ(form.cTracerTyp, c.type);
    EXPECT_EQ(form.cTracerHex, config::bytesToHex(c.bytes));
    for (const auto& side : {form.oSideR, form.oSideL}) {
      ASSERT_TRUE(side->aBox);
      EXPECT_NEAR((*side->aBox)[0].number(), 50, 0.1);
      EXPECT_NEAR((*side->aBox)[1].number(), 50, 0.1);
      // The block carries no centration: the sides hand over their own.
      EXPECT_EQ(side->nPD, 31.5);
      EXPECT_EQ(side->nHeight, 22);
    }
  }
}

}  // namespace
}  // namespace orv::order
