/*
 * Opens a modal window with an order's product prices, side sums and totals. SHOWPRODPRICE sets
 * order and opener, then create settles the price levels and headings from edition and settings
 * and calls showPrice, which the level switch calls again after each choice. showPrice gathers
 * both sides into a working table of texts, copies its filled rows into the labels without gaps,
 * and moves labels and window to fit the row count. A frame price that cannot be read comes back
 * in cError, so callers must look at it after showPrice has run.
 */
#include "windows/prices/ProdPrice.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <array>

#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "order/OrderPrices.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/Value.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"

namespace orv::windows::prices {
namespace {

using platform::Array;
using platform::Value;

std::string setting(const config::Settings& ini, std::string_view section, std::string_view key) {
  return ui::iniString(ini.file(), section, key);
}
// Editions whose prices start at the second level, without level headings.
constexpr std::string_view kSecondLevelNoHeadings[] = {"KIWCH"};

// A whole level from a setting; a missing or non-numeric value is 0.
int levelOf(double value) {
  // Written as a negated range so that NaN, which fails every comparison, also gives 0; the bounds
  // keep the cast to int defined. Fractions are cut: 2.9 gives 2.
  if (!(value > -1e6 && value < 1e6)) return 0;
  return static_cast<int>(value);
}

// Element k (from 0) of a list, as text; empty when it is missing.
std::string elementText(const Value& v, size_t k) {
  if (!v.isArray() || !v.array() || k >= v.array()->size()) return {};
  const Value& e = (*v.array())[k];
  return e.isText() ? e.text() : std::string();
}
const Value& entry(const platform::ArrayPtr& list, size_t i) {
  // The shared nil value gives the returned reference something lasting to point to; priceAt reads
  // it as price 0.
  static const Value kNil;
  return list && i < list->size() ? (*list)[i] : kNil;
}
// Price level n of a price row; 0 for a missing element.
double priceAt(const Value& row, int level) {
  // Levels count from 1 and elements from 0, so level 3 reads element 2. The test for level < 1
  // must precede the cast, which would turn a negative level into a huge index.
  if (!row.isArray() || !row.array() || level < 1 || static_cast<size_t>(level) > row.array()->size())
    return 0;
  const Value& e = (*row.array())[level - 1];
  return e.isNumber() ? e.number() : 0;
}

std::string price7(double v) { return platform::numberToText(v, 7, 2); }
std::string price8(double v) { return platform::numberToText(v, 8, 2); }

void boldFont(QWidget* w, std::string_view compound, ui::PubFont pubFont) {
  if (!w) return;
  // With an interface code page set, the program's own font for that page replaces the named one.
  w->setFont(pub().nPubCodePage > 0 ? ui::pubFont(pubFont) : ui::fontFromCompoundName(compound));
}
void hideControl(QWidget* w) {
  if (w) w->hide();
}
void caption(QLabel* w, const std::string& text) {
  if (w) ui::setCaption(w, text);
}
void moveTo(QWidget* w, ui::Pos pos) {
  if (w) ui::setPos(w, pos);
}

// The working table: 15 rows of 8 cells (index 0 to 7 for cells 1 to 8).
using Cells = std::array<std::string, 8>;
using WorkTable = std::array<Cells, ProdPrice::kTableRows>;

struct Sums {
  double first = 0, second = 0;
};

// One side's lines into its cells (text, first price, second
// price, code); every line counts in the sums, only 15 get a table row.
Sums fillSide(const order::Order_Side* side, int textCell, int codeCell, int level1, int level2,
              WorkTable& table) {
  Sums sums;
  if (!side || !side->aProd) return sums;
  for (size_t i = 0; i < side->aProd->size(); ++i) {
    const Value& prod = (*side->aProd)[i];
    // A line hidden here is missing from the sums too. Its table row stays empty, and showPrice
    // closes the gap.
    if (config::lensSettings().logical("PRODUCT", "HIDECTO", false) && elementText(prod, 1) == "7") continue;
    // Prices pair with products by index; a product without a price row shows and adds 0.
    const Value& row = entry(side->aPrice, i);
    const double p1 = priceAt(row, level1), p2 = priceAt(row, level2);
    sums.first += p1;
    sums.second += p2;
    if (i >= table.size()) continue;
    Cells& c = table[i];
    c[textCell] = elementText(prod, 2);
    c[textCell + 1] = price7(p1);
    c[textCell + 2] = price7(p2);
    // The product code of the line itself: component slot i may hold another
    // component once surcharge lines are in between.
    c[codeCell] = platform::allTrim(elementText(prod, 0));
  }
  return sums;
}

}  // namespace

ProdPrice::ProdPrice(QWidget* owner, ui::Pos pos, ui::Size size, PresParams pres, bool visible)
    : _PRODPRICE(owner, pos, size, std::move(pres), visible) {
  ui::setCaption(this, ui::langText(7088));
  setWindowIcon(ui::icon(ui::kIconProgram));
  if (config::lensSettings().logical("PRICE", "SHOWCODE", false)) {
    for (int n = 1; n <= kRows; ++n)
      for (const char* suffix : {"R1", "L1"})
        if (QLabel* l = rowField("Price", n, suffix)) l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel* l : {LEVEL11, LEVEL12})
      if (l) l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
}

int ProdPrice::validLevel(int level) const {
  // The upper bound is at least 1 even with no headings, because std::clamp needs low <= high.
  // With three headings, level 5 becomes 3 and level 0 becomes 1.
  const int highest = std::max(1, std::min<int>(kLevels, static_cast<int>(aPriceHead.size())));
  return std::clamp(level, 1, highest);
}

ProdPrice& ProdPrice::create() {
  _PRODPRICE::create();
  ui::setBackground(oWin, ui::clr::Background);
  for (QLabel* l : {LEVEL11, LEVEL21, LEVEL12, LEVEL22, SUM1, SUM2, SUMME, PRODUKTRECHTS, PRODUKTLINKS})
    boldFont(l, "9.Arial Fett", ui::PubFont::Arial9Fett);

  const int column = levelOf(platform::leadingNumber(setting(config::userSettings(), "PRICE", "COLUMN")));
  const int column2 = levelOf(platform::leadingNumber(setting(config::userSettings(), "PRICE", "COLUMN_2")));
  nPrice2 = std::max(1, column2);
  nPrice = std::max(1, column);
  // Taken from the raw setting, since nPrice2 is raised to at least 1 and can no longer tell
  // whether a second column was asked for. Without COLUMN_2, nPrice2 is 1 and lPrice2 is false.
  lPrice2 = column2 > 0;
  // The position of a heading is its price level, and the list's length limits validLevel. The
  // switch keys are the same level numbers as text: "4" selects the fourth heading.
  aPriceHead = {"EK", "Level 90", "Level 115", "Level 105", "Kalkuliert"};
  aSwitch = {{"2", "90"}, {"4", "105"}, {"3", "115"}, {"5", "IN"}};

  const config::Edition installed = config::edition();
  auto hideHeadings = [this] {
    for (QLabel* l : {LEVEL11, LEVEL21, LEVEL12, LEVEL22}) hideControl(l);
  };
  if (config::editionIn(kSecondLevelNoHeadings, installed.type())) {
    nPrice = std::max(2, nPrice);
    nPrice2 = std::max(2, nPrice2);
    hideHeadings();
    if (CBPRICESWITCH) {
      const ui::Pos p = ui::currentPos(CBPRICESWITCH);
      const ui::Size s = ui::currentSize(CBPRICESWITCH);
      // The left edge moves by as much as the width shrinks, so the right edge stays where it was.
      ui::place(CBPRICESWITCH, {p.x + 90, p.y - 20}, {s.w - 90, s.h});
    }
  } else if (installed.costAndRetailPrices()) {
    aPriceHead = {"EK", "UVP", ""};
    aSwitch = {{"1", "EK"}, {"2", "UVP"}, {"3", ""}};
  } else if (setting(config::lensSettings(), "CONFIGURATION", "PRICE") == "SIMPLE" ||
             installed.simplePrices()) {
    const std::string simple = config::lensSettings().text("PRICE", "COLUMN", "2");
    // This level comes from the lens settings and replaces the user's COLUMN; a 0 from unreadable
    // text is raised to 1 by validLevel below.
    nPrice = levelOf(platform::leadingNumber(simple));
    hideHeadings();
    hideControl(CBPRICESWITCH);
  } else {
    nPrice = std::max(2, nPrice);
    nPrice2 = std::max(2, nPrice2);
    // Level 4 keeps an empty heading so that "Kalkuliert" stays at position 5; the switch does not
    // offer level 4.
    aPriceHead = {"EK", "Level 1", "Level 2", "", "Kalkuliert"};
    aSwitch = {{"2", "Level 1"}, {"3", "Level 2"}, {"5", "Kalkuliert"}};
  }
  // Overrides the first column's level whichever branch ran, so it has to follow them all.
  if (installed.pricesAtFirstLevel()) nPrice = 1;
  // Levels beyond the price row or the headings have no price: the nearest
  // level that has one is shown instead.
  nPrice = validLevel(nPrice);
  nPrice2 = validLevel(nPrice2);

  if (setting(config::userSettings(), "PRICE", "SWITCH") == "YES" && CBPRICESWITCH) {
    std::vector<Value> entries;
    for (const auto& [key, text] : aSwitch) entries.push_back(Value::newArray({Value(key), Value(text)}));
    CBPRICESWITCH->FillArray(Value::newArray(std::move(entries)));
    CBPRICESWITCH->setKey(Value(std::to_string(nPrice)));
    // Qt sends activated only for a choice by the user, so the setKey above does not trigger a
    // refill.
    connect(CBPRICESWITCH, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
      nPrice = validLevel(levelOf(platform::leadingNumber(CBPRICESWITCH->getKey().text())));
      showPrice();
      // The window is already open here, so an unreadable frame price is reported and the window
      // stays with empty totals. At opening, SHOWPRODPRICE does the reporting instead.
      if (!cError.empty()) ui::VQ_MSGBOX(cError, {}, this);
    });
  } else {
    hideControl(CBPRICESWITCH);
  }

