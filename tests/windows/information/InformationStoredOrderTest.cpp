// The view over orders of the DBF order tables: showOrder reads the order
// by its number, from the archive twins when asked, and shows its values;
// the next order, or one that is missing, leaves nothing of it behind.
#include <gtest/gtest.h>

#include <QWidget>
#include <chrono>
#include <filesystem>

#include "catalogue/LensProduct.h"
#include "catalogue/Zu6Tables.h"
#include "config/DefaultSettings.h"
#include "config/VQ_Language.h"
#include "data/dbf/DBF_Table.h"
#include "order/dbf/DbfOrderTest.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/records/ShapeRecordFixture.h"
#include "support/RecordingMessageSink.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/drawing/Graphic.h"
#include "windows/information/Information.h"
#include "windows/information/InformationPrices.h"

namespace orv::windows::information {
namespace {

class InformationStored : public test::DbfOrderTest {
 protected:
  void SetUp() override {
    DbfOrderTest::SetUp();
    config::writeDefaultSettings(dir_.path());
    settings(
        "[PATH]\nORDER=ORDER\\\nPRODUCT=PRODUCT\\\nSALES=SALES\\\nARCHORD=ARCH\\\n"
        "[MEROVANT]\nDATAACCESS=DBASE\n[CONFIGURATION]\nCONSUMER=YES\n"
        "[CONSUMER_TITLE]\nITEM01=Dr;Doktor\n");
    pub().oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    pub().oLang->setLang("de");
    host.resize(908, 220);
    info = std::make_unique<Information>(&host, ui::Pos{0, 0}, ui::Size{908, 220});
    info->create();
  }
  void TearDown() override {
    info.reset();
    DbfOrderTest::TearDown();
  }
  // The catalogue tables of the aliases, made where missing, with a row each.
  void catalogueRows(const char* aliases, const char* alias,
                     const std::vector<std::vector<std::pair<const char*, std::string>>>& rows) {
    tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(aliases, *pub().oLensIni));
    data::DBF_Table& t = *tables::dbfTable(alias);
    for (const auto& row : rows) {
      data::RecordPtr r = t.Record();
      for (const auto& [name, value] : row) r->set(name, data::RecordValue(value));
      ASSERT_TRUE(t.insert(r));
    }
  }
  QWidget host;
  std::unique_ptr<Information> info;
};

// The frame row's text and prices come from the catalogue's frame table and
// its memo; a frame the table lacks gives no text and no price.
TEST_F(InformationStored, TheFrameRowReadsTheCatalogueFrameTable) {
  tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME", *pub().oLensIni));
  data::DBF_Table& frames = *tables::dbfTable("PRODFRAME");
  data::RecordPtr r = frames.Record();
  for (const auto& [name, value] :
       std::vector<std::pair<const char*, const char*>>{{"SUPPCODE", "LUM"},
                                                        {"FRAMENO", "TF-1"},
                                                        {"FREFERENCE", "Test frame"},
                                                        {"INFO", "INFO#SEP#PRICE;89.50#REPLACEPRICE;45.00"}})
    r->set(name, data::RecordValue(std::string(value)));
  ASSERT_TRUE(frames.insert(r));
  struct Case {
    const char *frame, *replace, *text;
    double price;
  };
  for (const Case& c : {Case{"TF-1", "", "Test frame", 89.5}, Case{"TF-1", "RE", "Test frame", 45.0},
                        Case{"NONE", "", "", -1}}) {
    SCOPED_TRACE(std::string(c.frame) + c.replace);
    order::Order_Header o;
    o.cSupplier = "LUM";
    o.cFrameNo = c.frame;
    o.cReplace = c.replace;
    const FramePrices f = catalogueFramePrices(o);
    EXPECT_EQ(platform::allTrim(f.text).substr(0, std::string(c.text).size()), c.text);
    if (c.price < 0)
      EXPECT_TRUE(f.prices.empty() || f.prices[0] == 0);
    else
      ASSERT_FALSE(f.prices.empty()) << "no prices";
    if (c.price >= 0) {
      EXPECT_DOUBLE_EQ(f.prices[0], c.price);
    }
  }
  tables::CLOSE_DBF_TABLE("PRODFRAME");
}

// Another program empties a catalogue index to rebuild it and leaves it so:
// the order's price page shows no figure, and a box names the order and the
// table once, not again when the price columns are switched.
TEST_F(InformationStored, AnOrderItsCatalogueCutShortShowsNoPriceAndABoxSaysWhy) {
  const char* catalogueTables = "LENSTYPE;LENSRANGE;LENSPRICE;OPTION;OPTPRICE;COLOR;HEAD";
  tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(catalogueTables, *pub().oLensIni));
  ASSERT_TRUE(test::storedOrder("B", "1001")->write_DBF_Order());
  Information& i = *info;
  i.showOrder("1001", false);
  ASSERT_NE(ui::caption(i.oProd->SUM1), "");

