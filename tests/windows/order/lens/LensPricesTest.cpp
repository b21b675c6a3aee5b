// The lens page's price block over a small ZU6 DBF catalogue: lens prices
// of both sides at the price level, options with cut to order, prism and
// high-cylinder surcharges, the frame, the total, the reset and the dialog
// mode that switches the block off.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "LensFixture.h"
#include "catalogue/Zu6Tables.h"
#include "config/LanguageText.h"
#include "data/dbf/DBF_Table.h"
#include "order/Order_Header.h"
#include "platform/Paths.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkAreas.h"
#include "support/RecordingMessageSink.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/Text.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "windows/shape/Frame.h"

namespace orv::windows::order {
namespace {

using platform::Value;

// PRODFRAME is not in this list, so a test that needs a frame price opens and closes that table
// itself.
constexpr const char* kTables =
    "LENSTYPE;LENSRANGE;LENSPRICE;LENSGEO;OPTION;OPTPRICE;COLOR;COMBI;HEAD;INFO;EXT;TRANS";

// Prices are stored in hundredths: "0010000" is 100.00.
struct PriceCatalogue {
  // The extra text is appended to the edition settings. CODE_CTO names the option code whose price
  // row stands for cut to order, so it has to match the CTO001 row added below.
  explicit PriceCatalogue(const std::string& extra = "")
      : env("[PATH]\r\nPRODUCT=PRODUCT\\\r\n" +
            test::editionIni("JQX", "SUPPLIER=LUM\r\nCODE_CTO=CTO001\r\n" + extra)) {
    // The price settings file has to be on disk before the TIniFile that reads it is made.
    env.fixture.dir.write("PRICE.INI", "[PRICING]\r\n");
    pub().oPriceIni = std::make_shared<config::TIniFile>("PRICE.INI");
    pub().aPubSupp = {"LUM"};
    tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
    // A constructor cannot use ASSERT_TRUE, because that macro returns from the function. The
    // result is kept here and each test asserts it before relying on any price.
    opened = tables::OPEN_DBF_TABLE(kTables, *pub().oLensIni);
    add("LENSTYPE", {{"SUPPCODE", "LUM"}, {"LENSCODE", "TST   "}});
    // The tables write the diameter 65 as 6500, while the page's diameter box uses the key 65.
    for (const char* diam : {"4000", "6500"})
      add("LENSRANGE", {{"SUPPCODE", "LUM"}, {"LENSCODE", "TST   "}, {"DIAM", diam}});
    // The diameters differ at both filled levels (30.00 and 20.00 at 40, 100.00 and 50.00 at 65),
    // so a sum shows which row each side was priced from.
    lensPrice("4000", "0003000", "0002000");
    lensPrice("6500", "0010000", "0005000");
    // The blank LENSCODE ties these prices to no single lens. PRICE1 and PRICE2 are equal, so
    // option prices do not depend on whether level 1 or 2 is set.
    for (const auto& [code, price] : std::vector<std::pair<const char*, const char*>>{{"TNT001", "0001200"},
                                                                                      {"CT0001", "0000800"},
                                                                                      {"CTO001", "0000300"},
                                                                                      {"P2    ", "0000500"},
                                                                                      {"P6    ", "0000900"},
                                                                                      {"Z2    ", "0000700"},
                                                                                      {"Z3    ", "0001100"}})
      add("OPTPRICE", {{"SUPPCODE", "LUM"},
                       {"OPTCODE", code},
                       {"LENSCODE", "      "},
                       {"MINERAL", "1"},
                       {"PLASTIC", "1"},
                       {"PRICE1", price},
                       {"PRICE2", price}});
    auto& p = env.page();
    env.order->cSupp = "LUM";
    p.nPriceCol = 1;
    // Upper bounds of the prism groups: 1.5 lies above 1 and within 2, so it belongs to group 2
    // and is charged as P2. A prism of 4 exceeds them all and is charged as P6.
    p.aPrsGr = Value::newArray({Value(1.0), Value(2.0), Value(3.0), Value(0.0), Value(0.0)});
    // Upper bounds of the cylinder groups. The price rows reach cylinder 2, the first group.
    // Cylinder 5 is in the third group, two steps higher, and is charged as Z2; 7 lies beyond the
    // last bound and is charged as Z3.
    p.aCylGr = Value::newArray({Value(2.0), Value(4.0), Value(6.0)});
    // The mode must not be MVSQL here, or the block would stay at 0.00 whatever is ordered.
    p.cDlgMode.clear();
  }
  // This body runs before env is destroyed, so the tables are closed while the fixture still
  // exists. closeAll also catches a table such as PRODFRAME that a test left open when an
  // assertion ended it early.
  ~PriceCatalogue() {
    tables::CLOSE_DBF_TABLE(kTables);
    platform::dbf::workAreas().closeAll();
  }
  // A failed ASSERT here returns from add only. The calling test goes on, but is already marked as
  // failed.
  void add(const char* alias, const std::vector<std::pair<const char*, const char*>>& fields) {
    data::DBF_Table* t = tables::dbfTable(alias);
    ASSERT_NE(t, nullptr) << alias;
    data::RecordPtr r = t->Record();
    for (const auto& [name, value] : fields) r->set(name, value);
    ASSERT_TRUE(t->insert(r));
  }
  // One price row for spheres up to 6 and cylinders up to 2.
  void lensPrice(const char* diam, const char* price1, const char* price2) {
    add("LENSPRICE", {{"SUPPCODE", "LUM"},
                      {"LENSCODE", "TST   "},
                      {"DIAM", diam},
                      {"ELLIPTIC", "0"},
                      {"PGSPH", "06"},
                      {"PGTOR", "02"},
                      {"PRICE1", price1},
                      {"PRICE2", price2}});
  }
  // A side ordered with the lens type and the diameter.
  void side(ui::XG_DesignCheckBox* ordered, ui::XG_DesignComboBox* type, ui::XG_DesignComboBox* diam,
            const char* diameter) {
    // Both boxes get a single row of key and text, and the last argument is the key to select. An
    // empty diameter matches no row, which leaves the side without one.
    ordered->setData(true);
    type->FillArray(Value::newArray({Value::newArray({Value("TST   "), Value("Test lens")})}), true,
                    Value("TST   "));
    diam->FillArray(Value::newArray({Value::newArray({Value("65"), Value("65")})}), true, Value(diameter));
  }
  // The right side's tint.
  void tint(const char* code) {
    env.page().TintR->FillArray(Value::newArray({Value::newArray({Value(code), Value("Brown")})}), true,
                                Value(code));
  }
  // The expected lists in the tests follow this order: lenses, options, frame, total.
  std::vector<std::string> captions() {
    auto& p = env.page();
    return {ui::caption(p.PriceLens), ui::caption(p.PriceOpt), ui::caption(p.PriceFrame),
            ui::caption(p.PriceTot)};
  }