  // Levels, headings and switch must be settled by now, as the fill reads them.
  showPrice();

  const ui::Size area = ui::drawingArea(oWin);
  oControl = new ui::VQ_Controlbar(oWin, {area.w - 99, -1}, {100, area.h + 2}, "PRICE");
  return *this;
}

// Runs again on the same labels after each switch. Rows are only hidden, never shown again; that
// works because the row count depends on product texts and ticked sides, not on the level.
ProdPrice& ProdPrice::showPrice() {
  const bool code = config::lensSettings().logical("PRICE", "SHOWCODE", false);
  const bool showFrame = config::lensSettings().logical("PRICE", "SHOWFRAME", false);
  WorkTable table;  // not "{}": clang 14 crashes evaluating that initializer
  const ui::Size desktop = ui::desktopSize();

  if (!lPrice2 && !code)
    for (QLabel* l : {LEVEL21, LEVEL22, SUM2}) hideControl(l);
  boldFont(CPREIS, "12.Arial Fett", ui::PubFont::Arial12Fett);

  auto heading = [this](int level) {
    return level >= 1 && static_cast<size_t>(level) <= aPriceHead.size() ? aPriceHead[level - 1]
                                                                         : std::string();
  };
  caption(LEVEL11, heading(nPrice));
  caption(LEVEL12, heading(nPrice));
  caption(LEVEL21, heading(nPrice2));
  caption(LEVEL22, heading(nPrice2));
  if (code) {
    // In code mode the first column holds product codes and the second the price at the chosen
    // level, so nPrice2 must follow nPrice before the table is filled.
    nPrice2 = nPrice;
    caption(LEVEL11, "Code");
    caption(LEVEL12, "Code");
    caption(LEVEL21, heading(nPrice));
    caption(LEVEL22, heading(nPrice));
  }

  const order::Order_Side* right = oOrder ? oOrder->oSideR.get() : nullptr;
  const order::Order_Side* left = oOrder ? oOrder->oSideL.get() : nullptr;
  Sums sumR, sumL;
  // The right side uses cells 0 to 2 and 6, the left side 3 to 5 and 7, so both share one table
  // row per line index. A side that is not ticked leaves its cells empty and its sums 0.
  if (oLensDlg && oLensDlg->rightTicked()) sumR = fillSide(right, 0, 6, nPrice, nPrice2, table);
  if (oLensDlg && oLensDlg->leftTicked()) sumL = fillSide(left, 3, 7, nPrice, nPrice2, table);

  int r = 0;
  for (int i = 1; i <= kTableRows; ++i) {
    if (!lPrice2 && i <= kRows && !code)
      for (const char* suffix : {"R2", "L2"}) hideControl(rowField("Price", i, suffix));
    const Cells& c = table[i - 1];
    if (c[0].empty() && c[3].empty()) continue;
    // Beyond ten product rows there is no room above the sum row: those
    // lines count in the sums only.
    if (r == kShownRows) continue;
    ++r;
    if (!c[0].empty()) {
      caption(rowField("Prod", r, "R"), c[0]);
      caption(rowField("Price", r, "R1"), code ? c[6] : c[1]);
      caption(rowField("Price", r, "R2"), c[2]);
    }
    if (!c[3].empty()) {
      caption(rowField("Prod", r, "L"), c[3]);
      caption(rowField("Price", r, "L1"), code ? c[7] : c[4]);
      caption(rowField("Price", r, "L2"), c[5]);
    }
  }
  // Leaves one empty row above the sums: three product rows put them in row 5, ten in row 12, the
  // last one.
  const int s = std::min(r + 2, kRows);

  auto sumRow = [&](const char* side, int sideText, const Sums& sums) {
    QLabel* text = rowField("Prod", s, side);
    QLabel* first = rowField("Price", s, std::string(side) + "1");
    QLabel* second = rowField("Price", s, std::string(side) + "2");
    caption(text, ui::langText(7112) + " " + platform::lower(ui::langText(sideText)));
    caption(first, price7(sums.first));
    caption(second, price7(sums.second));
    for (QLabel* l : {text, first, second}) boldFont(l, "9.Arial Fett", ui::PubFont::Arial9Fett);
    if (code) hideControl(first);
  };
  if (right && right->lOrder) sumRow("R", 7002, sumR);
  if (left && left->lOrder) sumRow("L", 7003, sumL);

  static constexpr std::pair<const char*, int> kColumns[] = {{"R", 12},  {"R1", 272}, {"R2", 324},
                                                             {"L", 388}, {"L1", 644}, {"L2", 696}};
  // Here y grows upwards. The sum row, n = s, always lands at 300 - 200 = 100 and the others stack
  // above it: with s = 5, row 1 is at 180. A one-letter suffix names a "Prod" field, a longer one
  // a "Price" field.
  for (int n = 1; n <= s; ++n)
    for (const auto& [suffix, x] : kColumns)
      moveTo(rowField(suffix[1] ? "Price" : "Prod", n, suffix), {x, 300 - (10 - s + n) * 20});

  // Keeps the headings 28 above row 1 for any s: with s = 5 they are at 208 and row 1 at 180.
  const int headY = 328 - (11 - s) * 20;
  moveTo(PRODUKTRECHTS, {12, headY});
  moveTo(LEVEL11, {240, headY});
  moveTo(LEVEL21, {324, headY});
  moveTo(PRODUKTLINKS, {388, headY});
  moveTo(LEVEL12, {612, headY});
  moveTo(LEVEL22, {696, headY});
  moveTo(CPREIS, {12, 356 - (11 - s) * 20});
  if (code) {
    // The headings move from their wider price position to stand exactly over the code columns.
    if (LEVEL11) ui::place(LEVEL11, {272, headY}, {48, 20});
    if (LEVEL12) ui::place(LEVEL12, {644, headY}, {48, 20});
  }

  for (int n = s + 1; n <= kRows; ++n)
    for (const auto& [suffix, x] : kColumns) hideControl(rowField(suffix[1] ? "Price" : "Prod", n, suffix));
  if (code) hideControl(SUM1);

  double framePrice = 0;
  // Cleared on each run, so an earlier failure does not keep the totals empty.
  cError.clear();
  if (showFrame && oOrder && !oOrder->cFrameNo.empty() && platform::allTrim(oOrder->cRecType) == "S") {
    std::string frameText;
    Array prices;
    order::catalogueFramePrice(*oOrder, frameText, prices, cError);
    // A frame's price row holds its price in element 1 only, whatever level
    // the columns show.
    framePrice = priceAt(Value::newArray(prices), 1);
    caption(PRICEFRAME, price7(framePrice));
    caption(PRODFRAME, frameText);
    // The setting "NO" hides the price label only; the frame's price still counts in the totals.
    if (PRICEFRAME) PRICEFRAME->setVisible(setting(config::lensSettings(), "CONFIGURATION", "PRICE") != "NO");
  }
  moveTo(SUM1, {260, 44});
  moveTo(SUM2, {324, 44});
  moveTo(SUMME, {12, 44});
  moveTo(PRICEFRAME, {324, 74});
  moveTo(PRODFRAME, {12, 74});

  // Without the frame's price the totals are no totals.
  caption(SUM1, cError.empty() ? price8(sumR.first + sumL.first + framePrice) : std::string());
  caption(SUM2, cError.empty() ? price8(sumR.second + sumL.second + framePrice) : std::string());

  // Each row more or less changes the height by 20: 460 with s = 12, 320 with s = 5.
  const int height = 420 - (10 - s) * 20;
  ui::placeWindow(this, {(desktop.w - 890) / 2 - 50, (desktop.h - height) / 2}, {890, height});
  VQ_DesignDlg::resize();
  return *this;
}

