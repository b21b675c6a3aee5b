/*
 * Opens the individual page as a modal window, either from the order dialog for a chosen product
 * or from a list for an order already in storage. Both ways build an Individual, hand runWindow a
 * confirm function that saves the page, and give the focus back afterwards. The stored route also
 * writes the order back with a new status. The order dialog's checked flag links the rest:
 * SETINDDLG clears it while setting up the button, and a successful save in EnterIndividual sets
 * it. The registration at the end makes the functions callable by name with loosely typed values.
 */
#include "windows/individual/IndividualWindowFunctions.h"

#include <QApplication>
#include <QPointer>

#include "catalogue/LensProduct.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/stored/StoredOrderEdit.h"
#include "platform/Date.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Value.h"
#include "production/status/Status_Single.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/WindowValue.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/individual/Individual.h"
#include "windows/individual/IndividualInfoText.h"

namespace orv::windows::individual {
namespace {

using platform::Value;

// Runs the window modal until a button or its close box ends it; confirm
// ends it only when it answers true.
void runWindow(Individual& w, const std::function<bool()>& confirm) {
  IndividualPage* dlg = w.oIndDlg.data();
  const auto button = [dlg](int n) {
    return ui::findControl<ui::XG_DesignButton>(dlg, ui::VQ_Controlbar::buttonName("INDWIN", n));
  };
  if (auto* ok = button(1))
    ok->setCodeBlock([dlg, confirm] {
      // When confirm answers false no close is posted, so the window stays open with its entries
      // and the user can correct them.
      if (confirm()) ui::post(dlg, ui::ev::Close);
    });
  if (auto* cancel = button(2)) cancel->setCodeBlock([dlg] { ui::post(dlg, ui::ev::Close); });
  ui::onClose(dlg, [] {});
  ui::setModal(dlg, true);
  w.setFocus(true);
  dlg->show();
  dlg->activateWindow();
  // The page may be destroyed while the loop runs. The guarded pointer then turns null and the
  // clean-up below is skipped instead of touching a deleted widget.
  QPointer<IndividualPage> alive(dlg);
  ui::runModalLoop(dlg, ui::PubExit::Ends);
  if (alive) {
    ui::setModal(dlg, false);
    dlg->hide();
  }
}

// Unwraps a runtime value to the host behind its window. A value that is no object, an object that
// is no window, or a window of another kind gives null, which the callers test.
template <class Host>
Host* hostOf(const Value& v) {
  const auto* w = v.isObject() ? dynamic_cast<const ui::WindowValue*>(v.object().get()) : nullptr;
  return w ? dynamic_cast<Host*>(w->window()) : nullptr;
}

// Does nothing if no widget had the focus or if it has been deleted since. The widget's window is
// activated first, so that the focus lands in the active window.
void restoreFocus(const QPointer<QWidget>& hadFocus) {
  if (!hadFocus) return;
  hadFocus->window()->activateWindow();
  hadFocus->setFocus();
}

}  // namespace

void EnterIndividual(IndividualOrderHost& orderDlg, const std::shared_ptr<catalogue::LensProduct>& product) {
  if (!product) return;
  QPointer<QWidget> hadFocus = QApplication::focusWidget();
  {
    // The inner block ends the Individual's life before the focus goes back to the order dialog.
    Individual w(&orderDlg, product->cIndType, product->cLensCode, product, orderDlg.eyeCodeMode());
    if (w.lValid)
      runWindow(w, [&w, &orderDlg] {
        // The checked flag is set only after a successful save; cancelling leaves it as it was.
        if (!w.saveData()) return false;
        orderDlg.individualChecked() = true;
        return true;
      });
  }
  restoreFocus(hadFocus);
}

// Edits the individual data of a stored order and answers true only once the order has been
// written back. A failed opening, an unknown type, a cancelled window and a failed store all
// answer false.
bool EnterIndividualSAL(IndividualListHost& list, const std::string& ordNumb, bool refresh) {
  QPointer<QWidget> hadFocus = QApplication::focusWidget();
  const config::Settings lens = config::lensSettings();
  const std::string procFlag = lens.text("CONFIGURATION", "PROCFLAG", "I");
  const std::string statusCode = lens.text("STATUS", "EDIT");
  const std::string user = config::stationName();

  ::orv::order::stored::StoredOrderEdit stored(::orv::order::orderStorage());
  if (std::string message; !stored.open(ordNumb, message)) {
    ui::VQ_MSGBOX(message);
    return false;
  }
  const auto& order = stored.order();

  bool saved = false;
  {
    // An order without individual data, or with a blank type, opens as ZUW.
    std::string type = order->oIndividual ? order->oIndividual->cType : std::string();
    if (platform::allTrim(type).empty()) type = "ZUW";
    Individual w(nullptr, type, "", nullptr, false, true, list.individualListWindow(), order);
    if (!w.lValid) {
      ui::VQ_MSGBOX("Indvidual type not found");
    } else {
      // The assignment also serves as the answer to runWindow: a failed save keeps the window
      // open, and cancelling after it leaves saved false.
      runWindow(w, [&w, &saved] { return saved = w.saveData(); });
    }
  }
  if (!saved) {
    stored.release();
    restoreFocus(hadFocus);
    return false;
  }

  // The page saves into the individual part of each side, so PD and height are copied to the order
  // side before storing to keep the two in step. Sides without an individual part keep their
  // values.
  for (const auto* side : {&order->oSideR, &order->oSideL})
    if (*side && (*side)->oIndividSide) {
      (*side)->nPD = (*side)->oIndividSide->nPD;
      (*side)->nDH = (*side)->oIndividSide->nHeight;
    }

  const auto status = std::make_shared<production::Status_Single>();
  status->clear();
  status->cStatus = statusCode;
  status->cStatUser = user;
  status->cStatType = "ST";
  if (std::string why; !stored.store(*status, procFlag, why)) {
    stored.release();
    ui::VQ_MSGBOX(why);
    restoreFocus(hadFocus);
    return false;
  }
  stored.release();
  if (refresh) {
    // The displayed text takes the first five characters of the time, so 14:05:30 would show as
    // 14:05; the last argument carries the time in full.
    const std::string& time = status->cStatTime;
    list.showOrderStatus(order->cOrdNumb, statusCode,
                         " " + platform::dateToText(status->dStatDate) + "   " + time.substr(0, 5),
                         status->dStatDate.dtos() + time);
  }
  ui::VQ_MSGBOX("The data was stored");
  restoreFocus(hadFocus);
  return true;
}

// Shows or hides the button that leads to the individual page, according to the products of both
// eyes, and requires the page to be confirmed anew.
void SETINDDLG(IndividualOrderHost& orderDlg) {
  const auto& right = orderDlg.lensProduct(true);
  const auto& left = orderDlg.lensProduct(false);
  const bool rightInd = right && right->lIndividual;
  const bool leftInd = left && left->lIndividual;
  // The right product decides when it is individual, otherwise the left one. If neither is
  // individual, a type may still come from the left product, but the test below hides the button.
  const std::string type = rightInd ? right->cIndType : (left ? left->cIndType : std::string());
  const bool dialog = type.empty() || config::individualSettings().logical(type, "DIALOG", true);
  auto* button = ui::publicControl<ui::XG_DesignButton>("oB_Lens03");
  if (button) {
    if ((rightInd || leftInd) && !type.empty() && dialog) {
      // The first match wins, so a type containing ZOR gets its own caption before the KI group is
      // tried.
      const int text = typeContains(type, "ZOR")                       ? 83
                       : occursIn(type, "KIW KI2 KI3 KI4 KI5 KI6 KI7") ? 10009
                                                                       : 21;
      button->cText = ui::langText(text);
      if (button->oText) ui::setCaption(button->oText, button->cText);
      button->show();
    } else {
      button->hide();
    }
  }
  // Reset even when there is no button, since an earlier confirmation need not fit the current
  // products.
  orderDlg.individualChecked() = false;
}

// The wrappers check their arguments before calling on: an unsuitable host means that nothing is
// run, and the caller gets an empty value or, from EnterIndividualSAL, false.
void registerIndividualWindowFunctions(platform::FunctionRegistry& r) {
  r.bind("EnterIndividual",
         [](const Value& orderDlg, const Value& product) {
           // A product of another class becomes null, on which EnterIndividual returns at once.
           if (auto* host = hostOf<IndividualOrderHost>(orderDlg))
             EnterIndividual(*host, std::dynamic_pointer_cast<catalogue::LensProduct>(
                                        product.isObject() ? product.object() : platform::ObjectPtr()));
           return Value();
         },
         {"oOrderDlg", "oProduct"});
  r.bind("EnterIndividualSAL",
         [](const Value& oList, const Value& ordNumb, const Value& refresh) {
           auto* host = hostOf<IndividualListHost>(oList);
           // A refresh argument that is not logical counts as false, so the list is then not
           // updated.
           return Value(host && ordNumb.isText() &&
                        EnterIndividualSAL(*host, ordNumb.text(), refresh.isLogical() && refresh.logical()));
         },
         {"oList", "cOrdNumb", "lRefresh"});
  r.bind("showIndText",
         [](const Value& page, const Value& key, const Value& anchor) {
           const auto widget = [](const Value& v) -> QWidget* {
             const auto* w = v.isObject() ? dynamic_cast<const ui::WindowValue*>(v.object().get()) : nullptr;
             return w ? w->window() : nullptr;
           };
           if (key.isText())
             showIndText(qobject_cast<IndividualPage*>(widget(page)), key.text(), widget(anchor));
           return Value();
         },
         {"oPage", "cInfoKey", "oAnchor"});
  r.bind("SETINDDLG",
         [](const Value& orderDlg) {
           if (auto* host = hostOf<IndividualOrderHost>(orderDlg)) SETINDDLG(*host);
           return Value();
         },
         {"oOrderDlg"});
}

}  // namespace orv::windows::individual