  const data::DBF_Table& head = *tables::dbfTable("HEAD");
  std::filesystem::resize_file(platform::hostPath(head.cPath + head.aIndName.at(0).cFile), 0);
  ::orv::test::MessageRecorder boxes;
  {
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    i.showOrder("1001", false);
    i.showPrice();
  }
  ASSERT_TRUE(i.oOrder);
  EXPECT_EQ(ui::caption(i.oProd->SUM1), "");
  EXPECT_TRUE(i.oProd->PRICE1R1->isHidden());
  EXPECT_TRUE(i.oProd->PROD1R->isHidden());
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_NE(boxes->texts()[0].find("1001"), std::string::npos) << boxes->texts()[0];
  EXPECT_NE(boxes->texts()[0].find("HEAD"), std::string::npos) << boxes->texts()[0];
  tables::CLOSE_DBF_TABLE(catalogueTables);
}

// Another program empties an index of the frame catalogue to rebuild it and
// leaves it so: the shape page shows no frame text and says why, for the
// frame itself and for the shape the edition's description names.
TEST_F(InformationStored, AFrameLookUpCutShortShowsNoFrameTextAndSaysSo) {
  useShippedLanguage("en");
  catalogueRows("PRODFRAME", "PRODFRAME",
                {{{"SUPPCODE", "ABC"},
                  {"FRAMENO", platform::padL("FR1", 20)},
                  {"FSUPPLIER", "MK1"},
                  {"MODELCODE", "M7"},
                  {"COLORTEXT", "Black"}},
                 {{"SUPPCODE", "WUF"}, {"FRAMENO", platform::padL("FR2", 20)}, {"FRAMENOX", "S9"}}});
  auto framed = test::storedOrder("B", "1001");
  framed->cShapeId = "S9";
  ASSERT_TRUE(framed->write_DBF_Order()) << framed->cError;
  Information& i = *info;
  _INFOFORM& f = *i.oForm;
  host.show();
  i.show();
  struct Case {
    const char* type;
    std::size_t index;
  };
  for (const Case& c : {Case{"", 0}, Case{"JQX", 2}}) {
    SCOPED_TRACE(c.type);
    pub().oLensIni->SetString("CONFIGURATION", "TYPE", c.type);
    i.showOrder("1001", false);
    i.changeShowMode("F");
    ASSERT_NE(ui::caption(f.TRACER).find("M7"), std::string::npos) << ui::caption(f.TRACER);
    const data::DbfIndexEntry entry = tables::dbfTable("PRODFRAME")->aIndName.at(c.index);
    const std::filesystem::path file = dir_.path() / "PRODUCT" / entry.cFile;
    std::filesystem::copy_file(file, dir_.path() / "kept.ntx",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(file, 0);
    test::MessageRecorder boxes;
    {
      const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
      i.showOrder("1001", false);
    }
    EXPECT_EQ(ui::caption(f.TRACER), "");
    EXPECT_FALSE(f.ADDFORM->isVisible());
    const std::vector<std::string> texts = boxes->texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("ZU6_FRAME.DBF could not be read to its end"), std::string::npos) << texts[0];
    tables::CLOSE_DBF_TABLE("PRODFRAME");
    std::filesystem::copy_file(dir_.path() / "kept.ntx", file,
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME", *pub().oLensIni));
  }
  tables::CLOSE_DBF_TABLE("PRODFRAME");
}

// Another program empties the lens types' index to rebuild it and leaves it
// so: the product lines show nothing rather than the codes as unknown, and
// the window says why.
TEST_F(InformationStored, AProductLookUpCutShortShowsNoProductLineAndSaysSo) {
  useShippedLanguage("en");
  catalogueRows("LENSTYPE;OPTION;COLOR", "LENSTYPE",
                {{{"SUPPCODE", "ABC"}, {"LENSCODE", "C1R"}, {"DESCR", "Catalogue lens"}}});
  const data::DBF_Table& lenses = *tables::dbfTable("LENSTYPE");
  ASSERT_TRUE(test::storedOrder("R", "1001")->write_DBF_Order());
  Information& i = *info;
  i.showOrder("1001", false);
  ASSERT_NE(ui::caption(i.oMain->PRODR).find("Catalogue lens"), std::string::npos)
      << ui::caption(i.oMain->PRODR);
  std::filesystem::resize_file(dir_.path() / "PRODUCT" / lenses.aIndName.at(0).cFile, 0);
  test::MessageRecorder boxes;
  {
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    i.showOrder("1001", false);
  }
  EXPECT_EQ(ui::caption(i.oMain->PRODR), "");
  const std::vector<std::string> texts = boxes->texts();
  // The prices fail for the same reason: one box says it.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find(" could not be read to its end"), std::string::npos) << texts[0];
  tables::CLOSE_DBF_TABLE("LENSTYPE;OPTION;COLOR");
}

TEST_F(InformationStored, ShowsTheStoredOrderAndForgetsItForTheNext) {
  auto both = test::storedOrder("B", "1001");
  both->cReference1 = "X";
  ASSERT_TRUE(both->write_DBF_Order()) << both->cError;
  auto left = test::storedOrder("L", "1002");
  left->cReference = "Left only";
  left->cConsumerName = "";
  left->cConsumerTitle = "";
  left->dConsumerBirthday = {};
  left->oSideL->nSphere = -3;
  ASSERT_TRUE(left->write_DBF_Order()) << left->cError;
  auto archived = test::storedOrder("R", "1003");
  archived->cReference = "In the archive";
  ASSERT_TRUE(archived->write_DBF_Order(false, true)) << archived->cError;

  Information& i = *info;
  _INFOMAIN& m = *i.oMain;
  i.showOrder("1001", false);
  ASSERT_TRUE(i.oOrder);
  EXPECT_EQ(ui::caption(m.SPHERER), "+1.25");
  EXPECT_EQ(ui::caption(m.SPHEREL), "-1.25");
  EXPECT_EQ(ui::caption(m.CYLINDERR), "-0.50");
  EXPECT_EQ(ui::caption(m.AXISR), "005");
  EXPECT_EQ(ui::caption(m.PRISM1R), " 1.00");
  // Decentration asked for: the fields show it, the labels say so.
  EXPECT_EQ(ui::caption(m.PDR), "  0.0");
  EXPECT_EQ(ui::caption(m.HEIGHTL), "  1.5");
  EXPECT_EQ(ui::caption(m.CPD), ui::langText(40) + " X");
  EXPECT_EQ(ui::caption(m.REFERENCE), "Ref O'Neil \\ X");
  EXPECT_EQ(ui::caption(m.REMARK), "visible");
  // Without a catalogue the lens shows by its code.
  EXPECT_EQ(ui::caption(m.PRODR).substr(0, 4), "C1R ");
  EXPECT_NE(ui::caption(m.PRODR).find("70/65"), std::string::npos) << ui::caption(m.PRODR);
  EXPECT_TRUE(i.oLensProd == i.oLensProdR);
  EXPECT_EQ(ui::caption(i.oCons->NAME), " Doe");
  EXPECT_EQ(ui::caption(i.oCons->TITLE), "Doktor");
  EXPECT_EQ(ui::caption(i.oCons->COMMERCIAL), "NEIN");

  i.showOrder("1002", false);
  EXPECT_TRUE(i.oLensProd == i.oLensProdL);
  for (QLabel* w : {m.SPHERER, m.CYLINDERR, m.PDR, m.PRODR})
    EXPECT_EQ(ui::caption(w), "") << w->objectName().toStdString();
  EXPECT_EQ(ui::caption(m.SPHEREL), "-3.00");
  EXPECT_EQ(ui::caption(m.REFERENCE), "Left only");
  for (QLabel* w : {i.oCons->NAME, i.oCons->TITLE, i.oCons->BIRTHDAY})
    EXPECT_EQ(ui::caption(w), "") << w->objectName().toStdString();

  // The archive twins hold the third order, the live tables do not.
  i.showOrder("1003", true);
  ASSERT_TRUE(i.oOrder);
  EXPECT_EQ(ui::caption(m.REFERENCE), "In the archive");
  std::vector<std::string> log;
  const platform::RuntimeLogHook previous =
      platform::setRuntimeLogHook([&log](std::string_view line) { log.emplace_back(line); });
  i.showOrder("1003", false);
  platform::setRuntimeLogHook(previous);
  EXPECT_FALSE(i.oOrder);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("1003"), std::string::npos) << log[0];
  for (QLabel* w : {m.SPHERER, m.REFERENCE, m.REMARK, m.PRODR, m.PRODL})
    EXPECT_EQ(ui::caption(w), "") << w->objectName().toStdString();
  EXPECT_EQ(ui::caption(i.oCons->COMMERCIAL), "NEIN");
}

