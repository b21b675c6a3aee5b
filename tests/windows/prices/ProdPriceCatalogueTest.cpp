// An order priced from the sample catalogue, shown at one and two levels
// with the catalogue's frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "catalogue/SampleCatalogue.h"
#include "config/DefaultSettings.h"
#include "config/VQ_Language.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "support/RecordingMessageSink.h"
#include "ui/Geometry.h"
#include "uisupport/UiHarness.h"
#include "windows/prices/PriceWindowFixture.h"

namespace orv::windows::prices::test {
namespace {

class PricedOrder : public orv::test::SampleDbfCatalogue {
 protected:
  void SetUp() override {
    SampleDbfCatalogue::SetUp();
    if (HasFatalFailure()) return;
    if (!tables::dbfTable("PRODFRAME")) {
      ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME", *pubValues->oLensIni));
    }
    config::writeDefaultSettings(dir_.path());
    for (const auto& f : config::defaults::files())
      if (f.name == "SHELL.INI") dir_.write("SHELL.INI", f.bytes);
    pubValues->oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
    dir_.write("USER.INI", "[PRICE]\nCOLUMN_2=2\n");
    pubValues->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pubValues->oLang = std::make_shared<config::VQ_Language>();
    pubValues->oLang->setLang("de");
    ui::setFrameBorders({0, 0});
    ui::setDesktopSize({1280, 1024});
  }
  void TearDown() override {
    ui::setDesktopSize({});
    platform::setActiveCodePages(850, 1252);
    SampleDbfCatalogue::TearDown();
  }
  std::shared_ptr<order::Order_Header> priced() {
    auto o = entered();
    EXPECT_EQ(o->getPrice_ZU6_DBF(), 0);
    return o;
  }
  // Both sides a single-vision lens, the catalogue's frame: not priced yet.
  static std::shared_ptr<order::Order_Header> entered() {
    auto o = order::Order_Header::create();
    o->clear();
    o->cSupplier = "LUM";
    // As the frame page takes it from the catalogue: right-aligned.
    o->cFrameNo = platform::padL("LF-1001", 20);
    o->cRecType = "S";
    for (order::Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
      s->lOrder = true;
      s->nSphere = 1;
      s->nDM1 = 65;
      (*s->aCode)[0] = platform::Value::newArray({"SV15", "01", ""});
    }
    return o;
  }
  // The window created over the order, both sides ticked.
  static void create(ProdPrice& w, const std::shared_ptr<order::Order_Header>& o) {
    static const Ticks ticks;
    w.oOrder = o;
    w.oLensDlg = &ticks;
    w.create();
  }
  static double price(const order::Order_Side& s, size_t line, int level) {
    return (*(*s.aPrice)[line].array())[level - 1].number();
  }
};

TEST_F(PricedOrder, ShowsTheCataloguePricesAtOneAndTwoLevelsWithTheFrame) {
  setting("PRICE", "SHOWFRAME", "YES");
  setting("CONFIGURATION", "TYPE", "JQX");
  for (const char* column : {"1", "2"}) {
    SCOPED_TRACE(column);
    pubValues->oUserIni->SetString("PRICE", "COLUMN", column);
    auto o = priced();
    ASSERT_FALSE(o->oSideR->aProd->empty());
    const int level = std::stoi(column);
    const double lens1 = price(*o->oSideR, 0, level), lens2 = price(*o->oSideR, 0, 2);
    ASSERT_GT(price(*o->oSideR, 0, 1), 0);
    const Ticks ticks;
    ProdPrice w;
    w.oOrder = o;
    w.oLensDlg = &ticks;
    w.create();
    EXPECT_EQ(text(w.rowField("Prod", 1, "R")), (*(*o->oSideR->aProd)[0].array())[2].text());
    EXPECT_EQ(text(w.rowField("Price", 1, "R1")), platform::numberToText(lens1, 7, 2));
    EXPECT_EQ(text(w.rowField("Price", 1, "L2")), platform::numberToText(lens2, 7, 2));
    EXPECT_EQ(platform::allTrim(text(w.PRODFRAME)), "Lumora Frame 1");
    EXPECT_EQ(text(w.PRICEFRAME), "  89.00");
    EXPECT_EQ(text(w.SUM1), platform::numberToText(2 * lens1 + 89, 8, 2));
    EXPECT_EQ(text(w.SUM2), platform::numberToText(2 * lens2 + 89, 8, 2));
  }
}

// A new installation: the settings a first start writes, a progressive lens
// with a coating on both sides. The window shows the catalogue's own prices
// (its first price level) and their sum.
TEST_F(PricedOrder, OnTheShippedSettingsTheCataloguesPricesAndTheirSum) {
  for (const auto& f : config::defaults::files())
    if (f.name == "MEROVANT.INI" || f.name == "USER.INI") dir_.write(f.name, f.bytes);
  pubValues->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  pubValues->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  auto o = order::Order_Header::create();
  o->clear();
  o->cSupplier = "LUM";
  const struct {
    order::Order_Side* side;
    double sphere, cylinder;
  } eyes[] = {{o->oSideR.get(), -2.0, -0.5}, {o->oSideL.get(), -1.75, -0.25}};
  for (const auto& e : eyes) {
    e.side->lOrder = true;
    e.side->nSphere = e.sphere;
    e.side->nCylinder = e.cylinder;
    e.side->nAddition = 2.0;
    e.side->nDM1 = 70;
    (*e.side->aCode)[0] = platform::Value::newArray({"PR15", "01", ""});
    (*e.side->aCode)[1] = platform::Value::newArray({"AR0001", "03", ""});
  }
  ASSERT_EQ(o->getPrice_ZU6_DBF(), 0);
  const Ticks ticks;
  ProdPrice w;
  w.oOrder = o;
  w.oLensDlg = &ticks;
  w.create();
  for (const char* side : {"R", "L"}) {
    SCOPED_TRACE(side);
    const std::string s(side);
    EXPECT_EQ(text(w.rowField("Price", 1, s + "1")), " 114.50");
    EXPECT_EQ(text(w.rowField("Price", 2, s + "1")), "  25.00");
    EXPECT_EQ(text(w.rowField("Price", 4, s + "1")), " 139.50");  // the side's sum
  }
  EXPECT_EQ(text(w.SUM1), "  279.00");
}

// Another program empties an index to rebuild it and leaves it so: the lens
// price table cuts the pricing short, the frame table the window's frame
// line. No price window opens; one box names the lens or frame and the table.
struct CutTable {
  const char* alias;
  const char* named;
  const char* file;  // the table as the words name it
};
void PrintTo(const CutTable& c, std::ostream* os) { *os << c.alias; }
class PricedOrderCutShort : public PricedOrder, public ::testing::WithParamInterface<CutTable> {};

TEST_P(PricedOrderCutShort, OpensNoPriceWindowAndABoxSaysWhy) {
  setting("PRICE", "SHOWFRAME", "YES");
  const data::DBF_Table& cut = *tables::dbfTable(GetParam().alias);
  std::filesystem::resize_file(platform::hostPath(cut.cPath + cut.aIndName.at(0).cFile), 0);
  int shown = 0;
  orv::test::whenShown("PRODPRICE", [&](QWidget* w) {
    ++shown;
    w->close();
  });
  ::orv::test::MessageRecorder boxes;
  {
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    auto o = entered();
    o->getPrice_ZU6_DBF();
    const Ticks ticks;
    SHOWPRODPRICE(o, ticks);
  }
  orv::test::processEvents();
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(boxes->texts().size(), 1u);
  const std::string words = boxes->texts()[0];
  EXPECT_NE(words.find(GetParam().named), std::string::npos) << words;
  EXPECT_NE(words.find(GetParam().file), std::string::npos) << words;
}

INSTANTIATE_TEST_SUITE_P(LensAndFrame, PricedOrderCutShort,
                         ::testing::Values(CutTable{"LENSPRICE", "SV15", "ZU6_LENSPRICE.DBF"},
                                           CutTable{"PRODFRAME", "LF-1001", "ZU6_FRAME.DBF"}),
                         [](const ::testing::TestParamInfo<CutTable>& c) {
                           return std::string(c.param.alias);
                         });

// The frame table cut short while the window is open: a switch of the level
// leaves the totals empty and a box says why.
TEST_F(PricedOrder, AFrameTableCutShortAtASwitchLeavesNoTotalsAndABoxSaysWhy) {
  setting("PRICE", "SHOWFRAME", "YES");
  pubValues->oUserIni->SetString("PRICE", "SWITCH", "YES");
  ProdPrice w;
  create(w, priced());
  ASSERT_NE(text(w.SUM1), "");
  const data::DBF_Table& frames = *tables::dbfTable("PRODFRAME");
  std::filesystem::resize_file(platform::hostPath(frames.cPath + frames.aIndName.at(0).cFile), 0);
  ::orv::test::MessageRecorder boxes;
  {
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    w.CBPRICESWITCH->setCurrentIndex(1);
    emit w.CBPRICESWITCH->activated(1);
  }
  EXPECT_EQ(text(w.SUM1), "");
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_NE(boxes->texts()[0].find("LF-1001"), std::string::npos) << boxes->texts()[0];
}

// The picture for the docs: ORV_PRICE_PNG=OUT.png under Xvfb with
// QT_QPA_PLATFORM=xcb. Both sides priced from the catalogue at two levels,
// with the frame line.
TEST_F(PricedOrder, PictureOfThePricedWindow) {
  setting("PRICE", "SHOWFRAME", "YES");
  setting("CONFIGURATION", "TYPE", "JQX");
  pubValues->oUserIni->SetString("PRICE", "COLUMN", "1");
  pubValues->oUserIni->SetString("PRICE", "SWITCH", "YES");
  ProdPrice w;
  create(w, priced());
  ASSERT_TRUE(orv::test::showActive(&w));
  EXPECT_TRUE(w.SUM2->isVisible());
  EXPECT_TRUE(w.CBPRICESWITCH->isVisible());
  if (const char* out = std::getenv("ORV_PRICE_PNG")) {
    EXPECT_TRUE(w.grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::prices::test
