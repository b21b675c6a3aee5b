/*
 * Runs a modal window for an order's end customer and writes its five entry fields into the order
 * header. runConsumer builds the window, sets oOrder, lets create make the controls and ties the
 * bar buttons to saveData or to a plain close. The entries reach the header in saveData, after its
 * checks have passed, so a cancelled window leaves the order unchanged.
 */
#include "windows/order/Consumer.h"

#include <QApplication>

#include "config/VQ_Language.h"
#include "order/Order_Header.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/order/DialogSupport.h"

namespace orv::windows::order {
namespace {
constexpr const char* kBar = "CONSUMER";
}

Consumer::Consumer(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : _Consumer(owner, pos, size, visible) {
  ui::setCaption(this, ui::langText(7062));
  setWindowIcon(ui::icon(ui::kIconProgram));
}

Consumer& Consumer::create() {
  _Consumer::create();
  const ui::Size area = ui::drawingArea(oWin);
  oControl = new ui::VQ_Controlbar(oWin, {area.w - 99, -1}, {100, area.h + 2}, kBar);
  aEntry = {NAME, VNAME, STREET, ZIPCODE, CITY};
  // Null fields are dropped so that chain links the existing ones.
  std::erase(aEntry, nullptr);
  using orv::order::OrderText;
  // The name is the order's reference too.
  fitToStore(NAME, OrderText::ConsumerName);
  // fitToStore can narrow a field but not widen it, so the two calls leave the smaller width: a
  // field of 40 with kept widths of 30 and 20 ends at 20.
  fitToStore(NAME, OrderText::Reference);
  fitToStore(VNAME, OrderText::ConsumerFirstName);
  fitToStore(STREET, OrderText::ConsumerStreet);
  fitToStore(ZIPCODE, OrderText::ConsumerZip);
  fitToStore(CITY, OrderText::ConsumerCity);
  ui::XG_DesignSLE::chain(aEntry);
  return *this;
}

bool Consumer::saveData() {
  if (!oOrder || !NAME) return false;
  if (platform::allTrim(NAME->getData()).empty()) {
    const std::string label = ui::langText(7011);
    ui::VQ_MSGBOX(pub().oLang ? pub().oLang->getErrorText(8044, "", label) : ui::langText(8044));
    NAME->setFocus();
    return false;
  }
  const std::pair<ui::XG_DesignSLE*, int> labelled[] = {
      {NAME, 7011}, {VNAME, 7226}, {STREET, 7067}, {ZIPCODE, 7066}, {CITY, 7065}};
  // Runs over all five fields before the first write, so a refusal leaves the order as it was.
  for (const auto& [field, label] : labelled)
    if (refuseControlCharacters(field, label)) return false;
  auto text = [](const ui::XG_DesignSLE* f) { return f ? f->getData() : std::string(); };
  ::orv::order::Order_Header& o = *oOrder;
  o.cReference = NAME->getData();
  o.cConsumerName = NAME->getData();
  o.cConsumerForeName = text(VNAME);
  o.cConsumerStreet = text(STREET);
  o.cConsumerZIPCode = text(ZIPCODE);
  o.cConsumerCity = text(CITY);
  return true;
}

bool runConsumer(QWidget* owner, ::orv::order::Order_Header& order) {
  const ui::Size size{593, 220};
  bool result = false;
  auto* dlg = new Consumer(owner, ui::VQ_CENTERWINDOW(size), size);
  dlg->oOrder = &order;
  dlg->create();
  // Taken before the dialog is shown, since runSmallDialog moves the focus.
  QWidget* hadFocus = QApplication::focusWidget();
  // Only a written surname ends the window as confirmed: the export must
  // not go on with empty end-customer fields.
  if (ui::XG_DesignButton* ok = barButton(kBar, 1))
    ok->setCodeBlock([dlg, &result] {
      // A refusal leaves the loop running and result false. Capturing result by reference holds
      // because runSmallDialog below returns after the loop has ended.
      if (!dlg->saveData()) return;
      result = true;
      ui::post(dlg, ui::ev::Close);
    });
  if (ui::XG_DesignButton* cancel = barButton(kBar, 2))
    cancel->setCodeBlock([dlg] { ui::post(dlg, ui::ev::Close); });
  runSmallDialog(dlg, hadFocus, dlg->NAME);
  return result;
}

}  // namespace orv::windows::order
