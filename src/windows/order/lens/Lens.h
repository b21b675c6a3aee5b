#pragma once
// The lens page, first page of the order window: the logic over the layout
// _LENS. init reads the settings that shape the page once; create adapts the
// layout to the installation in fourteen fixed phases, each announced in
// "START.LOG" when the start log is on. The page's operations are called by
// name by the order window and by the actions the phases store in controls.
// The page reaches its order window only through LensOrderHost.
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "config/Edition.h"
#include "platform/runtime/Value.h"
#include "windows/order/lens/LensCodes.h"
#include "windows/order/lens/LensOrderHost.h"
#include "windows/order/lens/_LENS.h"

namespace orv::catalogue {
class LensProduct;
}
namespace orv::catalogue::selection {
class Order_Info_Side;
}
namespace orv::config {
class TIniFile;
}
namespace orv::order {
class Customer;
class Order_Header;
class Order_Side;
class Order_Check;
}  // namespace orv::order
namespace orv::catalogue {
class OptionProduct;
}
namespace orv::ui {
class VQ_Controlbar;
class XG_DesignRadioBox;
}  // namespace orv::ui

namespace orv::windows::selection {
class SelectionVAR;
}
namespace orv::transfer {
class ConsultInterface;
}

namespace orv::windows::order {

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
  // INITCLASS: nothing of its own.
  static void INITCLASS() {}

  // 2 create: the private SHELL.INI reader, the two selection flags, the
  // layout's create, the background, then the fourteen phases.
  Lens& create();
  // Any typing or choice of the user on the page sets lUpdate.
  void watchUserEdits();

