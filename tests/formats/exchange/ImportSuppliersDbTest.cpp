// A shop on SQL storage with a second supplier's catalogue beside the sample,
// on the test server: the file import gives each order one supplier, the one
// whose catalogue holds its lens (else the first listed), stores it and
// holds it only for what is missing; so does the order manager's import,
// into the SQL order tables, once per file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "catalogue/zu6/Zu6Sample.h"
#include "catalogue/zu6/Zu6SqlImport.h"
#include "config/VQ_Language.h"
#include "formats/edifact/EdifactFunctions.h"
#include "formats/exchange/ExchangeFunctions.h"
#include "formats/exchange/ImportFixture.h"
#include "formats/exchange/JqxOrderManager.h"
#include "formats/exchange/ManagerOrderFile.h"
#include "formats/exchange/SecondSupplier.h"
#include "order/dbf/OrderDbfFunctions.h"
#include "order/flow/SaveRoad.h"
#include "platform/Text.h"
#include "production/order/OrderDataHelpers.h"
#include "support/RecordingMessageSink.h"
#include "support/RecordingStatusWindow.h"
#include "tables/TablesDbTest.h"
#include "transfer/ImportFileFormats.h"

namespace orv::test {
namespace {

class ImportSuppliersDb : public TablesDbTest {
 protected:
  void SetUp() override {
    TablesDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createSchema();
    config::TIniFile& lens = *pub().oLensIni;
    lens.SetString("MEROVANT", "DATAACCESS", "SQL");
    lens.SetString("LANGUAGE", "LANG_GUI", "en");
    lens.SetString("ORDER", "RANGE", "1000;9999");
    work.write("LANG_en.INI", "[LANG]\r\n");
    pub().oLang = std::make_shared<config::VQ_Language>();
    work.write("USER.INI", "[USER]\r\nNAME=anna\r\n[CUSTOMER]\r\nNUMBER=815\r\n[ORDER]\r\nNUMBER=1000\r\n");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    work.write("INTERFACE.INI", "");
    pub().oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
    pub().aPubImport = platform::Value::newArray();
    pub().aPubSupp = {"LUM", "KWE"};
    platform::FunctionRegistry& r = platform::functions();
    order::registerDbfOrderFunctions(r);
    formats::edifact::registerEdifactFunctions(r);
    formats::exchange::registerExchangeFunctions(r);
    transfer::registerImportFileReaders();
    order::flow::registerSaveRoad();
    production::registerOrderDataMethods();
    // The sample as the first start puts it in, and the second supplier's
    // catalogue imported beside it.
    ASSERT_TRUE(catalogue::zu6::sample::importSampleCatalogueSql());
    ASSERT_TRUE(zipSecondSupplier(work.path()));
    RecordingStatusWindow status;
    catalogue::zu6::Zu6SqlImportOptions o;
    o.cArchive = "kwe.zip";
    o.cSupplier = "KWE";
    o.oStatus = &status;
    o.lMsg = false;
    ASSERT_TRUE(catalogue::zu6::IMP_SQL_ZU6(o));
    lens.SetString("PRODUCT", "SUPPLIER", "LUM;KWE");
  }
  // An order that passes the check, of the lens on both sides.
  static std::shared_ptr<order::Order_Header> orderOf(const std::string& reference, const char* lens) {
    auto o = order::Order_Header::create();
    o->init();
    o->clear();
    o->cSupplier = "LUM";
    o->cCustNumb = platform::padL("815", 10);
    o->cReference = reference;
    o->cRecType = "R";
    o->oForm->cETyp = "-1";
    o->oForm->cFTyp = "-1";
    for (order::Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
      s->lOrder = true;
      code(*s, 0, lens, "01");
      s->nSphere = -1;
      s->nDM1 = 65;
    }
    return o;
  }
};

TEST_F(ImportSuppliersDb, TheFileImportGivesEachOrderTheSupplierOfItsLens) {
  if (IsSkipped() || HasFatalFailure()) return;
  work.write(
      "in.edi",
      ediFile({orderOf("OF-LUM", "SV15"), orderOf("OF-KWE", "KW15"), orderOf("OF-NONE", "XX99")}, "in.edi"));
  formats::exchange::ImportLists lists;
  const formats::exchange::ImportFileResult r =
      formats::exchange::importOrderFile({"in.edi", "EDIFACT", nullptr, {}, "TESTIF"}, lists);
  std::string log;
  for (const platform::Value& line : lists.aLog) log += line.text() + "\n";
  EXPECT_EQ(r.stored, 3) << log;
  EXPECT_FALSE(r.keepFile);
  std::map<std::string, std::string> orders;
  for (const data::RecordRow& row : db_->query("SELECT Reference, SuppCode, RecStat FROM order_header"))
    orders[platform::allTrim(row[0].text())] =
        platform::allTrim(row[1].text()) + " " + platform::allTrim(row[2].text());
  EXPECT_EQ(orders, (std::map<std::string, std::string>{
                        {"OF-LUM", "LUM PREP"}, {"OF-KWE", "KWE PREP"}, {"OF-NONE", "LUM IMPT"}}))
      << log;
}

TEST_F(ImportSuppliersDb, TheOrderManagerStoresEachOrderOnceInTheSqlTables) {
  if (IsSkipped() || HasFatalFailure()) return;
  const MessageRecorder boxes;
  config::TIniFile& lens = *pub().oLensIni;
  lens.SetString("PATH", "JOBIMPORT", "Jexa\\order\\");
  lens.SetString("PATH", "ARCHPATH", "");
  std::filesystem::create_directories(work.path() / "Jexa/order");
  const auto jxo = managerOrderFile;
  work.write("Jexa/order/1.jxo", jxo("41", "OM-LUM", "SV15"));
  work.write("Jexa/order/2.jxo", jxo("42", "OM-KWE", "KW15"));
  work.write("Jexa/order/3.jxo", jxo("43", "OM-NONE", "XX99"));
  // The manager's id is taken by then: the store numbers the order.
  work.write("Jexa/order/4.jxo", jxo("41", "OM-AGAIN", "SV15"));
  const std::map<std::string, std::string> expected = {
      {"OM-LUM", "LUM ORDR"}, {"OM-KWE", "KWE ORDR"}, {"OM-NONE", "LUM IMPT"}, {"OM-AGAIN", "LUM ORDR"}};
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    const formats::exchange::OrderManagerImport r = formats::exchange::importOrderManagerFiles();
    const std::string log = tables::readWholeFile("IMPORTOLD.LOG").value_or("");
    EXPECT_TRUE(r.done);
    // The files stay with the manager: the second run finds them stored.
    EXPECT_EQ(r.stored, run == 1 ? 4 : 0) << log;
    EXPECT_EQ(r.skipped, run == 1 ? 0 : 4) << log;
    std::map<std::string, std::string> orders, numbers;
    for (const data::RecordRow& row :
         db_->query("SELECT Reference, OrdNumb, SuppCode, RecStat FROM order_header")) {
      const std::string reference = platform::allTrim(row[0].text());
      orders[reference] += platform::allTrim(row[2].text()) + " " + platform::allTrim(row[3].text());
      numbers[reference] = platform::allTrim(row[1].text());
    }
    EXPECT_EQ(orders, expected) << log;
    EXPECT_EQ(numbers["OM-LUM"] + " " + numbers["OM-KWE"] + " " + numbers["OM-NONE"], "41 42 43");
    EXPECT_NE(numbers["OM-AGAIN"], "41");
    EXPECT_FALSE(numbers["OM-AGAIN"].empty());
    if (run == 1) {
      EXPECT_NE(log.find("File 3.jxo: order 43 is held: "), std::string::npos) << log;
    }
  }
}

}  // namespace
}  // namespace orv::test