void SHOWPRODPRICE(const std::shared_ptr<order::Order_Header>& order, const PriceOpener& opener,
                   QWidget* owner) {
  // An order not priced whole, or a frame whose price could not be read,
  // shows no prices at all: the user is told why instead.
  if (order && !order->priceError().empty()) {
    ui::VQ_MSGBOX(order->priceError(), {}, owner);
    return;
  }
  QPointer<QWidget> hadFocus = QApplication::focusWidget();
  auto* window = new ProdPrice(owner);
  QPointer<ProdPrice> alive(window);
  // Only the address is kept, so opener must live until this function returns.
  window->oLensDlg = &opener;
  window->oOrder = order;
  window->create();
  if (!window->cError.empty()) {
    // Copied first, because cError goes away with the window.
    const std::string why = window->cError;
    delete window;
    ui::VQ_MSGBOX(why, {}, owner);
    if (hadFocus) hadFocus->setFocus();
    return;
  }
  ui::setModal(window, true);
  window->show();
  window->activateWindow();
  // The button can be found only after create has added the bar.
  if (auto* close = ui::publicControl<ui::XG_DesignButton>("oB_Price01"))
    close->setCodeBlock([window] { ui::post(window, ui::ev::Close); });
  // A close from the frame ends the loop below.
  ui::onClose(window, [] {});
  ui::runModalLoop(window, ui::PubExit::Ignored);
  // The window may already have been destroyed while the loop ran; the guarded pointer is null
  // then and prevents a second delete.
  if (alive) {
    ui::setModal(window, false);
    delete window;
  }
  if (hadFocus) hadFocus->setFocus();
}

}  // namespace orv::windows::prices
