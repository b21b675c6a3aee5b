/*
 * Holds the state of a window that compares an ordered lens with another one, and steers it: the
 * order, both lens products, the contours, the thickness grids and the last result are members
 * that its pages share. The constructor only fills these members; create() must follow to make the
 * tabs and pages, and much of the code checks for tabs and pages that don't exist. An order enters
 * through SearchOrder or LoadOrder, which empties the window, reads the lenses, builds the
 * contours and only then hands over to the pages. Answers of a calculation become records in
 * EvaluateVCACalc, and finishCalculation turns records into the state of buttons and tabs and into
 * the shown result. valueClass() offers the same members and methods by name to callers that work
 * with dynamic values.
 */
#include "windows/calculation/Calculation.h"

#include <cstdlib>
#include <filesystem>

#include "catalogue/LensProduct.h"
#include "catalogue/selection/Order_Info.h"
#include "config/Edition.h"
#include "config/IniObject.h"
#include "config/Settings.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "formats/vca/VCA_Header.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/stored/CalculationReads.h"
#include "platform/Number.h"
#include "platform/OutsideLibrary.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "shape/geometry/Cribs.h"
#include "shape/geometry/PolarShape.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/Settings.h"
#include "ui/WindowValue.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "util/Barcode.h"
#include "windows/calculation/CalcAnswer.h"
#include "windows/calculation/CalcEditions.h"