  // Field states and supplier layouts.
  void setFields(bool load = false);
  void setFields_OXU(bool plano = false);
  void setSupplierDesign();
  Lens& reDesignLayout();
  // Products, options and tints.
  Lens& fillLensInfo(const std::string& side = "", bool clear = true, bool center = false);
  // What the configurable panel calls after every choice on it.
  Q_INVOKABLE void refillLensInfo() { fillLensInfo(); }
  // The lens type chosen in the side's list (absent flags take true).
  void setLensType(QWidget* box = nullptr, const std::string& side = "", std::optional<bool> setElliptic = {},
                   std::optional<bool> copySide = {}, std::optional<bool> readProduct = {});
  Lens& setDiameter(QWidget* oDiamList = nullptr, const std::string& cSide = "");
  void checkRefraction(QWidget* field, bool force = false);
  void checkDioptrie();
  // The words of a catalogue list or lookup another program's rebuild cut
  // short, in a box and the log; false when there are none.
  bool saysListCut(const char* what, const std::string& words);
  void setOptions(const std::string& side = "");
  Lens& setTintCoat(const std::string& cRL = "", const std::string& cKind = "", bool lKeepOther = false,
                    bool lCheckCombi = true);
  Lens& setTintFilter(const std::string& cRL, bool lCopySide = true);
  bool checkTintFilter();
  void setUVHardCleanL(QWidget* right, QWidget* left, const std::string& side = "R");
  // Sides, diameters and centration.
  // A side box switched: at least one side stays on; a side switched on
  // takes the other's entries (lTakeOver) and product settings.
  void setRightLeft(const std::string& side = "", bool lTakeOver = true);
  void setSpectacle();
  // A side's base-curve list or free entry for its product.
  Lens& setBaseCurve(catalogue::LensProduct* oProduct = nullptr, ui::XG_DesignComboBox* oCombo = nullptr,
                     ui::XG_DesignSLE* oSle = nullptr, QWidget* oCaption = nullptr);
  // Rebuilds a side's diameter list from its lens type's rows; the side is
  // told by the identity of the elliptic box and the lens-type list.
  Lens& fillDiameter(catalogue::selection::Order_Info_Side* oInfoSide = nullptr,
                     ui::XG_DesignComboBox* oDiamList = nullptr, ui::XG_DesignCheckBox* oElliptic = nullptr,
                     ui::XG_DesignComboBox* oLensTypeList = nullptr,
                     catalogue::LensProduct* oProduct = nullptr, bool lUpdate = false,
                     ui::XG_DesignCheckBox* oCTOBox = nullptr);
  // Fills a list from {key, text} rows, with an empty first entry unless
  // lNoEmpty; the built lists go to aTexts and aKeys when given.
  Lens& fillCombo(ui::XG_DesignComboBox* oCombo = nullptr, const platform::Value& aRows = {},
                  bool lNoEmpty = false, std::vector<std::string>* aTexts = nullptr,
                  std::vector<platform::Value>* aKeys = nullptr);
  // One side back to no product ("R", any other text: the left side).
  void clearProduct(const std::string& cSide = "R");
  // The page back to a new, empty order.
  Lens& clear(bool lFillInfo = true, bool lResetPanel = true);
  // Enables the PD and height fields of the ordered sides, or disables all four.
  Lens& CentEndis(bool lEnable);
  // A PD, height (or, for QOD, vertex distance) field left: to the shape page and the records.
  void setFormCenter(QWidget* field);
  // Sets the selection panel from a side's product; lSecond: its group may
  // become the order's second group.
  Lens& setCategories(catalogue::LensProduct* oProduct = nullptr, bool lSecond = false,
                      const std::string& cSide = "R");
  // The lens-kind boxes of the sides after one of them was toggled.
  Lens& checkStock(QWidget* oObj = nullptr);
  // CTO of the sides named ("R", "L", "RL") after its box changed.
  Lens& setCTO(const std::string& cSide = "");
  // A right click on a group box: that box becomes the second group.
  bool setSecondType(QWidget* oBox = nullptr);
  // List or deviating diameter mode of a side, by the button chosen.
  Lens& setDMListDev(QWidget* button = nullptr, bool lOpenEntry = true, bool lCarryOver = true);
  // Opens the deviating-diameter entry of the side of the field (DMGR: right).
  Lens& EnterDevDiameter(QWidget* field);
  // The lost-focus action of DM1R, DM2R, DM1L, DM2L; receiver is the control
  // that gets the focus (none given: the one that holds it now).
  Lens& SetDevDiameter(QWidget* field, std::optional<QWidget*> receiver = std::nullopt);
  // The shape's minimum diameter of a side: chooses the side's diameter; false
  // when the rows cannot supply it.
  bool setMinDM(const std::string& cSide = "R", double nMin = 0);
  // The warning lines of the sides whose diameter falls short of the shape's
  // minimum, joined by CR LF; true when there is one.
  bool checkMinDM(std::string& cMsg);
  bool checkMinDM() {
    std::string message;
    return checkMinDM(message);
  }
  // Copies the other side's product settings into the side; lMsg: tell when
  // its lens type cannot be taken over.
  void setSide(const std::string& side = "", bool lMsg = true);
  // Centration or decentration mode and the PD and height captions.
  Lens& setCentering(catalogue::LensProduct* oSideProduct = nullptr, bool lSwitch = false,
                     bool lCaptionCheck = true, bool lStopWait = false);
  void setThickL(QWidget* field);
  void setAbsoL(QWidget* field);
  // Load, save and entry checks.
  // Shows the order window's order on the page; null when mode "ABERLUX"
  // ends after the header.
  Lens* LoadData(bool lLoadProduct = true, bool lClearPage = true,
                 const std::string& cLoadMode = "OVERWRITE");
  // Writes the page into the order (cleared by the caller); stores nothing.
  // cSaveError then says why the order does not hold the page whole (a free
  // add-on's type the DBF catalogue's index hid); empty when it does.
  Lens& SaveData(orv::order::Order_Header& oOrder);
  std::string cSaveError;
  // The entry check before the order is collected or priced: the first
  // failure is shown once with the focus on its control; false then.
  bool checkEntryData(bool lIndividual = true, bool lLensOnly = false);
  // The focus on the control of a failed order check's error and side.
  bool HandleFocus(const orv::order::Order_Check& oCheck);
  // Customer, prices, lens-code search, PMZ.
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
  // The lens-code search row above the side header (SEARCHLENSCODE).
  void createSearchCode();
  // Takes the chosen code of a search field over into the side(s): "R" the
  // right field, "L" the left one.
  void fillLensCode(const std::string& cSide = "R");
  Lens& searchCustomer();
  // The customer search window as searchCustomer opens it; tests put their
  // own answer in its place.
  static std::function<void(Lens&)>& customerSearchWindow();
  // Makes the page as the order window does (parent, position, size); tests
  // put a page of their own in its place.
  using Maker = std::function<Lens*(QWidget* parent, ui::Pos pos, ui::Size size)>;
  static Maker& maker();
  void showBaseCurveInfo();
  void checkPMZ();
  void handlePMZ();

  // The selection panel's member of that name, or an inert control of the
  // type when there is no panel or the panel lacks it (one log line per
  // class and member): the page always completes.
  template <class T>
  T* panel(std::string_view member) {
    return static_cast<T*>(
        panelControl(member, typeid(T), T::staticMetaObject, [](QWidget* holder) -> QWidget* {
          return new T(holder, ui::Pos{}, ui::Size{1, 1}, false);
        }));
  }
  // True when the member is a real control of the panel.
  bool panelHas(std::string_view member) const;

