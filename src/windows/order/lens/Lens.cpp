#include "windows/order/lens/Lens.h"

#include <algorithm>
#include <exception>

#include "catalogue/CatalogueSearches.h"
#include "config/Edition.h"
#include "config/Settings.h"
#include "config/StartLog.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "order/Customer.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Actions.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "util/Barcode.h"
#include "windows/order/DialogSupport.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensEditions.h"
#include "windows/selection/SelectionPanel.h"

namespace orv::windows::order {

Lens::Lens(QWidget* parent, QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : _LENS(parent, owner, pos, size, visible) {
  // The layout's controls exist now; drop-down lists keep their layout height.
  for (const ui::ControlRow& row : controlTable())
    if (row.family == ui::Family::ComboBox) lens::noteListHeight(ui::findControl(this, row.member), row.sz.h);

  const config::Settings lensIni = config::lensSettings();
  const config::Edition installed = config::edition(lensIni);
  cProgType = installed.configurationOrTypeIfMissing();
  const config::StorageMode storage = config::storageFor(config::StoragePurpose::Orders);
  cDataAccess = config::storageWord(storage);
  lSqlStorage = storage == config::StorageMode::Sql;
  cDlgMode = config::shellSettings().text("CONFIGURATION", "MODE");
  config::startLog(" LENS: Init ");
  lCustList = lensIni.logical("PRODUCT", "CUSTOMERLIST", false);
  cCustList.clear();
  cCustListStd.clear();
  // Checked in this order, so DBF installations never reach the database.
  if (lCustList && lSqlStorage &&
      config::Settings(pub().oSalesIni).logical("PRIVATELABEL", "STANDARDPL", false)) {
    cCustListStd = catalogue::standardPrivateLabelList();
  }
  // An embedded page: no task-list entry, no title bar.
  if (parent) setWindowFlags(Qt::Widget);
  aDevDMR = {0, 0, 0};
  aDevDML = {0, 0, 0};
  cCentering = "py";
  lCenterDec = false;
  cTypeRefr = "1";
  nOvalDiff = lensIni.decimal("PRODUCT", "OVALDIFF", 10);
  for (ui::XG_DesignUnderScoreButton* b : {cRechts, cLinks})
    if (b) {
      b->nCol = ui::clr::Blue;
      b->create();
    }
  lDMSetR = lDMSetL = lUpdate = lBaseFree = false;
  lUVHardClean = true;
  lFillDiam = lensIni.logical("PRODUCT", "FILLDIAMETER", false);
  lTintAbso = lensIni.logical("PRODUCT", "TINTABSO", false);
  lTintPerc = lensIni.logical("PRODUCT", "TINTPERC", false);
  lAddOnMulti = lensIni.logical("PRODUCT", "ADDON_MULTI", false);
  lAddOnMultiButton = lensIni.logical("PRODUCT", "ADDON_MULTI_BUTTON", false);
  cProductCheck = installed.productCheck();
  lBrand = lensIni.logical("PRODUCT", "BRAND", true);
  lPMZ = lensIni.logical("PRODUCT", "PMZ", false);
  nPDR_PMZ = nPDL_PMZ = nHeightR_PMZ = nHeightL_PMZ = 0.0;
  // 15 "OLD" is 10 characters; a positive number that many.
  const std::string reference = lensIni.text("CONFIGURATION", "REFERENCE");
  if (reference == "OLD") Reference->bufferLength(10);
  // A fraction ("0.5") is no length: the field keeps its own.
  if (const double n = config::settingNumber(reference).value_or(0); n >= 1)
    Reference->bufferLength(static_cast<int>(std::min(n, 65535.0)));
  Remark->bufferLength(remarkWidth());
  lSecondPair = lensIni.logical("CONFIGURATION", "SECONDPAIR", false);
  cOrdNumbMode = lensIni.text("CONFIGURATION", "ORDNUMB", "NO");
  if (cOrdNumbMode == "FREEENTRY") {
    OrdNumb->bufferLength(lens::longFreeOrderNumbers(edition()) ? 12 : util::GETORDERNUMBERLENGTH());
  } else if (cOrdNumbMode == "JOBTRAY") {
    OrdNumb->bufferLength(20);
    ui::setCaption(cAuftragsnummer, "Jobtray");
  }
  lDiamRXMM = platform::upper(lensIni.text("SHAPE", "DIAMRX")) == "MM";
  // A short entry is a base curve with two decimals, a longer one a lens code.
  lForceOPC = lensIni.logical("ORDER", "FORCEOPC", false);
  if (lForceOPC) {
    ui::setCaption(cBasiskurve1, ui::langText(12011));
    ui::setCaption(cBasiskurve2, ui::langText(12011));
    for (ui::XG_DesignSLE* f : {BaseCurR, BaseCurL}) {
      f->bufferLength(13);
      f->numberTemplate.reset();
      f->codeblock = "ALLTRIM(IIF(LEN(++) <= 5, STR(##,5,2), ++))";
    }
  }
  lIndCheck = false;
  lFictiv = false;
  nColFic = ui::shellColor("COLOR", "FICTIV");
  nPriceCol = static_cast<int>(lensIni.number("PRICE", "COLUMN", 1));
  lLensSearch = lLensSearchL = lMultiSupp = false;
  aSupplier.clear();
  lRangeFilter = false;
  lSetRange = lensIni.logical("PRODUCT", "SETRANGE", false);
  // Colour types: the first rule that holds.
  aColType.clear();
  const auto colourTypes = [&] {
    for (const std::vector<std::string>& item : lensIni.components("COLORTYPE", "ITEM")) {
      if (item.size() < 2) {
        ui::logLine("LENS: colour type without a text: " + (item.empty() ? std::string() : item.front()));
        aColType.emplace_back(item.empty() ? std::string() : item.front(), std::string());
      } else {
        aColType.emplace_back(item[0], platform::ansiToOem(item[1]));
      }
    }
  };
  if (lens::solidAndGradientTints(edition()) && lTintPerc) {
    aColType = {{std::string("SOLID").substr(0, 3), "SOLID"}, {"GRA", "GRADIENT"}};
  } else if (edition().tintsByColourType() && lTintPerc) {
    colourTypes();
  } else if (lTintAbso) {
    colourTypes();
  }
  lDecenter = lensIni.logical("CONFIGURATION", "DECENTER", false);
  lPrismCB = lensIni.logical("ORDER", "PRISMCB", false);
  lMixStockRX = lensIni.logical("PRODUCT", "MIXSTOCKRX", true);
  if (lens::neverMixesStockAndRx(edition())) lMixStockRX = false;
  cTypeContactLens = lensIni.text("PRODUCT", "CONTACTLENS_TYPE3");
  cAbsoEdge.clear();
}

Lens::~Lens() {
  // The fields lose the focus while the page's children are destroyed,
  // after this object's own members are gone: their actions must not run.
  for (ui::XG_DesignSLE* f : findChildren<ui::XG_DesignSLE*>()) {
    ui::onKillInputFocus(f, {});
    ui::onSetInputFocus(f, {});
  }
  delete inertHolder_;
}

// ---- the panel accessor ------------------------------------------------------

bool Lens::panelHas(std::string_view member) const {
  return oSelection && selection::panelMember(oSelection.data(), member);
}

QWidget* Lens::panelControl(std::string_view member, const std::type_info& type, const QMetaObject& kind,
                            const std::function<QWidget*(QWidget*)>& make) {
  // A member of another kind (a static where a box is asked) is as good as
  // none: the caller would use it as the kind it asked for.
  if (oSelection)
    if (QWidget* w = selection::panelMember(oSelection.data(), member); w && kind.cast(w)) return w;
  const std::string key = std::string(type.name()) + "|" + std::string(member);
  if (auto it = inert_.find(key); it != inert_.end()) return it->second;
  if (!inertHolder_) {
    // Never shown and never part of the page's layout: what is set on an
    // inert control goes nowhere, what is read is its empty state.
    inertHolder_ = new QWidget(nullptr);
    inertHolder_->setObjectName("LensInertControls");
  }
  ui::logLine(std::string("LENS: ") + (oSelection ? "panel " + cSelection + " has no " : "no panel for ") +
              std::string(member));
  QWidget* w = make(inertHolder_);
  w->setObjectName(QString::fromStdString(std::string(member)));
  inert_.emplace(key, w);
  return w;
}

// ---- the page maker --------------------------------------------------------

Lens::Maker& Lens::maker() {
  static Maker make = [](QWidget* parent, ui::Pos pos, ui::Size size) {
    return new Lens(parent, nullptr, pos, size, false);
  };
  return make;
}

}  // namespace orv::windows::order