TEST_F(InformationStored, TheShapePageOfTheStoredOrder) {
  auto framed = test::storedOrder("B", "1001");
  framed->oForm->cTracerTyp = "ARRNAT";
  framed->oForm->cTracerHex = test::ellipseTracerText(25, 19);
  framed->oSideR->oFormSide->nCorr = 0.25;
  ASSERT_TRUE(framed->write_DBF_Order()) << framed->cError;
  auto traced = test::storedOrder("R", "1002");
  traced->lFrame = false;
  traced->cFrameNo.clear();
  ASSERT_TRUE(traced->write_DBF_Order()) << traced->cError;
  auto flat = test::storedOrder("B", "1003");
  flat->oForm->clear();
  flat->lFrame = false;
  ASSERT_TRUE(flat->write_DBF_Order()) << flat->cError;

  Information& i = *info;
  _INFOFORM& f = *i.oForm;
  host.show();
  i.show();
  // A frame text of an earlier order must not stay when the frame is unknown.
  ui::setCaption(f.TRACER, "Old frame");
  ui::setCaption(f.ADDFORM, "Old shape");
  i.showOrder("1001", false);
  ASSERT_TRUE(i.oOrder);
  EXPECT_TRUE(i.BTFORMFRAME->isenabled());
  i.changeShowMode("F");
  EXPECT_EQ(ui::caption(f.PDR), " 31.5");
  EXPECT_EQ(ui::caption(f.HEIGHTL), " 22.0");
  EXPECT_EQ(ui::caption(f.DECXR), "   1.3");
  EXPECT_EQ(ui::caption(f.BOXR), "50.5 / 40.0");
  EXPECT_EQ(ui::caption(f.CORRR), " 0.250");
  EXPECT_EQ(ui::caption(f.CORRL), "");
  EXPECT_EQ(ui::caption(f.AZG), " 18.0");
  EXPECT_EQ(ui::caption(f.POLISH), ui::langText(7054));
  EXPECT_EQ(ui::caption(f.CTRACER), ui::langText(50));
  EXPECT_EQ(ui::caption(f.TRACER), "");
  EXPECT_FALSE(f.ADDFORM->isVisible());
  EXPECT_TRUE(f.SHAPER->isVisible() && f.SHAPEL->isVisible());
  ASSERT_TRUE(i.oGraphicR && i.oGraphicL);
  EXPECT_TRUE(i.oGraphicL->CheckShape());
  // The bevel is shown from the back without changing the order shown.
  const auto& side = *i.oOrder->oForm->oSideR;
  const std::string bevel = side.cBevP;
  const double measure = side.nBevM;
  i.showOrder("1001", false);
  EXPECT_EQ(i.oOrder->oForm->oSideR->cBevP, bevel);
  EXPECT_EQ(i.oOrder->oForm->oSideR->nBevM, measure);
  EXPECT_EQ(i.cShowMode, "F");

  // No catalogue frame: the tracer by its code, in blue.
  i.showOrder("1002", false);
  EXPECT_EQ(ui::caption(f.CTRACER), ui::langText(49));
  EXPECT_EQ(ui::caption(f.TRACER), "TRCFMT");

  // No shape: the page closes and its button is disabled.
  i.showOrder("1003", false);
  EXPECT_FALSE(i.BTFORMFRAME->isenabled());
  EXPECT_EQ(i.cShowMode, "M");
}

