/*
 * Shows the supplier's lens or option price rows in two browses, one visible at a time, and stores
 * the prices typed into them. The member lists holds the rows, the sort order and the last error;
 * fillBrowser() has it refilled through the current filter, and show() copies the rows into the
 * browse. A finished edit comes back through the browse's owner callback to saveRecord(), which
 * names the row by its position. The browse must therefore show the rows in the same order as
 * lists holds them.
 */
#include "windows/retail/PricCalcEdit.h"

#include <QHeaderView>

#include "catalogue/OwnPrice.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/NumberTemplate.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/browse/TechSLE.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "windows/retail/PricCalcCH.h"
#include "windows/retail/PricCalcCHPar.h"

namespace orv::windows::retail {

namespace {

using ui::browse::ColumnDescr;
using ui::browse::XG_ArrBrowse;

std::string heading(long number) { return ui::langText(number); }

// The browse gets its own copy with each cell as text, so a change to the rows in lists appears
// only after another show().
ui::browse::Rows browseRows(const std::vector<pricing::retail::OwnPriceRow>& rows) {
  ui::browse::Rows out;
  out.reserve(rows.size());
  for (const auto& row : rows) {
    ui::browse::Row r;
    r.reserve(row.size());
    for (const std::string& cell : row) r.emplace_back(cell);
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace

// Both settings are read once, at construction. The per-diameter choice also decides in create()
// whether the second lens column is visible.
PricCalcEdit::PricCalcEdit(QWidget* parent, ui::Pos pos, ui::Size size)
    : _PricCalcEdit(parent, pos, size),
      lists(catalogue::ownPricesPerDiameter(),
            config::priceSettings().logical("PRICING", "OPTSPECIAL", false)) {}

// Looked up at each call, so a refill or a save follows the supplier currently set on the
// parameter page.
std::string PricCalcEdit::supplier() const {
  return oMain && oMain->oParamDlg ? oMain->oParamDlg->cSupplier : "";
}

pricing::retail::OwnPriceFilter PricCalcEdit::filter() const {
  pricing::retail::OwnPriceFilter f;
  f.search = SEARCHPROD ? SEARCHPROD->getData() : std::string();
  // A box that does not exist counts as switched on, so it narrows nothing.
  auto on = [](const ui::XG_DesignRadioBox* b) { return !b || b->getData(); };
  f.singleVision = on(LSV);
  f.multifocal = on(LMV);
  f.mineral = on(LMINERAL);
  f.plastic = on(LPLASTIC);
  f.withPrice = on(LPRICE);
  f.withoutPrice = on(LNOPRICE);
  return f;
}

PricCalcEdit& PricCalcEdit::create() {
  _PricCalcEdit::create();
  ui::setBackground(this, nBGCol);
  const ui::Size area = ui::currentSize(this);
  oControl = new ui::VQ_Controlbar(this, {area.w - 99, -1}, {100, area.h + 2}, "PRICCALCEDIT");

  const QFont bold = pub().nPubCodePage > 0 ? ui::pubFont(ui::PubFont::Arial9Fett)
                                            : ui::fontFromCompoundName("9.Arial Fett");
  ui::setBackground(SELECTION, ui::shellColor("COLOR", "CONTROLBAR"));
  for (QWidget* w : std::initializer_list<QWidget*>{SELECTION, CTEXT1, CTEXT2}) w->setFont(bold);
  ui::setCaption(CTEXT1, ui::langText(10221));
  ui::setCaption(CTEXT2, ui::langText(10222));

  // The first box of a pair is one of its group, the second toggles alone.
  for (ui::XG_DesignRadioBox* b : {LLENS, LOPTION, LSV, LMINERAL, LPRICE}) b->lSingle = false;
  for (ui::XG_DesignRadioBox* b : {LMV, LNOPRICE, LPLASTIC}) b->lSingle = true;

  // The handlers below each keep their own copy of this lambda, which is why they still work after
  // create() has returned. It leaves the filter boxes and the sort order as they are.
  auto refill = [this] { fillBrowser(supplier(), true); };
  PBSEARCH->setCodeBlock(refill);
  PBCLEAR->setCodeBlock([this, refill] {
    // Clears the search text only; the filter boxes keep their state.
    SEARCHPROD->setData("");
    refill();
  });
  ui::onKeyboard(SEARCHPROD, [refill](int key) {
    if (key == ui::kKeyEnter) refill();
  });
  for (ui::XG_DesignRadioBox* b : {LLENS, LOPTION})
    ui::onHelpRequest(b, [this] { fillBrowser(supplier(), true, true); });
  // The first box of a filter pair leaves only itself on, also when it was on already.
  const std::pair<ui::XG_DesignRadioBox*, ui::XG_DesignRadioBox*> pairs[] = {
      {LSV, LMV}, {LMINERAL, LPLASTIC}, {LPRICE, LNOPRICE}};
  for (const auto& [first, second] : pairs) {
    // The partner goes off before the refill because filter() reads the boxes: with LSV and LMV
    // both on, a click on LSV leaves singleVision true and multifocal false. The pointer is copied
    // by an init capture, as C++17 does not let a lambda capture a structured binding directly.
    ui::onHelpRequest(first, [second = second, refill] {
      second->setData(false);
      refill();
    });
    ui::onHelpRequest(second, refill);
  }

  // LLENS must be on first, since fillBrowser() picks the list by it. The browses do not exist
  // yet, so only the rows are filled; they are shown once oBrow is made.
  LLENS->setData(true);
  fillBrowser(supplier(), false, true);

  // Without prices per diameter the second column stays in the list at width 0, so the price
  // column remains number 7 and the sort numbers do not shift.
  const bool perDiameter = lists.perDiameter;
  oBrow = makeBrowse(BROWSER,
                     {{heading(7205), 246, "L", {}},
                      {heading(74), perDiameter ? 60 : 0, "L", {}},
                      {heading(10202), 40, "C", {}},
                      {heading(10203), 40, "C", {}},
                      {heading(10029), 70, "R", {}},
                      {heading(10204), 70, "R", {}},
                      {heading(10205), 80, "R", {}}},
                     7);
  oBrow->setObjectName("oBrow");
  // Qt counts header sections from 0 and the model counts columns from 1: a click on the first
  // heading calls setSort(1). Only the lens list sorts this way.
  QObject::connect(oBrow->horizontalHeader(), &QHeaderView::sectionClicked, this,
                   [this](int section) { setSort(section + 1); });
  if (!perDiameter) oBrow->setColumnWidth(1, 0);
  show(oBrow, lists.lens);
  oBrow->show();

  BROWSEROPT->hide();
  oBrowOpt = makeBrowse(BROWSEROPT,
                        {{heading(7205), 314, "L", {}},
                         {heading(10029), 80, "R", {}},
                         {heading(10204), 80, "R", {}},
                         {heading(10205), 80, "R", {}}},
                        4);
  oBrowOpt->setObjectName("oBrowOpt");
  // One blank row with a cell for each of the four columns stands in the option list until LOPTION
  // fills it.
  show(oBrowOpt, {pricing::retail::OwnPriceRow(4)});
  return *this;
}

// Shared set-up of both browses. The columns are set before the price column is coloured, because
// getColumn() has to find it.
XG_ArrBrowse* PricCalcEdit::makeBrowse(QWidget* area, const std::vector<ColumnDescr>& columns,
                                       int editColumn) {
  auto* browse = new XG_ArrBrowse(area, this, {0, 0}, ui::currentSize(area));
  browse->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  browse->lMulti = true;
  browse->lEditField = true;
  browse->lSetZero = false;
  browse->nEditCol = editColumn;
  // The callback holds a pointer to this page, so the page must outlive any edit in the browse.
  browse->oWindow = XG_ArrBrowse::Owner{[this](double price) { return saveRecord(price); }, {}};
  browse->create();
  browse->setColumn(columns);
  QPalette p = browse->palette();
  p.setColor(QPalette::Highlight, ui::toQColor(ui::shellColor("COLOR", "CONTROLBAR")));
  browse->setPalette(p);
  QPalette h = browse->horizontalHeader()->palette();
  // An older SHELL.INI without the keys keeps readable headings.
  h.setColor(QPalette::ButtonText,
             ui::toQColor(ui::shellColorOr("COLOR", "BROWSER_HEAD_FG", ui::clr::Black)));
  h.setColor(QPalette::Button,
             ui::toQColor(ui::shellColorOr("COLOR", "BROWSER_HEAD_BG", ui::rgbColor(192, 192, 192))));
  browse->horizontalHeader()->setPalette(h);
  // The price is the last column and columns count from 1, so the column count is also its number:
  // 7 for lenses, 4 for options.
  if (auto* price = browse->getColumn(static_cast<int>(columns.size())))
    price->pres.push_back({ui::browse::pp::DataBg,
                           platform::Value(ui::shellColorOr("COLOR", "BROWSER_PRICE", ui::clr::White))});
  return browse;
}

// Ignores a browse that has not been made yet. The pointer returns to row 1 along with the new
// data, since an old position could lie beyond a shorter list and saveRecord() relies on it.
void PricCalcEdit::show(XG_ArrBrowse* browse, const std::vector<pricing::retail::OwnPriceRow>& rows) {
  if (!browse) return;
  browse->aData = browseRows(rows);
  browse->nPointer = 1;
  browse->model()->reset();
  browse->setCursor(1, 1);
  browse->refreshAll();
}

PricCalcEdit& PricCalcEdit::fillBrowser(const std::string& supplierCode, bool refresh, bool reset) {
  // The reset comes before the fill because filter() reads these same controls.
  if (reset) {
    SEARCHPROD->setData("");
    // The first box of a pair switches its partner off, the second back on.
    for (ui::XG_DesignRadioBox* b : {LSV, LMV, LPRICE, LNOPRICE, LMINERAL, LPLASTIC}) b->setData(true);
    lists.resetSort();
  }
  if (LLENS->getData()) {
    lists.fillLens(supplierCode, filter());
    if (refresh) show(oBrow, lists.lens);
    BROWSER->show();
    BROWSEROPT->hide();
  } else {
    lists.fillOption(supplierCode, filter());
    if (refresh) show(oBrowOpt, lists.options);
    BROWSEROPT->show();
    BROWSER->hide();
  }
  // Reported last, when the right list is already on screen behind the message.
  if (!lists.cError.empty()) ui::VQ_MSGBOX(lists.cError, {}, window());
  return *this;
}

// Sorting moves rows, so the list is shown again from its first row.
void PricCalcEdit::setSort(int column) {
  lists.setSort(column, true);
  show(oBrow, lists.lens);
}

bool PricCalcEdit::saveRecord(double price) {
  const bool lens = LLENS->getData();
  const XG_ArrBrowse* browse = lens ? oBrow : oBrowOpt;
  if (!browse) return false;
  // The browse reads letters as 0, which would remove the price; an empty cell does remove it.
  const std::string typed = browse->oSLE ? platform::allTrim(browse->oSLE->EditBuffer()) : std::string();
  // The text decides, not the number: "abc" arrives as price 0 and is refused here, while a cell
  // holding only blanks is trimmed to nothing and goes on to the model.
  if (!typed.empty() && !ui::typedNumber(typed)) {
    ui::VQ_MSGBOX(config::text(98952, {typed}), {}, window());
    return false;
  }
  // nPointer is the row's position in the visible list, which is why the lens or option choice is
  // passed with it.
  return lists.saveRecord(supplier(), lens, browse->nPointer, price);
}

}  // namespace orv::windows::retail