namespace orv::windows::calculation {

using order::Order_Header;
using order::Order_Side;
using platform::Array;
using platform::ArrayPtr;
using platform::Value;

namespace {

// A static inside the function is made on first use, so a builder can be registered from another
// file's static initialiser without depending on the order in which those run. There is one slot:
// a later builder replaces the earlier one.
std::function<void(Calculation&)>& pageBuilder() {
  static std::function<void(Calculation&)> builder;
  return builder;
}

ArrayPtr emptyArray() { return std::make_shared<Array>(); }

Value pair(double x, double y) { return Value::newArray({Value(x), Value(y)}); }

// {{right, left} of the order's lens, {right, left} of the comparison lens}.
ArrayPtr pairsPerLens() {
  // Indexed by lens first and side second, so [1][0] is the right side of the comparison lens.
  return Value::newArray(
             {Value::newArray({pair(0, 0), pair(0, 0)}), Value::newArray({pair(0, 0), pair(0, 0)})})
      .array();
}

// Writes the same offset to the ordered and the comparison lens; side is 0 for right and 1 for
// left. The slot gets a new pair, so a pair someone took out earlier doesn't change under them.
void setSidePair(Array& aFCBC, int side, double x, double y) {
  for (Value& lens : aFCBC)
    if (lens.isArray() && lens.array()->size() > static_cast<size_t>(side))
      (*lens.array())[side] = pair(x, y);
}

// Only the word YES counts, in any case and with blanks around it. A missing key reads as NO, and
// so do values such as 1 or TRUE.
bool yes(std::string_view section, std::string_view key) {
  return config::lensSettings().text(section, key, "NO", config::Read::Trim | config::Read::Upper) == "YES";
}

// The order by its number or its host number, refused as the settings ask.
order::OrderKey searchKey(const std::string& number, bool host) {
  // Both refusals are decided in one place, so a search by host number in SearchOrder and a read
  // by order number in LoadOrder reject the same orders.
  order::OrderKey key = host ? order::OrderKey::byHost(number) : order::OrderKey::of(number);
  key.refuseShipCancelled = yes("CONFIGURATION", "CHECKSHIPCANC");
  key.refuseStopped = yes("CONFIGURATION", "CHECKSTOP");
  return key;
}

// The action of a button that the pages' button bars may or may not have made.
void onButton(const char* name, std::function<void()> action, bool disable = false) {
  // An empty action leaves the button's present code block alone, which lets create() use this
  // merely to disable oB_Calc04.
  auto* b = ui::publicControl<ui::XG_DesignButton>(name);
  if (!b) return;
  if (action) b->setCodeBlock(std::move(action));
  if (disable) b->disable();
}

void enableButton(const char* name, bool on) {
  if (auto* b = ui::publicControl<ui::XG_DesignButton>(name)) {
    if (on)
      b->enable();
    else
      b->disable();
  }
}

// Copies nested arrays at every depth, while objects held in them stay shared with the source. The
// recursion has no limit, so the array must not contain itself.
ArrayPtr deepCopy(const Array& a) {
  auto out = std::make_shared<Array>();
  for (const Value& v : a) out->push_back(v.isArray() ? Value(deepCopy(*v.array())) : v);
  return out;
}

// The controls placed on a window in their order: an entry field lies in
// its rim, which stands for it here.
std::vector<QWidget*> placedControls(QWidget* parent) {
  std::vector<QWidget*> out;
  for (QWidget* w : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    ui::XG_DesignSLE* sle = nullptr;
    // This search goes through all levels below w, so it also meets entries deep inside a group.
    // The comparison with oStatic keeps a group from being mistaken for the rim of one of them.
    for (auto* candidate : w->findChildren<ui::XG_DesignSLE*>())
      if (candidate->oStatic == w) sle = candidate;
    out.push_back(sle ? sle : w);
  }
  return out;
}

}  // namespace

// Returns the full path, or an empty string when there is no regular file of that name; callers
// use the emptiness as the answer to whether the library is installed.
std::string libraryFile(std::string_view name) {
  // With an error code the check reports an unreadable folder as not found instead of throwing.
  std::error_code ec;
  // Where the loader takes it from, by the installation's mapping.
  const platform::LibraryLoader& loader = platform::libraryLoader();
  const std::filesystem::path p = platform::resolveIn(loader.folder(), loader.platformFileName(name));
  return std::filesystem::is_regular_file(p, ec) ? p.string() : std::string();
}

// The wish to be visible is only remembered here; create() shows the window once its tabs are
// filled.
Calculation::Calculation(QWidget* parent, QWidget*, ui::Pos pos, ui::Size size, bool visible)
    : XG_DesignTabGroup(parent, pos, size, false), visible_(visible) {
  setObjectName("oCalcDlg");
  init();
}

Calculation::~Calculation() = default;

// Gives every shared member a usable value before a page or an order exists. The settings read
// here, such as lCalcMeas, also decide which tabs create() makes, so this has to run first.
void Calculation::init() {
  oInfo = catalogue::selection::Order_Info::create();
  oInfo->Clear();
  oProductR = std::make_shared<catalogue::LensProduct>("R");
  oProductR->clear();
  oProductL = std::make_shared<catalogue::LensProduct>("L");
  oProductL->clear();
  cProg.clear();
  cMode = "C";
  // Each member gets an array of its own and never a null pointer, because loadShapes dereferences
  // the contour arrays without a check.
  for (ArrayPtr* a : {&aTrcR, &aTrcL, &aEdgeThkOrgR, &aEdgeThkOrgL, &aEdgeThkCmpR, &aEdgeThkCmpL, &aC3DOrgR,
                      &aC3DOrgL, &aC3DCmpR, &aC3DCmpL, &aEdgeMarkerR, &aEdgeMarkerL, &aResult})
    *a = emptyArray();
  aFCBC = pairsPerLens();
  // Indexed like aFCBC, by lens and then by side, but with a plain number in each place instead of
  // a pair.
  aBCThk = Value::newArray({pair(0, 0), pair(0, 0)}).array();
  l3D = false;
  const config::Settings ini = config::lensSettings();
  cDataAccess = std::string(config::storageWord(config::storageFor(config::StoragePurpose::Orders)));
  lCalcMeas = ini.logical("CONFIGURATION", "CALCMEAS", false);
  // Looked up where the loader takes them from, not in the working folder.
  const bool qt = !libraryFile("MarduvinQT.dll").empty();
  const bool qtMv = !libraryFile("MarduvinQT_MV.dll").empty();
  // The setting alone isn't enough: one of the two libraries must also be there. When both are
  // installed, the _MV one is chosen.
  lCalcQT = ini.logical("CONFIGURATION", "CALCULATIONQT", false) && (qt || qtMv);
  cCalcQTName = qtMv ? "MarduvinQT_MV.dll" : "MarduvinQT.dll";
  oCalcIni = Value(std::make_shared<config::IniObject>(std::make_shared<config::TIniFile>("MARDUVIN.INI")));
}

// Has to be called before create(), which looks for the builder once; windows already created keep
// the pages they have.
void Calculation::setPageBuilder(std::function<void(Calculation&)> builder) {
  pageBuilder() = std::move(builder);
}

CalculationPage* Calculation::page(QWidget* w) const { return dynamic_cast<CalculationPage*>(w); }

// The order matters: the tabs come first because pages are placed on them, then the pages, and
// then the button actions, since the buttons are looked up among those the pages made.
Calculation& Calculation::create() {
  const long background = ui::shellColor("COLOR", "BACKGROUND");
  const bool withoutShapePage = hidesShapePage(config::edition());
  oCalcTab = addTab("CALC", ui::langText(6005));
  oFormTab = addTab("FORM", ui::langText(16));
  // Without the inspection setting oMeasTab stays null, which is why its uses are guarded.
  if (lCalcMeas) oMeasTab = addTab("MEAS", ui::langText(7100));
  ui::setBackground(oFormTab, background);
  // Hidden and not left out: the tab object must exist, as it is disabled further down without a
  // null check.
  if (withoutShapePage) oFormTab->hide();
  if (pageBuilder()) pageBuilder()(*this);
  // Tabs without a page of their own get an empty one.
  const auto standIn = [](QPointer<QWidget>& dlg, ui::XG_DesignTabpage* tab, const char* name) {
    // A page the builder has already set is kept, and a tab that wasn't made gets none.
    if (dlg || !tab) return;
    dlg = new QWidget(tab);
    dlg->setObjectName(name);
    dlg->resize(tab->size());
  };
  standIn(oCalcDlg, oCalcTab, "Calc");
  standIn(oFormDlg, oFormTab, "CalcForm");
  if (lCalcMeas) standIn(oMeasDlg, oMeasTab, "CalcMeas");

  // Only the buttons the page bars made: a layout without one still opens.
  onButton("oB_Calc01", [this] { CalcOrder(); });
  // Printing starts out disabled and is released by finishCalculation when there is a complete
  // result.
  onButton(
      "oB_Calc02", [this] { PrintResult(); }, true);
  onButton("oB_CalcForm04", [this] { PrintResult(); });
  if (lCalcMeas) onButton("oB_CalcMeas01", [this] { PrintResult(); });
  onButton("oB_Calc04", {}, true);
  for (QWidget* dlg : {oCalcDlg.data(), oFormDlg.data(), oMeasDlg.data()})
    if (dlg) dlg->show();
  // Both tabs need data first: LoadOrder opens the shape tab, and EvaluateVCACalc opens the
  // inspection tab when an answer carries inspection figures.
  oFormTab->disable();
  if (oMeasTab) oMeasTab->disable();
  maximize(1);
  if (visible_) show();
  lLoad = false;
  return *this;
}

// Takes a tab by position or by name. Positions count from 1, so 2 means aPageNames[1]; 0 and
// numbers past the end are ignored. Both ways go through ChangeTabPage, so the shape page gets its
// view reset either way.
void Calculation::changeTabpage(const ui::TabRef& tab) {
  if (const auto* n = std::get_if<int>(&tab)) {
    if (*n >= 1 && static_cast<size_t>(*n) <= aPageNames.size()) ChangeTabPage(aPageNames[*n - 1]);
    return;
  }
  ChangeTabPage(std::get<std::string>(tab));
}

Calculation& Calculation::ChangeTabPage(const std::string& name) {
  // The call names the base class on purpose: this class's own changeTabpage calls ChangeTabPage,
  // and the two would call each other without end.
  XG_DesignTabGroup::changeTabpage(name);
  // The shape page always comes back in its thickness view.
  if (platform::allTrim(name) == "FORM")
    if (CalculationPage* p = page(oFormDlg)) p->changeShowMode("T");
  return *this;
}

// Stores nothing and always reports success.
bool Calculation::SaveOrder() {
  maximize(1);
  return true;
}

// Drops the results of the previous calculation and brings fields, buttons and tabs back to the
// state before an order. It also works on a window without tabs or pages, since each is tested
// before use.
void Calculation::clear() {
  for (ArrayPtr* a : {&aEdgeThkOrgR, &aEdgeThkOrgL, &aEdgeThkCmpR, &aEdgeThkCmpL, &aC3DOrgR, &aC3DOrgL,
                      &aC3DCmpR, &aC3DCmpL, &aEdgeMarkerR, &aEdgeMarkerL, &aResult})
    *a = emptyArray();  // new ones: whoever was handed the old ones keeps them
  // The comparison page's own fields: entries emptied, boxes unticked, the
  // lists kept; in a group only the entries two levels down.
  if (oCalcDlg) {
    for (QWidget* w : placedControls(oCalcDlg)) {
      if (qobject_cast<ui::XG_DesignComboBox*>(w)) continue;
      if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(w)) {
        sle->setData("");
      } else if (auto* box = qobject_cast<ui::XG_DesignCheckBox*>(w)) {
        box->setData(false);
      } else {
        for (QWidget* child : placedControls(w))
          for (QWidget* grandChild : placedControls(child))
            if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(grandChild)) sle->setData("");
      }
    }
  }
  for (QWidget* dlg : {oCalcDlg.data(), oFormDlg.data()})
    if (CalculationPage* p = page(dlg)) p->clear("B");
  // The inspection page keeps no figure of the previous order.
  if (CalculationPage* p = lCalcMeas ? page(oMeasDlg) : nullptr) {
    p->ClearOrder();
    p->clear("B");
  }
  enableButton("oB_Calc02", false);
  // Stays false until LoadOrder has run to its end, so a refused order leaves the window marked as
  // not loaded.
  lLoad = false;
  if (oFormTab) oFormTab->disable();
  if (oMeasTab) oMeasTab->disable();
  maximize(1);
}