  // Page functions on the three codes (edition, design, product check).
  static bool codeIs(std::string_view value, std::string_view code) { return lens::codeIs(value, code); }
  // The page's edition: its programme and product-check codes, so that a
  // code the page holds decides as it says (MEROVANT TYPE is not kept).
  config::Edition edition() const { return config::Edition(std::string(), cProgType, cProductCheck); }
  static bool codeIsIn(std::string_view value, std::string_view list) { return lens::codeIsIn(value, list); }
  static bool codeContains(std::string_view value, std::string_view part) {
    return lens::codeContains(value, part);
  }

  // ---- links -------------------------------------------------------------
  LensOrderHost* oOrderDlg = nullptr;
  ui::VQ_Controlbar* oControl = nullptr;
  long nBGCol = 0;

  // ---- control arrays (" LENS: set entry fields ") -----------------------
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
  // The internal remark field gained the focus: the comment window on the
  // page's remark, its answer into cRemarkInt and the field.
  void editInternalRemark();
  bool lEditingRemark = false;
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
  ui::XG_DesignSearchSLE* LensSearch = nullptr;
  ui::XG_DesignSearchSLE* LensSearchL = nullptr;
  QWidget* ErrorSearch = nullptr;
  bool lLensSearch = false, lLensSearchL = false;

  // ---- settings ----------------------------------------------------------
  bool lRangeFilter = false;
  bool lSetRange = false;
  bool lSecondPair = false;
  std::string cProductCheck;
  std::string cProgType;
  std::string cDataAccess;
  // The orders are kept in SQL (config::storageFor, Orders).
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

  // ---- fields, fonts and add-ons of create -------------------------------
  // The add-on products of one side ("R" or "L") chosen in the option
  // window, shown in the side's multiple add-on field; a right choice is
  // copied to the left when both sides have the same lens type.
  void chooseAddOns(const std::string& side);
  // The option window is open: the focus it gives back starts no second one.
  bool lChoosingAddOns = false;
  // ---- order window calls ----
  // Hands the order to consulting link 1 or 2 and makes its answer the
  // window's order, shown on the page.
  void callInterface(int nMode);
  // The consulting link of a mode as callInterface makes it; tests put a
  // link of their own in its place.
  using ConsultMaker = std::function<std::shared_ptr<transfer::ConsultInterface>(int mode)>;
  static ConsultMaker& consultMaker();
  // ---- save -----------------------------------------------------------------
  // The component code list of one side ("R" or "L") as the save writes it,
  // with what goes with its entries. With an order the free add-on options
  // get their component types from the catalogue (its supplier, else the
  // window's); without one they stay "??" (the entry checks count them).
  struct SideComponents {
    std::vector<platform::Value> entries;  // {code, type, extended code}
    bool tint = false;                     // the absorption values go with it
    bool cto = false;
    bool fictive = false;                     // KIW fictive colour instead of add-on 2
    bool consumerArea = false;                // QOD: add-on 1 carries the consumer area
    std::vector<std::pair<int, char>> flags;  // side control string, in order
    std::string cut;                          // the words of a type look-up the catalogue's index cut short
  };
  SideComponents sideComponents(const std::string& side,
                                const orv::order::Order_Header* order = nullptr) const;
  // The side's lens product of the order window (an empty one without it).
  const catalogue::LensProduct& sideProduct(const std::string& side) const;
  // The three side steps of the save.
  void saveRefraction(const std::string& side, orv::order::Order_Side& s);
  void saveComponents(const std::string& side, orv::order::Order_Header& order, orv::order::Order_Side& s);
  void saveCentration(const std::string& side, orv::order::Order_Header& order, orv::order::Order_Side& s,
                      bool add2Deg);

  // ---- load -----------------------------------------------------------------
  // Set by the load: Pivane add-on chosen.
  bool lPivane = false;
  // The order list's wait display, through the order window.
  void showWait(bool on);
  // The side steps of the load.
  void loadRefraction(const std::string& side, const orv::order::Order_Side& s, bool overwrite,
                      bool& decentLoaded);
  bool loadProduct(const std::string& side, const orv::order::Order_Header& o,
                   const orv::order::Order_Side& s, catalogue::OptionProduct& option);
  void loadOptions(const std::string& side, const orv::order::Order_Header& o,
                   const orv::order::Order_Side& s);

