#include "windows/order/Order.h"

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/TintTransition.h"

namespace orv::windows::order {

namespace {
std::string text(long number) { return pub().oLang ? pub().oLang->getText(number) : std::string(); }
}  // namespace

Order::Order(QWidget* parent, QWidget*, ui::Pos pos, ui::Size size, bool visible)
    : XG_DesignTabGroup(parent, pos, size, false), visible_(visible) {
  setObjectName("oOrderDlg");
}

namespace {
std::function<void(Order&)>& pageBuilder() {
  static std::function<void(Order&)> builder;
  return builder;
}
}  // namespace

void Order::setPageBuilder(std::function<void(Order&)> builder) { pageBuilder() = std::move(builder); }

Order& Order::create() {
  if (pageBuilder()) pageBuilder()(*this);
  // The lens page's tint transition button shows only while a gradient
  // colour type is chosen (Lens::checkTintFilter).
  if (auto* transition = ui::publicControl<ui::XG_DesignButton>("oB_Lens13")) {
    QPointer<Lens> lens = qobject_cast<Lens*>(oLensDlg);
    transition->setCodeBlock([lens] {
      if (lens) EnterTintTransition(*lens);
    });
    transition->hide();
  }
  // The price button: the sales view where prices are sales prices (with
  // ORDERENTRYQT that button saves the order instead), else the catalogue view.
  if (auto* price = ui::publicControl<ui::XG_DesignButton>("oB_Lens02")) {
    QPointer<Lens> lens = qobject_cast<Lens*>(oLensDlg);
    const config::TIniFile* ini = pub().oLensIni.get();
    const bool sales = ini && ini->GetString("CONFIGURATION", "PRICE") == "SALES";
    const bool saves = ini && ini->getLogical("CONFIGURATION", "ORDERENTRYQT", false);
    if (lens && sales && !saves)
      price->setCodeBlock([lens] {
        if (lens) lens->showPriceSales();
      });
    if (lens && !sales)
      price->setCodeBlock([lens] {
        if (lens) lens->showPrice();
      });
  }
  if (visible_) show();
  return *this;
}

bool Order::LoadOrder(const std::string& number, const std::string& mode, const platform::Value& order,
                      const platform::Value&, bool archive) {
  cMode = mode;
  cNumber = mode == "R" ? std::string() : number;
  lArchive = archive;
  oOrder = mode == "R" ? order : platform::Value();
  return true;
}

bool Order::checkUpd() {
  // A lens page keeps its own mark of unsaved entries.
  const Lens* lens = qobject_cast<const Lens*>(oLensDlg);
  if (!(lens ? lens->lUpdate : lUpdate)) return true;
  return ui::VQ_CONFIRMBOX(nullptr, text(10012) + "\r\n" + text(10013), text(7018), ui::kMbYesNo,
                           ui::kMbIconExclamation, ui::kMbDefButton2) != ui::kIdNo;
}

void Order::clear() {
  lUpdate = false;
  lCustomer = false;
  cMode.clear();
  cNumber.clear();
  lArchive = false;
  oOrder = platform::Value();
}

void Order::DeleteShape() { lForm = false; }

void Order::destroy() {
  QWidget::hide();
  deleteLater();
}

void Order::setPriceColumn(int column) {
  nPriceCol = column;
  if (auto* lens = qobject_cast<Lens*>(oLensDlg)) lens->nPriceCol = column;
  if (QWidget* caption = ui::findControl(oLensDlg ? oLensDlg : this, "cGesamtPreis"))
    ui::setCaption(caption, column == 1 ? "Preis EK" : "Preis UVP");
}

void Order::focusNewOrder(bool atCustomer) {
  const char* field = "SphereR";
  if (atCustomer) {
    if (lCustomer) return;
    field = "CustNumb";
  } else {
    maximize(1);
  }
  if (QWidget* w = ui::findControl(oLensDlg ? oLensDlg : this, field))
    w->setFocus();
  else
    platform::runtimeLog(std::string("Order window: no field ") + field + " for the new order's focus");
}

}  // namespace orv::windows::order