// Loads by number, or takes a ready order when the number is empty; if both are given, the number
// wins. On failure it shows a message and returns false, with lLoad still false.
bool Calculation::LoadOrder(const std::string& number, const platform::Value& order) {
  cNumber = number;
  oOrder = number.empty() ? order : Value();
  const config::Settings ini = config::lensSettings();
  const bool activeCmp = yes("CALCULATION", "ACTIVECMP");
  // Runs before anything can be refused, so that the figures of the former order never stay on
  // screen beside a failure message.
  clear();

  const auto refuse = [this] {
    ui::VQ_MSGBOX(ui::langText(11049), ui::langText(8051), this);
    return false;
  };
  if (!number.empty()) {
    // A new header is made for each read, so whoever still holds the previous order doesn't see it
    // change.
    oOrderOrg = Order_Header::create();
    oOrderOrg->clear();
    const order::OrderStorage& storage = order::orderStorage();
    if (order::stored::readCalculationOrder(storage, *oOrderOrg, searchKey(number, false)) != 0)
      return refuse();
  } else {
    // An object of another class ends up as null here and is refused like a missing one.
    auto given = order.isObject() ? std::dynamic_pointer_cast<Order_Header>(order.object()) : nullptr;
    // Nothing to load: the window stays cleared.
    if (!given) return refuse();
    // The order is shared with the caller, not copied. loadShapes later sets lForm on it and gives
    // its form a product, and the caller's object shows those changes.
    oOrderOrg = given;
  }

  // The calculation tables serve the newer library wherever it is present.
  const std::string family =
      !libraryFile("MarduvinQT.dll").empty() || !libraryFile("MarduvinQT_MV.dll").empty()
          ? std::string("CALC")
          : ini.text("PRODUCT", "TABLE");
  // Both must hold: the edition knows the extended codes, and the settings don't ask for STD.
  const bool extended =
      extendedComponentCodes(config::edition(ini)) && ini.text("CONFIGURATION", "COMPCODE") != "STD";
  for (auto [side, product] : {std::pair{oOrderOrg->oSideR.get(), oProductR.get()},
                               std::pair{oOrderOrg->oSideL.get(), oProductL.get()}}) {
    // A side that wasn't ordered has no lens to read and can't make the load fail.
    if (!side || !side->lOrder) continue;
    std::string code;
    if (side->aCode && !side->aCode->empty() && (*side->aCode)[0].isArray()) {
      const Array& entry = *(*side->aCode)[0].array();
      // The first code entry holds alternatives side by side: position 2 is taken for extended
      // codes, otherwise position 0. If the entry is too short or holds no text there, the code
      // stays empty.
      const size_t at = extended ? 2 : 0;
      if (entry.size() > at && entry[at].isText()) code = entry[at].text();
    }
    // A lens read from part of its rows would be calculated wrong.
    if (!product->read_Product(oOrderOrg->cSupplier, code, "B", "", false, "", family) &&
        !product->cReadError.empty()) {
      // Reached only when the read failed and also left an error text. A failed read without a
      // text doesn't stop the load.
      platform::runtimeLog("Calculation: order's lens: " + product->cReadError);
      ui::VQ_MSGBOX(product->cReadError, ui::langText(8051), this);
      return false;
    }
  }
  // Must come after the products are read, because the offsets depend on each lens's cGroup and
  // aBCSG, and before the pages, which are to find the new contours.
  loadShapes();
  handToPages(activeCmp);
  maximize(1);
  if (oCalcDlg)
    if (QWidget* w = ui::findControl(oCalcDlg, "oLensTypR2")) w->setFocus();
  // A window that was never created has no tabs.
  if (oFormTab) oFormTab->enable();
  lLoad = true;
  return true;
}

