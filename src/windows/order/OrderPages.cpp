// The order window's tab pages: which exist under which settings, how they
// are made, and the page switch with its leave checks and preparations.
#include <QMetaObject>

#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/StartLog.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/KeptPlaces.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/order/Order.h"
#include "windows/order/OrderEditions.h"
#include "windows/order/OrderPanel.h"
#include "windows/order/OrderSettings.h"
#include "windows/order/lens/Lens.h"
#include "windows/shape/OrderPage.h"

namespace orv::windows::order {

using config::startLog;
using shape::PageOperations;

namespace {

platform::Value deepCopy(const platform::Value& v) {
  if (!v.isArray()) return v;
  std::vector<platform::Value> items;
  for (const platform::Value& item : *v.array()) items.push_back(deepCopy(item));
  return platform::Value::newArray(std::move(items));
}

platform::Value element(const platform::Value& list, size_t n) {
  if (!list.isArray() || list.array()->size() < n) return platform::Value::newArray();
  return (*list.array())[n - 1];
}

std::string fieldText(const QWidget* page, std::string_view name) {
  if (auto* sle = ui::findControl<ui::XG_DesignSLE>(page, name)) return sle->getData();
  return {};
}

void setFieldText(const QWidget* page, std::string_view name, const std::string& value) {
  if (auto* sle = ui::findControl<ui::XG_DesignSLE>(page, name)) sle->setData(value);
}

void focusField(const QWidget* page, std::string_view name) {
  if (QWidget* w = ui::findControl(page, name)) w->setFocus();
}

// The order-type codes of the panels and the check boxes asked in turn.
struct OrderTypeText {
  const char* code;
  const char* checkBox;
  long text;
};
constexpr OrderTypeText kOrderTypes[] = {
    {"R", "lStandard", 7017}, {"E", "lRemEdge", 15}, {"G", "lGlazing", 60}, {"S", "lSpect", 7}};

// The page of each kind that the window may have, in register order.
struct PageDef {
  const char* name;
  ui::XG_DesignTabpage* Order::*tab;
};

}  // namespace

// The registers and the page windows.
void Order::createPages(bool framePage) {
  const long background = ui::shellColor("COLOR", "BACKGROUND");
  const config::Edition edition = config::edition();
  startLog(" ORDER: Add Tabpages ");
  oLensTab = addTab("LENS", config::text(59));
  oFormTab = addTab("FORM", config::text(73));
  if (lDrill) oDrillTab = addTab("DRILL", config::text(108));
  const bool frame = (lSpectacle || lFormFrame) && framePage;
  if (frame) oFrameTab = addTab("FRAME", config::text(captionsFrameCatalogue(edition) ? 10304 : 192));
  if (lLogistic)
    platform::runtimeLog(
        "Order window: LOGISTIC is set, but this system has no logistics page; none is made");
  for (ui::XG_DesignTabpage* page : aPages) {
    const std::string name = page->cName;
    ui::onClick(page->oRegister, [this, name] { ChangeTabPage(name); });
  }

  startLog(" ORDER: Create Lens Dlg ");
  Lens* lensPage = Lens::maker()(oLensTab, {0, 0}, ui::currentSize(oLensTab));
  oLensDlg = lensPage;
  lensPage->oOrderDlg = this;
  lensPage->nBGCol = background;
  lensPage->create();
  startLog(" ORDER: Set Buttons ");
  bindLensButtons();

  // The shape page's own buttons follow whether a frame page comes.
  lFrame = frame;
  const auto makePage = [&](const char* kind, ui::XG_DesignTabpage* tab) {
    PageOperations* page = shape::pageMaker()(kind, tab, {0, 0}, ui::currentSize(tab));
    if (!page) return static_cast<QWidget*>(nullptr);
    page->oOrderDlg = this;
    if (std::string_view(kind) != "DRILL") page->nBGCol = background;
    page->createPage();
    return page->widget();
  };
  startLog(" ORDER: Create FormDLG ");
  oFormDlg = makePage("FORM", oFormTab);
  oFormTab->disable();
  bindPageButtons("FORM");
  if (lDrill) {
    startLog(" ORDER: Create DrillDLG ");
    oDrillDlg = makePage("DRILL", oDrillTab);
    oDrillTab->disable();
    bindPageButtons("DRILL");
  }
  if (frame) {
    startLog(" ORDER: Create FrameDLG ");
    oFrameDlg = makePage("FRAME", oFrameTab);
    bindPageButtons("FRAME");
  }
  // A window dragged to another size lays each page out again.
  for (QWidget* page : {oLensDlg, oFormDlg, oDrillDlg, oFrameDlg}) ui::keepPlacesOnResize(page);
}

// The pages on screen, the lens page in front.
void Order::showPages(bool frameList) {
  startLog(" ORDER: Show Dialogs");
  if (lFrame && oFrameDlg) {
    oFrameDlg->show();
    if (!frameList && oFrameTab) oFrameTab->hide();
  }
  if (lDrill && oDrillDlg) oDrillDlg->show();
  if (oFormDlg) oFormDlg->show();
  if (oLensDlg) oLensDlg->show();
  maximize(1);
}

void Order::changeTabpage(const ui::TabRef& tab) {
  if (const auto* n = std::get_if<int>(&tab)) {
    if (*n >= 1 && *n <= static_cast<int>(aPageNames.size())) ChangeTabPage(aPageNames[*n - 1]);
    return;
  }
  ChangeTabPage(std::get<std::string>(tab));
}

bool Order::ChangeTabPage(const std::string& page) {
  const config::Edition edition = config::edition();
  const std::string last = cLastTab.value_or("");
  if (last == "FORM") {
    if (!checkForm()) return false;
  } else if (last == "DRILL") {
    if (PageOperations* drill = drillPage()) {
      if (!drill->checkEntryData()) return false;
      leaveDrill();
    }
  }
  XG_DesignTabGroup::changeTabpage(page);
  prepareTab(page, edition);
  return true;
}

// The drill data go to the shape record as copies, so later edits on the
// drill-hole page stay there until the next switch.
void Order::leaveDrill() {
  PageOperations* drill = drillPage();
  const double thickness = platform::leadingNumber(fieldText(drill->widget(), "oMinThk"));
  oForm->nDrMinThk = thickness;
  if (oForm->oSideR) oForm->oSideR->aDrillhole = deepCopy(element(drill->aDrillhole, 1)).array();
  if (oForm->oSideL) oForm->oSideL->aDrillhole = deepCopy(element(drill->aDrillhole, 2)).array();
  if (PageOperations* form = formPage()) {
    setFieldText(form->widget(), "oMinThk", platform::numberToText(thickness, 4, 1));
    form->ShowShape("S");
  }
}

void Order::prepareTab(const std::string& page, const config::Edition& edition) {
  Lens* lensPage = lens();
  if (page == "LENS") {
    if (lensPage)
      focusField(lensPage, lensPage->lRight && lensPage->lRight->getData() ? "SphereR" : "SphereL");
  } else if (page == "FORM") {
    PageOperations* form = formPage();
    if (!form) return;
    form->HandleProduct();
    if (oForm->lForm) form->FillObjects();
    focusField(form->widget(), "oPDR");
    setOrderTypeCaption();
    form->ShowShape();
  } else if (page == "DRILL") {
    if (PageOperations* drill = drillPage()) drill->LoadOrder();
  } else if (page == "FRAME") {
    PageOperations* frame = framePage();
    if (!frame) return;
    if (lensPage && lensPage->cSelection == "VAR") lensPage->setSpectacle();
    if (!lFrameData || pub().lPubFrameLoad) {
      frame->getFrameData();
      frame->setData();
      // The page marks the catalogue read (lFrameData) once its list is in;
      // a failed read is tried again at the next visit.
      pub().lPubFrameLoad = false;
    }
    if (replacementLocksFrameButton04(edition))
      if (auto* replace = ui::findControl<ui::XG_DesignRadioBox>(oFrameDlg, "lReplace");
          replace && replace->getData())
        enableButton("oB_Frame04", false);
  }
}

void Order::setOrderTypeCaption() {
  Lens* lensPage = lens();
  PageOperations* form = formPage();
  if (!lensPage || !form) return;
  const std::string kind = lensPage->cSelection;
  long number = 0;
  if (kind == "VQI SQL" || kind == "UWA" || kind == "VAR") {
    const std::string code =
        kind == "VAR" ? panelOrderType(lensPage->oSelection) : panelKey(lensPage->oSelection, "cOrder");
    for (const OrderTypeText& t : kOrderTypes)
      if (code == t.code) number = t.text;
  } else {
    for (const OrderTypeText& t : kOrderTypes)
      if (panelChecked(lensPage->oSelection, t.checkBox)) {
        number = t.text;
        break;
      }
  }
  if (number == 0) return;
  if (QWidget* caption = ui::findControl(oFormDlg, "cOrder"))
    ui::setCaption(caption, config::text(7058) + ": " + config::text(number));
}

bool Order::spectaclesOrder() {
  auto* lens = qobject_cast<Lens*>(oLensDlg);
  if (!lens) return false;
  if (lens->cSelection == "VAR") {
    QString type;
    if (lens->oSelection)
      QMetaObject::invokeMethod(lens->oSelection, "getOrderType", Q_RETURN_ARG(QString, type));
    return type == "S";
  }
  const ui::XG_DesignRadioBox* box = lens->panelBox("lSpect");
  return box && box->getData();
}

}  // namespace orv::windows::order
