// The price page of the information view: the price columns by edition,
// the rows of an order with totals, frame row and sums, and the page as
// the view writes it.
#include <gtest/gtest.h>

#include "InfoPageFixture.h"
#include "config/Settings.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Text.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "windows/information/InformationPrices.h"

namespace orv::windows::information {
namespace {

using order::Order_Header;
using platform::Value;
using Switch = std::vector<std::pair<std::string, std::string>>;

// Chooses the price columns from a pair of settings texts. The lens settings reach the code
// through pub().oLensIni, which belongs to the View's set-up, so the View has to live until the
// choice is made. USER.INI is written to the fixture's directory first and then opened by its bare
// name. The result is returned by value and outlives both.
PriceColumns columnsOf(const std::string& lens, const std::string& user) {
  View v(lens);
  v.env.fixture.dir.write("USER.INI", user);
  return choosePriceColumns(config::Settings(pub().oLensIni),
                            config::Settings(std::make_shared<config::TIniFile>("USER.INI")));
}

TEST(InformationPrice, PriceColumnsByEdition) {
  const std::vector<std::string> five(5);
  const Switch levels = {{"2", "Level 1"}, {"3", "Level 2"}, {"5", "Kalkuliert"}};
  // Headings are held by column number, so column 3 is "Level 115" and column 4 "Level 105". The
  // matching switch entries run 2, 4, 3, 5 instead, by rising figure 90, 105, 115. The entries are
  // compared as a list, so their order counts.
  const std::vector<std::string> stock = {"EK", "Level 90", "Level 115", "Level 105", "Kalkuliert"};
  // One edition with its user settings, and the columns expected of them. COLUMN_2=4 turns the
  // second column on, while COLUMN_2=0 leaves it off at 2. Under PRICE=SIMPLE the lens settings
  // decide: their COLUMN=1 stands against the user's COLUMN=4. A missing COLUMN there gives 2, but
  // one that is no number, such as x, gives 0.
  struct Case {
    const char* lens;
    const char* user;
    int nPrice, nPrice2;
    bool lPrice2, hidden;
    std::vector<std::string> heads;
    Switch entries;
  } cases[] = {
      {"", "", 2, 2, false, false, five, levels},
      {"", "[PRICE]\nCOLUMN=3\nCOLUMN_2=0\n", 3, 2, false, false, five, levels},
      {"", "[PRICE]\nCOLUMN_2=4\n", 2, 4, true, false, five, levels},
      {"[CONFIGURATION]\nTYPE=JQX\n",
       "[PRICE]\nCOLUMN=1\n",
       2,
       2,
       false,
       false,
       {"EK", "UVP", ""},
       {{"1", "EK"}, {"2", "UVP"}, {"3", ""}}},
      {"[CONFIGURATION]\nPRICE=SIMPLE\n[PRICE]\nCOLUMN=1\n",
       "[PRICE]\nCOLUMN=4\n",
       1,
       1,
       false,
       true,
       stock,
       {{"2", "90"}, {"4", "105"}, {"3", "115"}, {"5", "IN"}}},
      {"[CONFIGURATION]\nPRICE=SIMPLE\n",
       "",
       2,
       1,
       false,
       true,
       stock,
       {{"2", "90"}, {"4", "105"}, {"3", "115"}, {"5", "IN"}}},
      {"[CONFIGURATION]\nPRICE=SIMPLE\n[PRICE]\nCOLUMN=x\n",
       "",
       0,
       1,
       false,
       true,
       stock,
       {{"2", "90"}, {"4", "105"}, {"3", "115"}, {"5", "IN"}}},
      {"[MEROVANT]\nTYPE=KIW\n",
       "",
       2,
       2,
       false,
       true,
       stock,
       {{"2", "90"}, {"4", "105"}, {"3", "115"}, {"5", "IN"}}},
      {"[MEROVANT]\nTYPE=KWE\n",
       "",
       2,
       2,
       false,
       false,
       {"EK", "Level 1", "Level 2", "", "Kalkuliert"},
       levels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lens) + " | " + c.user);
    const PriceColumns p = columnsOf(c.lens, c.user);
    EXPECT_EQ(p.nPrice, c.nPrice);
    EXPECT_EQ(p.nPrice2, c.nPrice2);
    EXPECT_EQ(p.lPrice2, c.lPrice2);
    EXPECT_EQ(p.hideHeadings, c.hidden);
    EXPECT_EQ(p.aPriceHead, c.heads);
    EXPECT_EQ(p.aSwitch, c.entries);
  }
  // Column numbers count from 1, so 2 is the second heading, "UVP". Both 0 and a number past the
  // end give an empty heading rather than an access outside the list.
  EXPECT_EQ(priceHeading({"EK", "UVP", ""}, 9), "");
  EXPECT_EQ(priceHeading({"EK", "UVP", ""}, 0), "");
  EXPECT_EQ(priceHeading({"EK", "UVP", ""}, 2), "UVP");
}

TEST(InformationPrice, DisplayedPriceColumn) {
  // The key is the entry picked on the price switch. With SWITCH=YES the key 4 beats the user's
  // COLUMN=3; with no key picked the column falls back to 2. PRICE=SIMPLE and type QAY ignore the
  // key and give 1, and type XUH ignores the user's COLUMN=3 and gives 2. Quotes, tabs and
  // trailing remarks around the number do not change it.
  struct Case {
    const char* lens;
    const char* user;
    const char* key;
    int column;
  } cases[] = {
      {"", "", "", 2},
      {"", "[PRICE]\nCOLUMN=0\n", "", 2},
      {"", "[PRICE]\nCOLUMN=3\n", "", 3},
      {"[MEROVANT]\nTYPE=QOD\n", "[PRICE]\nCOLUMN=1\n", "", 2},
      {"", "[PRICE]\nSWITCH=YES\nCOLUMN=3\n", "4", 4},
      {"", "[PRICE]\nSWITCH=YES\n", "", 2},
      {"[CONFIGURATION]\nPRICE=SIMPLE\n[PRICE]\nCOLUMN=1\n", "[PRICE]\nSWITCH=YES\n", "4", 1},
      {"[CONFIGURATION]\nTYPE=XUH\n", "[PRICE]\nCOLUMN=3\n", "", 2},
      {"[CONFIGURATION]\nTYPE=QAY\n", "[PRICE]\nSWITCH=YES\n", "4", 1},
      // The column as shops write it.
      {"", "[PRICE]\nCOLUMN=\"3\"\n", "", 3},
      {"", "[PRICE]\nCOLUMN=\t3\t; retail\n", "", 3},
      {"[CONFIGURATION]\nPRICE=SIMPLE\n[PRICE]\nCOLUMN=\"3\" # retail\n", "", "", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lens) + " | " + c.user + " | " + c.key);
    View v(c.lens);
    v.env.fixture.dir.write("USER.INI", c.user);
    const config::Settings user(std::make_shared<config::TIniFile>("USER.INI"));
    EXPECT_EQ(displayedPriceColumn(config::Settings(pub().oLensIni), user, c.key), c.column);
  }
}

