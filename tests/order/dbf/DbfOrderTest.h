#pragma once
// The DBF order suites: the order tables made empty by the first start in a
// data folder of the test's own, opened live and as archive twins, deleted
// records hidden as at start-up; orders filled with what the order tables
// hold.
#include <filesystem>
#include <memory>
#include <string>

#include "config/VQ_Language.h"
#include "formats/vca/VcaFunctions.h"
#include "individual/Individual_Header.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/dbf/OrderDbfFunctions.h"
#include "order/flow/ShippedLanguages.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/records/Form_Header.h"
#include "tables/DbfTablesTestSupport.h"

namespace orv::test {

using order::Order_Header;
using order::Order_Side;
using platform::Array;
using platform::Value;

constexpr const char* kOrderTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS";

// An order with what the DBF order tables keep, on the sides given ("B",
// "R" or "L"): header values, packed remark and end customer, refraction,
// centration, a frame shape with a trace type and frame reference, and the
// component list (20 on the right side).
inline std::shared_ptr<Order_Header> storedOrder(const std::string& sides,
                                                 const std::string& number = "1001") {
  auto o = Order_Header::create();
  o->clear();
  o->cOrdNumb = platform::padL(number, 10);
  o->cCustNumb = "4711";
  o->cReference = "Ref O'Neil";
  o->cSupplier = "ABC";
  o->cOrdType = "N";
  o->cRemark = "visible";
  o->cRemarkInt = "internal";
  o->cRemarkKey = "K1";
  o->cStatus = "NEW";
  o->cRecStat = "PREP";
  o->dEntryDate = platform::Date::fromYmd(2026, 12, 17);
  o->cEntryTime = "10:11:12";
  o->cConsumerName = "Doe";
  o->cConsumerTitle = "Dr";
  o->cConsumerLang = "DE";
  o->cConsumerPhone = "0123";
  o->dConsumerBirthday = platform::Date::fromYmd(1980, 2, 29);
  o->cFrameNo = "FR1";
  o->lFrame = true;
  o->oIndividual->cType = "IND";
  auto& form = *o->oForm;
  form.lForm = true;
  form.cTracerTyp = "TRCFMT";
  form.nDbl = 18;
  form.cETyp = "2";
  form.cFTyp = "1";
  form.lPolish = true;
  for (Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
    const double sign = s->cRL == "R" ? 1 : -1;
    s->oFormSide->nPD = 31.5;
    s->oFormSide->nHeight = 22;
    s->oFormSide->nDecX = 1.25;
    s->oFormSide->aBox = Value::newArray({50.5, 40}).array();
    s->oFormSide->cBevP = "1";
    s->oFormSide->nBevM = 40;
    s->lOrder = sides == "B" || sides == s->cRL;
    s->cForm = "R";            // what a load gives a side without a crib type
    if (!s->lOrder) continue;  // an unordered side keeps only its shape
    s->cMat_Ext = "M";
    s->cGroup_Ext = "G";
    s->cStock = "S";
    s->cAbsoEdge = "1";
    s->nPD = 31.5;  // with a frame shape the shape's values are stored
    s->nDH = 22;
    s->nDezx = 1.25;
    s->nDM1 = 70;
    s->nDM2 = 65;
    s->nSphere = 1.25 * sign;
    s->nCylinder = -0.5;
    s->cAxis = "005";
    s->nAddition = 2;
    s->nPrism1 = 1;
    s->cBase1 = "270";
    s->cBase2 = "";
    s->nMinCtr = 1.8;
    s->lCTO = true;
    s->lDecentX = true;  // asked for with the value 0
    s->nDecentY = 1.5;
    s->lDecentY = true;
    s->cControl = std::string(30, '0');
    s->cControl[12] = '1';
    s->oIndividSide->nBaseCur = 0;
    s->oIndividSide->cString = "13;8";
    const int components = s->cRL == "R" ? 20 : 3;
    for (int i = 0; i < components; ++i)
      (*s->aCode)[i] = Value::newArray({Value("C" + std::to_string(i + 1) + s->cRL),
                                        Value(i == 0 ? "01" : "03"), Value("EX" + std::to_string(i))});
  }
  return o;
}

class DbfOrderTest : public DbfTablesTest {
 protected:
  void SetUp() override {
    DbfTablesTest::SetUp();
    settings("[PATH]\nORDER=ORDER\\\nPRODUCT=PRODUCT\\\nSALES=SALES\\\nARCHORD=ARCH\\\n");
    tables::createMissingTables(*pubValues->oLensIni);
    namespace fs = std::filesystem;
    fs::create_directories(dir_ / "ARCH");
    for (const auto& e : fs::directory_iterator(dir_ / "ORDER"))
      fs::copy_file(e.path(), dir_ / "ARCH" / e.path().filename());
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni, false, false, true));
    platform::FunctionRegistry scratch;
    order::registerDbfOrderFunctions(scratch);
    // The drill text's thickness line is read by the VCA record's label lookup.
    formats::vca::registerVcaFunctions(platform::functions());
  }

  std::shared_ptr<Order_Header> fresh() {
    auto o = Order_Header::create();
    o->clear();
    return o;
  }
  data::DBF_Table& table(const char* name) { return *tables::dbfTable(name); }
  long count(const char* name) { return table(name).countRecords(); }
  // The tables closed again, with the shipped language files in English
  // in the folder, so that refusals come in the words the user reads.
  void closeWithShippedWords() {
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
    order::flow::test::writeShippedLanguages(dir_.path());
    settings(
        "[LANGUAGE]\r\nLANG_GUI=en\r\n[PATH]\r\nORDER=ORDER\\\r\nPRODUCT=PRODUCT\\\r\nSALES=SALES\\\r\n"
        "ARCHORD=ARCH\\\r\n");
    pubValues->oLang = std::make_shared<config::VQ_Language>();
  }
  // The path of a table file of the live order folder.
  std::filesystem::path file(const char* name) const { return dir_ / "ORDER" / name; }
};

}  // namespace orv::test
