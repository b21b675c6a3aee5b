#pragma once
// The lens page, first page of the order window: the logic over the layout
// _LENS. init reads the settings that shape the page once; create adapts the
// layout to the installation in fourteen fixed phases, each announced in
// "START.LOG" when the start log is on. The page's operations are called by
// name by the order window and by the actions the phases store in controls;
// those whose own items have not landed yet only note that they ran
// (aCalls), so the page can be built and driven in full already.
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/Value.h"
#include "windows/order/lens/LensCodes.h"
#include "windows/order/lens/_LENS.h"

namespace orv::catalogue {
class LensProduct;
}
namespace orv::config {
class TIniFile;
}
namespace orv::order {
class Customer;
class Order_Header;
}  // namespace orv::order
namespace orv::catalogue {
class OptionProduct;
}
namespace orv::ui {
class VQ_Controlbar;
}

namespace orv::windows::order {

class Order;

class Lens : public _LENS {
  Q_OBJECT
 public:
  // One phase of create: its START.LOG marker and its work.
  struct Phase {
    std::string_view marker;
    void (Lens::*work)();
  };
  // The fourteen phases in the order create runs them.
  static const std::vector<Phase>& phases();

  // 1 init: the layout's controls, then the settings and defaults.
  explicit Lens(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = kDefaultPos,
                ui::Size size = kDefaultSize, bool visible = false);
  ~Lens() override;
  // 57 INITCLASS: nothing of its own.
  static void INITCLASS() {}

  // 2 create: the private SHELL.INI reader, the two selection flags, the
  // layout's create, the background, then the fourteen phases.
  Lens& create();

  // 3-6 field states and supplier layouts.
  void setFields(bool load = false);
  void setFields_OXU(bool plano = false);
  void setSupplierDesign();
  Lens& reDesignLayout();
  // 7-16 products, options and tints.
  Lens& fillLensInfo(const std::string& side = "", bool clear = true, bool center = false);
  void setLensType(QWidget* box = nullptr, const std::string& side = "");
  Lens& setDiameter(QWidget* oDiamList = nullptr, const std::string& cSide = "");
  void checkRefraction(QWidget* field, bool force = false);
  void checkDioptrie();
  void setOptions(const std::string& side = "");
  Lens& setTintCoat(const std::string& cRL = "", const std::string& cKind = "", bool lKeepOther = false,
                    bool lCheckCombi = true);
  Lens& setTintFilter(const std::string& cRL, bool lCopySide = true);
  bool checkTintFilter();
  void setUVHardCleanL(QWidget* right, QWidget* left, const std::string& side = "R");
  // 17-38 sides, diameters and centration.
  void setRightLeft(const std::string& side = "", bool copy = true);
  void setSpectacle();
  void setBaseCurve();
  void fillDiameter();
  void fillCombo();
  void clearProduct();
  void clear();
  void CentEndis();
  void setFormCenter(QWidget* field);
  void setCategories();
  void checkStock(QWidget* box = nullptr);
  void setCTO(const std::string& sides = "");
  void setSecondType(QWidget* box = nullptr);
  void setDMListDev(QWidget* button = nullptr, bool a = true, bool b = true);
  void EnterDevDiameter(QWidget* field);
  void SetDevDiameter(QWidget* field);
  void setMinDM();
  void checkMinDM();
  void setSide(const std::string& side = "");
  void setCentering();
  void setThickL(QWidget* field);
  void setAbsoL(QWidget* field);
  // 39-42 load, save and entry checks.
  void LoadData();
  void SaveData();
  bool checkEntryData();
  void HandleFocus(int error = 0);
  // 43-56 customer, prices, lens-code search, PMZ.
  // The customer of a number (typed, picked or loaded): caption, product
  // list and focus. False when the page holds no valid customer afterwards.
  bool getCustomer(const std::string& number = "", const platform::Value& aSelected = {},
                   QWidget* oXbp = nullptr);
  // Checks a second customer number of the page without replacing its customer.
  bool checkCustomer(QWidget* oXbp, const std::string& cMode = "");
  // kinds: "L" lens prices, "O" option prices; zero: every price caption "0.00".
  void showCompPrice(const std::string& kinds = "", bool zero = false);
  // The price views of the order being entered (button 2 of the bar); false
  // when the entries, the store or the pricing fail.
  bool showPrice();
  bool showPriceSales();
  bool showPriceSalesQT();
  void createSearchCode();
  void fillLensCode();
  Lens& searchCustomer();
  // The customer search window as searchCustomer opens it; tests put their
  // own answer in its place.
  static std::function<void(Lens&)>& customerSearchWindow();
  void callInterface();
  void showBaseCurveInfo();
  void setFictivColor();
  void checkPMZ();
  void handlePMZ();

