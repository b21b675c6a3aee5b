// The load: the order window's order onto the page. The header first
// (references, remarks, customer, order numbers, flags, panel), then each
// ordered side, right first: refraction and centration, then the product
// with its lens type and tint, then coating, diameters, options, add-ons
// and base curve. A side whose product cannot be shown is reported and
// reset; the rest of the order is still shown. Nothing in the order changes.
#include <memory>

#include "catalogue/LensProduct.h"
#include "catalogue/OptionProduct.h"
#include "catalogue/ProductCodes.h"
#include "catalogue/ProductTexts.h"
#include "catalogue/selection/BrandBoxes.h"
#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/StartLog.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "individual/Individual_Header.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Date.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "ui/Actions.h"
#include "ui/MessageBoxes.h"
#include "ui/Text.h"
#include "windows/order/DialogSupport.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensFieldEditions.h"
#include "windows/order/lens/LensFields.h"
#include "windows/order/lens/LensPanelBoxes.h"
#include "windows/order/lens/rules/SideFields.h"
#include "windows/order/lens/rules/TintRules.h"

namespace orv::windows::order {

namespace brand = catalogue::selection::brand;

using lens::keyOf;
using lens::textOf;
using platform::allTrim;
using platform::EmptyNeedle;
using platform::numberToText;
using platform::Value;

namespace {

// std::string::substr throws when the start lies beyond the end; here such a start gives an empty
// text, so short or missing order texts can be cut without a length test first. A count that is
// too large is clipped.
std::string sub(const std::string& text, size_t from, size_t count = std::string::npos) {
  return from < text.size() ? text.substr(from, count) : std::string();
}
char charAt(const std::string& text, size_t pos) { return lens::rules::flagAt(text, pos); }

// An empty result stands for "this side has no product of that type", also when the side has no
// code list at all. The callers below use it as their test for tint, coating, hard coat, UV, knife
// edge and add-ons.
std::string productCode(const std::string& type, const orv::order::Order_Side& s) {
  if (!s.aCode) return {};
  return lens::keyText(catalogue::GETPRODUCTCODE(type, *s.aCode, std::nullopt));
}

// Element n (1-based) of an array value; NIL when missing.
Value element(const Value& array, size_t n) {
  if (!array.isArray() || !array.array() || array.array()->size() < n) return {};
  return (*array.array())[n - 1];
}

// Selects the key. The order's tables and the catalogue's pad their codes
// to widths of their own ("SV15      " against "SV15  "), so a code not
// found as it is stands for the entry whose key is the same without blanks.
void selectKey(ui::XG_DesignComboBox* box, const std::string& code) {
  // The exact key is tried first, so the comparison without blanks decides only when that fails.
  // With "SV15" wanted and "SV15  " at index 3 of aKey, entry 4 is selected, since setData counts
  // from 1. A blank code matches nothing in the second pass. No failure is reported: a caller that
  // has to know reads the key back.
  bool found = false;
  box->setKey(Value(code), &found);
  if (found) return;
  const std::string wanted = allTrim(code);
  for (size_t i = 0; i < box->aKey.size(); ++i)
    if (!wanted.empty() && allTrim(lens::keyText(box->aKey[i])) == wanted) {
      box->setData(static_cast<int>(i) + 1);
      return;
    }
}

// The first line of aCode is the lens itself and its first element the code; the lines after it
// are the extras that loadOptions goes through.
std::string lensCodeOf(const orv::order::Order_Side& s) {
  if (!s.aCode || s.aCode->empty()) return {};
  return lens::keyText(element((*s.aCode)[0], 1));
}

}  // namespace

void Lens::showWait(bool on) {
  if (oOrderDlg) oOrderDlg->showListWait(on);
}

// ---- sequence and header -------------------------------------------------------

Lens* Lens::LoadData(bool lLoadProduct, bool lClearPage, const std::string& cLoadMode) {
  using config::startLog;
  const config::Settings ini = config::lensSettings();
  LensOrderHost* window = oOrderDlg;
  orv::order::Order_Header* orderPtr = window ? window->orderTree().get() : nullptr;
  if (!orderPtr) {
    ui::logLine("LENS: no order to load");
    return this;
  }
  const orv::order::Order_Header& o = *orderPtr;
  // The flag is saved before clear() and put back after it, so the rest of the load sees the value
  // the caller set, whatever clear() does to it. The status block at the end depends on it.
  const bool keptLoad = window->loadingOrder();
  catalogue::OptionProduct option;
  const bool overwrite = cLoadMode == "OVERWRITE";
  // Shared by both sides: a side may set it and neither resets it, so after the loop it tells
  // whether at least one side brought decentration values.
  bool decentLoaded = false;
  startLog(" LENS: start loaddata");
  if (lClearPage) {
    startLog(" LENS: clear");
    clear(false, lLoadProduct);
  }
  window->loadingOrder() = keptLoad;
  startLog(" LENS: set reference");
  Reference->setData(allTrim(o.cReference));
  Reference1->setData(allTrim(o.cReference1));
  // The length the field and the save take, so a reopened order keeps its whole remark.
  Remark->setData(allTrim(sub(o.cRemark, 0, static_cast<size_t>(remarkWidth()))));
  // The field shows each line break as three blanks, while cRemarkInt keeps the text with its
  // breaks as the order has it.
  RemarkInt->setData(allTrim(platform::strTran(o.cRemarkInt, "\r\n", "   ")));
  cRemarkInt = o.cRemarkInt;
  if (ini.logical("CONFIGURATION", "REMARKSTRUCT", false) && !o.cRemarkKey.empty() && RemStruct)
    RemStruct->setKey(Value(o.cRemarkKey));
  if (lens::plainLensEntry(edition()) && FReference)
    FReference->setData(!o.aItem || o.aItem->empty() ? o.cFrame : std::string());
  const bool customerMode = ini.text("MEROVANT", "MODE") == "CUSTOMER";
  if (customerMode && CustNumbS) CustNumbS->setData(allTrim(o.cCustNumb));
  if (!o.dReqDelv.empty()) ReqDelv->setData(platform::dateToText(o.dReqDelv));
  CHBPriority->setData(o.oMemoSpecial && o.oMemoSpecial->getString("PRIORITY") == "1");
  if (cOrdNumbMode == "FREEENTRY" || cOrdNumbMode == "JOBTRAY") {
    // The number comes from a different order member in each mode, but the lock is the same: a
    // number already given can't be changed, an empty one stays open for entry.
    const std::string& number = cOrdNumbMode == "FREEENTRY" ? o.cOrdNumbH : o.cJobtray;
    OrdNumb->setData(allTrim(number));
    if (!number.empty()) lens::disable(OrdNumb);
  }
  const bool imported = allTrim(o.cEntryType) == "I";
  // Replaces the reference set above by its first ten characters: "ABCDEFGHIJKL" becomes
  // "ABCDEFGHIJ". Imported orders keep the full text.
  if (ini.text("CONFIGURATION", "REFERENCE") == "OLD" && !imported)
    Reference->setData(allTrim(sub(o.cReference, 0, 10)));
  if (imported && !ini.logical("CONFIGURATION", "EDITIMPORTREFERENCE", false)) lens::disable(Reference);
  if (customerMode) {
    CustNumb->setData(allTrim(o.cCustNumb));
    getCustomer();
  }
  if (ini.logical("CONFIGURATION", "REDUCTIONPRISM", false)) {
    // The right side's flag counts if that side is ordered, otherwise the left's. The flag is
    // inverted: '1' clears the box, and any other character, or no side at all, ticks it.
    const auto& side = o.oSideR && o.oSideR->lOrder ? o.oSideR : o.oSideL;
    lReductionprism->setData(!side || charAt(side->cControl, 3) != '1');
  }
  // A member the shown panel lacks is left out.
  const auto tickPanel = [this](std::string_view name, bool on) {
    if (!oSelection) return;
    // qobject_cast gives null for a null pointer and for another class, so one lookup serves both
    // kinds of box and a missing member falls through both tests.
    QObject* box = lens::panelMember(*this, name);
    if (auto* c = qobject_cast<ui::XG_DesignCheckBox*>(box)) c->setData(on);
    if (auto* r = qobject_cast<ui::XG_DesignRadioBox*>(box)) r->setData(on);
  };
  const auto keyPanel = [this](std::string_view name, const std::string& key) {
    if (!oSelection) return;
    if (auto* c = qobject_cast<ui::XG_DesignComboBox*>(lens::panelMember(*this, name))) c->setKey(Value(key));
  };
  const std::string supplier = window->supplierCode();
  if (lens::brandBoxBySupplier(edition())) {
    const std::string supp = allTrim(supplier);
    // A supplier without a brand box gives a null pointer, and no box is ticked then.
    if (const char* box = brand::ofSupplier(supp)) tickPanel(box, true);
    lAchtel->setData(lens::rules::eighthOf(o.cControl, true));
    if (!o.cAberlux.empty()) {
      // Missing pieces of the reference count as empty.
      std::string text = o.cConsumerName;
      if (!o.cConsumerForeName.empty()) text += ", " + allTrim(o.cConsumerForeName);
      const std::vector<std::string> ref = config::SPLITTEXT(o.cConsumerRef, "#", true);
      // Pieces are counted from 1, so piece(2) reads ref[1].
      const auto piece = [&](size_t n) { return n <= ref.size() ? ref[n - 1] : std::string(); };
      const std::string when = piece(2);
      // The second piece is read by position: year at 0 to 3, month at 5 and 6, day at 8 and 9,
      // time at 11 to 15. The characters between are skipped, so the separators don't matter, and
      // a text that is too short gives empty parts.
      const platform::Date date =
          platform::textToDate(sub(when, 0, 4) + "." + sub(when, 5, 2) + "." + sub(when, 8, 2), "yyyy.mm.dd");
      text += "    " + platform::dateToText(date) + "  " + sub(when, 11, 5) + "    ";
      const bool right = piece(3) == "T", left = piece(4) == "T";
      // Gives "R / L" for both sides, "R" or "L" for one, and nothing when neither piece is "T".
      text += std::string(right ? "R" : "") + (right && left ? " / " : "") + (left ? "L" : "");
      // Takes the place of the order's own remark, which was put into the same field at the start
      // of the header.
      Remark->setData(text);
      ui::setCaption(cBemerkung, "Aberlux");
      lens::show(cBemerkung);
      lens::show(Remark);
    } else {
      Remark->setData("");
      lens::hide(Remark);
      lens::hide(cBemerkung);
    }
  } else {
    lAchtel->setData(lens::rules::eighthOf(o.cControl, false));
  }
  if (lPMZ) chPMZ->setData(charAt(o.cControl, 9) == '1');
  if (lMultiSupp) keyPanel("CBSupplier", supplier);
  // This mode ends after the header fields above, before the record type and the sides. The null
  // result sets it apart from the other exits, which return the page, even when there was no order
  // to load.
  if (cLoadMode == "ABERLUX") return nullptr;
  startLog(" LENS: set radio box ");
  // Default for panels with boxes, where just "S" is told apart and other types leave "N". The two
  // list branches overwrite it with the record type untrimmed, while the list itself is given the
  // trimmed key.
  cOldType = "N";
  const std::string recType = allTrim(o.cRecType);
  const bool comboPanel = listPanel();
  if (cSelection == "VAR") {
    keyPanel("cOrder", recType);
    cOldType = o.cRecType;
    keyPanel("cOrdType", allTrim(o.cOrdType));
  } else if (comboPanel) {
    keyPanel("cOrder", recType);
    cOldType = o.cRecType;
  } else {
    tickPanel(lens::rules::recordTypeBox(recType), true);
    if (recType == "S") cOldType = "S";
  }
  if (cSelection != "VAR") {
    const config::Edition installed = config::edition(ini);
    if (installed.presetsBrandBoxes())
      for (const char* b : brand::preset(installed.type())) tickPanel(b, true);
  }
  const std::string ordType = allTrim(o.cOrdType);
  // Sales types are filled in only with SQL data access and unless the setting turns them off. The
  // control differs by panel: a list under one of two names, or a box chosen by the type.
  if (cDataAccess == "SQL" && ini.text("ORDER", "SALESTYPE") != "NO") {
    if (cSelection == "VAR") {
      keyPanel("cOrdType", ordType);
    } else if (comboPanel) {
      keyPanel("cOrderType", ordType);
    } else {
      tickPanel(lens::rules::salesTypeBox(o.cOrdType), true);
    }
  }
  // Sets the box both ways: any order type other than "W" clears it, even if a step above ticked
  // it.
  if (lens::brandBoxMeansFrameOrder(edition()) && lBrand) tickPanel("lMarke", o.cOrdType == "W");
  // lSecondPair belongs to the page and tells whether it has these controls; o.lSecondPair belongs
  // to the order and tells whether they are used.
  if (lSecondPair) {
    lSecond->setData(o.lSecondPair);
    if (o.lSecondPair) {
      RefFirst->setData(o.cRefFirst);
      lens::enable(RefFirst);
      if (lens::loadedSecondPairLocksAddOn1(edition())) lens::disable(lAddOn1R);
    }
  }
  // Right has to come before left: the left side's categories depend on whether the right is
  // ordered, and loading the left may tick add-on boxes of the right.
  for (const std::string side : {"R", "L"}) {
    const auto& s = side == "R" ? o.oSideR : o.oSideL;
    if (s && s->lOrder) {
      loadRefraction(side, *s, overwrite, decentLoaded);
      // The options need the product that loadProduct has just read, so they are skipped when it
      // fails. Refraction is loaded before and does not depend on it.
      if (lLoadProduct && loadProduct(side, o, *s, option)) loadOptions(side, o, *s);
    } else {
      (side == "R" ? lRight : lLeft)->setData(false);
      setRightLeft(side);
    }
  }
  if (window->offers(HostOffer::Spectacle)) {
    startLog(" LENS: set spectacle ");
    setSpectacle();
  }
  // Runs once after both sides, and only if one of them brought decentration values on a page that
  // has those fields.
  if (lDecenter && decentLoaded) setCentering(window->lensProduct(true).get(), true, true, true);
  // Each side's setters priced the page while the other entries were still
  // those of before: only now are they all the order's.
  if (edition().showsComponentPrices()) showCompPrice("LO");
  if (window->loadingOrder() && !lStoreDraft && !lSecondPair && lens::showsLoadedOrderStatus(edition())) {
    lens::show(cStatus);
    lens::show(EntryDate);
    lens::show(cErfasst);
    // Five characters keep hours and minutes: "10:30:15" shows as "10:30".
    ui::setCaption(EntryDate, platform::dateToText(o.dEntryDate) + "    " + sub(o.cEntryTime, 0, 5));
    if (!o.dSendDate.empty()) {
      ui::setCaption(SendDate, platform::dateToText(o.dSendDate) + "    " + sub(o.cSendTime, 0, 5));
      lens::show(cUebertragen);
      lens::show(SendDate);
    }
  }
  startLog(" LENS: end loaddata ");
  return this;
}

// ---- refraction, prisms, thickness, centration ---------------------------------

void Lens::loadRefraction(const std::string& side, const orv::order::Order_Side& s, bool overwrite,
                          bool& decentLoaded) {
  const auto field = [&](std::string_view base) {
    return lens::sideControl<ui::XG_DesignSLE>(this, base, side);
  };
  const auto combo = [&](std::string_view base) {
    return lens::sideControl<ui::XG_DesignComboBox>(this, base, side);
  };
  config::startLog(" LENS: " + side + " set refraction ");
  using Member = std::string lens::rules::RefractionFields::*;
  using R = lens::rules::RefractionFields;
  // Pairs the base name of each control with the member that holds its text. Reading the page and
  // writing it back both run over this table, so a field added here takes part in both.
  static constexpr std::pair<std::string_view, Member> kFields[] = {
      {"Sphere", &R::sphere}, {"Cylinder", &R::cylinder}, {"Axis", &R::axis},     {"Addition", &R::addition},
      {"Prism1", &R::prism1}, {"Base1", &R::base1},       {"Prism2", &R::prism2}, {"Base2", &R::base2},
      {"EdgeTh", &R::edgeTh}, {"MidTh", &R::midTh},       {"PD", &R::pd},         {"Height", &R::height},
      {"DecX", &R::decX},     {"DecY", &R::decY}};
  R shown;
  for (const auto& [name, member] : kFields) shown.*member = textOf(field(name));
  // The left value is shown negated with "INTL", as the save stores it.
  const bool negateX = side == "L" && config::lensSettings().text("SHAPE", "DECENTTYPE", "INTL") == "INTL";
  // The rule works on texts alone and returns the complete new set, so the controls are not
  // touched until everything is decided. The comparison below then spares unchanged fields a
  // setData.
  const lens::rules::LoadedRefraction loaded =
      lens::rules::loadRefraction(shown, s, overwrite, lDecenter, negateX);
  // Only what the load changed is set; a field the page lacks stays away.
  for (const auto& [name, member] : kFields)
    if (loaded.fields.*member != shown.*member)
      if (ui::XG_DesignSLE* f = field(name)) f->setData(loaded.fields.*member);
  // An empty optional means the load has nothing to say about this list, and its selection stays.
  if (loaded.baseList1)
    if (ui::XG_DesignComboBox* list = combo("CBBase1")) list->setKey(Value(*loaded.baseList1));
  if (loaded.baseList2)
    if (ui::XG_DesignComboBox* list = combo("CBBase2")) list->setKey(Value(*loaded.baseList2));
  // Only ever raises the flag, so a left side without decentration does not cancel what the right
  // reported.
  if (loaded.decentLoaded) decentLoaded = true;
}

// ---- product, lens type, tint --------------------------------------------------

bool Lens::loadProduct(const std::string& side, const orv::order::Order_Header& o,
                       const orv::order::Order_Side& s, catalogue::OptionProduct& option) {
  using config::startLog;
  // Needs an order window; LoadData has returned before this point if there is none.
  LensOrderHost& window = *oOrderDlg;
  const bool left = side == "L";
  ui::XG_DesignComboBox* lensType = left ? LensTypeL : LensTypeR;
  // Common exit for a product that can't be shown. The wait display is taken down before the
  // message box, which would otherwise appear while it is still up; then the side's lens type is
  // reset. The false result makes LoadData skip the side's options.
  const auto fail = [&](const std::string& reason) {
    if (window.fromOrderList()) showWait(false);
    ui::VQ_MSGBOX(config::text(left ? 7003 : 7002) + ": " + reason);
    setLensType(lensType, side);
    return false;
  };
  startLog(" LENS: " + side + " read product ");
  // The left side gets a new object at each load. An existing right product is cleared and filled
  // again in place, so whoever shares that pointer sees the new content.
  if (left || !window.lensProduct(true)) {
    (left ? window.lensProduct(false) : window.lensProduct(true)) =
        std::make_shared<catalogue::LensProduct>(side);
  } else {
    window.lensProduct(true)->clear();
  }
  catalogue::LensProduct& product = *(left ? window.lensProduct(false) : window.lensProduct(true));
  const std::string code = lensCodeOf(s);
  // The product's own error text is preferred; the general message stands in when the read failed
  // without giving one.
  if (!product.read_Product(o.cSupplier, code, "A", cCustList, lTintPerc))
    return fail(product.cReadError.empty() ? config::text(8008) : product.cReadError);
  startLog(" LENS: " + side + " set categories ");
  if (left)
    setCategories(&product, o.oSideR && o.oSideR->lOrder, "L");
  else
    setCategories(&product, false, "R");
  startLog(" LENS: " + side + " fill lensinfo ");
  fillLensInfo(side, false, true);
  // Both sides compare trimmed codes.
  selectKey(lensType, code);
  // selectKey does not report a miss, so the selected key is read back and compared. The log puts
  // each key in brackets to make padding blanks visible.
  if (allTrim(keyOf(lensType)) != allTrim(code)) {
    std::string keys;
    for (const Value& k : lensType->aKey) keys += "[" + lens::keyText(k) + "]";
    ui::logLine("LENS: " + side + ": lens type [" + code + "] not among " + keys);
    return fail(config::text(8007));
  }
  ui::XG_DesignCheckBox* elliptic = left ? lEllipticL : lEllipticR;
  // Without a value the rule has no answer for this diameter, and the box keeps its state.
  if (const std::optional<bool> ticked = lens::rules::ellipticOf(s.nDM3, edition().ellipticBoxMeansRound()))
    elliptic->setData(*ticked);
  startLog(" LENS: " + side + " set lenstype ");
  setLensType(lensType, side, false, false, false);
  startLog(" LENS: " + side + " set options ");
  const std::string tint = productCode("TINT", s);
  // A lens without tint is a success, not a failure: true lets the coating, diameter and options
  // still be loaded.
  if (tint.empty()) return true;
  ui::XG_DesignComboBox* tintBox = left ? TintL : TintR;
  ui::XG_DesignComboBox* filter = left ? TintFiltL : TintFiltR;
  const bool colourCode = lens::tintCodesAreColours(edition());
  // Tries the code padded to three characters first, "A1" as "A1 ", except in the "MVSQL" mode. An
  // index of 0 or below counts as not found, and selectKey then searches for the code as stored
  // and without blanks.
  const auto byKey = [&] {
    if (cDlgMode != "MVSQL") tintBox->setKey(Value(platform::padR(tint, 3)));
    if (tintBox->currentIndex() <= 0) selectKey(tintBox, tint);
  };
  if (lens::tintsByPercentVariant(edition()) && lTintPerc) {
    option.clear();
    option.read_Product(o.cSupplier, tint, colourCode);
    // The filter is set and applied before a tint is chosen, because applying it may change the
    // list from which the entry is taken.
    if (filter) filter->setData(lens::rules::colourTypeEntry(option.lGradient10, option.lGradient));
    setTintFilter(side, false);
    checkTintFilter();
    // No row found: the list keeps what the filter left.
    size_t found = 0;
    const platform::ArrayPtr& rows = product.aTintChk;
    const Value& percs = product.aTintPercChk;
    for (size_t i = 1; rows && i <= rows->size() && !found; ++i) {
      // A row matches by its own code in element 7 or by the code of one of its percent variants,
      // held at the same position in aTintPercChk. The first matching row ends the search.
      if (allTrim(lens::keyText(element((*rows)[i - 1], 7))) == allTrim(tint)) {
        found = i;
        break;
      }
      const Value list = element(percs, i);
      if (list.isArray() && list.array())
        for (const Value& e : *list.array())
          if (allTrim(lens::keyText(element(e, 1))) == allTrim(tint)) {
            found = i;
            break;
          }
    }
    // found counts rows from 1. With lTintChk the entry has the same number as the row, otherwise
    // it lies one further on: row 3 is entry 3 or entry 4.
    if (found) tintBox->setData(static_cast<int>(product.lTintChk ? found : found + 1));
  } else if (lTintAbso) {
    option.clear();
    option.read_Product(o.cSupplier, tint, colourCode);
    for (size_t i = 0; i < aColType.size(); ++i)
      if (platform::containsText(aColType[i].first, option.cTintType, EmptyNeedle::Contained)) {
        // i counts from 0, entries from 1, and the colour types start at the second entry: the
        // first type, i = 0, is entry 2.
        if (filter) filter->setData(static_cast<int>(i) + 2);
        break;
      }
    setTintFilter(side, false);
    checkTintFilter();
    byKey();
  } else if (left && config::lensSettings().text("PRODUCT", "TABLE") == "SALES") {
    selectKey(tintBox, tint);
  } else {
    byKey();
  }
  setTintCoat(side, "T", true);
  // The percent list is keyed by the tint code too, padded to three characters or plain depending
  // on the edition. In an edition for which neither test holds it is left as it is.
  if (lTintPerc)
    if (ui::XG_DesignComboBox* perc = left ? TintPercL : TintPercR) {
      if (lens::tintVariantByPaddedCode(edition())) perc->setKey(Value(platform::padR(tint, 3)));
      if (lens::tintVariantByCode(edition())) perc->setKey(Value(tint));
    }
  if (lTintAbso) {
    lens::sideControl<ui::XG_DesignSLE>(this, "AbsoTop", side)
        ->setData(allTrim(numberToText(s.nAbsoTop, 3, 0)));
    lens::sideControl<ui::XG_DesignSLE>(this, "AbsoBot", side)
        ->setData(allTrim(numberToText(s.nAbsoBottom, 3, 0)));
  }
  cAbsoEdge = s.cAbsoEdge;
  return true;
}

// ---- coating, diameters, options, add-ons, base curve --------------------------

void Lens::loadOptions(const std::string& side, const orv::order::Order_Header& o,
                       const orv::order::Order_Side& s) {
  const bool left = side == "L";
  const std::string other = left ? "R" : "L";
  const auto box = [&](std::string_view base, const std::string& x) {
    return lens::sideControl<ui::XG_DesignCheckBox>(this, base, x);
  };
  const catalogue::LensProduct& product = sideProduct(side);
  const config::Settings ini = config::lensSettings();
  ui::XG_DesignComboBox* coat = left ? CoatL : CoatR;
  // Coating and hard coat share one list, so only one code can be selected there. "COAT" is tried
  // first and the break keeps "HARD" from replacing it.
  for (const char* type : {"COAT", "HARD"}) {
    const std::string code = productCode(type, s);
    if (code.empty()) continue;
    selectKey(coat, code);
    setTintCoat(side, "C", true);
    break;
  }
  config::startLog(" LENS: " + side + " set diameter ");
  ui::XG_DesignComboBox* diam = left ? DiamL : DiamR;
  const std::string key = lens::rules::diameterKey(s.nDM1, s.nDM2, s.nDM3);
  // Points into the list's own keys, so that the key is later set exactly as the list spells it,
  // even if the order's spelling differs. The first match is kept.
  const Value* listed = nullptr;
  for (const Value& k : diam->aKey)
    if (!listed && k.isText() && lens::rules::sameDiameterKey(k.text(), key)) listed = &k;
  if (listed) {
    diam->setKey(*listed);
  } else {
    // A diameter that isn't listed is entered as a deviating one. The three measures are stored
    // before setDMListDev runs, since the call itself passes just the button and a flag.
    ui::XG_DesignRadioButton* dev = left ? RBDMDevL : RBDMDevR;
    dev->setData(true);
    (left ? aDevDML : aDevDMR) = {s.nDM1, s.nDM2, s.nDM3};
    setDMListDev(dev, false);
  }
  (left ? lDMSetL : lDMSetR) = true;
  // A code in the order is not enough: the product just read must also have lHardChk on and
  // lHardSet off. The UV box below follows the same pattern.
  if (!productCode("HARD", s).empty() && !product.lHardSet && product.lHardChk)
    box("lHard", side)->setData(true);
  if (!productCode("UV", s).empty() && !product.lUVSet && product.lUVChk) box("lUV", side)->setData(true);
  if (s.lCTO && product.lCTO) box("lCTO", side)->setData(true);
  setCTO(side);
  if ((edition().alwaysOffersKnifeEdge() || ini.logical("CONFIGURATION", "KNIFEEDGE", false)) &&
      !productCode("KNED", s).empty() && product.lKnifeEdge)
    box("lOther", side)->setData(true);
  // Element 2 of an add-on's definition is the product type under which its code is looked up in
  // this side's codes.
  const auto hasAddOn = [&](const Value& addOn) {
    return !productCode(lens::keyText(element(addOn, 2)), s).empty();
  };
  const auto defined = [](const Value& addOn) {
    return addOn.isArray() && addOn.array() && !addOn.array()->empty();
  };
  if (defined(aAddOn1)) {
    if (hasAddOn(aAddOn1) && product.lAddOn1) {
      box("lAddOn1", side)->setData(true);
      // In this edition the add-on applies to the pair, so ordering it on one side ticks the other
      // side's box as well.
      if (edition().addOn1IsOcumark()) {
        lPivane = true;
        box("lAddOn1", other)->setData(true);
      }
      if (left && lens::addOn1OneBoxForBothEyes(edition())) lAddOn1R->setData(true);
    }
    // Called whether or not the add-on is ordered, so the boxes are brought in line in both cases.
    if (lens::addOn1IsMeasurement(edition())) setUVHardCleanL(lAddOn1R, lAddOn1L, side);
  }
  if (defined(aAddOn2)) {
    // A fictive lens is taken from the order's flag without asking the product; the ordinary
    // add-on is looked at only when that does not apply.
    if (edition().addOn2OrdersFictiveLens() && s.lFictiv) {
      box("lAddOn2", side)->setData(true);
      setFictivColor(side, false);
    } else if (hasAddOn(aAddOn2) && product.lAddOn2) {
      box("lAddOn2", side)->setData(true);
      if (left && lens::addOnsSharedOnRight(edition())) lAddOn2R->setData(true);
    }
  }
  if (defined(aAddOn3) && hasAddOn(aAddOn3) && product.lAddOn3) box("lAddOn3", side)->setData(true);
  // A missing stored text counts as blank.
  if (lAddOnMulti) {
    std::string text;
    // A reference to the page's own list, so an array created here stays with the page and the
    // entries added below are kept.
    Value& list = left ? aAddOnProdL : aAddOnProdR;
    if (!list.isArray() || !list.array()) list = Value::newArray();
    for (size_t i = 1; s.aCode && i < s.aCode->size(); ++i) {
      const Value& line = (*s.aCode)[i];
      if (!line.isArray()) continue;
      const std::string code = lens::keyText(element(line, 1));
      bool free = false;
      // Of the side's extra lines only those are taken whose code the product lists in aOther with
      // element 4 set; the others are passed over.
      if (product.aOther)
        for (const Value& e : *product.aOther)
          free = free || (element(e, 4).logical() && lens::keyText(element(e, 1)) == code);
      if (!free) continue;
      // aProdText runs parallel to aCode, so the same index is used for both. If it is missing,
      // too short or blank there, the text is fetched from the catalogue.
      std::string stored = s.aProdText && i < s.aProdText->size() ? lens::keyText((*s.aProdText)[i]) : "";
      if (platform::isEmptyText(stored)) {
        bool single = false;
        std::string material;
        stored = catalogue::GETPRODTEXT_ZU6(oOrderDlg->supplierCode(), code, "O", single, material);
      }
      list.array()->push_back(Value::newArray({Value(code), Value(stored)}));
      text += (text.empty() ? "" : " / ") + stored;
    }
    if (ui::XG_DesignSLE* f = left ? AddOnMultL : AddOnMultR) f->setData(text);
  }
  box("lBalance", side)->setData(charAt(s.cControl, 1) == '1');
  config::startLog(" LENS: " + side + " set basecurve ");
  ui::XG_DesignSLE* baseCur = left ? BaseCurL : BaseCurR;
  if (ini.text("CONFIGURATION", "BASECURVE") != "NO") {
    if (s.nBasCurv > 0) {
      if (product.lBaseCurve && !lBaseFree) {
        ui::XG_DesignComboBox* list = left ? CBBaseCurveL : CBBaseCurveR;
        // Position counted from 1, with 0 for not found; in that case the list is left alone. The
        // stored curve has to equal the catalogue's exactly.
        size_t at = 0;
        for (size_t i = 0; product.aBase && i < product.aBase->size() && !at; ++i)
          if ((*product.aBase)[i].number() == s.nBasCurv) at = i + 1;
        if (at) {
          // A current text without a number is taken as a sign that the list starts with a blank
          // entry, which moves the curves down by one: the second curve is then entry 3, otherwise
          // entry 2.
          const bool emptyFirst = platform::leadingNumber(list->currentText().toStdString()) == 0;
          list->setData(static_cast<int>(emptyFirst ? at + 1 : at));
        }
      } else {
        baseCur->setData(numberToText(s.nBasCurv, 5, 2));
      }
    }
    // Written after the curve, so a stored OPC replaces the number in the same field.
    if (lForceOPC && !s.cOPC.empty()) baseCur->setData(s.cOPC);
  }
  // Last writer of this field: in such an edition a vertex distance other than 0 replaces what the
  // steps above put there. A missing individual side or a 0 leaves it.
  if (edition().showsVertexDistanceAsBaseCurve() && o.oIndividual)
    if (auto& ind = left ? o.oIndividual->oSideL : o.oIndividual->oSideR; ind && ind->nCVD != 0)
      baseCur->setData(numberToText(ind->nCVD, 5, 1));
}

}  // namespace orv::windows::order