// Fills the contours and centre offsets in one of two ways: from the traced shape when the order
// has a form, otherwise from a crib built out of the ordered diameters. oOrderOrg must be set.
void Calculation::loadShapes() {
  Order_Header& o = *oOrderOrg;
  Order_Side* sides[2] = {o.oSideR.get(), o.oSideL.get()};
  // These are second pointers to the member arrays, so clear() and writeShape() below change aTrcR
  // and aTrcL themselves.
  ArrayPtr shapes[2] = {aTrcR, aTrcL};
  const bool ordered[2] = {sides[0] && sides[0]->lOrder, sides[1] && sides[1]->lOrder};
  if (o.oForm && o.oForm->lForm) {
    o.lForm = true;
    o.oForm->setProduct(std::make_shared<ui::WindowValue>(this, valueClass()));
    shape::tracer::VQ_TracerConvert converter;
    converter.SetTracerString(Value(o.oForm->cTracerHex), o.oForm->cTracerTyp);
    converter.Convert("ARR", "0", 360, *aTrcR, *aTrcL);
    const shape::records::Form_Side* formSides[2] = {o.oForm->oSideR.get(), o.oForm->oSideL.get()};
    catalogue::LensProduct* products[2] = {oProductR.get(), oProductL.get()};
    for (int i = 0; i < 2; ++i) {
      // The conversion above writes both sides at once, so the contour of a side that wasn't
      // ordered has to be removed afterwards.
      if (!ordered[i]) {
        shapes[i]->clear();
        continue;
      }
      if (!formSides[i]) continue;
      const std::string& group = products[i]->cGroup;
      const double dx = formSides[i]->nDecX, dy = formSides[i]->nDecY;
      // Group 0 uses the form's decentration as it stands; a group with a positive number first
      // takes off the lens's own two values from aBCSG. With nDecX 2.5 and a first value of 1.0
      // the offset becomes 1.5.
      if (group == "0") {
        setSidePair(*aFCBC, i, dx, dy);
      } else if (platform::leadingNumber(group) > 0) {
        const ArrayPtr& bcsg = products[i]->aBCSG;
        // A missing list, a short one or an entry that isn't a number counts as 0, which leaves
        // the decentration unchanged.
        const auto at = [&bcsg](size_t n) {
          return bcsg && bcsg->size() > n && (*bcsg)[n].isNumber() ? (*bcsg)[n].number() : 0.0;
        };
        setSidePair(*aFCBC, i, dx - at(0), dy - at(1));
      }
    }
    return;
  }
  // A crib has no decentration from a form, so both lenses go back to zero offsets.
  aFCBC = pairsPerLens();
  for (int i = 0; i < 2; ++i) {
    // Emptied before the test for an ordered side, so that an unordered side ends up without a
    // contour too.
    shapes[i]->clear();
    if (!ordered[i]) continue;
    const Order_Side& s = *sides[i];
    shape::geometry::PolarShape crib;
    bool made = false;
    // The generator takes half diameters. Types O and F use nDM1 and nDM3; anything else becomes
    // round with nDM1 alone, so 70 gives 35. When nDM1 isn't positive, 32.5 stands in, the half of
    // 65.
    if (s.cForm == "O" || s.cForm == "F")
      made = shape::geometry::GENERATECRIBSHAPE(s.cForm, s.nDM1 / 2, s.nDM3 / 2, 0, 360, crib);
    else
      made = shape::geometry::GENERATECRIBSHAPE("R", s.nDM1 > 0 ? s.nDM1 / 2 : 32.5, 0, 0, 360, crib);
    // A refused crib must not leave the previous order's shape on this side.
    if (made)
      shape::geometry::writeShape(*shapes[i], crib);
    else
      platform::runtimeLog("Calculation: no crib contour for side " + std::string(i == 0 ? "R" : "L") +
                           " of order " + platform::allTrim(o.cOrdNumb) + " (type " + s.cForm + ")");
  }
}