// Builds an order without a catalogue or a store. Each inner list of the right side is one
// component with its price per column; the left side gets leftCount components costing 1 in both
// columns. A side without components is not marked as ordered.
std::shared_ptr<Order_Header> pricedOrder(const std::vector<std::vector<double>>& right, int leftCount = 0) {
  auto o = Order_Header::create();
  o->clear();
  // Products and prices go into fresh arrays, but codes are written by index into the array the
  // side already has, so the number of components must stay within its slots. Component 2 carries
  // "7" where the others have "1", which is what the hidden CTO case filters on. The blanks around
  // each code show whether code mode trims it.
  auto add = [](order::Order_Side& side, const std::vector<std::vector<double>>& prices) {
    side.lOrder = true;
    side.aProd = std::make_shared<platform::Array>();
    side.aPrice = std::make_shared<platform::Array>();
    int n = 0;
    for (const auto& list : prices) {
      ++n;
      side.aProd->push_back(
          Value::newArray({"C" + std::to_string(n), n == 2 ? "7" : "1", "Item " + std::to_string(n)}));
      std::vector<Value> values;
      for (double p : list) values.push_back(p);
      side.aPrice->push_back(Value::newArray(values));
      (*side.aCode)[n - 1] = Value::newArray({" C" + std::to_string(n) + " ", "01", ""});
    }
  };
  if (!right.empty()) add(*o->oSideR, right);
  if (leftCount > 0) add(*o->oSideL, std::vector<std::vector<double>>(leftCount, {1, 1}));
  return o;
}

