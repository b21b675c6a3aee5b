/*
 * Shows a price record in a modal window and returns once that window has closed. SHOWPRICEINFO
 * hands the window its order and record before it calls create, which reads the record once to
 * fill heading, list and addresses; nothing refills them later. Each list row is a single string,
 * so its columns line up only through fixed text widths and the fixed-pitch font.
 */
#include "windows/prices/PriceInfo.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPointer>

#include "order/Order_Header.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "pricing/Price_Header.h"
#include "pricing/Price_Side.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/ModalLoop.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"

namespace orv::windows::prices {
namespace {

constexpr const char* kBar = "PRICEINFO";

std::string amount(double value) { return platform::numberToText(value, 10, 2); }

// Cuts or pads to exactly width characters, so a long text cannot push the amounts out of their
// columns: "AB" at width 8 gets six blanks.
std::string column(std::string text, std::size_t width) {
  text = platform::allTrim(text);
  return text.size() >= width ? text.substr(0, width) : text + std::string(width - text.size(), ' ');
}

}  // namespace

PriceInfo::PriceInfo(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : _PRICEINFO(owner, pos, size, visible) {
  ui::setCaption(this, ui::langText(11044));
  setWindowIcon(ui::icon(ui::kIconProgram));
  ui::SETPUBFONT(CPRICEINFO, "9.Arial Fett");
}

PriceInfo& PriceInfo::create() {
  _PRICEINFO::create();
  // The amounts stand in columns.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPixelSize(12);
  LBPRICELINES->setFont(fixed);

  const ui::Size area = ui::drawingArea(oWin);
  oControl = new ui::VQ_Controlbar(oWin, {area.w - 99, -1}, {100, area.h + 2}, kBar);
  oControl->show();
  // Without a record the window still opens, with its bar and an empty list.
  if (!oPrice) return *this;
  const pricing::Price_Header& p = *oPrice;
  std::string heading = platform::allTrim(p.cOrdNumb);
  if (!platform::allTrim(p.cReference).empty()) heading += "  " + platform::allTrim(p.cReference);
  ui::setCaption(CPRICEINFO, ui::langText(11045) + (heading.empty() ? "" : ": " + heading));
  const std::pair<int, std::shared_ptr<pricing::Price_Side>> sides[] = {{11046, p.oSideR}, {11047, p.oSideL}};
  for (const auto& [text, side] : sides) {
    // A side that is not ordered gets neither heading nor sum row.
    if (!side || !side->lOrder) continue;
    LBPRICELINES->addItem(ui::langText(text));
    double sum = 0;
    for (const pricing::Price_Side::NoteLine& line : side->noteLines()) {
      LBPRICELINES->addItem("  " + column(line.code, 8) + column(line.descr, 44) + amount(line.listPrice) +
                            amount(line.discount) + amount(line.netPrice));
      sum += line.netPrice;
    }
    // Indent 2, code and description 8 + 44 = 52, and two amounts of 10 make 74 characters, so the
    // sum stands under the net prices.
    LBPRICELINES->addItem("  " + column("", 52) + column("", 20) + amount(sum));
  }
  // The total is the record's own nPriceSum, not the side sums added up; width 74 puts it in the
  // net price column.
  LBPRICELINES->addItem(column(ui::langText(11048), 74) + amount(p.nPriceSum) + " " + p.cCurrency);
  for (int i = 0; i < LBPRICELINES->count(); ++i) LBPRICELINES->item(i)->setFont(LBPRICELINES->font());
  ui::setCaption(CCUSTADRESS, p.cCustAdress);
  ui::setCaption(CDELVADRESS, p.cDelvAdress);
  ui::setCaption(CINVADRESS, p.cInvAdress);
  return *this;
}

void SHOWPRICEINFO(const std::shared_ptr<order::Order_Header>& order,
                   const std::shared_ptr<pricing::Price_Header>& price, QWidget* owner, ui::Size size) {
  QPointer<QWidget> hadFocus = QApplication::focusWidget();
  auto* window = new PriceInfo(owner, PriceInfo::kDefaultPos, size);
  // Events handled in the loop may destroy the window or the widget that had the focus; the
  // guarded pointers are then null and the steps below are skipped.
  QPointer<PriceInfo> alive(window);
  window->oOrder = order;
  window->oPrice = price;
  window->create();
  ui::setModal(window, true);
  window->show();
  window->activateWindow();
  if (auto* close = ui::findControl<ui::XG_DesignButton>(window, ui::VQ_Controlbar::buttonName(kBar, 1)))
    close->setCodeBlock([window] { ui::post(window, ui::ev::Close); });
  // The frame's close ends the loop too.
  ui::onClose(window, [] {});
  ui::runModalLoop(window, ui::PubExit::Ends);
  if (alive) {
    ui::setModal(window, false);
    window->hide();
    window->deleteLater();
  }
  if (hadFocus) {
    hadFocus->window()->activateWindow();
    hadFocus->setFocus();
  }
}

}  // namespace orv::windows::prices