  // The selection panel's member of that name, or an inert control of the
  // type when there is no panel or the panel lacks it (one log line per
  // class and member): the page always completes.
  template <class T>
  T* panel(std::string_view member) {
    return static_cast<T*>(panelControl(member, typeid(T), [](QWidget* holder) -> QWidget* {
      return new T(holder, ui::Pos{}, ui::Size{1, 1}, false);
    }));
  }
  // True when the member is a real control of the panel.
  bool panelHas(std::string_view member) const;

  // Page functions on the three codes (edition, design, product check).
  static bool codeIs(std::string_view value, std::string_view code) { return lens::codeIs(value, code); }
  static bool codeIsIn(std::string_view value, std::string_view list) { return lens::codeIsIn(value, list); }
  static bool codeContains(std::string_view value, std::string_view part) {
    return lens::codeContains(value, part);
  }

  // ---- links -------------------------------------------------------------
  QPointer<Order> oOrderDlg;
  ui::VQ_Controlbar* oControl = nullptr;
  long nBGCol = 0;

  // ---- control arrays (phase 13) -----------------------------------------
  std::shared_ptr<std::vector<ui::XG_DesignSLE*>> aEntry;
  std::shared_ptr<std::vector<ui::XG_DesignSLE*>> aEntryR;
  std::shared_ptr<std::vector<ui::XG_DesignSLE*>> aEntryL;
  std::vector<ui::XG_DesignComboBox*> aComboR, aComboL;
  std::vector<ui::XG_DesignCheckBox*> aChbR, aChbL;
  std::vector<ui::XG_DesignRadioButton*> aRBR, aRBL;

  // ---- diameters, base curve, centring -----------------------------------
  std::vector<double> aDevDMR{0, 0, 0}, aDevDML{0, 0, 0};
  bool lDMSetR = false, lDMSetL = false;
  bool lBaseFree = false;
  std::string cCentering = "py";
  bool lCenterDec = false;
  double nOvalDiff = 10;
  bool lDiamRXMM = false;

  // ---- add-ons -----------------------------------------------------------
  platform::Value aAddOn1, aAddOn2, aAddOn3;

  // ---- page state --------------------------------------------------------
  bool lUpdate = false;
  std::string cOldType;
  bool lCustList = false;
  std::string cCustList;
  std::string cCustListStd;
  bool lFillDiam = false;
  bool lStoreDraft = false;
  QWidget* SuppBack = nullptr;
  QWidget* SupplierIcon = nullptr;
  std::shared_ptr<orv::order::Customer> oCustomer;

  // ---- tints -------------------------------------------------------------
  bool lTintAbso = false;
  bool lTintPerc = false;
  ui::XG_DesignComboBox* TintPercR = nullptr;
  ui::XG_DesignComboBox* TintPercL = nullptr;
  ui::XG_DesignComboBox* TintFiltR = nullptr;
  ui::XG_DesignComboBox* TintFiltL = nullptr;
  // {code, text} pairs.
  std::vector<std::pair<std::string, std::string>> aColType;

  // ---- multiple add-ons --------------------------------------------------
  ui::XG_DesignSLE* AddOnMultR = nullptr;
  ui::XG_DesignSLE* AddOnMultL = nullptr;
  QWidget* PBaddOnMultR = nullptr;
  QWidget* PBaddOnMultL = nullptr;
  platform::Value aAddOnProdR, aAddOnProdL;
  bool lAddOnMulti = false;
  bool lAddOnMultiButton = false;