// The contours and products must be ready by now. The comparison page loads and then draws its
// shape; its FillCmpType runs last, after the other pages have loaded, and only when the settings
// switch the comparison on.
void Calculation::handToPages(bool activeCmp) {
  if (CalculationPage* p = page(oCalcDlg)) {
    p->LoadOrder(activeCmp);
    p->ShowShape();
  }
  if (CalculationPage* p = page(oFormDlg)) p->LoadOrder(false);
  if (lCalcMeas)
    if (CalculationPage* p = page(oMeasDlg)) p->LoadOrder(false);
  if (activeCmp)
    if (CalculationPage* p = page(oCalcDlg)) p->FillCmpType();
}

// Position 0 of the records belongs to the ordered lens and position 1 to the comparison. A
// comparison record counts only when compare is set, so one left in the list can't influence the
// buttons.
void Calculation::finishCalculation(const Array& records, bool compare) {
  const bool original = calculatedAt(records, 0), comparison = compare && calculatedAt(records, 1);
  // If a comparison was asked for and only the ordered lens came out, the shape tab opens but
  // printing stays off. Without a comparison the ordered lens alone is enough for both.
  if (original || comparison) {
    // Printing needs every lens asked for, the tabs only one of them.
    enableButton("oB_Calc02", original && (!compare || comparison));
    if (oFormTab) oFormTab->enable();
  } else {
    enableButton("oB_Calc02", false);
    if (oFormTab) oFormTab->disable();
    // The inspection tab is only closed here; opening it is left to EvaluateVCACalc, which knows
    // whether there are inspection figures.
    if (lCalcMeas && oMeasTab) oMeasTab->disable();
  }
  enableButton("oB_Calc04", l3D);
  // ShowResult completes the list it is given; the sheet prints aResult, so
  // it is that list, with the values the pages show.
  aResult = deepCopy(records);
  // Works on the copy, so what it adds reaches aResult while the caller's records stay as they
  // were, nested arrays included.
  ShowResult(*aResult);
}

