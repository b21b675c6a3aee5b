/*
 * Builds the price page of one order in two steps, so that the rules for prices, folding and
 * totals can run without any controls. priceModel pairs the right and left components by index,
 * sums both price columns, folds surplus rows and works out each row's height. writePricePage then
 * moves, captions, shows and hides the page's labels from that model. Price columns are numbered
 * from 1 throughout, and a column outside a list yields 0 or an empty heading. A pricing error
 * leaves a model with headings and an error text but no rows, which the writer turns into hidden
 * product and price rows.
 */
#include "windows/information/InformationPrices.h"

#include <algorithm>
#include <array>
#include <vector>

#include "config/Edition.h"
#include "config/Settings.h"
#include "order/OrderPrices.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/Value.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "windows/information/InformationEditions.h"
#include "windows/information/layouts/_INFOPRICE.h"

namespace orv::windows::information {
namespace {

using platform::allTrim;

// The text shown for the components folded into the last product row.
constexpr int kFurtherItems = 19001;
// The page's labels are numbered 1 to 12, more than priceModel fills; the writer uses this bound
// to hide leftovers and to check previousBold.
constexpr int kPageRows = 12;

std::string priceText(double v, int width) { return platform::numberToText(v, width, 2); }

// Element column of a price list; 0 beyond it.
double priceAt(const platform::Value& list, int column) {
  // A component without a price list arrives as an empty Value and counts as 0. The column is
  // checked before the subtraction below, so column 0 cannot index before the start.
  if (!list.isArray() || column < 1 || static_cast<size_t>(column) > list.array()->size()) return 0;
  return (*list.array())[column - 1].number();
}
double priceAt(const std::vector<double>& list, int column) {
  return column >= 1 && static_cast<size_t>(column) <= list.size() ? list[column - 1] : 0;
}

// The index here counts from 0, unlike the price columns; an element that is not text reads as "".
std::string textAt(const platform::Value& row, size_t i) {
  if (!row.isArray() || i >= row.array()->size()) return "";
  const platform::Value& v = (*row.array())[i];
  return v.isText() ? v.text() : "";
}

// filled is kept apart from text because a component may have a price but no text; its price must
// still reach the folded row.
struct Cell {
  bool filled = false;
  std::string text, code;
  double p1 = 0, p2 = 0;
};

}  // namespace

// The empty check is needed because find would report an empty value as present in any text.
bool containedIn(const std::string& value, std::string_view text) {
  return !value.empty() && text.find(value) != std::string_view::npos;
}

int displayedPriceColumn(const config::Settings& lens, const config::Settings& user,
                         const std::string& switchKey) {
  int column = 0;
  if (lens.text("CONFIGURATION", "PRICE") == "SIMPLE" || config::edition(lens).simplePrices()) {
    column = static_cast<int>(lens.number("PRICE", "COLUMN", 2));
  } else if (user.text("PRICE", "SWITCH") == "YES") {
    column = static_cast<int>(platform::leadingNumber(switchKey));
  } else {
    column = static_cast<int>(user.number("PRICE", "COLUMN", 0));
    // This floor applies only to the user's own setting: a stored 1 becomes 2 here, while a 1 from
    // the SIMPLE setting or from the switch key stays 1.
    if (priceColumnFromSecond(config::edition(lens))) column = std::max(2, column);
  }
  if (column == 0) column = 2;
  // Tested last so that it overrides both the configured column and the default of 2.
  if (config::edition(lens).pricesAtFirstLevel()) column = 1;
  return column;
}

// The edition tests run in order and the first match wins, so an edition rule takes precedence
// over the SIMPLE setting. A branch sets only what differs from the defaults filled in first.
PriceColumns choosePriceColumns(const config::Settings& lens, const config::Settings& user) {
  PriceColumns c;
  const double column = user.number("PRICE", "COLUMN", 0);
  const double column2 = user.number("PRICE", "COLUMN_2", 0);
  c.nPrice2 = std::max(1, static_cast<int>(column2));
  c.nPrice = std::max(1, static_cast<int>(column));
  c.aPriceHead = {"EK", "Level 90", "Level 115", "Level 105", "Kalkuliert"};
  // Taken from the raw setting, since nPrice2 is already at least 1 and could no longer tell that
  // no second column was configured.
  c.lPrice2 = column2 > 0;
  c.aSwitch = {{"2", "90"}, {"4", "105"}, {"3", "115"}, {"5", "IN"}};
  const config::Edition edition = config::edition(lens);
  // Keeps column 1 out of both displays: a COLUMN of 0 was lifted to 1 above and becomes 2 here,
  // while 3 stays 3.
  const auto raise = [&c] {
    c.nPrice = std::max(2, c.nPrice);
    c.nPrice2 = std::max(2, c.nPrice2);
  };
  if (pricesWithoutHeadings(edition)) {
    raise();
    c.hideHeadings = true;
  } else if (edition.costAndRetailPrices()) {
    raise();
    c.aPriceHead = {"EK", "UVP", ""};
    c.aSwitch = {{"1", "EK"}, {"2", "UVP"}, {"3", ""}};
  } else if (edition.pricesFromSecondColumn()) {
    raise();
    c.aPriceHead = {"EK", "Level 1", "Level 2", "", "Kalkuliert"};
    c.aSwitch = {{"2", "Level 1"}, {"3", "Level 2"}, {"5", "Kalkuliert"}};
  } else if (allTrim(lens.text("CONFIGURATION", "PRICE")) == "SIMPLE") {
    // Replaces the user's column without a lower limit; a setting below 1 makes priceAt return 0
    // for each price.
    c.nPrice = static_cast<int>(lens.number("PRICE", "COLUMN", 2));
    c.hideHeadings = true;
  } else {
    raise();
    c.aPriceHead = std::vector<std::string>(5);
    c.aSwitch = {{"2", "Level 1"}, {"3", "Level 2"}, {"5", "Kalkuliert"}};
  }
  return c;
}

std::string priceHeading(const std::vector<std::string>& heads, int column) {
  return column >= 1 && static_cast<size_t>(column) <= heads.size() ? heads[column - 1] : "";
}

FramePrices catalogueFramePrices(const order::Order_Header& order) {
  FramePrices f;
  platform::Array prices;
  // On failure prices stays empty, so the error text is what tells a failed lookup from a frame
  // costing nothing.
  if (!order::catalogueFramePrice(order, f.text, prices, f.error)) return f;
  for (const platform::Value& p : prices) f.prices.push_back(p.number());
  return f;
}

int fittingPageRows(bool frameRow) {
  // The sum row lies 20 pixels below the side totals (38 with a frame row)
  // and must stay on the page: 142 - 18 n (- 18) >= 0.
  return frameRow ? 6 : 7;
}

PricePage priceModel(const order::Order_Header& order, int nPrice, int nPrice2, const PriceColumns& columns,
                     const PriceSettings& s, FrameLookup frame) {
  PricePage page;
  page.level1 = priceHeading(columns.aPriceHead, nPrice);
  page.level2 = priceHeading(columns.aPriceHead, nPrice2);
  if (s.code) {
    // In code mode the first column holds codes, so the second takes over the first column's price
    // and heading.
    nPrice2 = nPrice;
    page.level1 = "Code";
    page.level2 = priceHeading(columns.aPriceHead, nPrice);
  }
  page.nPrice2 = nPrice2;
  // An order not priced whole shows no figures at all.
  page.error = order.priceError();
  // The headings and nPrice2 are set before this return, so they remain valid on a page without
  // prices.
  if (!page.error.empty()) return page;

  // Every component counts in the totals; the page shows what fits.
  std::vector<std::array<Cell, 2>> cells;
  // Indexed by side (0 right, 1 left), then by price column (0 first, 1 second).
  double sums[2][2] = {{0, 0}, {0, 0}};
  const order::Order_Side* sides[2] = {order.oSideR.get(), order.oSideL.get()};
  for (int side = 0; side < 2; ++side) {
    const order::Order_Side* o = sides[side];
    if (!o || !o->lOrder || !o->aProd) continue;
    for (size_t i = 0; i < o->aProd->size(); ++i) {
      const platform::Value& prod = (*o->aProd)[i];
      // Skipped before the sums, so a hidden component's price is missing from the totals too.
      if (s.hideCto && textAt(prod, 1) == "7") continue;
      const platform::Value list = o->aPrice && i < o->aPrice->size() ? (*o->aPrice)[i] : platform::Value();
      // Grows to the longer side while keeping component i of both sides in one row. The reference
      // to the cell must be taken after this, as resizing can move the cells.
      if (cells.size() <= i) cells.resize(i + 1);
      Cell& c = cells[i][side];
      c.filled = true;
      c.text = textAt(prod, 2);
      c.p1 = priceAt(list, nPrice);
      c.p2 = priceAt(list, nPrice2);
      if (o->aCode && i < o->aCode->size()) c.code = allTrim(textAt((*o->aCode)[i], 0));
      sums[side][0] += c.p1;
      sums[side][1] += c.p2;
    }
  }

  const bool second = s.secondPair && allTrim(order.cRecType) == "S";
  const bool frameRow =
      s.showFrame && !platform::isEmptyText(order.cFrameNo) && allTrim(order.cRecType) == "S";

  // Rows with a product on either side; those beyond the page fold into its
  // last product row.
  std::vector<std::array<Cell, 2>> rows;
  // A row without text on either side is dropped from the page, but its prices are already in the
  // sums.
  for (const auto& row : cells)
    if (!row[0].text.empty() || !row[1].text.empty()) rows.push_back(row);
  // One of the fitting rows is reserved for the side totals, leaving 6 product rows, or 5 with a
  // frame row.
  const size_t fit = static_cast<size_t>(fittingPageRows(frameRow) - 1);
  if (rows.size() > fit) {
    std::array<Cell, 2> folded{};
    // With 9 rows and room for 6, rows 1 to 5 stay and rows 6 to 9 are added up into the sixth.
    // The side totals were summed earlier and do not change.
    for (size_t i = fit - 1; i < rows.size(); ++i)
      for (int side = 0; side < 2; ++side)
        if (rows[i][side].filled) {
          folded[side].filled = true;
          folded[side].p1 += rows[i][side].p1;
          folded[side].p2 += rows[i][side].p2;
        }
    // A side with nothing among the folded rows stays blank instead of showing a zero price. The
    // folded cell has no code, so code mode leaves its first column empty.
    for (Cell& c : folded)
      if (c.filled) c.text = ui::langText(kFurtherItems);
    rows.resize(fit - 1);
    rows.push_back(folded);
  }

  const auto fill = [&](const Cell& c, std::string& prod, std::string& p1, std::string& p2) {
    if (c.text.empty() && !c.filled) return;
    prod = c.text;
    p1 = s.code ? c.code : priceText(c.p1, 7);
    p2 = priceText(c.p2, 7);
    // A second pair keeps its product names but shows no prices.
    if (second) p1 = p2 = "";
  };
  for (const auto& row : rows) {
    PriceRow r;
    // Heights count upwards from the bottom: the first row lies at 146, the second at 128. The
    // size is read before the row is appended, hence the + 1.
    r.y = 164 - 18 * static_cast<int>(page.rows.size() + 1);
    fill(row[0], r.prodR, r.price1R, r.price2R);
    fill(row[1], r.prodL, r.price1L, r.price2L);
    page.rows.push_back(r);
  }

  const int total = static_cast<int>(page.rows.size()) + 1;
  PriceRow t;
  // The totals sit 2 pixels below the regular 18-pixel grid: as row 7 they lie at 36, with the sum
  // at 16.
  t.y = 164 - 18 * total - 2;
  const auto totals = [&](int side, int textNumber, std::string& prod, std::string& p1, std::string& p2) {
    // An unordered side leaves its fields empty and returns false, which also keeps the writer
    // from setting that side in bold.
    if (!sides[side] || !sides[side]->lOrder) return false;
    prod = s.noPrice ? "" : ui::langText(7112) + " " + platform::lower(ui::langText(textNumber));
    p1 = priceText(sums[side][0], 7);
    p2 = priceText(sums[side][1], 7);
    if (second) p1 = p2 = "";
    return true;
  };
  page.totalsR = totals(0, 7002, t.prodR, t.price1R, t.price2R);
  page.totalsL = totals(1, 7003, t.prodL, t.price1L, t.price2L);
  page.rows.push_back(t);

  double frame1 = 0, frame2 = 0;
  if (frameRow) {
    const FramePrices f = frame(order);
    if (!f.error.empty()) {
      // Starts from a fresh page so that no rows or totals already built appear beside the error.
      PricePage none;
      none.level1 = page.level1;
      none.level2 = page.level2;
      none.nPrice2 = page.nPrice2;
      none.error = f.error;
      return none;
    }
    frame1 = priceAt(f.prices, nPrice);
    // The second sum adds the frame at its own column.
    frame2 = priceAt(f.prices, nPrice2);
    page.frameShown = true;
    page.frameText = f.text;
    page.framePrice = priceText(frame1, 6);
    page.frameY = 142 - 18 * total;
  }
  page.sumY = 142 - 18 * total - (page.frameShown ? 18 : 0);
  page.sum1 = priceText(sums[0][0] + sums[1][0] + frame1, 8);
  page.sum2 = priceText(sums[0][1] + sums[1][1] + frame2, 8);
  if (second) page.sum1 = page.sum2 = "";
  return page;
}

void writePricePage(_INFOPRICE& p, const PricePage& model, const PriceSettings& s, bool lPrice2,
                    int previousBold) {
  // Label names are put together from kind, row and suffix, such as "Prod3R" or "Price3L2". The
  // result can be null, so callers check it before use.
  const auto field = [&p](const char* kind, int n, const char* suffix) {
    return static_cast<QLabel*>(ui::findControl(&p, kind + std::to_string(n) + suffix));
  };
  const auto font = [](QLabel* l, bool bold) {
    l->setFont(ui::fontFromCompoundName(bold ? "8.Arial Fett" : "8.Arial"));
    if (pub().nPubCodePage > 0) l->setFont(ui::pubFont(bold ? ui::PubFont::Arial8Fett : ui::PubFont::Arial8));
  };
  ui::setCaption(p.LEVEL11, model.level1);
  ui::setCaption(p.LEVEL12, model.level1);
  ui::setCaption(p.LEVEL21, model.level2);
  ui::setCaption(p.LEVEL22, model.level2);

  const int count = static_cast<int>(model.rows.size());
  // The row bold for the order before may now be a product row, so it returns to the plain font
  // before the new totals row is set.
  if (previousBold != count && previousBold >= 1 && previousBold <= kPageRows)
    for (const char* kind : {"Prod", "Price"})
      for (const char* suffix : {"R", "R1", "R2", "L", "L1", "L2"})
        if (QLabel* l = field(kind, previousBold, suffix)) font(l, false);
  for (int n = 1; n <= count; ++n) {
    const PriceRow& r = model.rows[n - 1];
    const struct {
      const char* kind;
      const char* suffix;
      int x;
      const std::string& text;
      bool right;
    } fields[] = {{"Prod", "R", 12, r.prodR, true},       {"Price", "R1", 272, r.price1R, true},
                  {"Price", "R2", 324, r.price2R, true},  {"Prod", "L", 388, r.prodL, false},
                  {"Price", "L1", 644, r.price1L, false}, {"Price", "L2", 696, r.price2L, false}};
    for (const auto& f : fields) {
      QLabel* l = field(f.kind, n, f.suffix);
      if (!l) continue;
      ui::setCaption(l, f.text);
      ui::setPos(l, {f.x, r.y});
      if (n == count && (f.right ? model.totalsR : model.totalsL)) font(l, true);
    }
  }

  if (s.showFrame) {
    if (model.frameShown) {
      ui::setCaption(p.PRICEFRAME, model.framePrice);
      ui::setCaption(p.PRODFRAME, model.frameText);
      p.PRICEFRAME->show();
      p.PRODFRAME->show();
      ui::setPos(p.PRICEFRAME, {324, model.frameY});
      ui::setPos(p.PRODFRAME, {12, model.frameY});
      // Must follow the show above, which would otherwise bring the price back.
      if (s.noPrice) p.PRICEFRAME->hide();
    } else {
      p.PRICEFRAME->hide();
      p.PRODFRAME->hide();
    }
  }
  ui::setPos(p.SUMME, {12, model.sumY});
  ui::setPos(p.SUM1, {272, model.sumY});
  ui::setPos(p.SUM2, {324, model.sumY});

  for (int n = 1; n <= kPageRows; ++n) {
    QLabel* prod[2] = {field("Prod", n, "R"), field("Prod", n, "L")};
    QLabel* first[2] = {field("Price", n, "R1"), field("Price", n, "L1")};
    QLabel* secondColumn[2] = {field("Price", n, "R2"), field("Price", n, "L2")};
    for (int side = 0; side < 2; ++side) {
      // Rows beyond the model are hidden, so a longer order shown before leaves nothing behind;
      // with an error the count is 0 and all twelve go.
      if (n > count) {
        for (QLabel* l : {prod[side], first[side], secondColumn[side]})
          if (l) l->hide();
        continue;
      }
      if (prod[side]) prod[side]->show();
      if (s.noPrice) continue;
      // Codes have no sum, so code mode hides the first column in the totals row. The second
      // column is then shown even if none is configured, because it carries the prices.
      if (first[side]) first[side]->setVisible(!s.code || n < count);
      if (secondColumn[side]) secondColumn[side]->setVisible(lPrice2 || s.code);
    }
  }
  if (s.code) p.SUM1->hide();
  ui::setCaption(p.SUM1, model.sum1);
  ui::setCaption(p.SUM2, model.sum2);
}

}  // namespace orv::windows::information
