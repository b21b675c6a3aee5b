// Saving the order window's order: the page stages here, the rest in
// OrderStore. The window's pages and state are read through the accessors
// below, so the save works with whatever pages the window has built.
#include <QMetaObject>
#include <concepts>

#include "catalogue/LensProduct.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "formats/exchange/OrderExport.h"
#include "individual/Individual_Header.h"
#include "order/Customer.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/MessageSink.h"
#include "platform/Object.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "ui/Controls.h"
#include "windows/order/Order.h"
#include "windows/order/OrderStore.h"
#include "windows/order/lens/Lens.h"
#include "windows/orderlist/List.h"

namespace orv::windows::order {

using orv::order::Order_Header;
using platform::Value;

namespace {

std::string text(long number) { return pub().oLang ? pub().oLang->getText(number) : std::string(); }

// A member of the window when it has one, else the fallback.
#define ORV_WINDOW_VALUE(window, member, fallback) \
  [&](auto& x) {                                   \
    if constexpr (requires { x.member; })          \
      return x.member;                             \
    else                                           \
      return fallback;                             \
  }(window)

// The window's order tree: its Order_Header, made when there is none yet.
template <class W>
std::shared_ptr<Order_Header> orderOf(W& w) {
  if constexpr (requires { std::shared_ptr<Order_Header>(w.oOrder); }) {
    if (!w.oOrder) {
      w.oOrder = Order_Header::create();
      w.oOrder->clear();
    }
    return w.oOrder;
  } else {
    if (w.oOrder.isObject())
      if (auto o = std::dynamic_pointer_cast<Order_Header>(w.oOrder.object())) return o;
    auto o = Order_Header::create();
    o->clear();
    w.oOrder = Value(o);
    return o;
  }
}

template <class W>
SaveWindow saveWindowOf(W& w) {
  SaveWindow s;
  s.cMode = ORV_WINDOW_VALUE(w, cMode, std::string());
  s.lLoad = ORV_WINDOW_VALUE(w, lLoad, s.cMode == "U");
  const std::string typeOfMode = s.cMode == "U" ? "EDIT" : s.cMode == "C" ? "COPY" : "ENTRY";
  s.cType = ORV_WINDOW_VALUE(w, cType, typeOfMode);
  s.lComplaint = ORV_WINDOW_VALUE(w, lComplaint, false);
  s.lLogistic = ORV_WINDOW_VALUE(w, lLogistic, false);
  s.lAddComp = ORV_WINDOW_VALUE(w, lAddComp, false);
  s.cEntryType = ORV_WINDOW_VALUE(w, cEntryType, std::string());
  s.cReference = ORV_WINDOW_VALUE(w, cReference, std::string());
  s.cSupp = ORV_WINDOW_VALUE(w, cSupp, std::string());
  return s;
}

// The last page's check (drill-hole page or shape check), when the window has it.
template <class W>
bool lastPageCheck(W& w) {
  const auto tab = ORV_WINDOW_VALUE(w, cLastTab, std::string("LENS"));
  std::string last;
  if constexpr (requires { tab.value_or(""); })
    last = tab.value_or("");
  else
    last = tab;
  if (last == "DRILL") {
    if constexpr (requires { bool(w.oDrillDlg->checkEntryData()); })
      return !w.oDrillDlg || w.oDrillDlg->checkEntryData();
    return true;
  }
  if (last == "FORM") {
    if constexpr (requires { bool(w.checkForm()); }) return w.checkForm();
  }
  return true;
}

template <class L>
bool lensCheck(L& lens, bool lCalc) {
  if constexpr (requires { bool(lens.checkEntryData(nullptr, lCalc)); })
    return lens.checkEntryData(nullptr, lCalc);
  else
    return lens.checkEntryData();
}

template <class L>
void lensSave(L& lens, const std::shared_ptr<Order_Header>& order) {
  if constexpr (requires { lens.SaveData(order); })
    lens.SaveData(order);
  else if constexpr (requires { lens.SaveData(*order); })
    lens.SaveData(*order);
  else
    lens.SaveData();
}

template <class W>
bool logisticsCheck(W& w, bool lCalc) {
  if constexpr (requires { bool(w.oLogDlg->checkEntryData()); }) {
    if (w.lLogistic && !lCalc && w.oLogDlg && !w.oLogDlg->checkEntryData()) {
      w.maximize(std::string("LOGIS"));
      return false;
    }
  }
  return true;
}

// The click-fee question on the window's lens products, when it has them.
template <class W>
bool clickFeeAgreed(W& w, const OrderStore& store, bool lStore) {
  if constexpr (requires { store.clickFeeAgreed(w.oProductR.get(), w.oProductL.get(), lStore); })
    return store.clickFeeAgreed(w.oProductR.get(), w.oProductL.get(), lStore);
  else if constexpr (requires { store.clickFeeAgreed(w.oProductR, w.oProductL, lStore); })
    return store.clickFeeAgreed(w.oProductR, w.oProductL, lStore);
  else
    return store.clickFeeAgreed(nullptr, nullptr, lStore);
}

template <class W>
SaveShape shapeOf(W& w) {
  SaveShape s;
  if constexpr (requires { std::shared_ptr<shape::records::Form_Header>(w.oForm); }) s.form = w.oForm;
  if constexpr (requires { std::shared_ptr<individual::Individual_Header>(w.oIndividual); })
    s.individual = w.oIndividual;
  if constexpr (requires { w.oFormDlg->cShapeId; }) {
    if (w.oFormDlg) s.shapeId = w.oFormDlg->cShapeId;
  }
  if constexpr (requires { w.oFormDlg->CBStopControl->getData(); }) {
    if (w.oFormDlg && w.oFormDlg->CBStopControl) s.stopControl = w.oFormDlg->CBStopControl->getData();
  }
  if constexpr (requires { bool(w.oProductR->lIndividual); }) {
    s.individualR = w.oProductR && w.oProductR->lIndividual;
    s.individualL = w.oProductL && w.oProductL->lIndividual;
  }
  return s;
}

template <class W>
void otherPagesSave(W& w, const std::shared_ptr<Order_Header>& order, bool lCalc) {
  if constexpr (requires { w.oFrameDlg->SaveData(order); }) {
    if (w.lFrame && w.oFrameDlg) w.oFrameDlg->SaveData(order);
  }
  if constexpr (requires { w.oLogDlg->SaveData(order); }) {
    if (w.lLogistic && !lCalc && w.oLogDlg) w.oLogDlg->SaveData(order);
  }
}

template <class W>
bool orderCheck(W& w, bool lCalc) {
  if constexpr (requires { bool(w.checkOrder(lCalc)); })
    return w.checkOrder(lCalc);
  else
    return true;
}

template <class W>
void setType(W& w, const std::string& type) {
  if constexpr (requires { w.cType = type; }) w.cType = type;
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
  Lens* lens = qobject_cast<Lens*>(oLensDlg);

  // Settings, the user, the page checks, the click fee.
  store.begin(*order);
  if (lStore && !store.mayStore()) return false;
  if (!lastPageCheck(*this)) return false;
  if (lens && !lensCheck(*lens, lCalc)) {
    maximize(1);
    return false;
  }
  if (!logisticsCheck(*this, lCalc)) return false;
  if (!clickFeeAgreed(*this, store, lStore)) return false;

  // The pages into the order tree.
  const SaveWindow state = saveWindowOf(*this);
  store.collect(*order, state, selectionOrderTypeS(lens));
  if (lens) lensSave(*lens, order);
  store.collectShape(*order, shapeOf(*this));
  otherPagesSave(*this, order, lCalc);
  store.collectEnd(*order, state);

  if (!orderCheck(*this, lCalc)) {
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
    }
    store.writeShapeFile(*order);

    // The window for the next order; the message names the stored order.
    const std::string message = store.savedMessage(*order);
    const std::string number = order->cOrdNumb, job = order->cOrdNumbH;
    store.forget();
    setType(*this, "ENTRY");
    clear();
    const std::shared_ptr<Order_Header> kept = orderOf(*this);
    kept->cOrdNumb = number;
    kept->cOrdNumbH = job;
    if (auto* list = dynamic_cast<orderlist::List*>(oList.data())) list->refreshBrowser();
    if (pub().oUserIni && pub().oUserIni->getLogical("USER", "MULTIUSER", false) && pub().oPubUser.isObject())
      platform::callMethod(pub().oPubUser, "setUpdate");
    platform::showMessage(message);
    maximize(1);
    const bool customerFirst = pub().oLensIni && pub().oLensIni->GetString("MEROVANT", "MODE") == "CUSTOMER";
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
