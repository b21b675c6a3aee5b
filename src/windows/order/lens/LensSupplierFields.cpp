// The last block of setSupplierDesign: the customer searches and display of
// SQL storage, the delivery date tied to the logistics page, and delivery
// date and priority off the page in draft mode and with DBF storage.
#include "data/ValueConvert.h"
#include "order/CustomerSearch.h"
#include "platform/Pub.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensFieldEditions.h"
#include "windows/order/lens/LensPanelActions.h"

namespace orv::windows::order {

// Repacks the result of the order module into the page's own type. It uses no state of the page,
// which is why the search set-up below can call it from a lambda that does not capture the page.
Lens::CustomerSearch Lens::customerSearch(bool byName, bool contains, const std::string& value,
                                          const std::string& serverType) {
  orv::order::CustomerSearch s = orv::order::customerSearch(byName, contains, value, serverType);
  return {std::move(s.statement), std::move(s.values)};
}

// Runs last in setSupplierDesign. Without SQL storage only the delivery fields are taken off and
// the rest is skipped, so the customer searches and their layout exist on SQL storage alone.
void Lens::setSupplierFields(const std::string& design) {
  // The date and the tick are cleared before their controls are hidden, so no value stays behind
  // in a field the user can no longer see.
  const auto deliveryOff = [this] {
    ReqDelv->setData("");
    lens::hide(ReqDelv);
    lens::hide(cLieferDatum);
    CHBPriority->setData(false);
    lens::hide(CHBPriority);
    lens::hide(cPriority);
  };
  if (!lSqlStorage) {
    deliveryOff();
    return;
  }
  // The typed value goes to the server bound and escaped; the statement
  // is made for each search around it.
  const bool contains = lens::customerSearchByPart(edition());
  const auto search = [](ui::XG_DesignSearchSLE* field, bool byName, bool contains) {
    field->cStmt = customerSearch(byName, contains, "?", "").statement;
    // The field's own fetch is copied out before it is replaced; calling field->fetch from inside
    // the new one would call itself without end. The copy still does the reading, with the remade
    // statement and values.
    auto plain = field->fetch;
    field->fetch = [plain, byName, contains](const ui::XG_DesignSearchSLE::Bound& b, long maxRows) {
      // Only the first bound value is the typed text. No value at all is searched as an empty
      // text, and a field that had no fetch yields no rows.
      const std::string value = b.values.empty() ? std::string() : b.values.front().text();
      const orv::order::CustomerSearch s = orv::order::customerSearch(byName, contains, value);
      ui::XG_DesignSearchSLE::Bound bound{s.statement, {}};
      for (const std::string& v : s.values) bound.values.emplace_back(v);
      return plain ? plain(bound, maxRows) : data::RecordRows{};
    };
  };
  // Picks columns of the chosen row by index and puts an empty value where the row is too short.
  // For {0, 2, 3} and a row of three columns the last of the three is empty, so getCustomer gets
  // three entries either way.
  const auto chosen = [](ui::XG_DesignSearchSLE* field, std::initializer_list<size_t> columns) {
    platform::Array row;
    for (size_t c : columns)
      row.push_back(c < field->aSelected.size() ? data::toValue(field->aSelected[c]) : platform::Value());
    return platform::Value::newArray(std::move(row));
  };
  // The number is searched with contains off; only the name search follows the edition.
  search(CustNumbS, false, false);
  ui::onHelpRequest(CustNumbS, [this, chosen] {
    getCustomer(CustNumbS->cSelected.text(), chosen(CustNumbS, {0, 2, 3}), CustNumbS);
  });
  search(CustName, true, contains);
  ui::onHelpRequest(CustName, [this, chosen] {
    getCustomer(CustName->cSelected.text(), chosen(CustName, {0, 1, 2}), CustName);
  });
  lens::sizeTo(CustName, {218, 22});
  lens::moveTo(StCustName, {172, 548});
  lens::sizeTo(StCustName, {700, 30});
  StCustName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  StCustName->setFont(ui::fontFromCompoundName("16.Arial Fett"));
  ui::setCaption(cNummer, ui::langText(7064));
  ui::setCaption(cName, ui::langText(7197));
  lens::moveTo(cNummer, {178, 616});
  lens::moveTo(cName, {178, 592});
  lens::moveTo(PBCustList, {400, 616});
  lens::moveTo(Strich99, {576, 576});
  lens::sizeTo(Strich99, {1, 70});
  if (cOrdNumbMode == "FREEENTRY" || cOrdNumbMode == "JOBTRAY") applyGroups("SQLCUSTOMER");
  // The casts give the list one element type, which the loop needs because the controls differ in
  // class.
  for (QWidget* c : {static_cast<QWidget*>(cNummerStatus), static_cast<QWidget*>(StCustNumb),
                     static_cast<QWidget*>(cKunde), static_cast<QWidget*>(NumbStat),
                     static_cast<QWidget*>(SendDate), static_cast<QWidget*>(CustNumb)})
    lens::hide(c);
  ui::setBackground(
      StCustName, lens::codeIs(design, "YUF") ? ui::shellColor("COLOR", "BROWSER_HEAD") : ui::clr::PaleGrey);
  // Whether there is a logistics page is asked now, but the page is looked up when the field loses
  // focus, as it may not exist before. Without the page or its DelvDate field nothing is copied.
  if (oOrderDlg && oOrderDlg->offers(HostOffer::Logistic))
    ui::onKillInputFocus(ReqDelv, [this](QWidget*) {
      if (!oOrderDlg || !oOrderDlg->neighbourPage(HostPage::Logistic)) return;
      if (auto* date =
              ui::findControl<ui::XG_DesignSLE>(oOrderDlg->neighbourPage(HostPage::Logistic), "DelvDate"))
        date->setData(ReqDelv->getData());
    });
  // A draft keeps the customer searches and the layout set up above and loses only the delivery
  // fields.
  if (lStoreDraft) deliveryOff();
}

}  // namespace orv::windows::order
