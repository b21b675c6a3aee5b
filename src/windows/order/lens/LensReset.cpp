// The reset of one side's product and of the whole page for a new order.
#include <QVariant>
#include <span>
#include <string_view>

#include "catalogue/LensProduct.h"
#include "catalogue/selection/BrandBoxes.h"
#include "catalogue/selection/Order_Info.h"
#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/StatusSetting.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "order/Customer.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensEditions.h"
#include "windows/order/lens/LensPanelBoxes.h"
#include "windows/selection/SelectionVAR.h"

namespace orv::windows::order {

namespace brand = catalogue::selection::brand;

using lens::codeIsIn;
using platform::Value;

namespace {

// A list showing one empty entry, selected.
void empty(ui::XG_DesignComboBox* list) {
  if (list) list->Fill({Value(std::string())}, {std::string()});
}

// Index 0 is the first entry and -1 means nothing is selected; both count as no choice, as does a
// missing list.
bool onFirstEntry(const ui::XG_DesignComboBox* list) { return !list || list->currentIndex() <= 0; }

}  // namespace

// ---- product reset of one side ------------------------------------------------------

void Lens::clearProduct(const std::string& cSide) {
  // Any text other than "R" is handled as the left side, so callers that mean both sides must call
  // twice.
  const bool right = cSide == "R";
  const std::string side = right ? "R" : "L";
  // Both arguments are evaluated before one is picked, so neither expression may depend on the
  // side being the wanted one.
  const auto pick = [right](auto r, auto l) { return right ? r : l; };
  const auto ticked = [this](std::string_view name) {
    return lens::isTicked(lens::panelMember(*this, name));
  };
  // An empty list of names gives true, as no box stands against the addition.
  const auto noneOf = [&](std::span<const std::string_view> names) {
    for (std::string_view n : names)
      if (ticked(n)) return false;
    return true;
  };
  // The addition field by the panel's choice.
  bool addition = false;
  const bool second = oSecond != nullptr;
  // The rule for the addition is chosen in this order: the configurable panel's filters, the
  // edition's own list of closing boxes, the UWA list, and finally lSingle alone. In the last
  // three an additional group opens the addition in any case.
  const std::span<const std::string_view> closing = lens::additionClosingBoxes(edition());
  if (cSelection == "VAR") {
    const std::string main = panelFilter(false);
    const std::string other = panelFilter(true);
    // Main "0" with a blank or "0" second filter closes the addition; main "0" with "3" opens it,
    // and so does any main other than "0". fillLensInfo draws the same line for the configurable
    // panel.
    addition = main != "0" || (!platform::allTrim(other).empty() && other != "0");
  } else if (!closing.empty()) {
    addition = noneOf(closing) || second;
  } else if (cSelection == "UWA") {
    static constexpr std::string_view kUwaClosing[] = {"lSingle", "lConvSI", "lIndSI", "vOdodoRA"};
    addition = noneOf(kUwaClosing) || second;
  } else {
    addition = !ticked("lSingle") || second;
  }
  ui::XG_DesignSLE* additionField = pick(AdditionR, AdditionL);
  // The side must also be ordered. Otherwise the field is closed and emptied, even if the panel's
  // choice would allow an addition.
  if (addition && pick(lRight, lLeft)->getData()) {
    additionField->enable();
  } else {
    additionField->disable();
    additionField->setData("");
  }
  // Tint, coating and diameter depend on the product being removed, so each list falls back to a
  // single empty entry.
  empty(pick(TintR, TintL));
  empty(pick(CoatR, CoatL));
  empty(pick(DiamR, DiamL));
  if (lens::tintPercentBoxes(edition()) && lTintPerc) {
    empty(pick(TintFiltR, TintFiltL));
    empty(pick(TintPercR, TintPercL));
  }
  if (lTintAbso) {
    empty(pick(TintFiltR, TintFiltL));
    pick(AbsoTopR, AbsoTopL)->setData("");
    pick(AbsoBotR, AbsoBotL)->setData("");
  }
  if (lAddOnMulti) {
    if (ui::XG_DesignSLE* f = pick(AddOnMultR, AddOnMultL)) f->setData("");
    (right ? aAddOnProdR : aAddOnProdL) = Value::newArray({});
  }
  // The product object is emptied in place and stays attached to the order window, so others
  // holding the same object see it empty too.
  if (oOrderDlg)
    if (const auto& product = pick(oOrderDlg->lensProduct(true), oOrderDlg->lensProduct(false)))
      product->clear();
  setOptions(side);
  // The elliptic box is opened again with one exception: an edition that keeps it closed under
  // CTO, while CTO is ticked on this side.
  if (!(lens::ctoKeepsEllipticClosed(edition()) && pick(lCTOR, lCTOL)->getData()))
    pick(lEllipticR, lEllipticL)->enable();
  pick(lOtherR, lOtherL)->enable();
  ui::XG_DesignSLE* edge = pick(EdgeThR, EdgeThL);
  ui::XG_DesignSLE* mid = pick(MidThR, MidThL);
  // Three cases: the edition opens the edge thickness whether or not it is shown, or it keeps both
  // thickness fields untouched, or each of them opens if it is visible.
  if (lens::resetOpensEdgeThickness(edition())) {
    edge->enable();
  } else if (!lens::resetKeepsThickness(edition())) {
    if (lens::isShown(edge)) edge->enable();
    if (lens::isShown(mid)) mid->enable();
  }
  ui::XG_DesignRadioButton* list = pick(RBDMListR, RBDMListL);
  // The diameter mode goes back to the list, and setDMListDev is told which button now holds the
  // choice. clear() uses the same pair of calls when it leaves the other mode.
  list->setData(true);
  setDMListDev(list);
  if (!lens::ordersAsWebshop(edition())) pick(RBDMDevR, RBDMDevL)->enable();
  // lBaseFree decides between the free entry field and the list for the base curve. For a side
  // that is not ordered neither is opened.
  if (pick(lRight, lLeft)->getData()) {
    if (lBaseFree)
      pick(BaseCurR, BaseCurL)->enable();
    else
      lens::enable(pick(CBBaseCurveR, CBBaseCurveL));
  }
  pick(CBBaseCurveR, CBBaseCurveL)->clear();
  // Where the edition shows the vertex distance in this field, its content does not belong to the
  // lens and survives the product reset.
  if (!edition().showsVertexDistanceAsBaseCurve()) pick(BaseCurR, BaseCurL)->setData("");
  (right ? lDMSetR : lDMSetL) = false;
  if (lens::resetsAdditionCaption(edition())) ui::setCaption(cAddtition, config::text(3));
  // The marking colours of a fictive product's add-ons.
  if (edition().addOn2OrdersFictiveLens()) {
    lRight->enable();
    lLeft->enable();
    // A fictive product on either side is enough, because the colours of both sides are set
    // together below.
    const bool fictive =
        oOrderDlg && ((oOrderDlg->lensProduct(true) && oOrderDlg->lensProduct(true)->lFictiv) ||
                      (oOrderDlg->lensProduct(false) && oOrderDlg->lensProduct(false)->lFictiv));
    // Each side passes the opposite of its own add-on tick. If no product is fictive or no add-on
    // is ticked, the call with an empty side and true as last argument is made instead.
    if (fictive && (lAddOn2R->getData() || lAddOn2L->getData())) {
      setFictivColor("R", !lAddOn2R->getData());
      setFictivColor("L", !lAddOn2L->getData());
    } else {
      setFictivColor("", false, true);
    }
  }
  // Shape and drill-hole tabs.
  QWidget* formTab = oOrderDlg ? oOrderDlg->pageTab(HostPage::Shape) : nullptr;
  // Stays null when the order window does not offer the drill page, which keeps the enabling below
  // from being tried.
  QWidget* drillTab =
      oOrderDlg && oOrderDlg->offers(HostOffer::DrillPage) ? oOrderDlg->pageTab(HostPage::Drill) : nullptr;
  // A side is settled if it is not ordered or its list stands beyond the first entry. Right at
  // index 2 with left not ordered is settled; right ordered at index 0 is not, whatever the left
  // shows.
  const bool settled =
      (!onFirstEntry(LensTypeR) || !lRight->getData()) && (!onFirstEntry(LensTypeL) || !lLeft->getData());
  if (settled) {
    if (!lCenterDec) lens::enable(formTab);
    QWidget* shapePage = oOrderDlg ? oOrderDlg->neighbourPage(HostPage::Shape) : nullptr;
    auto* edgeType = shapePage ? ui::findControl<ui::XG_DesignComboBox>(shapePage, "oEFTyp") : nullptr;
    // A key that is not text is read as empty, so the comparison below works on a string in every
    // case.
    const std::string key =
        edgeType && edgeType->getKey().isText() ? edgeType->getKey().text() : std::string();
    const bool loadFrame = shapePage && shapePage->property("lLoadFrame").toBool();
    // The drill tab needs more than settled lenses: a shape in the order, an edge type from the
    // list, no frame being loaded, and lCenterDec unset.
    if (oOrderDlg && oOrderDlg->orderHasShape() && codeIsIn(key, "3;2 3;33") && !loadFrame && !lCenterDec &&
        drillTab)
      lens::enable(drillTab);
  } else {
    lens::disable(formTab);
    lens::disable(drillTab);
  }
  // The step switch opens again only when neither side has a lens left, so resetting one side
  // while the other keeps its lens does not free it.
  if (lens::resetOpensStepSwitch(edition()) && onFirstEntry(LensTypeR) && onFirstEntry(LensTypeL))
    lAchtel->enable();
  // The shape record's sides take the window's products.
  if (oOrderDlg && oOrderDlg->shapeRecord()) {
    // The shape record must point to the products of the order window, or the shape page would go
    // on working with objects the order no longer uses.
    if (oOrderDlg->shapeRecord()->oSideR)
      oOrderDlg->shapeRecord()->oSideR->oProduct = oOrderDlg->lensProduct(true);
    if (oOrderDlg->shapeRecord()->oSideL)
      oOrderDlg->shapeRecord()->oSideL->oProduct = oOrderDlg->lensProduct(false);
  }
}

// ---- page reset ---------------------------------------------------------------------------

Lens& Lens::clear(bool lFillInfo, bool lResetPanel) {
  const config::Settings lensIni = config::lensSettings();
  const config::Settings userIni = config::userSettings();
  const auto box = [this](std::string_view name) { return lens::panelMember(*this, name); };
  const auto tickBox = [&](std::string_view name, bool on = true) { lens::tick(box(name), on); };
  // A member that is missing or is no combo box fails the cast and is passed over, so the same
  // calls serve panels with different lists.
  const auto listKey = [&](std::string_view name, const std::string& key) {
    if (auto* l = qobject_cast<ui::XG_DesignComboBox*>(box(name))) l->setKey(Value(key));
  };
  const bool var = cSelection == "VAR";
  // The design as the settings hold it now, the page's edition as read at init.
  const config::Edition installed = config::edition(lensIni);
  const config::Edition page = edition();
  // The selection is emptied before the panel gets its start choices, so that the refresh further
  // down starts from a blank one.
  if (oOrderDlg && oOrderDlg->selectionInfo()) oOrderDlg->selectionInfo()->Clear();
  for (const bool right : {true, false}) {
    ui::XG_DesignRadioButton* dev = right ? RBDMDevR : RBDMDevL;
    ui::XG_DesignRadioButton* list = right ? RBDMListR : RBDMListL;
    if (dev->getData()) {
      list->setData(true);
      setDMListDev(list);
    }
  }
  if (lStoreDraft)
    lStoreAsDraft->setData(config::statusSetting(userIni, config::kNewOrderStatus).code == "REQU");
  nPDR_PMZ = nPDL_PMZ = nHeightR_PMZ = nHeightL_PMZ = 0.0;
  if (lPMZ) chPMZ->setData(false);
  // The additional group must be gone before fillLensInfo runs, since it would otherwise keep the
  // addition open and count as a chosen box for stock.
  oSecond = nullptr;
  lens::enable(Reference);
  cCentering = "py";
  for (QWidget* w : {static_cast<QWidget*>(EntryDate), static_cast<QWidget*>(NumbStat),
                     static_cast<QWidget*>(cErfasst), static_cast<QWidget*>(cNummerStatus),
                     static_cast<QWidget*>(cUebertragen), static_cast<QWidget*>(cStatus)})
    lens::hide(w);
  // The panel's start choices.
  if (lResetPanel) {
    // The start choices follow the kind of panel: lists reached through the configurable panel,
    // lists among the page's members, a mixture for "VQI SQL", and boxes alone for the rest.
    if (cSelection == "UWA" || var) {
      if (var) {
        if (auto* panel = varPanel()) {
          panel->setSupplier();
          for (const auto& [list, key] : {std::pair{"CORDER", "R"}, std::pair{"CMATERIAL", "2"},
                                          std::pair{"CPHOTO", " "}, std::pair{"CTYPE", "MNS"}})
            panel->list(list)->setKey(platform::Value(key));
        }
      } else {
        listKey("cOrder", "R");
        listKey("cMaterial", "2");
        listKey("cPhoto", " ");
        listKey("cType", "MNS");
      }
    } else if (cSelection == "VQI SQL") {
      listKey("cOrder", "R");
      listKey("cType", "MNS");
      tickBox("lPlastic");
    } else {
      tickBox("lStandard");
      tickBox("lMarke");
      tickBox("lPlastic");
    }
    if (!var) tickBox("lSingle");
  }
  cOldType = "N";
  // The user's default order type is applied even if the panel was not reset above. A word that
  // matches none of the known ones leaves the order type as it is.
  const std::string defaultType = userIni.text("ORDER", "DEFAULTTYPE");
  if (var) {
    selection::SelectionVAR* panel = varPanel();
    for (const auto& [word, kind] :
         {std::pair{"REMEDGE", "E"}, std::pair{"GLAZING", "G"}, std::pair{"SPECTACLE", "S"}})
      if (defaultType == word && panel) panel->setOrderType(kind);
    std::string group = userIni.text("ORDER", "DEFAULTGROUP", "01");
    // A group that does not begin with a number other than zero falls back to "01". The group "03"
    // leads to the setting ITEM03, while "abc" or "00" leads to ITEM01.
    if (platform::leadingNumber(group) == 0) group = "01";
    std::vector<std::string> item =
        config::SPLITTEXT(config::shellSettings().text("SELECTION", "ITEM" + group), ";", true, 4);
    // A short or missing setting may give fewer than four parts. Filling up with empty strings
    // keeps the access to item[0] and item[1] valid, and the substring of an empty text is simply
    // empty.
    item.resize(std::max<std::size_t>(item.size(), 4));
    if (panel) {
      panel->setData("2", 0, false, false, false, item[0].substr(0, 1), item[1], false);
      panel->setOrdType("R");
    }
  } else if (cSelection == "UWA") {
    if (defaultType == "REMEDGE")
      listKey("cOrder", "E");
    else if (defaultType == "GLAZING")
      listKey("cOrder", "G");
  } else if (cSelection != "VQI SQL") {
    if (defaultType == "REMEDGE")
      tickBox("lRemEdge");
    else if (defaultType == "GLAZING")
      tickBox("lGlazing");
  }
  // The installation's preset boxes; members the panel lacks are skipped.
  if (installed.presetsBrandBoxes() && !var)
    for (const char* n : brand::preset(installed.type())) tickBox(n);
  if (lens::designShowsComponentPrices(installed)) showCompPrice("", true);
  if (lens::designHasOwnBrandBoxes(installed) && cSelection == "XOK") {
    for (const char* n : brand::preset(installed.type())) tickBox(n);
  }
  if (lens::designTicksKembra(installed)) {
    tickBox(brand::kKembra);
    // The base curve fields and the first add-ons are both emptied and closed. The general
    // emptying further down touches their texts and does not open them.
    for (ui::XG_DesignSLE* f : {BaseCurR, BaseCurL}) {
      f->setData("");
      f->disable();
    }
    for (ui::XG_DesignCheckBox* b : {lAddOn1L, lAddOn1R}) {
      b->setData(false);
      b->disable();
    }
  }
  if (lens::clearsAddOnsAndPhoto(page)) {
    for (ui::XG_DesignCheckBox* b : {lAddOn1L, lAddOn1R, lAddOn2L, lAddOn2R}) b->setData(false);
    if (var) {
      if (auto* panel = varPanel()) panel->list("CPHOTO")->setKey(platform::Value(" "));
    } else
      tickBox("lPhoto", false);
  }
  if (lens::designTicksBrandAndNet(installed)) {
    tickBox("lMarke");
    tickBox("lNetto");
  }
  if (lens::brandBoxIsWebshop(page) && lBrand) tickBox("lMarke", false);
  // Three sources can ask for progressive as the start choice. DEFAULTGROUP is read from the lens
  // settings here, whereas the configurable panel's group above comes from the user settings.
  if ((lens::designTicksProgressive(installed) || lens::resetTicksProgressive(page) ||
       lensIni.text("ORDER", "DEFAULTGROUP") == "PR") &&
      !var)
    tickBox("lProgressiv");
  if (lensIni.text("MEROVANT", "MODE") == "CUSTOMER") {
    if (oCustomer) oCustomer->clear();
    // With SQL access the customer number is shown as a caption, otherwise it stands in an entry
    // field, so the two are emptied in different ways.
    if (cDataAccess == "SQL")
      ui::setCaption(CustNumbS, "");
    else
      CustNumb->setData("");
    ui::setCaption(StCustName, "");
  }
  const bool stock = lensIni.logical("PRODUCT", "SETSTOCK", false);
  // The stock ticks are set before the range filter, which is derived from them just below. Both
  // sides get the same value, so asking lStockR alone is enough there.
  lStockR->setData(stock);
  lStockL->setData(stock);
  if (var) {
    if (auto* panel = varPanel()) {
      if (lStockR->getData())
        panel->setRangeFilter(true, true);
      else
        panel->setRangeFilter();
    }
  } else if (lens::codeContains(cSelection, "SQL") && lRangeFilter) {
    QWidget* range = box("lRange");
    // With stock ticked the range box is ticked and locked. Without stock it takes the default
    // from lSetRange and the user may change it.
    lens::tick(range, lStockR->getData() || lSetRange);
    lens::enableBox(range, !lStockR->getData());
  }
  // In the other modes the order number is neither emptied nor opened by this reset.
  if (cOrdNumbMode == "FREEENTRY" || cOrdNumbMode == "JOBTRAY") {
    OrdNumb->setData("");
    OrdNumb->enable();
  }
  if (lensIni.logical("CONFIGURATION", "REDUCTIONPRISM", false))
    if (auto* reduction = ui::findControl<ui::XG_DesignCheckBox>(this, "lReductionPrism"))
      reduction->setData(true);
  if (lDecenter) {
    if (lCenterDec) setCentering(oOrderDlg ? oOrderDlg->lensProduct(true).get() : nullptr, true);
    // The decentration texts are emptied after the centring call, so nothing it may leave in them
    // carries over to the new order.
    for (ui::XG_DesignSLE* f : {DecXR, DecYR, DecXL, DecYL}) f->setData("");
  }
  if (lens::ordersAsWebshop(page) && FReference) FReference->setData("");
  if (lens::designOffersBaseCurveDocuments(installed))
    if (auto* button = ui::publicControl<QWidget>("oB_Lens08")) lens::disable(button);
  if (lLensSearch && LensSearch) ui::setCaption(LensSearch, "");
  if (lLensSearchL && LensSearchL) ui::setCaption(LensSearchL, "");
  if (cDataAccess == "SQL" && lensIni.text("ORDER", "SALESTYPE") != "NO") tickBox("lRegular");
  // The entries.
  for (ui::XG_DesignSLE* f : {SphereR, CylinderR, AxisR, AdditionR, Prism1R, Base1R, Prism2R, Base2R})
    f->setData("");
  if (lPrismCB)
    for (ui::XG_DesignComboBox* c : {CBBase1R, CBBase2R}) c->setData(1);
  for (ui::XG_DesignSLE* f : {PDR, HeightR, EdgeThR, MidThR, BaseCurR}) f->setData("");
  for (ui::XG_DesignCheckBox* b : {lHardR, lUVR, lCleanR}) b->setData(false);
  for (ui::XG_DesignSLE* f : {SphereL, CylinderL, AxisL, AdditionL, Prism1L, Base1L, Prism2L, Base2L})
    f->setData("");
  if (lPrismCB)
    for (ui::XG_DesignComboBox* c : {CBBase1L, CBBase2L}) c->setData(1);
  for (ui::XG_DesignSLE* f : {PDL, HeightL, EdgeThL, MidThL, BaseCurL}) f->setData("");
  for (ui::XG_DesignCheckBox* b : {lHardL, lUVL, lCleanL}) b->setData(false);
  for (ui::XG_DesignSLE* f : {Reference, Remark, RemarkInt, Reference1}) f->setData("");
  cRemarkInt.clear();
  lSecond->setData(false);
  RefFirst->setData("");
  RefFirst->disable();
  if (lensIni.logical("CONFIGURATION", "REMARKSTRUCT", false) && RemStruct) RemStruct->setData(1);
  for (ui::XG_DesignCheckBox* b : {lBalanceR, lBalanceL, lCTOR, lCTOL}) b->setData(false);
  // Follows the unticking of both CTO boxes, so that the options of both sides are brought in line
  // with the cleared state.
  setCTO("RL");
  lEllipticR->setData(false);
  lEllipticL->setData(false);
  if (!lens::ordersAsWebshop(page)) {
    lCTOR->enable();
    lCTOL->enable();
  }
  lEllipticR->enable();
  lEllipticL->enable();
  lens::enable(DiamL);
  lens::enable(DiamR);
  lAchtel->setData(false);
  // The refresh reads the panel, the stock ticks and the additional group, so it comes after all
  // of them have been reset. With lFillInfo false the caller has to refresh the page itself.
  if (lFillInfo) fillLensInfo();
  // Both sides are ordered at the start. setRightLeft runs just for a side that was off, and after
  // its tick is set, because the tick is what tells whether the side is ordered.
  if (!lRight->getData()) {
    lRight->setData(true);
    setRightLeft("R");
  }
  if (!lLeft->getData()) {
    lLeft->setData(true);
    setRightLeft("L");
  }
  // The closing of the thickness fields stands after the refresh and the side switches, so it has
  // the last word over any step above that may open them.
  if (lens::closesEdgeThickness(page)) {
    EdgeThL->disable();
    EdgeThR->disable();
    lRight->enable();
    lLeft->enable();
    setFictivColor("", false, true);
  }
  if (lens::closesThickness(page))
    for (ui::XG_DesignSLE* f : {EdgeThL, EdgeThR, MidThL, MidThR}) f->disable();
  if (!lens::ordersAsWebshop(page))
    for (ui::XG_DesignSLE* f : {PDR, PDL, HeightR, HeightL}) f->enable();
  ReqDelv->setData("");
  for (ui::XG_DesignCheckBox* b : {CHBPriority, lPrintLocal, lDoFBlk}) b->setData(false);
  lDevR = lDevL = false;
  // The stored diameter values go back to zero together with the flags around them, so the new
  // order does not take over measurements of the previous one.
  aDevDMR = {0, 0, 0};
  aDevDML = {0, 0, 0};
  lDMSetR = lDMSetL = lUpdate = lIndCheck = dAravore = false;
  // Called with false once the entries and flags are reset; this applies only to editions that
  // order as a webshop, which also skipped the opening of the centring fields above.
  if (lens::ordersAsWebshop(page)) setFields_OXU(false);
  cAbsoEdge.clear();
  return *this;
}

}  // namespace orv::windows::order