// Three headings with the last one empty, enough for priceModel, which is given the column numbers
// as arguments.
PriceColumns levels() {
  PriceColumns c;
  c.aPriceHead = {"EK", "UVP", ""};
  return c;
}

// Prices by column: nothing at column 1 and 7 at column 2, so a sum that took the frame's price
// from the wrong column would differ.
FramePrices frameAtTwoColumns(const Order_Header&) { return {"Frame A", {0, 7, 9}}; }

TEST(InformationPrice, RowsTotalsAndSums) {
  View v;
  const auto o = pricedOrder({{10, 20}, {5, 6}, {1.5, 2}});
  PriceSettings s;
  const PricePage p = priceModel(*o, 1, 2, levels(), s);
  EXPECT_EQ(p.level1, "EK");
  EXPECT_EQ(p.level2, "UVP");
  ASSERT_EQ(p.rows.size(), 4u);
  // Product rows are 18 apart, going down from 146. The totals row sits 2 lower than its place in
  // that grid: 146 - 3 * 18 - 2 = 90.
  const int ys[] = {146, 128, 110, 90};
  for (int n = 0; n < 4; ++n) EXPECT_EQ(p.rows[n].y, ys[n]);
  EXPECT_EQ(p.rows[0].prodR, "Item 1");
  EXPECT_EQ(p.rows[0].price1R, "  10.00");
  EXPECT_EQ(p.rows[2].price2R, "   2.00");
  EXPECT_EQ(p.rows[0].prodL, "");
  EXPECT_EQ(p.rows[3].prodR, ui::langText(7112) + " " + platform::lower(ui::langText(7002)));
  // 10 + 5 + 1.5 at column 1, and 20 + 6 + 2 at column 2. The padding is part of the text
  // compared: row prices are 7 characters wide, sums 8.
  EXPECT_EQ(p.rows[3].price1R, "  16.50");
  EXPECT_EQ(p.rows[3].price2R, "  28.00");
  EXPECT_TRUE(p.totalsR);
  EXPECT_FALSE(p.totalsL);
  // The sums stand at 142 - 18 * rows, the totals row included: 142 - 18 * 4 = 70.
  EXPECT_EQ(p.sumY, 70);
  EXPECT_EQ(p.sum1, "   16.50");
  EXPECT_EQ(p.sum2, "   28.00");

  // A column beyond the price lists and headings: empty heading, price 0.
  const PricePage beyond = priceModel(*o, 9, 2, levels(), s);
  EXPECT_EQ(beyond.level1, "");
  EXPECT_EQ(beyond.rows[0].price1R, "   0.00");
  EXPECT_EQ(beyond.sum1, "    0.00");

  // Nothing ordered: the totals row is row 1, empty; the sums show 0.
  auto none = Order_Header::create();
  none->clear();
  const PricePage empty = priceModel(*none, 1, 2, levels(), s);
  ASSERT_EQ(empty.rows.size(), 1u);
  EXPECT_EQ(empty.rows[0].prodR, "");
  EXPECT_EQ(empty.rows[0].y, 144);
  EXPECT_EQ(empty.sum1, "    0.00");

  // Hidden CTO (component 2 of the right side), code mode, second pair.
  s.hideCto = true;
  s.code = true;
  const PricePage code = priceModel(*o, 1, 2, levels(), s);
  // Two products are left beside the totals row.
  ASSERT_EQ(code.rows.size(), 3u);
  EXPECT_EQ(code.rows[1].prodR, "Item 3");
  EXPECT_EQ(code.rows[1].price1R, "C3");
  EXPECT_EQ(code.level1, "Code");
  EXPECT_EQ(code.level2, "EK");
  // The first price column now holds the codes, so the column asked for first moves to the second
  // place. Its sum leaves out the hidden component: 10 + 1.5 = 11.50.
  EXPECT_EQ(code.nPrice2, 1);
  EXPECT_EQ(code.sum2, "   11.50");
  // Resetting drops the hidden CTO and code mode, which would otherwise change the rows of the
  // next case.
  s = {};
  s.secondPair = true;
  // The record type is stored with a trailing blank here and must still count as a second pair.
  // Product names stay, while prices and sums become empty texts, not 0.00.
  o->cRecType = "S ";
  const PricePage second = priceModel(*o, 1, 2, levels(), s);
  EXPECT_EQ(second.rows[0].price1R, "");
  EXPECT_EQ(second.rows[3].price2R, "");
  EXPECT_EQ(second.rows[3].prodR, p.rows[3].prodR);
  EXPECT_EQ(second.sum1, "");
}

