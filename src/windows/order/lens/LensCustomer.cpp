// The lens page's customer: created in customer mode, looked up for every
// typed, picked or loaded number, and picked in the customer search window.
#include <QComboBox>
#include <QLabel>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "order/Customer.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignSearchSLE.h"
#include "windows/customer/SearchCust.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"

namespace orv::windows::order {

using platform::allTrim;
using platform::trimRight;

namespace {

constexpr int kNotFound = 10157;
constexpr int kNotActive = 8078;

std::string fieldText(QWidget* field) {
  if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(field)) return sle->getData();
  return {};
}

// Padded on the left to 10 characters; a longer text stays whole, so it
// finds no customer instead of the one of its first ten characters.
std::string rightAligned(const std::string& text) {
  return text.size() >= 10 ? text : platform::space(static_cast<int>(10 - text.size())) + text;
}

// Entry 1 stands selected (an empty list counts as standing there).
bool onFirstEntry(const QComboBox* box) { return !box || box->currentIndex() <= 0; }

}  // namespace

std::function<void(Lens&)>& Lens::customerSearchWindow() {
  static std::function<void(Lens&)> window = [](Lens& page) {
    customer::SearchCustomer(&page, [&page](const std::string& number) { page.cCustNumb = number; });
  };
  return window;
}

// ---- the customer fields, " LENS: set customer " -------------------------------

void Lens::phaseCustomer() {
  const config::Settings lensIni = config::lensSettings();
  // Searching while typing, or on Enter; also for the hidden fields.
  CustNumbS->lKeySearch = lKeySearch;
  CustName->lKeySearch = lKeySearch;
  if (lensIni.text("MEROVANT", "MODE") == "CUSTOMER") {
    oCustomer = std::make_shared<orv::order::Customer>();
    oCustomer->clear();
    if (lSqlStorage) {
      // The search fields get their statements and actions with the supplier fields.
      oCustomer->setSQL();
    } else {
      lens::show(CustNumb);
      lens::hide(StCustNumb);
      for (QWidget* f : {static_cast<QWidget*>(CustNumbS), static_cast<QWidget*>(CustName)}) {
        lens::hide(f);
        lens::disable(f);
      }
      // The number row at 588, the name shown below it at 564.
      lens::moveTo(CustNumb, {282, 588});
      lens::moveTo(cName, {178, 564});
      lens::moveTo(cNummer, {178, 588});
      lens::moveTo(StCustName, {282, 564});
    }
    PBCustList->setCodeBlock([this] { searchCustomer(); });
  } else {
    for (QWidget* f : {static_cast<QWidget*>(CustNumb), static_cast<QWidget*>(CustNumbS),
                       static_cast<QWidget*>(CustName)}) {
      lens::hide(f);
      lens::disable(f);
    }
    lens::hide(PBCustList);
    const config::Settings userIni = config::userSettings();
    ui::setCaption(StCustNumb, config::settingWord(userIni.text("CUSTOMER", "NUMBER")));
    ui::setCaption(StCustName, allTrim(config::textFromSettingsFile(userIni.text("CUSTOMER", "NAME"))));
  }
}

// ---- the lookup ----------------------------------------------------------------

bool Lens::getCustomer(const std::string& number, const platform::Value&, QWidget* oXbp) {
  if (!oCustomer) return false;
  const bool refuseInactive = config::lensSettings().logical("ORDER", "CHECKCUSTOMER", false);
  const std::string previousList = cCustList;
  oCustomer->clear();
  std::string wanted = number;
  if (allTrim(wanted).empty()) {
    const std::string typed = CustNumb->getData();
    if (allTrim(typed).empty()) {
      ui::setCaption(StCustName, "");
      return false;
    }
    wanted = rightAligned(trimRight(typed));
  }
  oCustomer->checkCustomer(wanted, "", "QUORVANE", std::string(lSqlStorage ? "SQL" : "DBASE"), false,
                           "CUSTOMER");
  if (!oCustomer->lCustomer) {
    ui::setCaption(StCustName, ui::langText(kNotFound));
    ui::setForeground(StCustName, ui::clr::DarkRed);
    return false;
  }
  if (refuseInactive && !oCustomer->lActive) {
    oCustomer->lCustomer = false;
    ui::setCaption(StCustName, ui::langText(kNotActive));
    ui::setForeground(StCustName, ui::clr::DarkRed);
    return false;
  }
  if (lCustList) {
    cCustList = cCustListStd;
    for (const std::string* list : {&oCustomer->cCustList, &oCustomer->cSGroupList, &oCustomer->cGroupList})
      if (!allTrim(*list).empty()) {
        cCustList = *list;
        break;
      }
    // A lens type chosen on either side keeps its lists.
    if (cCustList != previousList && onFirstEntry(LensTypeR) && onFirstEntry(LensTypeL)) fillLensInfo();
  }
  ui::setForeground(StCustName, ui::clr::Blue);
  if (lSqlStorage) {
    ui::setCaption(StCustName, allTrim(oCustomer->cCustNumb) + " - " + allTrim(oCustomer->cCustName) + " - " +
                                   allTrim(oCustomer->cCity));
    if (oXbp == CustName)
      CustNumbS->setData("");
    else
      CustName->setData("");
    CustNumb->setData("");
  } else {
    ui::setCaption(StCustName, allTrim(oCustomer->cCustName));
  }
  if ((cOrdNumbMode == "FREEENTRY" || cOrdNumbMode == "JOBTRAY") && OrdNumb->isEnabled()) OrdNumb->setFocus();
  return true;
}

Lens& Lens::searchCustomer() {
  if (!oCustomer) return *this;
  // Emptied first: a search closed without a choice must not apply the number of an earlier one.
  cCustNumb = std::string();
  if (customerSearchWindow()) customerSearchWindow()(*this);
  const std::string chosen = allTrim(cCustNumb.value_or(""));
  if (!chosen.empty()) {
    CustNumb->setData(chosen);
    if (lSqlStorage) CustNumbS->setData(chosen);
    getCustomer();
  }
  return *this;
}

bool Lens::checkCustomer(QWidget* oXbp, const std::string& cMode) {
  if (!oCustomer) return false;
  std::string& target = cMode == "D" ? cCustNumbD : cCustNumbI;
  const std::string kept = oCustomer->cCustNumb;
  const std::string data = fieldText(oXbp);
  if (allTrim(data).empty()) {
    target.clear();
    return true;
  }
  oCustomer->clear();
  oCustomer->checkCustomer(rightAligned(data), "", "QUORVANE", std::string(lSqlStorage ? "SQL" : "DBASE"),
                           false, "CUSTOMER");
  oCustomer->cCustNumb = kept;
  if (!oCustomer->lCustomer) {
    ui::VQ_MSGBOX(allTrim(data) + "  " + ui::langText(kNotFound), {}, this);
    return false;
  }
  target = rightAligned(data);
  return true;
}

}  // namespace orv::windows::order
