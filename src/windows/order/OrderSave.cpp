// Saving the order window's order: the window's parts of the save road
// (order/flow/SaveRoad.h). Pages the window has not made are left out.
#include <QMetaObject>

#include "catalogue/LensProduct.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "formats/exchange/OrderExport.h"
#include "individual/Individual_Header.h"
#include "order/Customer.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/flow/OrderStore.h"
#include "order/flow/SaveRoad.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"
#include "ui/Controls.h"
#include "windows/order/Order.h"
#include "windows/order/lens/Lens.h"
#include "windows/orderlist/List.h"
#include "windows/shape/OrderPage.h"

namespace orv::windows::order {

using orv::order::Order_Header;
using orv::order::flow::OrderStore;
using orv::order::flow::SaveShape;
using orv::order::flow::SaveWindow;
using platform::Value;

namespace {

// "The order could not be saved", the store's own heading of a refused save.
constexpr long kNotSaved = 11043;

// The window's order tree: its Order_Header, made when there is none yet.
std::shared_ptr<Order_Header> orderOf(Order& w) {
  if (!w.oOrder) {
    w.oOrder = Order_Header::create();
    w.oOrder->clear();
  }
  return w.oOrder;
}

SaveWindow saveWindowOf(const Order& w) {
  SaveWindow s;
  s.lLoad = w.lLoad;
  s.cMode = w.cMode;
  s.cType = w.cType;
  s.lComplaint = w.lComplaint;
  s.lLogistic = w.lLogistic;
  s.lAddComp = w.lAddComp;
  s.cEntryType = w.cEntryType;
  s.cReference = w.cReference;
  s.cSupp = w.cSupp;
  return s;
}

// The check of the page left last (drill-hole page or shape check).
bool lastPageCheck(Order& w) {
  const std::string last = w.cLastTab.value_or("LENS");
  if (last == "DRILL") return !w.drillPage() || w.drillPage()->checkEntryData();
  if (last == "FORM") return w.checkForm();
  return true;
}

bool logisticsCheck(Order& w, bool lCalc) {
  auto* page = dynamic_cast<shape::PageOperations*>(w.oLogDlg);
  if (w.lLogistic && !lCalc && page && !page->checkEntryData()) {
    w.maximize(std::string("LOGIS"));
    return false;
  }
  return true;
}

SaveShape shapeOf(const Order& w) {
  SaveShape s;
  s.form = w.oForm;
  s.individual = w.oIndividual;
  s.individualR = w.oProductR && w.oProductR->lIndividual;
  s.individualL = w.oProductL && w.oProductL->lIndividual;
  return s;
}

// Whether the lens page's configurable selection panel says order type "S"
// (a panel offers getOrderType as an invokable method).
bool selectionOrderTypeS(Lens* lens) {
  if (!lens || lens->cSelection != "VAR" || !lens->oSelection) return false;
  QString type;
  if (!QMetaObject::invokeMethod(lens->oSelection.data(), "getOrderType", Qt::DirectConnection,
                                 Q_RETURN_ARG(QString, type)))
    return false;
  return type == "S";
}

// The window's side of the save road.
class WindowParts final : public orv::order::flow::SaveWindowParts {
 public:
  explicit WindowParts(Order& w) : w_(w) {}

  SaveWindow state() const override { return saveWindowOf(w_); }

  bool pagesValid(bool lCalc) override {
    if (!lastPageCheck(w_)) return false;
    if (Lens* lens = w_.lens(); lens && !lens->checkEntryData(true, lCalc)) {
      w_.maximize(1);
      return false;
    }
    return logisticsCheck(w_, lCalc);
  }

  std::pair<catalogue::LensProduct*, catalogue::LensProduct*> products() const override {
    return {w_.oProductR.get(), w_.oProductL.get()};
  }

  bool selectionTypeS() const override { return selectionOrderTypeS(w_.lens()); }