TEST(InformationPrice, FrameRowAndManyComponents) {
  View v;
  const auto o = pricedOrder({{10, 20}, {5, 6}});
  o->cFrameNo = "F1";
  o->cRecType = "S";
  PriceSettings s;
  s.showFrame = true;
  const PricePage p = priceModel(*o, 1, 2, levels(), s, frameAtTwoColumns);
  ASSERT_TRUE(p.frameShown);
  EXPECT_EQ(p.frameText, "Frame A");
  EXPECT_EQ(p.framePrice, "  0.00");
  // The frame takes the place the sums would have after three rows, and the sums move one row
  // further down.
  EXPECT_EQ(p.frameY, 142 - 18 * 3);
  EXPECT_EQ(p.sumY, p.frameY - 18);
  // Each sum adds the frame at its own column.
  EXPECT_EQ(p.sum1, "   15.00");
  // 20 + 6 for the lenses and 7 for the frame. The first sum is 10 + 5 + 0.
  EXPECT_EQ(p.sum2, "   33.00");
  // A frame whose table could not be read whole: no figure on the page.
  const PricePage unread = priceModel(*o, 1, 2, levels(), s, [](const Order_Header&) {
    return FramePrices{"", {}, "frame table cut short"};
  });
  EXPECT_EQ(unread.error, "frame table cut short");
  // The lens prices are known here, yet the whole page is withheld, since sums lacking the frame
  // would look complete.
  EXPECT_TRUE(unread.rows.empty());
  EXPECT_FALSE(unread.frameShown);
  EXPECT_EQ(unread.sum1 + unread.sum2, "");
  // The frame number and showFrame are unchanged, so the record type alone takes the frame row
  // away.
  o->cRecType = "";
  EXPECT_FALSE(priceModel(*o, 1, 2, levels(), s, frameAtTwoColumns).frameShown);

  // Twenty components on the right, three on the left: every price in the
  // totals, the rows that do not fit folded into the last product row,
  // the sum row still on the page.
  const auto many = pricedOrder(std::vector<std::vector<double>>(20, {1, 2}), 3);
  s = {};
  const PricePage m = priceModel(*many, 1, 2, levels(), s);
  ASSERT_EQ(m.rows.size(), static_cast<size_t>(fittingPageRows(false)));
  // The last row holds the totals, so the folded row is the one before it. Its 15.00 stands for 15
  // components at 1 each, with five shown on rows of their own. The three left components all fit,
  // so its left half stays empty.
  const PriceRow& last = m.rows[m.rows.size() - 2];
  EXPECT_EQ(last.prodR, ui::langText(19001));
  EXPECT_EQ(last.price1R, "  15.00");
  EXPECT_EQ(last.prodL, "");
  EXPECT_EQ(m.rows.back().price1R, "  20.00");
  EXPECT_EQ(m.rows.back().price2L, "   3.00");
  // 20 on the right and 3 on the left, at 1 each.
  EXPECT_EQ(m.sum1, "   23.00");
  EXPECT_GE(m.sumY, 0);
  for (const PriceRow& r : m.rows) EXPECT_FALSE(r.prodR.empty());
}

