// Saving the order window's order: the page stages here, the rest in
// OrderStore. Pages the window has not made are left out.
#include <QMetaObject>

#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "formats/exchange/OrderExport.h"
#include "individual/Individual_Header.h"
#include "order/Customer.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/flow/OrderStore.h"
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
using orv::order::flow::SaveWrite;
using orv::order::flow::ViewerAnswer;
using platform::Value;

namespace {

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

}  // namespace

bool Order::SaveOrder(bool lCalc) { return SaveOrder(!lCalc, lCalc, false, true, false); }

bool Order::SaveOrder(bool lStore, bool lCalc, bool lControl, bool lAutoSave, bool lOrderView) {
  if (!oStore) oStore = std::make_shared<OrderStore>();
  OrderStore& store = *oStore;
  const std::shared_ptr<Order_Header> order = orderOf(*this);
  Lens* lens = this->lens();

  // Settings, the user, the page checks, the click fee.
  store.begin(*order);
  if (lStore && !store.mayStore()) return false;
  if (!lastPageCheck(*this)) return false;
  if (lens && !lens->checkEntryData(true, lCalc)) {
    maximize(1);
    return false;
  }
  if (!logisticsCheck(*this, lCalc)) return false;
  if (!store.clickFeeAgreed(oProductR.get(), oProductL.get(), lStore)) return false;

  // The pages into the order tree.
  const SaveWindow state = saveWindowOf(*this);
  store.collect(*order, state, selectionOrderTypeS(lens));
  if (lens) lens->SaveData(*order);
  store.collectShape(*order, shapeOf(*this));
  saveFrame(*order);
  store.collectEnd(*order, state);

  if (!checkOrder(lCalc)) {
    store.checkFailed(*order, state);
    return false;
  }
  store.restore(*order, state);
  if (!store.number(*order, state, lStore)) return false;
  store.adjust(*order, state, lStore);

  if (lStore) {
    const SaveWrite written = store.write(*order, state);
    if (written == SaveWrite::Failed) return false;
    if (written == SaveWrite::Duplicate) {
      if (QWidget* field = ui::findControl(oLensDlg ? oLensDlg : this, "OrdNumb")) field->setFocus();
      return false;
    }
    if (written == SaveWrite::Stored) {
      if (store.settings().priceViewer) {
        if (store.handOff(*order, state, lControl, lAutoSave, lOrderView) != ViewerAnswer::Save) return false;
      } else {
        store.writeStatus(*order, state, lControl);
      }
    } else if (written == SaveWrite::StoredDbf) {
      store.writeStatus(*order, state, lControl);
    }
    store.writeShapeFile(*order);

    // The window for the next order; the message names the stored order.
    const std::string message = store.savedMessage(*order);
    const std::string number = order->cOrdNumb, job = order->cOrdNumbH;
    store.forget();
    cType = "ENTRY";
    clear();
    const std::shared_ptr<Order_Header> kept = orderOf(*this);
    kept->cOrdNumb = number;
    kept->cOrdNumbH = job;
    if (auto* list = dynamic_cast<orderlist::List*>(oList.data())) list->refreshBrowser();
    if (config::userSettings().logical("USER", "MULTIUSER", false) && pub().oPubUser.isObject())
      platform::callMethod(pub().oPubUser, "setUpdate");
    platform::showMessage(message, {}, platform::MessageIcon::Asterisk);
    maximize(1);
    const bool customerFirst = config::lensSettings().text("MEROVANT", "MODE") == "CUSTOMER";
    const bool chosen = lens && lens->oCustomer && lens->oCustomer->lCustomer;
    if (!(customerFirst && chosen)) {
      if (QWidget* field =
              ui::findControl(oLensDlg ? oLensDlg : this, customerFirst ? "CustNumb" : "SphereR"))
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
      formats::exchange::EXPORTORDER(true, Value(), order);
      pub().lPubExit = true;
    }
    if (store.settings().sql) kept->clear();
  }
  return true;
}

}  // namespace orv::windows::order
