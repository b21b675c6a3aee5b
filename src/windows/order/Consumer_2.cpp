/*
 * Shows the end-customer fields of an order header in a modal window and writes them back when
 * button 1 confirms. EnterConsumer sets oOrder, then calls create, which fills the lists, and
 * loadData, which selects keys in them, so that order must stay. create also decides from the
 * settings and the order store which optional fields are visible. saveData makes its checks first
 * and copies the controls into the header afterwards.
 */
#include "windows/order/Consumer_2.h"

#include <QApplication>
#include <algorithm>
#include <cctype>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "platform/Date.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Colors.h"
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

constexpr const char* kBar = "CONSUMER_2";

// Tells an untouched birthday from a typed one: a text of separators and blanks such as "  .  .
// " has no digit and counts as empty. The cast is needed because isdigit is undefined for negative
// char values.
bool hasDigit(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

Consumer_2::Consumer_2(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : _Consumer_2(owner, pos, size, visible) {
  ui::setCaption(this, ui::langText(7062));
  setWindowIcon(ui::icon(ui::kIconProgram));
}

Consumer_2& Consumer_2::create() {
  _Consumer_2::create();
  const ui::Size area = ui::drawingArea(oWin);
  oControl = new ui::VQ_Controlbar(oWin, {area.w - 99, -1}, {100, area.h + 2}, kBar);
  // Without the settings file both lists get a single empty entry and the commercial fields stay
  // hidden.
  if (const auto& ini = pub().oLensIni) {
    if (CBTITLE) CBTITLE->FillIni(*ini, "CONSUMER_TITLE", true);
    if (CBLANGUAGE) CBLANGUAGE->FillIni(*ini, "CONSUMER_LANGUAGE", true);
    lCommercial = ini->getLogical("CONSUMER", "COMMERCIAL", false);
  } else {
    if (CBTITLE) CBTITLE->Fill({platform::Value("")}, {""});
    if (CBLANGUAGE) CBLANGUAGE->Fill({platform::Value("")}, {""});
    lCommercial = false;
  }
  // A start value for both lists, set once either branch has filled them; loadData replaces it
  // with the order's keys.
  if (CBTITLE) CBTITLE->setData(1);
  if (CBLANGUAGE) CBLANGUAGE->setData(1);
  aEntry = {FORENAME, NAME, STREET, ZIPCODE, CITY, BIRTHDAY, PHONENUMBER, MAIL};
  std::erase(aEntry, nullptr);
  using orv::order::OrderText;
  fitToStore(FORENAME, OrderText::ConsumerFirstName);
  fitToStore(NAME, OrderText::ConsumerName);
  fitToStore(STREET, OrderText::ConsumerStreet);
  fitToStore(ZIPCODE, OrderText::ConsumerZip);
  fitToStore(CITY, OrderText::ConsumerCity);
  fitToStore(PHONENUMBER, OrderText::ConsumerPhone);
  ui::XG_DesignSLE::chain(aEntry);
  // A field the order tables do not keep would lose what is typed on save.
  const orv::order::OrderStorage& storage = orv::order::orderStorage();
  // Either reason is enough to hide the e-mail: with COMMERCIAL set but a store that does not keep
  // the address, the field still disappears.
  if (!lCommercial || !storage.keepsConsumerMail()) {
    if (CMAIL) CMAIL->hide();
    // Still loaded and saved; disabled so that the chain passes over it.
    if (MAIL) MAIL->hide().disable();
  }
  // Hiding does not cut the consent off from the data: loadData still sets the box and saveData
  // still reads it, so the order's value survives the window.
  if (!lCommercial || !storage.keepsConsumerConsent()) {
    if (CWERBUNG) CWERBUNG->hide();
    if (CHBCOMMERCIAL) CHBCOMMERCIAL->hide();
  }
  return *this;
}

bool Consumer_2::loadData() {
  if (!oOrder) return false;
  const ::orv::order::Order_Header& o = *oOrder;
  using platform::allTrim;
  if (CBTITLE) CBTITLE->setKey(platform::Value(allTrim(o.cConsumerTitle)));
  if (CBLANGUAGE) CBLANGUAGE->setKey(platform::Value(allTrim(o.cConsumerLang)));
  if (NAME) NAME->setData(allTrim(o.cConsumerName));
  if (FORENAME) FORENAME->setData(allTrim(o.cConsumerForeName));
  if (STREET) STREET->setData(allTrim(o.cConsumerStreet));
  if (ZIPCODE) ZIPCODE->setData(allTrim(o.cConsumerZIPCode));
  if (CITY) CITY->setData(allTrim(o.cConsumerCity));
  if (PHONENUMBER) PHONENUMBER->setData(allTrim(o.cConsumerPhone));
  // The empty date shows as an empty field.
  if (BIRTHDAY)
    BIRTHDAY->setData(o.dConsumerBirthday.empty() ? std::string()
                                                  : platform::dateToText(o.dConsumerBirthday));
  if (MAIL) MAIL->setData(allTrim(o.cConsumerMail));
  if (CHBCOMMERCIAL) CHBCOMMERCIAL->setData(o.lCommercial);
  return true;
}

bool Consumer_2::saveData() {
  if (!oOrder) return false;
  auto text = [](const ui::XG_DesignSLE* f) { return f ? f->getData() : std::string(); };
  const std::pair<ui::XG_DesignSLE*, int> labelled[] = {{FORENAME, 7226},    {NAME, 7011}, {STREET, 7211},
                                                        {ZIPCODE, 7066},     {CITY, 7065}, {BIRTHDAY, 10194},
                                                        {PHONENUMBER, 7191}, {MAIL, 7235}};
  // A disabled field is passed over, since its refusal would set the focus into a field the user
  // cannot see or correct.
  for (const auto& [field, label] : labelled)
    if (field && field->isEnabled() && refuseControlCharacters(field, label)) return false;
  const std::string birthdayText = text(BIRTHDAY);
  // Stays the empty date unless the text has a digit. A text with digits that textToDate turns
  // into the empty date is refused, so a mistyped birthday is not taken for a missing one.
  platform::Date birthday;
  if (hasDigit(birthdayText)) {
    birthday = platform::textToDate(birthdayText);
    if (birthday.empty()) {
      const std::string label = ui::langText(10194);
      ui::VQ_MSGBOX(pub().oLang ? pub().oLang->getErrorText(93001, "", label) : ui::langText(93001));
      if (BIRTHDAY) BIRTHDAY->setFocus();
      return false;
    }
  }
  ::orv::order::Order_Header& o = *oOrder;
  // From here on nothing can refuse, so the header gets either all the values or none. A control
  // that does not exist writes an empty value.
  o.cConsumerTitle = CBTITLE ? CBTITLE->getKey().text() : std::string();
  o.cConsumerLang = CBLANGUAGE ? CBLANGUAGE->getKey().text() : std::string();
  o.cConsumerName = text(NAME);
  o.cConsumerForeName = text(FORENAME);
  o.cConsumerStreet = text(STREET);
  o.cConsumerZIPCode = text(ZIPCODE);
  o.cConsumerCity = text(CITY);
  o.cConsumerPhone = text(PHONENUMBER);
  o.cConsumerMail = text(MAIL);
  o.lCommercial = CHBCOMMERCIAL && CHBCOMMERCIAL->getData();
  // Written in both cases, so clearing the field also removes a birthday the order had before.
  o.dConsumerBirthday = birthday;
  return true;
}

bool EnterConsumer(QWidget* lensDlg, ::orv::order::Order_Header& order) {
  const ui::Size size{593, 400};
  bool result = false;
  auto* dlg = new Consumer_2(lensDlg, ui::VQ_CENTERWINDOW(size), size);
  dlg->oOrder = &order;
  dlg->create();
  dlg->loadData();
  QWidget* hadFocus = QApplication::focusWidget();
  if (ui::XG_DesignButton* ok = barButton(kBar, 1))
    ok->setCodeBlock([dlg, &result] {
      if (!dlg->saveData()) return;
      result = true;
      ui::post(dlg, ui::ev::Close);
    });
  // Cancelling needs no undo, because loadData only reads the order; result simply stays false.
  if (ui::XG_DesignButton* cancel = barButton(kBar, 2))
    cancel->setCodeBlock([dlg] { ui::post(dlg, ui::ev::Close); });
  runSmallDialog(dlg, hadFocus, dlg->FORENAME);
  return result;
}

}  // namespace orv::windows::order