  test::LensEnv env;
  bool opened = false;
};

using Captions = std::vector<std::string>;

TEST(LensPriceBlock, LensPricesOfBothSidesAtThePriceLevel) {
  PriceCatalogue c;
  ASSERT_TRUE(c.opened);
  auto& p = c.env.page();
  c.side(p.lRight, p.LensTypeR, p.DiamR, "65");
  c.side(p.lLeft, p.LensTypeL, p.DiamL, "");  // no diameter: priced at 40
  // At level 1 the right side at 65 gives 100.00 and the left at 40 gives 30.00, together 130.00.
  // At level 2 it is 50.00 plus 20.00.
  struct Case {
    int level;
    const char* lens;
  };
  // Levels outside 1 to 6 count as the nearest one (level 6 holds no price here).
  const Case cases[] = {{1, "130.00"}, {2, "70.00"}, {0, "130.00"}, {9, "0.00"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    p.nPriceCol = k.level;
    // "LO" works out the lens and option captions anew and "F" the frame caption; both bring the
    // total up to date. A true second argument resets the block instead.
    p.showCompPrice("LO");
    EXPECT_EQ(c.captions(), (Captions{k.lens, "0.00", "0.00", k.lens}));
  }
  // A side not ordered, or without a lens type, adds nothing.
  p.nPriceCol = 1;
  // The sides drop out for different reasons: the left is no longer ordered, while the right is
  // still ordered but loses its lens type.
  p.lLeft->setData(false);
  p.LensTypeR->setData(1);
  p.showCompPrice("LO");
  EXPECT_EQ(c.captions(), (Captions{"0.00", "0.00", "0.00", "0.00"}));
}

TEST(LensPriceBlock, OptionsCutToOrderAndSurcharges) {
  PriceCatalogue c;
  ASSERT_TRUE(c.opened);
  auto& p = c.env.page();
  // The left side is not ordered, so every amount below comes from the right side alone.
  c.side(p.lRight, p.LensTypeR, p.DiamR, "65");
  p.TintR->FillArray(Value::newArray({Value::newArray({Value("TNT001"), Value("Brown")})}), true,
                     Value("TNT001"));
  p.CoatR->FillArray(Value::newArray({Value::newArray({Value("CT0001"), Value("Super")})}), true,
                     Value("CT0001"));
  p.lCTOR->setData(true);
  struct Case {
    const char* name;
    const char* prism1;
    const char* base1;
    const char* prism2;
    const char* base2;
    const char* cylinder;
    const char* options;  // tint 12 + coating 8 + cut to order 3 = 23, plus the surcharges
  };
  // Added to 23.00: P2 is 5.00, P6 is 9.00, Z2 is 7.00 and Z3 is 11.00. Prisms 1 and 1 at right
  // angles combine to about 1.41, which is in group 2; neither exceeds the first bound alone, so
  // 28.00 shows they were combined.
  const Case cases[] = {
      {"no prism, cylinder within the prices", "", "", "", "", "1", "23.00"},
      {"prism 1.5: group 2", "1.5", "0", "", "", "", "28.00"},
      {"only the second prism", "", "", "1.5", "90", "", "28.00"},
      {"both prisms combine: 1 and 1 at right angles", "1", "0", "1", "90", "", "28.00"},
      {"prism above every group: P6", "4", "0", "", "", "", "32.00"},
      {"cylinder 5 on the first group's prices: Z2", "", "", "", "", "5", "30.00"},
      {"cylinder 7 above every group: Z3", "", "", "", "", "7", "34.00"},
  };
  // The cases share one page, so each writes all five fields, blanks included. Otherwise the prism
  // of one case would still be charged in the next.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    p.Prism1R->setData(k.prism1);
    p.Base1R->setData(k.base1);
    p.Prism2R->setData(k.prism2);
    p.Base2R->setData(k.base2);
    p.CylinderR->setData(k.cylinder);
    p.showCompPrice("LO");
    EXPECT_EQ(ui::caption(p.PriceOpt), k.options);
    // Surcharges belong to the options, so the lens caption must stay the same in every case.
    EXPECT_EQ(ui::caption(p.PriceLens), "100.00");
  }
}

// A catalogue row without a price is no price of 0.00: the caption says so
// and its tool tip names the code; the total is no total then.
TEST(LensPriceBlock, ARowWithoutAPriceShowsNoPrice) {
  PriceCatalogue c;
  ASSERT_TRUE(c.opened);
  // The 06/02 row from the fixture remains, so spheres up to 6 still cost 100.00. Only a sphere
  // above 6 reaches this row with its blank price.
  c.add("LENSPRICE", {{"SUPPCODE", "LUM"},
                      {"LENSCODE", "TST   "},
                      {"DIAM", "6500"},
                      {"ELLIPTIC", "0"},
                      {"PGSPH", "08"},
                      {"PGTOR", "02"},
                      {"PRICE1", "       "}});
  // An empty price and a written zero are different cases: the first gives the no-price caption,
  // the second a valid 0.00.
  for (const auto& [code, price] : {std::pair{"TNT002", ""}, std::pair{"TNT003", "0000000"}})
    c.add("OPTPRICE", {{"SUPPCODE", "LUM"},
                       {"OPTCODE", code},
                       {"LENSCODE", "      "},
                       {"MINERAL", "1"},
                       {"PLASTIC", "1"},
                       {"PRICE1", price}});
  auto& p = c.env.page();
  c.side(p.lRight, p.LensTypeR, p.DiamR, "65");
  const std::string none = config::text(98961);
  auto tint = [&](const char* code) {
    p.TintR->FillArray(Value::newArray({Value::newArray({Value(code), Value("Brown")})}), true, Value(code));
  };
  tint("TNT002");
  p.showCompPrice("LO");
  // The lens keeps its own price; only the option caption and the total that depends on it lose
  // theirs.
  EXPECT_EQ(c.captions(), (Captions{"100.00", none, "0.00", none}));
  EXPECT_EQ(ui::fromQString(p.PriceOpt->toolTip()), config::text(98962, {"TNT002"}));
  // "0000000" is a price of 0.00.
  tint("TNT003");
  p.showCompPrice("LO");
  EXPECT_EQ(c.captions(), (Captions{"100.00", "0.00", "0.00", "100.00"}));
  // The tool tip of the earlier failure must go once the option has a price again.
  EXPECT_TRUE(p.PriceOpt->toolTip().isEmpty());
  // Sphere 7: the 8/2 row covers it and gives no price.
  p.SphereR->setData("7");
  p.showCompPrice("LO");
  EXPECT_EQ(c.captions(), (Captions{none, "0.00", "0.00", none}));
  // The tool tip names the lens code without the trailing blanks it has in the table.
  EXPECT_EQ(ui::fromQString(p.PriceLens->toolTip()), config::text(98962, {"TST"}));
  // The lens and tint are still on the page, so the zeros come from the reset and not from a new
  // calculation.
  p.showCompPrice("", true);
  EXPECT_EQ(c.captions(), (Captions{"0.00", "0.00", "0.00", "0.00"}));
  EXPECT_TRUE(p.PriceLens->toolTip().isEmpty());
}

// Another program empties the lens price index to rebuild it and leaves it
// so: the block shows no price, not the options' alone, and one box names
// the table, not again at the next field left while it stays so.
TEST(LensPriceBlock, ALensPriceTableCutShortShowsNoPriceAndABoxSaysSoOnce) {
  PriceCatalogue c;
  ASSERT_TRUE(c.opened);
  auto& p = c.env.page();
  c.side(p.lRight, p.LensTypeR, p.DiamR, "65");
  c.tint("TNT001");
  p.showCompPrice("LO");
  // The starting point, 100.00 plus 12.00, proves that the index worked before it is cut.
  ASSERT_EQ(c.captions(), (Captions{"100.00", "12.00", "0.00", "112.00"}));
  const data::DBF_Table& prices = *tables::dbfTable("LENSPRICE");
  // The file is emptied while the table is open, so the page meets the damage during a lookup and
  // not on opening.
  std::filesystem::resize_file(platform::hostPath(prices.cPath + prices.aIndName.at(0).cFile), 0);
  ::orv::test::MessageRecorder boxes;
  {
    // The deadline holds until the end of this block and keeps the wait for the damaged index to
    // half a second.
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    p.showCompPrice("LO");
    p.showCompPrice("LO");
  }
  const std::string none = config::text(98961);
  EXPECT_EQ(c.captions(), (Captions{none, none, none, none}));
  // This has to be an ASSERT, since the next lines read the first text.
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_NE(boxes->texts()[0].find("ZU6_LENSPRICE.DBF"), std::string::npos) << boxes->texts()[0];
  EXPECT_EQ(ui::fromQString(p.PriceLens->toolTip()), boxes->texts()[0]);
}

TEST(LensPriceBlock, FrameChangeResetAndDialogMode) {
  PriceCatalogue c;
  ASSERT_TRUE(c.opened);
  auto& p = c.env.page();
  c.side(p.lRight, p.LensTypeR, p.DiamR, "65");
  p.showCompPrice("LO");
  EXPECT_EQ(c.captions(), (Captions{"100.00", "0.00", "0.00", "100.00"}));
  // A frame change keeps the lens and option captions and counts them in the total.
  p.lRight->setData(false);
  c.env.order->lFrame = true;
  // A frame the catalogue has no price for.
  if (c.env.order->oFormDlg) c.env.order->oFormDlg->setProperty("lLoadFrame", true);
  // The right side is no longer ordered, so a lens caption still at 100.00 shows that "F" did not
  // work out the lenses again.
  p.showCompPrice("F");
  EXPECT_EQ(c.captions(), (Captions{"100.00", "0.00", "0.00", "100.00"}));

  p.showCompPrice("", true);
  EXPECT_EQ(c.captions(), (Captions{"0.00", "0.00", "0.00", "0.00"}));
  p.cDlgMode = "MVSQL";
  // With the side ordered again the lens would cost 100.00, so zeros prove that the mode stopped
  // the calculation.
  p.lRight->setData(true);
  p.showCompPrice("LO");
  EXPECT_EQ(c.captions(), (Captions{"0.00", "0.00", "0.00", "0.00"}));
  // A value other than 0.00 is put in first; otherwise the reset could not be told from a call
  // that did nothing.
  ui::setCaption(p.PriceTot, "1.00");
  p.showCompPrice("", true);  // a reset also in this mode
  EXPECT_EQ(ui::caption(p.PriceTot), "0.00");
}

TEST(LensPriceBlock, AFrameTakenOnTheFramePageShowsItsPriceUntilItIsRemoved) {
  PriceCatalogue c;
  ASSERT_TRUE(c.opened);
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME", *pub().oLensIni));
  // The two amounts in INFO differ so that the caption shows which was taken: PRICE, 89.50, and
  // not REPLACEPRICE.
  c.add("PRODFRAME", {{"SUPPCODE", "LUM"},
                      {"FRAMENO", "                TF-1"},
                      {"FREFERENCE", "Aurora"},
                      {"TRCTYPE", "ARRNAT"},
                      {"FORM", "{{0,25},{90,20},{180,25},{270,20}}"},
                      {"INFO", "INFO#SEP#PRICE;89.50#REPLACEPRICE;45.00"}});
  auto& p = c.env.page();
  Order& o = *c.env.order;
  struct ShapePage : QWidget, shape::PageOperations {
    QWidget* widget() override { return this; }
    void createPage() override {}
  } form;
  // The order keeps plain pointers to pages that live on this test's stack, so they are set to
  // null again before the test ends.
  o.oFormDlg = &form;
  o.oLensDlg = &p;
  shape::Frame frame(nullptr, nullptr, {0, 0}, {1034, 661}, false);
  frame.oOrderDlg = &o;
  frame.create();
  o.lFrame = true;
  o.oFrameDlg = &frame;
  frame.aFrameB = {ui::browse::Row(6, Value(""))};
  // The key holds the supplier and the frame number with the same leading blanks as FRAMENO, as
  // the price is looked up by them. The row, key and material lists each hold one entry for the
  // same frame.
  frame.aKeyB = {Value::newArray({Value("LUM"), Value("                TF-1")})};
  frame.aMatB = {"3;1"};
  frame.lEmpty = false;
  frame.oBrow->aData = frame.aFrameB;

  c.side(p.lRight, p.LensTypeR, p.DiamR, "65");
  p.showCompPrice("LO");
  // The test does not call showCompPrice after this: taking the frame has to update the block by
  // itself, to 100.00 plus 89.50.
  ASSERT_TRUE(frame.takeFrame("FRAME"));
  EXPECT_EQ(c.captions(), (Captions{"100.00", "0.00", "89.50", "189.50"}));
  // The lens page's switch to lenses only drops the frame.
  o.deleteFrame();
  EXPECT_TRUE(frame.lEnabled);
  // Removing the frame must also update the captions without a further call.
  EXPECT_EQ(c.captions(), (Captions{"100.00", "0.00", "0.00", "100.00"}));
  o.oFrameDlg = o.oFormDlg = nullptr;
  o.lFrame = false;
  tables::CLOSE_DBF_TABLE("PRODFRAME");
}

// A loaded order is priced once every page holds it: its frame counts
// from the catalogue only once the shape page has loaded it.
TEST(LensPriceBlock, ALoadedOrdersFrameIsPricedOnceTheShapePageHasIt) {
  PriceCatalogue c;
  ASSERT_TRUE(c.opened);
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME", *pub().oLensIni));
  c.add("PRODFRAME", {{"SUPPCODE", "LUM"},
                      {"FRAMENO", "                TF-1"},
                      {"FREFERENCE", "Aurora"},
                      {"INFO", "INFO#SEP#PRICE;89.50#REPLACEPRICE;45.00"}});
  auto& p = c.env.page();
  Order& o = *c.env.order;
  // Setting lLoadFrame only in LoadData imitates a shape page that has the frame only after the
  // order is loaded.
  struct ShapePage : QWidget, shape::PageOperations {
    QWidget* widget() override { return this; }
    void createPage() override {}
    void LoadData(const Value&, bool) override { setProperty("lLoadFrame", true); }
  } form;
  // The number has to equal FRAMENO in the catalogue, leading blanks included.
  struct FramePage : QWidget, shape::PageOperations {
    QWidget* widget() override { return this; }
    void createPage() override {}
    std::string frameNumber() const override { return "                TF-1"; }
  } frame;
  o.oFormDlg = &form;
  o.oLensDlg = &p;
  o.oFrameDlg = &frame;
  o.lFrame = true;
  auto order = orv::order::Order_Header::create();
  order->clear();
  order->cSupplier = "LUM";
  // LoadOrder does the pricing itself. Had it priced before the shape page's LoadData ran, the
  // 89.50 would be missing below.
  o.LoadOrder("", "R", Value(order));
  EXPECT_EQ(ui::caption(p.PriceFrame), "89.50");
  // The order has no lenses, so the total is the frame price alone.
  EXPECT_EQ(ui::caption(p.PriceTot), "89.50");
  o.oFrameDlg = o.oFormDlg = nullptr;
  o.lFrame = false;
  tables::CLOSE_DBF_TABLE("PRODFRAME");
}

}  // namespace
}  // namespace orv::windows::order