// The result has three forms: the window itself when nothing was typed and the window was just
// cleared, false when the order wasn't found or read, and true otherwise.
Value Calculation::SearchOrder() {
  auto found = Order_Header::create();
  auto* field = oCalcDlg ? ui::findControl<ui::XG_DesignSLE>(oCalcDlg, "oOrdNumb") : nullptr;
  const std::string typed = field ? platform::allTrim(field->getData()) : std::string();
  if (typed.empty()) {
    clear();
    return asValue();
  }
  // The typed text may come from a scanner, so the number is taken out of the barcode before the
  // search.
  const std::string number = util::GETNUMBERFROMBARCODE(typed, nullptr, std::nullopt, "BARCODE_SEARCH");
  found->clear();
  const bool ok =
      order::stored::readCalculationOrder(order::orderStorage(), *found, searchKey(number, true)) == 0;
  // Covers oB_CalcProd01 to oB_CalcProd09 without 04, and runs for a failed search too, which
  // turns these buttons off again.
  for (int n = 1; n <= 9; ++n) {
    if (n == 4) continue;
    const std::string name = "oB_CalcProd0" + std::to_string(n);
    enableButton(name.c_str(), ok);
  }
  if (!ok) {
    // An error text on the header means the read went wrong and is shown with its cause; without
    // one the general message appears.
    ui::VQ_MSGBOX(found->cError.empty() ? ui::langText(11040) : ui::langText(11155) + ": " + found->cError,
                  {}, this);
    if (field) field->setFocus();
    return Value(false);
  }
  if (yes("RECALC", "EXT2INT") && (found->cOrdCat == "E" || found->cOrdCat == "ED"))
    ui::VQ_MSGBOX("Convert ordertype from external to internal!", {}, this);
  // The number is left empty so that LoadOrder takes the header just read. It was found by its
  // host number, while LoadOrder would look a number up as an order number.
  LoadOrder({}, Value(found));
  return Value(true);
}

// Turns one answer text into a result record. The lens word only decides whether the raw values
// are kept in oVCA.
platform::ArrayPtr Calculation::EvaluateVCACalc(std::string_view answer, std::string_view lens) {
  const config::Settings ini = config::lensSettings();
  AnswerSettings settings;
  settings.edition = config::edition(ini).configuration();
  settings.mbaseMode = ini.text("CALCULATION", "MBASEMODE");
  settings.loadThkAngle = yes("CALCULATION", "LOADTHKANGLE");
  const std::string lang = pub().oLang ? pub().oLang->cLang : std::string();
  std::unique_ptr<config::TIniFile> messages;
  // The first file that exists wins: for the language de that is Calc_de.ini, then Calc_en.ini.
  // With neither, the evaluation gets a null pointer for its messages.
  for (const std::string& name : {"Calc_" + lang + ".ini", std::string("Calc_en.ini")}) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(platform::hostPath(name), ec)) {
      messages = std::make_unique<config::TIniFile>(name);
      break;
    }
  }
  // Only lent: the file object belongs to this function and is gone when it returns, so the
  // settings must not be kept beyond the call.
  settings.messages = messages.get();
  const Answer a = evaluateAnswer(answer, settings);
  if (a.inspection && lCalcMeas && oMeasTab) oMeasTab->enable();
  // The values of a comparison lens aren't stored, so they can't overwrite those of the order.
  if (lens == "ORG") oVCA = Value(a.vca);
  return a.record;
}

std::string Calculation::getErrorText(double number) const { return order::stored::systemErrorText(number); }

// Made on first request and then kept, so repeated calls hand out the same object.
Value Calculation::asValue() {
  if (!value_) value_ = std::make_shared<ui::WindowValue>(this, valueClass());
  return Value(value_);
}

