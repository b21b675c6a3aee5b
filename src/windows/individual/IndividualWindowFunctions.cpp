#include "windows/individual/IndividualWindowFunctions.h"

#include <QApplication>
#include <QPointer>

#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Value.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/WindowValue.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/individual/Individual.h"

namespace orv::windows::individual {
namespace {

using platform::Value;

// Runs the window modal until a button or its close box ends it; confirm
// ends it only when it answers true.
void runWindow(Individual& w, std::function<bool()> confirm) {
  IndividualPage* dlg = w.oIndDlg.data();
  const auto button = [dlg](int n) {
    return ui::findControl<ui::XG_DesignButton>(dlg, ui::VQ_Controlbar::buttonName("INDWIN", n));
  };
  if (auto* ok = button(1))
    ok->setCodeBlock([dlg, confirm] {
      if (confirm()) ui::post(dlg, ui::ev::Close);
    });
  if (auto* cancel = button(2)) cancel->setCodeBlock([dlg] { ui::post(dlg, ui::ev::Close); });
  ui::onClose(dlg, [] {});
  ui::setModal(dlg, true);
  w.setFocus(true);
  dlg->show();
  dlg->activateWindow();
  QPointer<IndividualPage> alive(dlg);
  ui::runModalLoop(dlg, ui::PubExit::Ends);
  if (alive) {
    ui::setModal(dlg, false);
    dlg->hide();
  }
}

IndividualOrderHost* hostOf(const Value& v) {
  const auto* w = v.isObject() ? dynamic_cast<const ui::WindowValue*>(v.object().get()) : nullptr;
  return w ? dynamic_cast<IndividualOrderHost*>(w->window()) : nullptr;
}

}  // namespace

void EnterIndividual(IndividualOrderHost& orderDlg, std::shared_ptr<catalogue::LensProduct> product) {
  if (!product) return;
  QPointer<QWidget> hadFocus = QApplication::focusWidget();
  {
    Individual w(&orderDlg, product->cIndType, product->cLensCode, product, orderDlg.eyeCodeMode());
    if (w.lValid)
      runWindow(w, [&w, &orderDlg] {
        if (!w.saveData()) return false;
        orderDlg.individualChecked() = true;
        return true;
      });
  }
  if (hadFocus) {
    hadFocus->window()->activateWindow();
    hadFocus->setFocus();
  }
}

void SETINDDLG(IndividualOrderHost& orderDlg) {
  const auto& right = orderDlg.lensProduct(true);
  const auto& left = orderDlg.lensProduct(false);
  const bool rightInd = right && right->lIndividual;
  const bool leftInd = left && left->lIndividual;
  const std::string type = rightInd ? right->cIndType : (left ? left->cIndType : std::string());
  const bool dialog = type.empty() || config::individualSettings().logical(type, "DIALOG", true);
  auto* button = ui::publicControl<ui::XG_DesignButton>("oB_Lens03");
  if (button) {
    if ((rightInd || leftInd) && !type.empty() && dialog) {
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
  orderDlg.individualChecked() = false;
}

void registerIndividualWindowFunctions(platform::FunctionRegistry& r) {
  r.bind("EnterIndividual",
         [](const Value& orderDlg, const Value& product) {
           if (IndividualOrderHost* host = hostOf(orderDlg))
             EnterIndividual(*host, std::dynamic_pointer_cast<catalogue::LensProduct>(
                                        product.isObject() ? product.object() : platform::ObjectPtr()));
           return Value();
         },
         {"oOrderDlg", "oProduct"});
  r.bind("SETINDDLG",
         [](const Value& orderDlg) {
           if (IndividualOrderHost* host = hostOf(orderDlg)) SETINDDLG(*host);
           return Value();
         },
         {"oOrderDlg"});
}

}  // namespace orv::windows::individual