// The pictures for the docs: the main page with an order, in German and in
// English.
TEST_F(InformationStored, Pictures) {
  auto o = test::storedOrder("B", "1001");
  o->oSideR->nPrism1 = 0;
  o->oSideL->nPrism1 = 0;
  for (order::Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
    s->lDecentX = s->lDecentY = false;
    s->nDecentY = 0;
  }
  // An oval frame shape of 50 x 38 mm.
  o->oForm->cTracerTyp = "ARRNAT";
  o->oForm->cTracerHex = test::ellipseTracerText(25, 19);
  ASSERT_TRUE(o->write_DBF_Order()) << o->cError;
  host.show();
  for (const char* lang : {"de", "en"}) {
    pub().oLang->setLang(lang);
    info = std::make_unique<Information>(&host, ui::Pos{0, 0}, ui::Size{908, 220});
    info->create();
    info->show();
    info->showOrder("1001", false);
    EXPECT_EQ(ui::caption(info->oMain->PDR), " 31.5");
    EXPECT_EQ(ui::caption(info->oMain->CPD), ui::langText(27));
    EXPECT_TRUE(info->oMain->FORM->isVisible());
    ASSERT_TRUE(info->oGraphic);
    EXPECT_TRUE(info->oGraphic->CheckShape());
    const std::string name = std::string("ORV_INFORMATION_ORDER_PNG_") + lang;
    if (const char* out = std::getenv(name.c_str())) {
      EXPECT_TRUE(host.grab().save(QString::fromLocal8Bit(out)));
    }
    info->changeShowMode("F");
    EXPECT_TRUE(info->oForm->SHAPER->isVisible());
    if (const char* out = std::getenv((name + "_SHAPE").c_str())) {
      EXPECT_TRUE(host.grab().save(QString::fromLocal8Bit(out)));
    }
  }
}

}  // namespace
}  // namespace orv::windows::information