TEST(InformationPrice, ThePageAsTheViewWritesIt) {
  View v("[PRICE]\nSHOWFRAME=NO\n");
  Information& i = v.make();
  i.changeShowMode("P");
  _INFOPRICE& p = *i.oProd;
  EXPECT_EQ(ui::currentPos(p.LEVEL11), (ui::Pos{240, 168}));
  EXPECT_EQ(i.nPrice, 2);
  i.oOrder = pricedOrder({{10, 20}, {5, 6}, {1.5, 2}, {1, 1}, {1, 1}});
  i.showPrice();
  // Five components and the totals row.
  EXPECT_EQ(i.nPriceRow, 6);
  // Names give the row, the side and then the price column: Price1R2 is row 1, right, second
  // column. The cast is unchecked, so a name must belong to a label of the page.
  const auto field = [&p](const std::string& name) {
    return static_cast<QLabel*>(ui::findControl(&p, name));
  };
  EXPECT_TRUE(field("Prod6R")->font().bold());
  EXPECT_FALSE(field("Prod5R")->font().bold());
  EXPECT_EQ(ui::currentPos(field("Price1R1")), (ui::Pos{272, 146}));
  EXPECT_FALSE(field("Price1R2")->isVisible());  // no second column configured
  EXPECT_FALSE(field("Prod7R")->isVisible());

  // A shorter order on the same page: row 6, bold as the totals row before, must lose its bold
  // type and be hidden, and row 3 takes over as totals.
  i.oOrder = pricedOrder({{10, 20}, {5, 6}});
  i.showPrice();
  EXPECT_EQ(i.nPriceRow, 3);
  EXPECT_FALSE(field("Prod6R")->font().bold());
  EXPECT_FALSE(field("Prod6R")->isVisible());
  EXPECT_TRUE(field("Prod3R")->font().bold());
  EXPECT_EQ(ui::caption(p.SUM1), "   26.00");
  EXPECT_EQ(ui::currentPos(p.SUM1).y, 142 - 18 * 3);
}

TEST(InformationPrice, PriceSwitch) {
  // SWITCH is matched exactly, so "yes" does not offer the switch, and PRICE=SIMPLE withholds it
  // even with YES. The position is compared just for the cases that show the box.
  struct Case {
    const char* lens;
    const char* user;
    bool shown;
    ui::Pos pos;
  } cases[] = {
      {"", "[PRICE]\nSWITCH=YES\n", true, {596, -56}},
      {"[MEROVANT]\nTYPE=KIW\n", "[PRICE]\nSWITCH=YES\n", true, {686, -56}},
      {"", "[PRICE]\nSWITCH=yes\n", false, {}},
      {"[CONFIGURATION]\nPRICE=SIMPLE\n", "[PRICE]\nSWITCH=YES\n", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lens) + c.user);
    View v(c.lens);
    v.env.fixture.dir.write("USER.INI", c.user);
    // The user settings are shared through pub(), so they are put in place before the view is made
    // and shown.
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    Information& i = v.make();
    i.changeShowMode("P");
    i.showOrder("4711", false);
    ui::XG_DesignComboBox* box = i.oProd->CBPRICESWITCH;
    EXPECT_EQ(box->isVisible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(ui::currentPos(box), c.pos);
      EXPECT_EQ(box->getKey().text(), std::to_string(i.nPrice));
    }
    // Dropped after each case so that its user settings do not reach the next case or another
    // test.
    pub().oUserIni.reset();
  }
}

}  // namespace
}  // namespace orv::windows::information