  void lensInto(Order_Header& order) override {
    lensRefusal_.clear();
    if (Lens* lens = w_.lens()) lensRefusal_ = lens->SaveData(order).cSaveError;
  }

  SaveShape shape() const override { return shapeOf(w_); }

  void framesInto(Order_Header& order) override { w_.saveFrame(order); }

  // An order the lens page could not give whole is neither checked nor stored.
  bool orderValid(bool lCalc) override {
    if (!lensRefusal_.empty()) {
      platform::showMessage(config::text(kNotSaved) + "\r\n" + lensRefusal_, {}, platform::MessageIcon::Hand);
      return false;
    }
    return w_.checkOrder(lCalc);
  }

  void focusNumber() override {
    if (QWidget* field = ui::findControl(w_.oLensDlg ? w_.oLensDlg : &w_, "OrdNumb")) field->setFocus();
  }

  void stored(Order_Header& order, const std::string& message) override;

 private:
  Order& w_;
  std::string lensRefusal_;
};

// The window for the next order; the message names the stored order.
void WindowParts::stored(Order_Header& order, const std::string& message) {
  Order& w = w_;
  Lens* lens = w.lens();
  const std::string number = order.cOrdNumb, job = order.cOrdNumbH;
  // The stored tree outlives the clear: the export below reads it.
  const std::shared_ptr<Order_Header> storedOrder = w.oOrder;
  w.cType = "ENTRY";
  w.clear();
  const std::shared_ptr<Order_Header> kept = orderOf(w);
  kept->cOrdNumb = number;
  kept->cOrdNumbH = job;
  if (auto* list = dynamic_cast<orderlist::List*>(w.oList.data())) list->refreshBrowser();
  if (config::userSettings().logical("USER", "MULTIUSER", false) && pub().oPubUser.isObject())
    platform::callMethod(pub().oPubUser, "setUpdate");
  platform::showMessage(message, {}, platform::MessageIcon::Asterisk);
  w.maximize(1);
  const bool customerFirst = config::lensSettings().text("MEROVANT", "MODE") == "CUSTOMER";
  const bool chosen = lens && lens->oCustomer && lens->oCustomer->lCustomer;
  if (!(customerFirst && chosen)) {
    if (QWidget* field =
            ui::findControl(w.oLensDlg ? w.oLensDlg : &w, customerFirst ? "CustNumb" : "SphereR"))
      field->setFocus();
  }
  kept->cAberlux.clear();
  kept->cConsumerRef.clear();
  kept->cConsumerName.clear();
  kept->cConsumerForeName.clear();
  kept->cConsumerStreet.clear();
  kept->cConsumerZIPCode.clear();
  kept->cConsumerCity.clear();
  kept->cConsumerTitle.clear();
  kept->cConsumerLang.clear();
  kept->cConsumerPhone.clear();
  kept->cConsumerMail.clear();
  kept->lCommercial = false;
  kept->dConsumerBirthday = {};
  // An order interface wants the stored order, then the program ends.
  if (pub().lPubExport) {
    formats::exchange::EXPORTORDER(true, Value(), storedOrder);
    pub().lPubExit = true;
  }
  if (w.oStore->settings().sql) kept->clear();
}

}  // namespace

bool Order::SaveOrder(bool lCalc) { return SaveOrder(!lCalc, lCalc, false, true, false); }

bool Order::SaveOrder(bool lStore, bool lCalc, bool lControl, bool lAutoSave, bool lOrderView) {
  // One save reads one state of each settings file, as the window's build
  // does; the next save sees what another workstation changed meanwhile.
  const config::SettingsReadScope settingsOnce;
  if (!oStore) oStore = std::make_shared<OrderStore>();
  const std::shared_ptr<Order_Header> order = orderOf(*this);
  WindowParts parts(*this);
  return orv::order::flow::saveOrder(*oStore, *order, parts,
                                     {lStore, lCalc, lControl, lAutoSave, lOrderView});
}

}  // namespace orv::windows::order