  // ---- further state -----------------------------------------------------
  ui::XG_DesignSLE* FReference = nullptr;
  QWidget* oSecond = nullptr;
  std::vector<std::pair<std::string, std::string>> aSupplier;
  bool lMultiSupp = false;
  QPointer<QWidget> oSelection;
  std::string cSelection;
  // cCustNumb has no value until the first search.
  std::optional<std::string> cCustNumb;
  std::string cCustNumbD, cCustNumbI;
  std::string cRemarkInt;
  bool lDecenter = false;
  bool lIndCheck = false;
  bool dAravore = false;
  bool lFictiv = false;
  long nColFic = 0;
  ui::XG_DesignComboBox* RemStruct = nullptr;
  platform::Value aRemStruct;
  platform::Value aPrsGr, aCylGr;
  int nPriceCol = 1;

  // ---- lens-code quick search --------------------------------------------
  QWidget* TextSearch = nullptr;
  QWidget* LensSearch = nullptr;
  QWidget* LensSearchL = nullptr;
  QWidget* ErrorSearch = nullptr;
  bool lLensSearch = false, lLensSearchL = false;

  // ---- settings ----------------------------------------------------------
  bool lRangeFilter = false;
  bool lSetRange = false;
  bool lSecondPair = false;
  std::string cProductCheck;
  std::string cProgType;
  std::string cDataAccess;
  // cDataAccess names SQL storage (the program's one storage-mode test).
  bool lSqlStorage = false;
  bool lForceOPC = false;
  bool lBrand = true;
  bool lPrismCB = false;
  bool lMixStockRX = true;
  std::string cTypeContactLens;
  std::string cOrdNumbMode = "NO";
  std::string cDlgMode;
  QWidget* oStatXOK1 = nullptr;
  QWidget* oStatXOK2 = nullptr;
  QWidget* oStatXOK3 = nullptr;
  QWidget* oStatXOK4 = nullptr;
  QWidget* oStatXOK5 = nullptr;
  QWidget* oStatXOK6 = nullptr;
  std::string cAbsoEdge;
  bool lPMZ = false;
  double nPDR_PMZ = 0, nHeightR_PMZ = 0, nPDL_PMZ = 0, nHeightL_PMZ = 0;
  std::string cTypeRefr = "1";
  bool lUVHardClean = true;

  // ---- working values of create ------------------------------------------
  std::shared_ptr<config::TIniFile> oShellPrivate;
  bool lKeySearch = false;
  bool lAltEntry = false;

  // ---- tint lists, tint filter, diameters ----
  // The side's lens product of the order window; null without one.
  catalogue::LensProduct* product(const std::string& side) const;
  // The option read that tells setTintCoat whether a tint is a gradient
  // tint (supplier, tint code, read as a colour code); tests answer in its place.
  using TintOptionReader =
      std::function<void(catalogue::OptionProduct&, const std::string&, const std::string&, bool)>;
  static TintOptionReader& tintOptionReader();
  // The product read of setTintFilter (product, supplier, lens code,
  // customer list, colour-type filter); tests answer in its place.
  using TintProductReader = std::function<bool(catalogue::LensProduct&, const std::string&,
                                               const std::string&, const std::string&, const std::string&)>;
  static TintProductReader& tintProductReader();

  // ---- price views ----
  // Writes the page's entries into an order (the price views' own order).
  void SaveData(orv::order::Order_Header& order);

  // What the stand-in operations were asked, in order ("checkRefraction
  // SphereR"), until their own items replace them.
  std::vector<std::string> aCalls;

 private:
  void phaseControlbar();
  void phaseCustomizeFields();
  void phaseFont();
  void phaseAddOn();
  void phaseBaseCurve();
  void phaseCustomer();
  void phaseCtoUvHard();
  void phaseDesign();
  void phaseGlazingSpectacle();
  void phaseRadioBoxes();
  void phaseFillLensInfo();
  void phaseSelection();
  void phaseEntryFields();
  void phaseEndCreate();

  void note(std::string_view operation, const QWidget* control = nullptr);
  ui::XG_DesignComboBox* makeTintBox(std::string_view name, ui::Pos pos, ui::Size size);
  QWidget* panelControl(std::string_view member, const std::type_info& type,
                        const std::function<QWidget*(QWidget*)>& make);

  QWidget* inertHolder_ = nullptr;
  std::map<std::string, QWidget*> inert_;
};

}  // namespace orv::windows::order
