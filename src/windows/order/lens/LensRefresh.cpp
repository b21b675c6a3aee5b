// fillLensInfo: the refresh that brings the lens page in line with the
// selection panel, the ordered sides and the stock boxes: addition and stock
// fields, group markers and the order's supplier, the lens-type lists of
// both sides, the side products, the reduction prism, the second pair and
// the centring. Each step announces itself in "START.LOG" when the start log
// is on.
#include <exception>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "catalogue/ProductCodes.h"
#include "catalogue/ProductTexts.h"
#include "catalogue/selection/Order_Info.h"
#include "config/Settings.h"
#include "config/StartLog.h"
#include "platform/Pub.h"
#include "ui/Actions.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensEditions.h"
#include "windows/order/lens/LensPanelBoxes.h"
#include "windows/order/lens/LensSelectionView.h"
#include "windows/selection/FilterPanel.h"

namespace orv::windows::order {

using catalogue::selection::Order_Info_Side;
using selection::PanelFilter;

namespace {

// The value must be exactly "YES". productNo below tests "NO" the same way, so a blank or
// differently written setting answers false to both, and each rule then keeps its default.
bool productYes(std::string_view key) { return config::lensSettings().text("PRODUCT", key) == "YES"; }
bool productNo(std::string_view key) { return config::lensSettings().text("PRODUCT", key) == "NO"; }

// ---- the panel's boxes ---------------------------------------------------------

// A member of the panel of the asked kind; one the panel lacks is the page's
// inert control, one of another kind is left alone (null).
template <class T>
T* member(Lens& p, const char* name) {
  if (p.panelHas(name)) return qobject_cast<T*>(lens::panelMember(p, name));
  return p.template panel<T>(name);
}

// A member of any kind; null when the panel lacks it (nothing is set then).
QWidget* anyMember(Lens& p, const char* name) {
  return p.panelHas(name) ? lens::panelMember(p, name) : nullptr;
}

// A box the panel lacks is asked through the page's accessor (which notes
// it once) and is never chosen.
bool chosen(Lens& p, const char* name) {
  if (p.panelHas(name)) return lens::boxChosen(lens::panelMember(p, name));
  p.panel<ui::XG_DesignRadioBox>(name);
  return false;
}

// Chosen, or the additional group is that very box: "(+)".
bool chosenOrSecond(Lens& p, const char* name) {
  if (chosen(p, name)) return true;
  // oSecond is tested for null first, so that a null member cannot match an unset additional
  // group.
  return p.oSecond && p.panelHas(name) && p.oSecond == lens::panelMember(p, name);
}

// Stops at the first chosen box and answers false for an empty list. The additional group does not
// count here; rules that want it ask chosenOrSecond instead.
bool anyChosen(Lens& p, const std::vector<const char*>& names) {
  for (const char* n : names)
    if (chosen(p, n)) return true;
  return false;
}

void picture(Lens& p, const char* name, int number) {
  if (auto* box = member<ui::XG_DesignRadioBox>(p, name)) box->showPicture(number);
}

// The box may be a check box or a radio box, and both casts are tried because the panels differ in
// this. A null box or another kind of control passes through unchanged.
void setBoxData(QWidget* box, bool on) {
  if (auto* c = qobject_cast<ui::XG_DesignCheckBox*>(box)) c->setData(on);
  if (auto* r = qobject_cast<ui::XG_DesignRadioBox*>(box)) r->setData(on);
}

// ---- the page's stock boxes and addition fields --------------------------------

std::vector<ui::XG_DesignCheckBox*> stockBoxes(Lens& p) {
  return {p.lStockRXR, p.lStockRXL, p.lStockR, p.lStockL, p.lRXR, p.lRXL};
}

// Disabling leaves the ticks as they are unless untick is set. The contact lens rule depends on
// this: it ticks the stock boxes first and then closes them with untick false.
void closeStockGroups(Lens& p, bool untick) {
  for (ui::XG_DesignCheckBox* b : stockBoxes(p)) b->disable();
  if (untick)
    for (ui::XG_DesignCheckBox* b : stockBoxes(p)) b->setData(false);
}

// Opens the three boxes of each ordered side. The boxes of a side that is not ordered are left in
// the state they had, since nothing is disabled here.
void openStockGroups(Lens& p) {
  if (p.lRight->getData())
    for (ui::XG_DesignCheckBox* b : {p.lStockRXR, p.lStockR, p.lRXR}) b->enable();
  if (p.lLeft->getData())
    for (ui::XG_DesignCheckBox* b : {p.lStockRXL, p.lStockL, p.lRXL}) b->enable();
}

// The texts are emptied together with the disabling, so that a closed field does not keep an
// addition the user can no longer change.
void closeAddition(Lens& p) {
  p.AdditionR->disable();
  p.AdditionL->disable();
  p.AdditionR->setData("");
  p.AdditionL->setData("");
}

// Without the order window or without a product on that side the answer is false, so rules that
// need a product keep the field closed until a lens is chosen.
bool productAddition(Lens& p, bool right) {
  if (!p.oOrderDlg) return false;
  const auto& product = right ? p.oOrderDlg->lensProduct(true) : p.oOrderDlg->lensProduct(false);
  return product && product->lAddition;
}

void additionCaption(Lens& p, bool second) { ui::setCaption(p.cAddtition, ui::langText(second ? 139 : 3)); }

// ---- addition and stock with the configurable panel ---------------------------

bool hasAny(const std::string& text, const char* digits) {
  // One matching character is enough: the text "3" with the digits "34" gives true, while an empty
  // text gives false.
  return text.find_first_of(digits) != std::string::npos;
}

void additionStockConfigurable(Lens& p, const PanelFilter& main, const PanelFilter& second) {
  // The addition closes only if neither filter asks for it. With main "0" and second "" or "0"
  // both fields are closed and emptied; with main "0" and second "3" the other branch runs and the
  // fields may open.
  if (main[0] == "0" && (second[0].empty() || second[0] == "0")) {
    closeAddition(p);
  } else {
    // A field opens if its side is ordered and its product carries an addition. A side that fails
    // the test is not disabled here, so it keeps its earlier state.
    if (p.lRight->getData() && productAddition(p, true)) p.AdditionR->enable();
    if (p.lLeft->getData() && productAddition(p, false)) p.AdditionL->enable();
  }
  // An item without a type code is no contact lens.
  const bool contact = lens::codeContains(p.cTypeContactLens, main[1]);
  // The conditions below can only switch stock on. Main "3" with an empty second filter starts as
  // false and becomes true if STOCKPROGR is "YES", or if the item turns out to be a contact lens.
  bool stock = main[0] == "0" || second[0] == "0";
  if (productYes("STOCKBIFO") && (hasAny(main[0], "12") || hasAny(second[0], "12"))) stock = true;
  if (productYes("STOCKPROGR") && (hasAny(main[0], "34") || hasAny(second[0], "34"))) stock = true;
  if (contact) stock = true;
  // lCenterDec outweighs every reason for stock collected above: while it is set, all six boxes
  // are closed and unticked.
  if (stock && !p.lCenterDec)
    openStockGroups(p);
  else
    closeStockGroups(p, true);
  // This must follow the opening and closing above, which may just have unticked the boxes. Both
  // stock ticks are set and then all six boxes are disabled with their ticks kept, so contact
  // lenses stay on stock and the user cannot change it.
  if (contact) {
    p.lStockR->setData(true);
    p.lStockL->setData(true);
    closeStockGroups(p, false);
  }
  additionCaption(p, main[0] == "4");
}

// ---- addition and stock with a fixed panel: one rule set per product-check code

enum class Opening { Side, WithProduct, RightWithProduct };
// ByDegressiv and ByDegressivOrConv switch between texts 139 and 3 by the panel's boxes, Always3
// sets text 3 whatever is chosen, and None leaves the caption as it stands.
enum class Caption { None, ByDegressiv, ByDegressivOrConv, Always3 };
// A correction that furtherRule applies after stockRule: ProgressiveNotStocked can close what was
// opened, VqiStock can open what was closed.
enum class Further { None, ProgressiveNotStocked, VqiStock };

// A box that opens stock. With orSecond it also counts when it is the additional group, even if it
// is not the chosen box itself.
struct StockCondition {
  const char* box;
  bool orSecond;
};

// One row of the table that drives the fixed panels. additionStockFixed picks a row by the
// product-check code and hands it to the addition, stock, caption and further rules, so a change
// for one code belongs in its row and not in the rule functions.
struct RuleSet {
  const char* code;  // "" for any other code
  // True compares through codeIsIn, false demands that the product-check code equals this one
  // exactly.
  bool partOf;
  // A chosen box of this list closes the addition on both sides, unless an additional group is
  // set.
  std::vector<const char*> closing;
  Opening opening;
  std::vector<StockCondition> stock;
  bool stockGroups;  // else only lStockR / lStockL
  // Takes effect only where stockGroups is false, because stockRule returns before the range rule
  // for the other rows.
  bool rangeOnClose;
  Caption caption;
  bool captionFirst;
  Further further;
  std::vector<const char*> progressive;  // boxes of the further rule
};

// The table is built on the first call and lives until the program ends, so the references handed
// out stay valid. The row with the empty code must remain the last one: ruleSetOf stops its search
// there and returns it as the fallback.
const std::vector<RuleSet>& ruleSets() {
  static const std::vector<RuleSet> kSets = {
      {"KWE",
       false,
       {"lSingle", "lSport", "lEcoSV", "lOtherSV"},
       Opening::Side,
       {{"lSingle", true},
        {"lProgressiv", true},
        {"lDegressiv", true},
        {"lSport", false},
        {"lOtherSV", false}},
       true,
       false,
       Caption::None,
       false,
       Further::None,
       {}},
      {"WUB",
       false,
       {"lSingle", "lSportSI", "lIndSI", "lConvSI"},
       Opening::Side,
       {{"lSingle", true}, {"lConvSI", true}, {"lProgressiv", true}, {"lOther", true}, {"lDegressiv", true}},
       false,
       false,
       Caption::ByDegressiv,
       false,
       Further::None,
       {}},
      {"UZU",
       false,
       {"lSingle", "lSport"},
       Opening::Side,
       {{"lSingle", true}},
       false,
       false,
       Caption::ByDegressiv,
       false,
       Further::None,
       {}},
      {"XUH",
       false,
       {"lSingle", "lSport", "lQuillon"},
       Opening::Side,
       {{"lSingle", true}, {"lSport", false}},
       true,
       false,
       Caption::ByDegressivOrConv,
       true,
       Further::None,
       {}},
      {"WOX",
       true,
       {"lSingle", "lIndSI", "lConvSI"},
       Opening::WithProduct,
       {{"lSingle", true}, {"lConvSI", true}},
       false,
       true,
       Caption::ByDegressiv,
       false,
       Further::None,
       {}},
      {"ZEQ",
       true,
       {"lSingle", "lIndSI", "lConvSI"},
       Opening::WithProduct,
       {{"lSingle", true}, {"lConvSI", true}},
       false,
       true,
       Caption::Always3,
       false,
       Further::None,
       {}},
      {"ZOV",
       true,
       {"lSingle", "lSVstd", "lSVspec"},
       Opening::RightWithProduct,
       {{"lSingle", true},
        {"lSVstd", true},
        {"lSVspec", true},
        {"lProgressiv", true},
        {"lPRstd", true},
        {"lPRspec", true}},
       true,
       false,
       Caption::None,
       false,
       Further::ProgressiveNotStocked,
       {"lProgressiv", "lPRstd", "lPRspec"}},
      {"UWA",
       true,
       {"lSingle", "lIndSI", "lConvSI", "lDravemo"},
       Opening::RightWithProduct,
       {{"lSingle", true},
        {"lConvSI", true},
        {"lProgressiv", true},
        {"lOther", true},
        {"lDegressiv", true},
        {"lMulti", true}},
       true,
       false,
       Caption::None,
       false,
       Further::ProgressiveNotStocked,
       {"lProgressiv"}},
      {"QAY",
       true,
       {"lSingle"},
       Opening::RightWithProduct,
       {{"lSingle", true}, {"lProgressiv", true}, {"lDegressiv", true}, {"lMulti", true}},
       true,
       false,
       Caption::None,
       false,
       Further::ProgressiveNotStocked,
       {"lProgressiv"}},
      {"VQI",
       false,
       {"lSingle", "lIndSI", "lConvSI"},
       Opening::WithProduct,
       {{"lSingle", true}, {"lConvSI", true}},
       false,
       true,
       Caption::ByDegressiv,
       false,
       Further::VqiStock,
       {}},
      {"",
       false,
       {"lSingle"},
       Opening::RightWithProduct,
       {{"lSingle", true}, {"lProgressiv", true}, {"lDegressiv", true}},
       true,
       false,
       Caption::None,
       false,
       Further::ProgressiveNotStocked,
       {"lProgressiv"}},
  };
  return kSets;
}

// The first matching row wins, so the order of the rows matters where partOf comparisons could
// match more than one code. A code without a match, such as "JQX", ends at the last row unless
// codeIsIn finds it in an earlier one.
const RuleSet& ruleSetOf(const std::string& productCheck) {
  const std::vector<RuleSet>& sets = ruleSets();
  for (const RuleSet& s : sets) {
    // Ends the search before the empty code is compared, so that the fallback row is reached
    // through sets.back() alone.
    if (!*s.code) break;
    if (s.partOf ? lens::codeIsIn(productCheck, s.code) : productCheck == s.code) return s;
  }
  return sets.back();
}

// Acts on a range box that is disabled at this moment: it gets the default from lSetRange and is
// opened again. A box that is already open is left alone, which keeps the user's own choice.
void rangeRule(Lens& p) {
  if (!p.lRangeFilter) return;
  QWidget* range = anyMember(p, "lRange");
  const auto* check = qobject_cast<ui::XG_DesignCheckBox*>(range);
  const auto* radio = qobject_cast<ui::XG_DesignRadioBox*>(range);
  if (!check && !radio) return;
  if (check ? check->isenabled() : radio->isenabled()) return;
  setBoxData(range, p.lSetRange);
  lens::enableBox(range, true);
}

// A closing box wins unless oSecond is set, because the additional group may need an addition
// although the main group does not. Otherwise each ordered side opens, subject to the product test
// its row asks for.
void additionRule(Lens& p, const RuleSet& s) {
  if (anyChosen(p, s.closing) && !p.oSecond) {
    closeAddition(p);
    return;
  }
  // Side asks for no product and WithProduct asks for one on both sides. RightWithProduct gives
  // true here and false for the left, so the left field opens by its side's tick alone.
  const bool rightProduct = s.opening != Opening::Side;
  const bool leftProduct = s.opening == Opening::WithProduct;
  if (p.lRight->getData() && (!rightProduct || productAddition(p, true))) p.AdditionR->enable();
  if (p.lLeft->getData() && (!leftProduct || productAddition(p, false))) p.AdditionL->enable();
}

// One matching condition is enough to open stock. Rows with stockGroups then treat all six boxes
// alike, the others touch just lStockR and lStockL.
void stockRule(Lens& p, const RuleSet& s) {
  bool open = false;
  for (const StockCondition& c : s.stock)
    if (c.orSecond ? chosenOrSecond(p, c.box) : chosen(p, c.box)) {
      open = true;
      break;
    }
  // This extra way in exists for the fallback row alone, recognised by its empty code: multifocal
  // lenses open stock if the edition allows it or STOCKBIFO is "YES".
  if (!open && !*s.code && chosenOrSecond(p, "lMulti") &&
      (lens::multifocalsOpenStock(p.edition()) || productYes("STOCKBIFO")))
    open = true;
  if (s.stockGroups) {
    open ? openStockGroups(p) : closeStockGroups(p, true);
    return;
  }
  if (open) {
    // While lCenterDec is set an ordered side's stock box is not opened, but it is not closed or
    // unticked here either.
    if (p.lRight->getData() && !p.lCenterDec) p.lStockR->enable();
    if (p.lLeft->getData() && !p.lCenterDec) p.lStockL->enable();
    return;
  }
  p.lStockR->disable();
  p.lStockL->disable();
  p.lStockR->setData(false);
  p.lStockL->setData(false);
  // Reached only when stock has just been closed, as the open case has returned above.
  if (s.rangeOnClose) rangeRule(p);
}

void captionRule(Lens& p, const RuleSet& s) {
  switch (s.caption) {
    case Caption::None:
      return;
    case Caption::ByDegressiv:
      additionCaption(p, chosen(p, "lDegressiv"));
      return;
    case Caption::ByDegressivOrConv:
      additionCaption(p, chosen(p, "lDegressiv") || chosen(p, "lDegrConv"));
      return;
    case Caption::Always3:
      additionCaption(p, false);
      return;
  }
}

// Has to run after stockRule, since both of its variants correct the state that rule leaves
// behind.
void furtherRule(Lens& p, const RuleSet& s) {
  if (s.further == Further::ProgressiveNotStocked) {
    // The setting must say "NO" to forbid stock for progressive lenses. With no entry or with
    // "YES" the result of stockRule stands.
    if (!productNo("STOCKPROGR")) return;
    for (const char* box : s.progressive)
      if (chosenOrSecond(p, box)) {
        // Disabled boxes must not keep a tick the setting forbids.
        closeStockGroups(p, true);
        return;
      }
  } else if (s.further == Further::VqiStock) {
    // Opens the boxes of the ordered sides without ticking them. If stockRule closed them just
    // before, they come back unticked and the user has to choose stock anew.
    const auto openStock = [&p] {
      if (p.lRight->getData()) p.lStockR->enable();
      if (p.lLeft->getData()) p.lStockL->enable();
    };
    if (productYes("STOCKBIFO") && chosenOrSecond(p, "lMulti")) openStock();
    if (productYes("STOCKPROGR") && chosenOrSecond(p, "lProgressiv")) openStock();
  }
}

// The further rule comes last because it overrides the stock rule. The caption may go first or
// last, as the row says.
void additionStockFixed(Lens& p) {
  const RuleSet& s = ruleSetOf(p.cProductCheck);
  if (s.captionFirst) captionRule(p, s);
  additionRule(p, s);
  stockRule(p, s);
  if (!s.captionFirst) captionRule(p, s);
  furtherRule(p, s);
}

// ---- set group -----------------------------------------------------------------

struct Marker {
  std::vector<const char*> subGroups;
  const char* mainGroup;
  int picture;
};

// The codes are compared for equality here, unlike the rule sets above, where a row may also match
// through codeIsIn. The same product-check code can therefore use its own row in one table and the
// fallback in the other.
struct GroupRules {
  const char* code;  // "" for any other code
  std::vector<Marker> markers;
};

// As with the rule sets, the row with the empty code must stay last: setGroup takes rules.back()
// as its starting value and replaces it only on an exact match.
const std::vector<GroupRules>& groupRules() {
  static const std::vector<GroupRules> kRules = {
      {"KWE",
       {{{"lIndividual", "lOther", "lEcoPR"}, "lProgressiv", 113},
        {{"lSport", "lOtherSV", "lEcoSV"}, "lSingle", 113},
        {{"lIndividDeg", "lOtherDeg", "lEcoDeg"}, "lDegressiv", 113}}},
      {"UZU", {{{"lSport"}, "lSingle", 113}, {{"lSportPR"}, "lProgressiv", 113}}},
      {"UWA",
       {{{"lVarnel", "lIndPr", "lIndividual", "lOther"}, "lProgressiv", 113},
        {{"lIndSI", "lConvSI", "lDravemo"}, "lSingle", 113}}},
      {"QAY", {{{"lFreeForm", "lIndividual", "lOther", "lDegressiv"}, "lProgressiv", 113}}},
      {"WUB",
       {{{"lIndividual", "lOther"}, "lProgressiv", 113},
        {{"lConvSI", "lIndSI"}, "lSingle", 113},
        {{"lSportSI", "lSportPR"}, "lSport", 113}}},
      {"XUH",
       {{{"lSport", "lQuillon"}, "lSingle", 113},
        {{"lIndividual", "lOther", "lSportPR", "lSportHD"}, "lProgressiv", 113},
        {{"lDegrConv", "lDegrHDFF"}, "lDegressiv", 113}}},
      {"XOK",
       {{{"lSport"}, "lSingle", 113},
        {{"lIndividual", "lOther"}, "lProgressiv", 113},
        {{"lDegrConv", "lDegrFF"}, "lDegressiv", 113}}},
      {"WOX",
       {{{"lCR39", "lPolycarb", "lTrivex"}, "lPlastic", 113},
        {{"lIndividual", "lOther"}, "lProgressiv", 113},
        {{"lConvSI", "lIndSI"}, "lSingle", 113},
        {{"lSport", "lDegressiv"}, "lSpecific", 113}}},
      {"ZEQ",
       {{{"lCR39", "lPolycarb", "lTrivex", "lHiIndex"}, "lPlastic", 113},
        {{"lIndividual", "lOther"}, "lProgressiv", 113},
        {{"lConvSI", "lIndSI"}, "lSingle", 113},
        {{"lSport", "lDegressiv"}, "lSpecific", 113}}},
      {"JQX",
       {{{"lIndividual", "lOther", "lKomfort", "lSport"}, "lProgressiv", 113},
        {{"lSportSV", "lIndividSV"}, "lSingle", 113}}},
      {"ZOV",
       {{{"l15to156", "lPolycarb", "lHiIndex"}, "lPlastic", 113},
        {{"lPRstd", "lPRspec"}, "lProgressiv", 113},
        {{"lSVstd", "lSVspec"}, "lSingle", 113}}},
      {"QOD", {{{"lOtherSV"}, "lSingle", 112}, {{"lOther", "lDegressiv"}, "lProgressiv", 113}}},
      {"VQI",
       {{{"lCR39", "lPolycarb", "lTrivex", "lHiIndex"}, "lPlastic", 113},
        {{"lIndividual", "lOther"}, "lProgressiv", 113},
        {{"lConvSI", "lIndSI"}, "lSingle", 113},
        {{"lSport", "lDegressiv"}, "lSpecific", 113}}},
      {"", {{{"lIndividual", "lOther", "lDegressiv"}, "lProgressiv", 113}}},
  };
  return kRules;
}

// Short codes are filled with blanks on the right: "ZR" becomes "ZR " and an empty code becomes
// three blanks. Longer codes pass uncut.
std::string threeCharacters(std::string code) {
  if (code.size() < 3) code.resize(3, ' ');
  return code;
}

// supplierCode() is written through the reference it returns, and the selection info then takes
// the padded value from there, so both hold the same code. Without an order window nothing is
// stored.
void setSupplier(Lens& p, const std::string& code) {
  if (!p.oOrderDlg) return;
  p.oOrderDlg->supplierCode() = threeCharacters(code);
  if (p.oOrderDlg->selectionInfo()) p.oOrderDlg->selectionInfo()->cSupplier = p.oOrderDlg->supplierCode();
}

// A failed lookup is logged and leaves the text empty, so both captions are cleared and do not go
// on showing the option of the previous supplier.
void ctoCaptions(Lens& p, const std::string& supplier) {
  bool singleVision = false;
  std::string material;
  std::string text;
  try {
    text = catalogue::GETPRODTEXT_ZU6(supplier, catalogue::GETCTOCODE(supplier), "O", singleVision, material);
  } catch (const std::exception& e) {
    ui::logLine(std::string("LENS: CTO caption not read: ") + e.what());
  }
  ui::setCaption(p.cCTOR, text);
  ui::setCaption(p.cCTOL, text);
}

std::string currentSupplier(const Lens& p) {
  return p.oOrderDlg ? p.oOrderDlg->supplierCode() : std::string();
}

// Remote edging stays only where the maker's setting allows it.
void remoteEdgingRule(Lens& p, const char* key) {
  // A missing setting counts as false, so remote edging closes unless it has been allowed
  // expressly.
  if (config::lensSettings().logical("ORDER", key, false)) return;
  QWidget* remote = anyMember(p, "lRemEdge");
  // If the remote box holds the choice, lStandard is chosen before the box is disabled, so that
  // the panel is not left with a closed box as its choice.
  if (lens::boxChosen(remote)) setBoxData(anyMember(p, "lStandard"), true);
  lens::enableBox(remote, false);
}

// The ticks are removed before the boxes are hidden, otherwise a lens could be ordered from stock
// without the page showing it. Choosing single vision again shows the controls, still unticked.
void stockShownRule(Lens& p) {
  const bool single = chosenOrSecond(p, "lSingle");
  if (!single) {
    p.lStockR->setData(false);
    p.lStockL->setData(false);
  }
  for (QWidget* w : {static_cast<QWidget*>(p.lStockR), static_cast<QWidget*>(p.lStockL),
                     static_cast<QWidget*>(p.cLager1), static_cast<QWidget*>(p.cLager2)})
    lens::setShown(w, single);
}

// The boxes are asked in a fixed order: lKembra, lMirt, lZR. The first one chosen decides the
// supplier; if none is chosen, the supplier and the controls stay as they are.
void makersByBox(Lens& p) {
  if (chosen(p, "lKembra")) {
    setSupplier(p, "QO ");
    ctoCaptions(p, currentSupplier(p));
    lens::enableBox(anyMember(p, "lRemEdge"), true);
    p.lStockR->setData(false);
    p.lStockL->setData(false);
    for (QWidget* w : {static_cast<QWidget*>(p.lStockR), static_cast<QWidget*>(p.lStockL),
                       static_cast<QWidget*>(p.cLager1), static_cast<QWidget*>(p.cLager2)})
      lens::hide(w);
    p.lAchtel->enable();
    return;
  }
  const bool mirt = chosen(p, "lMirt");
  if (!mirt && !chosen(p, "lZR")) return;
  setSupplier(p, mirt ? "WEP" : "ZR ");
  // The ZR lenses carry the CTO option of their maker JUX.
  ctoCaptions(p, mirt ? currentSupplier(p) : std::string("JUX"));
  remoteEdgingRule(p, mirt ? "REMEDGE_ZR" : "REMEDGE_MIRT");
  stockShownRule(p);
  p.lAchtel->disable();
  p.lAchtel->setData(false);
}

// Takes the supplier from the panel's list when several suppliers are in use. A key shorter than
// three characters is padded by setSupplier, and the captions are then read with the padded code.
void supplierBoxRule(Lens& p) {
  if (!p.lMultiSupp) return;
  setSupplier(p, lens::keyText(member<ui::XG_DesignComboBox>(p, "CBSupplier")));
  ctoCaptions(p, currentSupplier(p));
}

// Starts from the fallback row, looks for an exact match, settles the supplier and finally marks
// each main group one of whose sub-groups is chosen. For "UZU", a chosen lSportPR puts picture 113
// on lProgressiv.
void setGroup(Lens& p) {
  const std::vector<GroupRules>& rules = groupRules();
  const GroupRules* r = &rules.back();
  for (const GroupRules& g : rules)
    if (*g.code && p.cProductCheck == g.code) {
      r = &g;
      break;
    }
  if (lens::picksMakerByBox(p.edition())) makersByBox(p);
  // Runs for the fallback row only, and after makersByBox, so where both apply the supplier from
  // the list replaces the one set by the box.
  if (!*r->code) supplierBoxRule(p);
  for (const Marker& m : r->markers)
    if (anyChosen(p, m.subGroups)) picture(p, m.mainGroup, m.picture);
}

// ---- catalogue lookups -----------------------------------------------------------

// A failing read leaves the side without lenses: its list keeps only the
// empty entry. words receives the first catalogue read cut short.
template <class F>
void guarded(Order_Info_Side& side, const char* what, F&& lookup, std::string& words) {
  // A lookup can fail in two ways, by an exception or by leaving a text in cListError. Both are
  // logged, and the second is checked even after an exception.
  try {
    lookup();
  } catch (const std::exception& e) {
    ui::logLine(std::string("LENS: ") + what + " failed: " + e.what());
    // Drops entries of an earlier read, which refillLensList would otherwise offer as if they
    // belonged to the new selection.
    side.aLensRef.clear();
  }
  if (side.cListError.empty()) return;
  ui::logLine(std::string("LENS: ") + what + ": " + side.cListError);
  // Only the first text is kept for the message box. If the right side fails and then the left,
  // the user sees the right side's words and the log holds both.
  if (words.empty()) words = side.cListError;
}

void refillLensList(ui::XG_DesignComboBox* list, const Order_Info_Side& side) {
  if (side.aLensRef.empty())
    list->Fill({platform::Value("")}, {""});
  else
    list->FillArray(catalogue::selection::lensListValue(side.aLensRef), true);
}

// The key of the lens chosen on the other side, or an empty string if that side is not ordered. It
// is also empty when neither the edition nor lFillDiam calls for matching the two sides.
std::string otherKey(const Lens& p, ui::XG_DesignCheckBox* otherOrdered, ui::XG_DesignComboBox* otherList) {
  if (!lens::listsLensesOfOtherSide(p.edition()) && !p.lFillDiam) return {};
  return otherOrdered->getData() ? lens::keyText(otherList) : std::string();
}

// An empty cSide stands for both sides, "R" or "L" for one. The type, group and material read and
// the refraction come first, then the getLensMTB call of each side, then the lens lists. Without
// an order window or selection info nothing is read and the lists keep their content.
void lookups(Lens& p, const std::string& cSide, const lens::LensSelectionView& view) {
  if (!p.oOrderDlg || !p.oOrderDlg->selectionInfo()) return;
  catalogue::selection::Order_Info& info = *p.oOrderDlg->selectionInfo();
  config::startLog(" LENS: getTypeGroupMat ");
  try {
    // A failure here is logged and the remaining lookups still run.
    info.getTypeGroupMat(view);
  } catch (const std::exception& e) {
    ui::logLine(std::string("LENS: getTypeGroupMat failed: ") + e.what());
  }
  config::startLog(" LENS: getRefraction ");
  info.getRefraction(&view, nullptr);
  const bool right = cSide.empty() || cSide == "R";
  const bool left = cSide.empty() || cSide == "L";
  std::string words;
  if (right) {
    config::startLog(" LENS: getLensMTB_R ");
    guarded(
        *info.oSideR, "getLensMTB_R", [&] { info.oSideR->getLensMTB(); }, words);
  }
  if (left) {
    config::startLog(" LENS: getLensMTB_L ");
    guarded(
        *info.oSideL, "getLensMTB_L", [&] { info.oSideL->getLensMTB(); }, words);
  }
  // getLensMTB ran for every side asked for, whereas the lens list is read and refilled only if
  // that side is also ordered.
  if (p.lRight->getData() && right) {
    config::startLog(" LENS: getLensREF_R ");
    const std::string key = otherKey(p, p.lLeft, p.LensTypeL);
    guarded(
        *info.oSideR, "getLensREF_R", [&] { info.oSideR->getLensRef(key, p.lFillDiam); }, words);
    refillLensList(p.LensTypeR, *info.oSideR);
    p.lDMSetR = false;
  }
  if (p.lLeft->getData() && left) {
    config::startLog(" LENS: getLensREF_L");
    // When both sides are refreshed, the right list has already been refilled at this point, so
    // the left lookup works with the right key as it stands after that refill.
    const std::string key = otherKey(p, p.lRight, p.LensTypeR);
    guarded(
        *info.oSideL, "getLensREF_L", [&] { info.oSideL->getLensRef(key, p.lFillDiam); }, words);
    refillLensList(p.LensTypeL, *info.oSideL);
    p.lDMSetL = false;
  }
  // One box for the sides and lists alike: each of them is left empty.
  if (!words.empty()) ui::VQ_MSGBOX(words);
}

// ---- reduction prism, second pair ------------------------------------------------

void reductionPrism(Lens& p, const PanelFilter& main) {
  // Without this setting the controls are not touched at all, neither shown nor hidden.
  if (!config::lensSettings().logical("CONFIGURATION", "REDUCTIONPRISM", false)) return;
  // The configurable panel answers through its filter, where a "3" or "4" offers the prism; a
  // fixed panel answers through its boxes.
  const bool offered = p.cSelection == "VAR"
                           ? hasAny(main[0], "34")
                           : anyChosen(p, {"lProgressiv", "lIndividual", "lOther", "lDegressiv"});
  lens::setShown(p.cReduktionsprisma, offered);
  lens::setShown(p.lReductionprism, offered);
  // A hidden reduction prism is always ordered.
  if (!offered) p.lReductionprism->setData(true);
}

// Applies where the edition ties the second pair to the kind of lens. For any value of main[5]
// other than "M", the tick and the first order's reference are removed as well as closed, so no
// stale link to another order remains.
void secondPair(Lens& p, const PanelFilter& main) {
  if (!lens::secondPairByLensKind(p.edition()) || !p.lSecondPair) return;
  if (main[5] == "M") {
    p.lSecond->enable();
    return;
  }
  p.lSecond->setData(false);
  p.lSecond->disable();
  p.RefFirst->setData("");
  p.RefFirst->disable();
}

}  // namespace

// An empty cSide refreshes both sides. Returning the page itself allows calls to be chained. The
// steps run in a fixed order, because the supplier set by the group step is stored in the
// selection info the lookups use, and the product reset reads the refilled lists.
Lens& Lens::fillLensInfo(const std::string& cSide, bool lClearProduct, bool lLoading) {
  // The configurable panel is asked once; every step uses these filters. A
  // fixed panel has none: its main filter reads as a new panel's.
  PanelFilter main = selection::newPanelFilter();
  PanelFilter second{};
  const bool configurable = cSelection == "VAR";
  if (configurable) {
    const lens::LensSelectionView ask(*this);
    main = ask.filter();
    second = ask.secondFilter();
  }
  const lens::LensSelectionView view(*this, main, second);

  config::startLog(" LENS: set addition, stock ");
  if (configurable)
    additionStockConfigurable(*this, main, second);
  else
    additionStockFixed(*this);

  if (!configurable) {
    config::startLog(" LENS: set group ");
    setGroup(*this);
  }

  lookups(*this, cSide, view);

  if (lClearProduct) {
    config::startLog(" LENS: clearproduct");
    // This has to follow the lookups: clearProduct decides about the shape and drill tabs by
    // whether the lens lists stand on their first entry.
    if (cSide.empty() || cSide == "R") clearProduct(std::string("R"));
    if (cSide.empty() || cSide == "L") clearProduct(std::string("L"));
    if (lLensSearch && ErrorSearch) ui::setCaption(ErrorSearch, "");
  }

  reductionPrism(*this, main);
  secondPair(*this, main);

  config::startLog(" LENS: set centering");
  // The right side's product is passed whatever side is refreshed, or null without an order
  // window.
  setCentering(oOrderDlg ? oOrderDlg->lensProduct(true).get() : nullptr, std::nullopt, lClearProduct,
               lLoading);
  config::startLog(" LENS: end filllensinfo");
  return *this;
}

// ---- the refresh's centring call ------------------------------------------------

void Lens::setCentering(catalogue::LensProduct* product, std::optional<bool> second, bool clear,
                        bool loading) {
  // An unset second counts as false. value_or yields a plain bool, which selects the overload
  // taking a bool and so does not call this one again.
  setCentering(product, second.value_or(false), clear, loading);
}

}  // namespace orv::windows::order