namespace {

// The setter ignores anything that isn't an array, so the member can't become null this way. It
// takes over the pointer, and the window and the caller then work on the same array.
template <class F>
void arrayMember(ui::WindowClass<Calculation>& c, const char* name, F field) {
  c.member(
      name, [field](const Calculation& w) { return Value(w.*field); },
      [field](Calculation& w, const Value& v) {
        if (v.isArray()) w.*field = v.array();
      });
}
// A value of another type is dropped silently: the text 5 leaves the number as it was. The text
// and logical variants below behave the same way.
template <class F>
void numberMember(ui::WindowClass<Calculation>& c, const char* name, F field) {
  c.member(
      name, [field](const Calculation& w) { return Value(w.*field); },
      [field](Calculation& w, const Value& v) {
        if (v.isNumber()) w.*field = v.number();
      });
}
template <class F>
void textMember(ui::WindowClass<Calculation>& c, const char* name, F field) {
  c.member(
      name, [field](const Calculation& w) { return Value(w.*field); },
      [field](Calculation& w, const Value& v) {
        if (v.isText()) w.*field = v.text();
      });
}
// No type check here, unlike its neighbours: any value is accepted, an empty one too.
template <class F>
void valueMember(ui::WindowClass<Calculation>& c, const char* name, F field) {
  c.member(
      name, [field](const Calculation& w) { return w.*field; },
      [field](Calculation& w, const Value& v) { w.*field = v; });
}
template <class F>
void logicalMember(ui::WindowClass<Calculation>& c, const char* name, F field) {
  c.member(
      name, [field](const Calculation& w) { return Value(w.*field); },
      [field](Calculation& w, const Value& v) {
        if (v.isLogical()) w.*field = v.logical();
      });
}

Value pageValue(QWidget* w) {
  return w ? Value(std::make_shared<ui::WindowValue>(w, Calculation::valueClass())) : Value();
}

}  // namespace

