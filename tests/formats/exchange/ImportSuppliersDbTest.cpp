// A shop on SQL storage with a second supplier's catalogue beside the sample,
// on the test server: the file import gives each order one supplier, the one
// whose catalogue holds its lens (else the first listed), stores it and
// holds it only for what is missing.
#include <gtest/gtest.h>

#include <map>

#include "catalogue/zu6/Zu6Sample.h"
#include "catalogue/zu6/Zu6SqlImport.h"
#include "config/VQ_Language.h"
#include "formats/edifact/EdifactFunctions.h"
#include "formats/exchange/ExchangeFunctions.h"
#include "formats/exchange/ImportFixture.h"
#include "formats/exchange/SecondSupplier.h"
#include "order/dbf/OrderDbfFunctions.h"
#include "order/flow/SaveRoad.h"
#include "platform/Text.h"
#include "production/order/OrderDataHelpers.h"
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

}  // namespace
}  // namespace orv::test