  // ---- entry checks ---------------------------------------------------------
  // The individual parameter window as the closing checks open it (tests
  // put their own in its place); it sets lIndCheck when confirmed.
  static std::function<void(Lens&, const catalogue::LensProduct&)>& individualWindow();
  // The side checks of one side ("R" or "L"); false after the failure's message.
  bool checkSide(const std::string& side, const std::vector<double>& cylinderLimits);
  bool checkClosing(bool lIndividual, bool lLensOnly);
  // ---- selection panel and supplier design ------------------------------
  // The row of the panel table that holds: its number (1 to 17), the panel
  // class and the panel code it gives.
  struct PanelChoice {
    int row = 0;
    std::string className;
    std::string selection;
  };
  static std::optional<PanelChoice> choosePanel(std::string_view item01, std::string_view design,
                                                std::string_view progType, std::string_view dataAccess,
                                                std::string_view productCheck);
  // The panels of the table that offer the order kinds and lens types in
  // lists, where the others tick boxes.
  bool listPanel() const;
  // The panel table's row that made the page's panel (0: none).
  int nPanelRow = 0;
  // The page's drawing area when setSupplierDesign began.
  ui::Size aPageSize;
  // The panel's members by kind: boxes, lists and frames (inert when missing).
  ui::XG_DesignRadioBox* panelBox(std::string_view member);
  ui::XG_DesignComboBox* panelCombo(std::string_view member);
  QWidget* panelFrame(std::string_view member);
  // setSupplierDesign's parts: the box set-up of the panel's row, the
  // supplier choice box and the range filter, the hiding of the clean-coat
  // controls, then the supplier strip, its edition rows and the customer,
  // order-number, delivery and priority fields.
  void setPanelBoxes(const std::string& design);
  void setSupplierChoice();
  void setRangeFilter();
  void compactCleanHard();
  void setSupplierStrip(const std::string& design);
  void setSupplierRows(const std::string& design);
  void setSupplierFields(const std::string& design);
  // The row of the supplier strip ladder that made the strip (1 to 20).
  int nStripRow = 0;
  // The edition picture of the add-on row and the thickness note, when made.
  QWidget* oEditionPicture = nullptr;
  QWidget* oThickNote = nullptr;
  // The customer searches of SQL storage: the statement for the typed value
  // (number: begins with; name: contains for edition "JOZ", else begins
  // with), with the value escaped so that it matches only itself.
  struct CustomerSearch {
    std::string statement;
    std::vector<std::string> values;
  };
  static CustomerSearch customerSearch(bool byName, bool contains, const std::string& value,
                                       const std::string& serverType);
  // The lens-code search of SQL storage: supplier and typed beginning bound,
  // the beginning escaped; active rows only when checkActive.
  static CustomerSearch lensCodeSearch(const std::string& supplier, const std::string& value,
                                       bool checkActive, const std::string& serverType);
  // Applies the rows of one layout group branch to the page's controls.
  void applyGroups(std::string_view branch);
  // The order window's mode is one that takes input ("ENTRY", "COPY", "EDIT").
  bool editingMode() const;
  // setFields' switch of the selection panel's own controls.
  void setPanelFields(bool enable);
  // ---- sides: panel and order-list calls ---------------------------------
  // The configurable panel; null for a panel of another kind.
  selection::SelectionVAR* varPanel() const;
  // The group code of the configurable panel's filter (or second filter).
  std::string panelFilter(bool second) const;

  // ---- sides: page reset -------------------------------------------------
  bool lDevR = false, lDevL = false;
  // ---- lens information refresh and refraction checks ----
  // The centring from the right product (second flag absent: its default),
  // the clear and loading flags of the refresh; the price captions of the
  // kinds ("LO"); a side's diameters for its kept lens type.
  void setCentering(catalogue::LensProduct* product, std::optional<bool> second, bool clear, bool loading);
  void fillDiameter(const std::string& side, bool keep);
  // What a side holds that a new fill of its lists drops: the elliptic box,
  // the diameter (chosen or deviating), the tint and the coating.
  struct HeldEntries {
    bool elliptic = false;
    bool deviating = false;
    std::vector<double> devDM;
    platform::Value diam, tint, coat;
  };
  HeldEntries heldEntries(bool right) const;
  // Takes back each held entry that the side's lists still offer.
  void restoreEntries(bool right, const HeldEntries& held);

  // ---- lens type choice and options ----
  // The Ocumark add-on is ordered.
  bool lOcumark = false;
  // The side's lens product of the order window (a cleared one without it).
  const catalogue::LensProduct& productOf(bool right) const;
  // An operation of the shape page, through the order window.
  void callShapePage(PageOperation operation);
  // Marks a side in the fictive colour (off: gives it its normal colours);
  // both: the normal colours on both sides.
  void setFictivColor(const std::string& side = "", bool off = false, bool both = false);
  // A flag of a neighbouring window by name (a flag it lacks reads false).
  bool neighbourFlag(QWidget* target, const char* member) const;
  // The page-wide steps after a lens type choice of one side.
  void pageSteps(bool right, bool copySide, bool calcStock);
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

  ui::XG_DesignComboBox* makeTintBox(std::string_view name, ui::Pos pos, ui::Size size);
  QWidget* panelControl(std::string_view member, const std::type_info& type, const QMetaObject& kind,
                        const std::function<QWidget*(QWidget*)>& make);

  QWidget* inertHolder_ = nullptr;
  std::map<std::string, QWidget*> inert_;
};

}  // namespace orv::windows::order