// Built once, on the first call, and shared by all windows of this class. The names are the
// interface for callers by name, so renaming a C++ member must not change them. Members registered
// with a getter alone can't be assigned from outside.
const platform::ClassInfo& Calculation::valueClass() {
  static const platform::ClassInfo info = [] {
    using C = Calculation;
    ui::WindowClass<C> c("Calculation");
    c.member("oCalcDlg", [](const C& w) { return pageValue(w.oCalcDlg); });
    c.member("oFormDlg", [](const C& w) { return pageValue(w.oFormDlg); });
    c.member("oMeasDlg", [](const C& w) { return pageValue(w.oMeasDlg); });
    // Empty until an order has been loaded for the first time.
    c.member("oOrderOrg", [](const C& w) { return w.oOrderOrg ? Value(w.oOrderOrg) : Value(); });
    c.member("oInfo", [](const C& w) { return Value(w.oInfo); });
    c.member("oProductR", [](const C& w) { return Value(w.oProductR); });
    c.member("oProductL", [](const C& w) { return Value(w.oProductL); });
    textMember(c, "cMode", &C::cMode);
    logicalMember(c, "lLoad", &C::lLoad);
    textMember(c, "cProg", &C::cProg);
    c.member("lCalcMeas", [](const C& w) { return Value(w.lCalcMeas); });
    // The first entry spells out std::pair and so fixes the type for the rest of the list; a field
    // of another type needs a registration of its own.
    for (auto [name, field] : {std::pair{"aFCBC", &C::aFCBC},
                               {"aBCThk", &C::aBCThk},
                               {"aTrcR", &C::aTrcR},
                               {"aTrcL", &C::aTrcL},
                               {"aEdgeThkOrgR", &C::aEdgeThkOrgR},
                               {"aEdgeThkOrgL", &C::aEdgeThkOrgL},
                               {"aEdgeThkCmpR", &C::aEdgeThkCmpR},
                               {"aEdgeThkCmpL", &C::aEdgeThkCmpL},
                               {"aC3DOrgR", &C::aC3DOrgR},
                               {"aC3DOrgL", &C::aC3DOrgL},
                               {"aC3DCmpR", &C::aC3DCmpR},
                               {"aC3DCmpL", &C::aC3DCmpL},
                               {"aEdgeMarkerR", &C::aEdgeMarkerR},
                               {"aEdgeMarkerL", &C::aEdgeMarkerL},
                               {"aResult", &C::aResult}})
      arrayMember(c, name, field);
    logicalMember(c, "l3D", &C::l3D);
    textMember(c, "cDataAccess", &C::cDataAccess);
    c.member("lCalcQT", [](const C& w) { return Value(w.lCalcQT); });
    c.member("cCalcQTName", [](const C& w) { return Value(w.cCalcQTName); });
    valueMember(c, "aOrderCmp", &C::aOrderCmp);
    valueMember(c, "oCalcIni", &C::oCalcIni);
    valueMember(c, "oLog", &C::oLog);
    valueMember(c, "oMinThkList", &C::oMinThkList);
    for (auto [name, field] : {std::pair{"nErrorR", &C::nErrorR},
                               {"nErrorL", &C::nErrorL},
                               {"nGCrosXCompR", &C::nGCrosXCompR},
                               {"nGCrosXCompL", &C::nGCrosXCompL},
                               {"nPrvMCompR", &C::nPrvMCompR},
                               {"nPrvMCompL", &C::nPrvMCompL},
                               {"nPrvACompR", &C::nPrvACompR},
                               {"nPrvACompL", &C::nPrvACompL}})
      numberMember(c, name, field);
    for (auto [name, field] : {std::pair{"cLDSSection", &C::cLDSSection},
                               {"cETMaster", &C::cETMaster},
                               {"cETMasterCTO", &C::cETMasterCTO},
                               {"cXCalc", &C::cXCalc}})
      textMember(c, name, field);
    // A number that isn't text becomes an empty string, and LoadOrder then falls back on the order
    // object in the second argument.
    c.method("LoadOrder",
             [](C& w, platform::CallArgs& a) {
               return Value(w.LoadOrder(a[0].isText() ? a[0].text() : std::string(), a[1]));
             },
             {{"cOrdNumb", Value("")}, {"oOrder", Value()}});
    c.method("EvaluateVCACalc",
             [](C& w, platform::CallArgs& a) {
               return Value(w.EvaluateVCACalc(a[0].isText() ? a[0].text() : std::string(),
                                              a[1].isText() ? a[1].text() : std::string()));
             },
             {{"cVCA", Value("")}, {"cLens", Value("")}});
    c.method("getErrorText", [](C& w, platform::CallArgs& a) { return Value(w.getErrorText(a[0].number())); },
             {{"nError", Value(0)}});
    valueMember(c, "oVCA", &C::oVCA);
    c.method("GetThickness",
             [](C& w, platform::CallArgs& a) {
               // Anything but an array becomes an empty point, which GetThickness reads as angle 0
               // and radius 0.
               const Array point = a[1].isArray() ? *a[1].array() : Array();
               Array thk;
               const double t = w.GetThickness(a[0].isText() ? a[0].text() : "R", point,
                                               a[2].isText() ? a[2].text() : std::string(), &thk);
               // The caller's array is filled in place when it passed one by reference.
               if (Value* slot = a.ref(3)) {
                 // Filling the existing array lets every holder of it see the figures; a variable
                 // that holds something else is given a new array instead.
                 if (slot->isArray())
                   *slot->array() = thk;
                 else
                   *slot = Value(std::make_shared<Array>(thk));
               }
               return Value(t);
             },
             {{"cSide", Value("R")}, {"aPoint", Value()}, {"cType", Value("")}, {"aThk", Value()}});
    c.method("CalcEdgeThickness",
             [](C& w, platform::CallArgs& a) {
               return Value(w.CalcEdgeThickness(a[0].isText() ? a[0].text() : std::string(),
                                                a[1].isText() ? a[1].text() : std::string()));
             },
             {{"cType", Value("")}, {"cSide", Value("")}});
    c.method("PrintResult", [](C& w, platform::CallArgs&) {
      w.PrintResult();
      return Value();
    });
    c.method("ShowResult", [](C& w, platform::CallArgs& a) {
      // The list is passed on without a copy, so what ShowResult adds appears in the caller's own
      // array. Other values are ignored.
      if (a[0].isArray()) w.ShowResult(*a[0].array());
      return Value();
    });
    c.method("SearchOrder", [](C& w, platform::CallArgs&) { return w.SearchOrder(); });
    c.method("CalcOrder", [](C& w, platform::CallArgs&) { return w.CalcOrder(); });
    c.method("ChangeTabPage",
             [](C& w, platform::CallArgs& a) {
               w.ChangeTabPage(a[0].isText() ? a[0].text() : std::string());
               return w.asValue();
             },
             {{"cTab", Value("")}});
    c.method("SaveOrder", [](C& w, platform::CallArgs&) { return Value(w.SaveOrder()); },
             {{"xArg", Value()}});
    c.method("clear", [](C& w, platform::CallArgs&) {
      w.clear();
      return w.asValue();
    });
    return c.build();
  }();
  return info;
}

// Hides at once but leaves the deletion to the event loop, so the window may be closed from one of
// its own buttons while that handler is still running.
void Calculation::destroy() {
  QWidget::hide();
  deleteLater();
}

}  // namespace orv::windows::calculation
