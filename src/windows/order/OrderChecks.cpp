// The order window's checks: the order validation with its question, page
// and focus, the unsaved-changes question, the shape check, the
// centre-thickness step and the hand-over to the calculation window.
#include "windows/order/OrderChecks.h"

#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "order/Order_Header.h"
#include "order/check/Order_Check.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/calculation/Calculation.h"
#include "windows/order/Order.h"
#include "windows/order/OrderEditions.h"
#include "windows/order/OrderPanel.h"
#include "windows/order/OrderSettings.h"
#include "windows/order/lens/Lens.h"
#include "windows/orderlist/List.h"
#include "windows/shape/OrderPage.h"

namespace orv::windows::order {

using orv::order::Order_Check;

namespace {

// A field the page does not have reads as an empty text.
std::string fieldText(const QWidget* page, std::string_view name) {
  if (auto* sle = ui::findControl<ui::XG_DesignSLE>(page, name)) return sle->getData();
  return {};
}

// The first selected position of a list, from 1; 0 when none is selected.
int selectedPosition(const ui::XG_DesignComboBox* list) { return list ? list->currentIndex() + 1 : 0; }

}  // namespace

// The codes are negative, so the lower bound has the larger magnitude. With a shape, -1802 gives
// Frame, -1450 gives Shape and -1500 gives Lens; without one all three give Lens.
ErrorGroup errorGroup(int code, bool hasShape) {
  if (!hasShape) return ErrorGroup::Lens;
  if (code >= -1803 && code <= -1801) return ErrorGroup::Frame;
  if (code >= -1499 && code <= -1401) return ErrorGroup::Shape;
  return ErrorGroup::Lens;
}

// Starts as on; the lens page's selection panel may change it, and the fast order entry setting
// has the last word.
bool Order::refractionSwitch() {
  bool on = true;
  if (Lens* page = lens()) {
    const std::string& kind = page->cSelection;
    if (kind.find("SQL") != std::string::npos) {
      on = panelChecked(page->oSelection, "lRange");
    } else if (kind == "VAR") {
      // An empty optional means the panel gives no answer, and the switch stays on.
      if (std::optional<bool> range = panelRangeFilter(page->oSelection)) on = *range;
    }
  }
  // Must come after the panel, whose answer would otherwise overrule the setting.
  if (config::lensSettings().logical("CONFIGURATION", "FASTORDERENTRY", false)) on = false;
  return on;
}

// Check reads its switches from the object, so both are set before it runs. The same object then
// carries the error, side and warning into checkResult.
bool Order::checkOrder(bool lCalc) {
  auto check = Order_Check::create(oOrder);
  check->lCalc = lCalc;
  check->lRefraction = refractionSwitch();
  const bool passed = check->Check(cMode);
  return checkResult(passed, *check);
}

bool Order::checkResult(bool passed, const Order_Check& check) {
  if (passed) {
    if (!check.lWarning) return true;
    // Any answer but No accepts the warning, unlike checkUpd, where only Yes counts.
    return ui::VQ_CONFIRMBOX(nullptr, check.cWarning + "\r\n" + config::text(10011), config::text(7018),
                             ui::kMbYesNo, ui::kMbIconExclamation, 0) != ui::kIdNo;
  }
  const int code = static_cast<int>(check.nError);
  const bool hasShape = oOrder->oForm && oOrder->oForm->lForm;
  const ErrorGroup group = errorGroup(code, hasShape);
  // No recorded tab counts as an empty name, so the wanted page is brought up.
  const std::string last = cLastTab.value_or("");
  // In a "RETRACE" window frame and lens errors leave the page as it is, while a shape error still
  // switches to "FORM".
  if (group == ErrorGroup::Frame && cType != "RETRACE") {
    if (last != "FRAME") maximize(std::string("FRAME"));
  } else if (group == ErrorGroup::Shape) {
    if (last != "FORM") maximize(std::string("FORM"));
  } else if (cType != "RETRACE") {
    maximize(std::string("LENS"));
  }
  // The page is switched before the message and the focus is set after it, so the user reads the
  // text over the page concerned and then lands in the field.
  ui::VQ_MSGBOX(check.cError);
  if (group == ErrorGroup::Shape) {
    if (shape::PageOperations* form = formPage()) form->HandleFocus(code, check.cErrSide);
  } else if (group == ErrorGroup::Lens) {
    if (Lens* page = lens()) page->HandleFocus(check);
  }
  return false;
}

bool Order::checkUpd() {
  const Lens* page = lens();
  // With a lens page its own change flag counts; the window's flag is used only without one. True
  // means the window may be left.
  if (!(page ? page->lUpdate : lUpdate)) return true;
  // Only a Yes leaves the changes; a question closed without an answer keeps the window.
  return ui::VQ_CONFIRMBOX(nullptr, config::text(10012) + "\r\n" + config::text(10013), config::text(7018),
                           ui::kMbYesNo, ui::kMbIconExclamation, ui::kMbDefButton2) == ui::kIdYes;
}

// Needs oForm, though either side may be absent. The typed values go into the shape before it is
// checked, so they stay there even when the check fails.
bool Order::checkForm() {
  shape::PageOperations* form = formPage();
  const auto number = [form](const char* name) {
    return platform::leadingNumber(fieldText(form ? form->widget() : nullptr, name));
  };
  if (oForm->oSideR) oForm->oSideR->nPD = number("oPDR");
  if (oForm->oSideL) oForm->oSideL->nPD = number("oPDL");
  if (oForm->oSideR) oForm->oSideR->nHeight = number("oHeightR");
  if (oForm->oSideL) oForm->oSideL->nHeight = number("oHeightL");
  oForm->nDbl = number("oDBL");
  // Runs after the centration values are stored and before the check, which needs the page's
  // remaining data in the objects.
  if (form) form->FillObjects();

  Lens* page = lens();
  if (oForm->lForm) {
    auto check = Order_Check::create();
    // The check gets the shape without an order, so it can run on the shape alone.
    check->setObject(nullptr, oForm);
    if (!check->CheckForm()) {
      ui::VQ_MSGBOX(check->cError);
      if (form) form->HandleFocus(static_cast<int>(check->nError), check->cErrSide);
      return false;
    }
    if (page) {
      std::string findings;
      // The diameter findings only inform the user; they do not make the check fail.
      if (page->checkMinDM(findings)) ui::VQ_MSGBOX(config::text(7184) + ":\r\n" + findings);
      applyDiameterFlags();
    }
  }
  // Reached with or without a shape, but not after a failed check. The texts are copied as typed,
  // not rebuilt from the numbers.
  if (page)
    for (const auto& [from, to] :
         {std::pair{"oPDR", page->PDR}, std::pair{"oPDL", page->PDL}, std::pair{"oHeightR", page->HeightR},
          std::pair{"oHeightL", page->HeightL}})
      if (to) to->setData(fieldText(form ? form->widget() : nullptr, from));
  return true;
}

void Order::applyDiameterFlags() {
  Lens* page = lens();
  if (!page) return;
  // Positions count from 1, so index 0 (the first entry) and no selection leave the flag alone;
  // index 1 gives position 2 and sets it.
  if (selectedPosition(page->DiamR) > 1) page->lDMSetR = true;
  if (selectedPosition(page->DiamL) > 1) page->lDMSetL = true;
  // The left box alone decides, for both sides.
  if (page->lCTOL && page->lCTOL->getData()) page->lDMSetR = page->lDMSetL = false;
}

void Order::setOptimized(bool lSet) {
  const config::Edition edition = config::edition();
  std::string variant;
  if (auto* types = ui::findControl<ui::XG_DesignComboBox>(oFormDlg, "oEFTyp")) {
    // The second part of the key is the variant: "A;1;B" gives "1". A key with one part leaves it
    // empty.
    const std::vector<std::string> codes = config::SPLITTEXT(types->getKey().text(), ";");
    if (codes.size() > 1) variant = codes[1];
  }
  if (!config::lensSettings().logical("SHAPE", "SETOPTIMIZED", false)) return;
  Lens* page = lens();
  if (!page || !page->lCTOR || !page->lCTOL) return;
  // In the editions concerned, variant "1" counts as having no shape even when the form has one.
  const bool hasShape = oForm->lForm && !(formVariantOneHasNoShape(edition) && variant == "1");
  if (hasShape) {
    for (const auto& [box, side] : {std::pair{page->lCTOR, "R"}, std::pair{page->lCTOL, "L"}}) {
      // Disabled boxes and boxes already ticked are passed over, so setUVHardCleanL runs only for
      // a side that is ticked here.
      if (!box->isenabled() || box->getData()) continue;
      box->setData(true);
      page->setUVHardCleanL(page->lCTOR, page->lCTOL, side);
    }
  } else if (lSet) {
    page->lCTOR->setData(false);
    page->lCTOL->setData(false);
  }
}

bool Order::CalcOrder() {
  if (!oList && !oView) {
    // The calculation window records itself in its owner; without one it is not opened.
    platform::runtimeLog("Order window: CalcOrder refused: the window has no order list or view");
    return false;
  }
  // The calculation works on the saved order, so a failed save ends the call with false.
  if (!SaveOrder(true)) return false;
  handOverToCalculation();
  return true;
}

void Order::handOverToCalculation() {
  // The list is preferred to the view. Only a List owner can have its open calculation window
  // found here; with a view the cast gives null.
  QWidget* owner = oList ? oList.data() : oView.data();
  auto* list = dynamic_cast<orderlist::List*>(owner);
  QWidget* open = list ? list->oCalcDlg : nullptr;
  // An open calculation window is given the new order instead of a second window being opened.
  if (auto* calc = dynamic_cast<calculation::Calculation*>(open)) {
    calc->LoadOrder({}, platform::Value(oOrder));
    return;
  }
  platform::ArgList args;
  args.add(list ? list->asValue() : platform::Value()).add(platform::Value("")).add(platform::Value(oOrder));
  const platform::EvalResult r = platform::functions().call("CalcEntry", args);
  // A failed call is only logged, so CalcOrder still returns true.
  if (!r.ok()) platform::runtimeLog("Order window: CalcEntry: " + r.error);
}

}  // namespace orv::windows::order
