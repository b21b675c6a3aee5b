// The save: the page into an order that the caller has cleared. The header
// first (references, remarks, kinds, customer, dates, memo flags, order
// numbers, control strings), then per ticked side, right first, refraction
// and diameters, the component code list, and centration with the
// individual values. Everything goes into the order passed, which a price
// display prices; only the degression and the base value go to the order
// window's own individual parameters, which the window's save adopts.
#include <algorithm>

#include "catalogue/LensProduct.h"
#include "catalogue/ProductInfo.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "individual/Individual_Header.h"
#include "order/Customer.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/RefusalCause.h"
#include "order/flow/RefusalText.h"
#include "platform/Date.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "windows/order/DialogSupport.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensFieldEditions.h"
#include "windows/order/lens/LensFields.h"
#include "windows/order/lens/LensPanelBoxes.h"
#include "windows/order/lens/rules/SideFields.h"
#include "windows/order/lens/rules/TintRules.h"

namespace orv::windows::order {

using lens::keyOf;
using lens::numberOf;
using lens::textOf;
using lens::ticked;
using platform::allTrim;
using platform::EmptyNeedle;
using platform::Value;

namespace {

// substr throws when the start lies past the end of the text. This wrapper gives "" instead, so
// the order number slices in SaveData can be taken from an entry of any length.
std::string sub(const std::string& text, size_t from, size_t count = std::string::npos) {
  return from < text.size() ? text.substr(from, count) : std::string();
}

// The code stands in elements 1 and 3, with the type between them. The types "01" to "06", "20"
// and "21" are fixed in sideComponents; the add-ons bring their own.
Value entry(const std::string& code, const std::string& type) {
  return Value::newArray({Value(code), Value(type), Value(code)});
}

// Element n (1-based) of an array value as text; "" when missing.
std::string elementText(const Value& array, size_t n) {
  // n must be at least 1: the test covers the upper end, and n - 1 is unsigned. A missing element
  // gives "", which flagAt in sideComponents then reads as no position.
  if (!array.isArray() || !array.array() || array.array()->size() < n) return {};
  return lens::keyText((*array.array())[n - 1]);
}

// Element 1 of the first element: the option code of an option list.
std::string firstOptionCode(const platform::ArrayPtr& options) {
  if (!options || options->empty()) return {};
  const Value& first = options->front();
  // An option is either an array that starts with its code or the bare code itself. The loop over
  // the free add-ons in sideComponents accepts the same two shapes.
  return first.isArray() ? elementText(first, 1) : lens::keyText(first);
}

// Decides whether sideComponents looks at an add-on at all. Without a value neither a component
// entry nor a control flag is written for it.
bool hasValue(const Value& addOn) { return addOn.isArray() && addOn.array() && !addOn.array()->empty(); }

// Hands out a plain pointer that owns nothing; the header keeps the side alive. It is null when
// the record or its side is missing, so callers test it before writing. Anything but "R" means the
// left side.
individual::Individual_Side* individualSide(const std::shared_ptr<orv::individual::Individual_Header>& ind,
                                            const std::string& side) {
  if (!ind) return nullptr;
  return (side == "R" ? ind->oSideR : ind->oSideL).get();
}

}  // namespace

// Falls back to one shared empty product when there is no order window or no product for the side,
// so the save methods read its fields without a null test. The result is a reference, not a copy,
// so don't hold it across a change of the lens.
const catalogue::LensProduct& Lens::sideProduct(const std::string& side) const {
  static const catalogue::LensProduct empty;
  if (!oOrderDlg) return empty;
  const auto& p = side == "R" ? oOrderDlg->lensProduct(true) : oOrderDlg->lensProduct(false);
  return p ? *p : empty;
}

// ---- header ------------------------------------------------------------------

Lens& Lens::SaveData(orv::order::Order_Header& o) {
  // An error does not end the save: the rest of the order is still filled and *this is returned as
  // usual. The first text stays, because saveComponents writes here only while it is empty. So
  // cSaveError has to be looked at after the call.
  cSaveError.clear();
  const config::Settings ini = config::lensSettings();
  // The knife-edge code is read where the components are built.
  const bool add2Deg = ini.logical("PRODUCT", "ADD2DEG", false) || lens::degressionFromAddition(edition());
  o.cReference = textOf(Reference);
  o.cReference1 = textOf(Reference1);
  if (config::settingCode(ini.text("CONFIGURATION", "REMARK")) != "NO") {
    // The width is compared with the entry without its trailing blanks. With a width of 30, an
    // entry of 28 characters and five blanks passes, while 31 characters are refused.
    const int length = remarkWidth();
    // Must be a named string: kept below is a view into it and would dangle over a temporary.
    const std::string typed = textOf(Remark);
    // A longer one (a stored order's of a longer setting) is refused, never cut.
    if (const std::string_view kept = platform::trimRightView(typed);
        kept.size() > static_cast<size_t>(length)) {
      orv::order::RefusalCause cause;
      cause.kind = orv::order::RefusalCause::Kind::Value;
      cause.field = orv::order::OrderText::Remark;
      cause.value = std::string(kept);
      cause.width = length;
      cSaveError = orv::order::flow::refusalText(cause);
    }
    o.cRemark = platform::padR(typed, length);
  }
  o.cRemarkInt = cRemarkInt;
  if (ini.logical("CONFIGURATION", "REMARKSTRUCT", false)) o.cRemarkKey = keyOf(RemStruct);
  if (lStoreDraft && !ini.logical("CONFIGURATION", "ORDERENTRYQT", false))
    o.cRecStat = ticked(lStoreAsDraft) ? "REQU" : "PREP";
  // A member the shown panel lacks counts as not ticked, or gives no value.
  const auto panelBox = [this](std::string_view name) {
    return oSelection && lens::tickedBox(lens::panelMember(*this, name));
  };
  // Leaves the target as it is when the panel has no such box, so a default set beforehand
  // survives. A box that exists does overwrite it, even with an empty key, and the result tells
  // whether the box was there, not whether it had a key.
  const auto panelKey = [this](std::string_view name, std::string& target) {
    auto* box = qobject_cast<ui::XG_DesignComboBox*>(lens::panelMember(*this, name));
    if (box) target = keyOf(box);
    return box != nullptr;
  };
  o.cRecType = "N";
  // Several steps below may set cOrdType again, and the last one wins: panel, sales type, brand
  // box, sample mark. An order with the brand box ticked first becomes "W", and in an edition that
  // marks samples a reference containing #SAMPLE# still turns it into "S" under SQL storage.
  o.cOrdType = "R";
  const bool comboPanel = listPanel();
  if (cSelection == "VAR") {
    panelKey("cOrder", o.cRecType);
    // Read into a temporary first, since panelKey would replace the default "R" with an empty key.
    std::string ordType;
    if (panelKey("cOrdType", ordType) && !ordType.empty()) o.cOrdType = ordType;
  } else if (comboPanel) {
    panelKey("cOrder", o.cRecType);
  } else {
    o.cRecType = lens::rules::recordTypeOf(panelBox);
  }
  const bool sql = cDataAccess == "SQL";
  if (sql && ini.text("ORDER", "SALESTYPE") != "NO") {
    if (comboPanel)
      panelKey("cOrderType", o.cOrdType);
    else
      o.cOrdType = lens::rules::salesTypeOf(panelBox, o.cOrdType);
  }
  if (lens::brandBoxMeansFrameOrder(edition()) && lBrand) {
    // Both branches set the order type, so in these editions a sales type chosen above does not
    // survive. The frame reference is taken over only when the box is not ticked.
    if (panelBox("lMarke")) {
      o.cOrdType = "W";
    } else {
      o.cOrdType = "R";
      if (FReference) o.cFrame = allTrim(textOf(FReference));
    }
  }
  if (sql && lens::marksSampleOrders(edition()) &&
      (platform::containsText(o.cReference, "#SAMPLE#", EmptyNeedle::NotContained) ||
       platform::containsText(o.cRemark, "#SAMPLE#", EmptyNeedle::NotContained)))
    o.cOrdType = "S";
  if (ini.text("MEROVANT", "MODE") == "CUSTOMER" && oCustomer) o.cCustNumb = oCustomer->cCustNumb;
  o.dReqDelv = platform::textToDate(textOf(ReqDelv));
  // A memo that is already there is kept and changed tag by tag, so tags not named here stay in
  // it.
  if (!o.oMemoSpecial) o.oMemoSpecial = std::make_shared<config::Memofield>();
  config::Memofield& memo = *o.oMemoSpecial;
  // PRINTLOCAL is stored with either value, whereas DOFBLK and PRIORITY below have their tag
  // removed when the box is not ticked.
  if (ini.logical("ORDER", "PRINTLOCAL", false)) memo.setLogical("PRINTLOCAL", ticked(lPrintLocal));
  if (ini.logical("ORDER", "DOFBLK", false)) {
    if (ticked(lDoFBlk))
      memo.setLogical("DOFBLK", true);
    else
      memo.deleteTag("DOFBLK");
  }
  if (ticked(CHBPriority))
    memo.setString("PRIORITY", "1");
  else
    memo.deleteTag("PRIORITY");
  if (cOrdNumbMode == "FREEENTRY") {
    const std::string entered = textOf(OrdNumb);
    o.cOrdNumbH = entered;
    // The entry is cut at fixed places: B12340567089 gives branch B, tray code 1234 and the side
    // number B1234 plus 089, hence B12340890 right and B12340891 left. The slices have to come
    // from the text as entered, because the padding to 20 places shifts every position.
    if (edition().findsOrdersByTrayCode()) {
      o.cBranch = sub(entered, 0, 1);
      o.cTrayCode = sub(entered, 1, 4);
      o.nDayNoReceived = platform::leadingNumber(sub(entered, 5));
      o.cOrdNumbH = entered.size() < 20 ? platform::padL(entered, 20) : entered;
      const std::string side = sub(entered, 0, 5) + sub(entered, 9, 3);
      if (o.oSideR) o.oSideR->cOrdnumbS = side + "0";
      if (o.oSideL) o.oSideL->cOrdnumbS = side + "1";
    } else if (lens::joinsBranchToOrderNumber(edition())) {
      // Up to six characters are filled; a longer number stays as entered.
      const std::string number = allTrim(o.cOrdNumbH);
      if (number.size() <= 6) {
        // With the branch setting "07" and the entry "1234" this joins "07", "1" and "001234" to
        // "071001234". That is nine characters, so the next line puts one more zero in front:
        // "0071001234".
        std::string joined = allTrim(config::userSettings().text("ORDER", "BRANCH_ORDERENTRY") + "1" +
                                     platform::padL(number, 6, '0'));
        if (joined.size() < 10) joined = platform::padL(joined, 10, '0');
        o.cOrdNumbH = joined;
      }
    }
  } else if (cOrdNumbMode == "JOBTRAY") {
    // In this mode the field holds a tray, so it goes to cJobtray and cOrdNumbH is not touched. A
    // mode other than these two stores nothing from the field.
    const std::string tray = allTrim(textOf(OrdNumb));
    o.cJobtray = tray.size() < 20 ? platform::padL(tray, 20) : tray;
  }
  // Both sides, ordered or not.
  if (ini.logical("CONFIGURATION", "REDUCTIONPRISM", false))
    for (const auto& side : {o.oSideR, o.oSideL})
      if (side) {
        // The flag is the third character, so the string needs at least three before index 2 may
        // be written.
        if (side->cControl.size() < 3) side->cControl = platform::padR(side->cControl, 3);
        // The meaning is inverted: a tick writes '0', no tick writes '1'.
        side->cControl[2] = ticked(lReductionprism) ? '0' : '1';
      }
  // Assigns the whole control string, so it has to run before the PMZ flag is put into it.
  o.cControl = lens::rules::eighthControl(ticked(lAchtel), lens::eighthStepFirstInControl(edition()));
  if (lPMZ) {
    // Index 8 needs a string of at least nine characters; this makes it ten or more. Taking the
    // larger of 10 and the present size keeps a longer string at its length.
    o.cControl = platform::padR(o.cControl, std::max<int>(10, static_cast<int>(o.cControl.size())));
    o.cControl[8] = ticked(chPMZ) ? '1' : '0';
  }
  if (edition().showsVertexDistanceAsBaseCurve()) o.cConsumerArea = textOf(BaseCurR) + "#";
  if (lSecondPair) {
    o.lSecondPair = ticked(lSecond);
    o.cRefFirst = allTrim(textOf(RefFirst));
  }
  // Right must come before left, because saveComponents assigns cConsumerArea for the right side
  // and appends to it for the left. A side that is not ticked gets none of the three steps.
  for (const std::string side : {"R", "L"}) {
    if (!ticked(side == "R" ? lRight : lLeft)) continue;
    const auto& s = side == "R" ? o.oSideR : o.oSideL;
    if (!s) continue;
    // The order of the three calls matters: saveRefraction assigns nDM1 to nDM3, and the
    // decentration in saveCentration may enlarge nDM2 afterwards. The other way round that
    // enlargement would be overwritten.
    saveRefraction(side, *s);
    saveComponents(side, o, *s);
    saveCentration(side, o, *s, add2Deg);
  }
  return *this;
}

// ---- refraction, base curve, diameters --------------------------------------

void Lens::saveRefraction(const std::string& side, orv::order::Order_Side& s) {
  const auto field = [&](std::string_view base) {
    return lens::sideControl<ui::XG_DesignSLE>(this, base, side);
  };
  const auto combo = [&](std::string_view base) {
    return lens::sideControl<ui::XG_DesignComboBox>(this, base, side);
  };
  const catalogue::LensProduct& product = sideProduct(side);
  s.lOrder = true;
  s.cMat_Ext = product.cMaterial;
  s.cGroup_Ext = product.cGroup;
  s.cStock = product.lStock ? "S" : "R";
  lens::rules::RefractionFields f;
  f.sphere = textOf(field("Sphere"));
  f.cylinder = textOf(field("Cylinder"));
  f.axis = textOf(field("Axis"));
  f.addition = textOf(field("Addition"));
  f.prism1 = textOf(field("Prism1"));
  f.base1 = lPrismCB ? keyOf(combo("CBBase1")) : textOf(field("Base1"));
  f.prism2 = textOf(field("Prism2"));
  f.base2 = lPrismCB ? keyOf(combo("CBBase2")) : textOf(field("Base2"));
  f.edgeTh = textOf(field("EdgeTh"));
  f.midTh = textOf(field("MidTh"));
  // This is the function of the rules namespace, not a call of this method. It has to run before
  // the fixed addition is considered, since that test looks at the value in s.
  lens::rules::saveRefraction(f, s);
  // A typed addition wins over the product's fixed one.
  if (product.nAddition > 0 && s.nAddition == 0) s.nAddition = product.nAddition;
  // A long entry is an OPC code when FORCEOPC is on.
  if (config::lensSettings().text("CONFIGURATION", "BASECURVE") != "NO") {
    // More than five characters are needed for an OPC code. With lForceOPC on, "12.25" is still a
    // base curve and clears cOPC, while "1234567" goes to cOPC and leaves nBasCurv alone.
    const auto typed = [&] {
      const std::string text = textOf(field("BaseCur"));
      const std::string trimmed = allTrim(text);
      if (lForceOPC && trimmed.size() > 5) {
        s.cOPC = trimmed;
      } else {
        s.nBasCurv = platform::leadingNumber(text);
        s.cOPC.clear();
      }
    };
    // The list counts only when the product has a base curve list with entries and lBaseFree is
    // off. In the other cases the typed text is used, and with it the OPC rule above.
    if (product.lBaseCurve && !lBaseFree) {
      if (product.aBase && !product.aBase->empty())
        s.nBasCurv = lens::keyNumberOf(combo("CBBaseCurve"));
      else
        typed();
    } else {
      typed();
    }
  }
  const bool elliptic = ticked(lens::sideControl<ui::XG_DesignCheckBox>(this, "lElliptic", side));
  s.cForm = lens::rules::formOf(elliptic, edition().ellipticBoxMeansRound());
  if (ticked(lens::sideControl<ui::XG_DesignRadioButton>(this, "RBDMDev", side))) {
    const std::vector<double>& dev = side == "R" ? aDevDMR : aDevDML;
    // The list may hold fewer than three values, so each place is checked and a missing one
    // becomes 0.
    s.nDM1 = dev.size() > 0 ? dev[0] : 0;
    s.nDM2 = dev.size() > 1 ? dev[1] : 0;
    s.nDM3 = dev.size() > 2 ? dev[2] : 0;
  } else {
    const auto [d1, d2, d3] = lens::rules::diametersOfKey(keyOf(combo("Diam")));
    s.nDM1 = d1;
    s.nDM2 = d2;
    s.nDM3 = d3;
  }
}

// ---- component code list ----------------------------------------------------

Lens::SideComponents Lens::sideComponents(const std::string& side,
                                          const orv::order::Order_Header* order) const {
  // Takes the side as a parameter, unlike combo, because the left side also looks at the right
  // side's add-on boxes.
  const auto box = [&](std::string_view base, const std::string& s) {
    return lens::sideControl<ui::XG_DesignCheckBox>(this, base, s);
  };
  const auto combo = [&](std::string_view base) {
    return lens::sideControl<ui::XG_DesignComboBox>(this, base, side);
  };
  const auto chosen = [&](std::string_view base) { return ticked(box(base, side)); };
  // Stricter than chosen: the box must also be enabled. Hard, UV and clean use it, so a tick left
  // in a disabled box orders nothing.
  const auto usable = [&](std::string_view base) {
    const ui::XG_DesignCheckBox* b = box(base, side);
    return b && b->getData() && b->isenabled();
  };
  const bool left = side == "L";
  const catalogue::LensProduct& product = sideProduct(side);
  // The result is collected here and nothing is written to an order, so the method can be const
  // and also run with a null order. saveComponents carries the result over into the side.
  SideComponents out;
  // The lens type takes the first place, and this entry is made even when the key is empty.
  out.entries.push_back(entry(keyOf(combo("LensType")), "01"));
  // Blank tint keys count as none on both sides.
  const std::string tint = keyOf(combo("Tint"));
  if (!allTrim(tint).empty()) {
    const bool variants = lens::tintsByPercentVariant(edition()) && lTintPerc;
    out.entries.push_back(entry(
        lens::rules::orderedTint(tint, variants ? keyOf(left ? TintPercL : TintPercR) : "", variants), "02"));
    out.tint = true;
  }
  const std::string coat = keyOf(combo("Coat"));
  if (!coat.empty()) out.entries.push_back(entry(coat, "03"));
  // The three treatments follow one pattern: the product has the Chk flag but not the Set flag,
  // and the box is usable. The code is that of the first option in the product's list, so an empty
  // list gives an entry with an empty code.
  if (product.lHardChk && !product.lHardSet && usable("lHard"))
    out.entries.push_back(entry(firstOptionCode(product.aHard), "04"));
  if (product.lUVChk && !product.lUVSet && usable("lUV"))
    out.entries.push_back(entry(firstOptionCode(product.aUV), "05"));
  if (product.lCleanChk && !product.lCleanSet && usable("lClean"))
    out.entries.push_back(entry(firstOptionCode(product.aClean), "06"));
  if (product.lCTO && chosen("lCTO")) {
    out.entries.push_back(entry(product.cCTOCode, "20"));
    out.cto = true;
  }
  if (edition().alwaysOffersKnifeEdge() && product.lKnifeEdge && chosen("lOther"))
    out.entries.push_back(
        entry(platform::padR(config::lensSettings().text("PRODUCT", "CODE_KNEDGE"), 6), "21"));
  // Element 4 of the add-on value is the position of its flag in the control string. A position of
  // 0 or less writes no flag; position 5 writes '1' there when the add-on is on and '0' when it is
  // off.
  const auto flagAt = [&](const Value& addOn, bool on) {
    const int pos = static_cast<int>(platform::leadingNumber(elementText(addOn, 4)));
    if (pos > 0) out.flags.emplace_back(pos, on ? '1' : '0');
  };
  // Some editions order the left add-on when either side's box is ticked.
  if (hasValue(aAddOn1)) {
    const bool either = left && lens::addOn1OneBoxForBothEyes(edition());
    const bool on = chosen("lAddOn1") || (either && ticked(box("lAddOn1", "R")));
    // The entry needs both the tick and a product that has the add-on. The flag after it follows
    // the tick alone.
    if (product.lAddOn1 && on) {
      out.entries.push_back(entry(product.cAddCode1, elementText(aAddOn1, 3)));
      out.consumerArea = lens::addOn1IsMeasurement(edition()) && !either;
    }
    flagAt(aAddOn1, on);
  }
  if (hasValue(aAddOn2)) {
    const bool on =
        chosen("lAddOn2") || (left && lens::addOnsSharedOnRight(edition()) && ticked(box("lAddOn2", "R")));
    // Here the add-on stands for a fictive lens and no component entry is made. The side's own box
    // decides, not one shared from the right, and the flag is written for the right side only.
    if (edition().addOn2OrdersFictiveLens() && product.lFictiv && chosen("lAddOn2")) {
      out.fictive = true;
      if (!left) flagAt(aAddOn2, true);
    } else {
      if (product.lAddOn2 && on) out.entries.push_back(entry(product.cAddCode2, elementText(aAddOn2, 3)));
      flagAt(aAddOn2, on);
    }
  }
  if (hasValue(aAddOn3)) {
    const bool on = chosen("lAddOn3");
    if (product.lAddOn3 && on) out.entries.push_back(entry(product.cAddCode3, elementText(aAddOn3, 3)));
    flagAt(aAddOn3, on);
  }
  // A type the catalogue does not know stays "??".
  const Value& free = left ? aAddOnProdL : aAddOnProdR;
  if (lAddOnMulti && free.isArray() && free.array()) {
    std::string supplier;
    if (order)
      supplier = order->cSupplier.empty() && oOrderDlg ? oOrderDlg->supplierCode() : order->cSupplier;
    for (const Value& option : *free.array()) {
      const std::string code = option.isArray() ? elementText(option, 1) : lens::keyText(option);
      std::string type = "??";
      if (order && out.cut.empty()) {
        platform::Array info;
        catalogue::GETPRODUCTINFO(supplier, code, "O", info, order->oConnection, &out.cut);
        if (info.size() > 2 && !platform::isEmptyText(lens::keyText(info[2]))) type = lens::keyText(info[2]);
      }
      out.entries.push_back(entry(code, type));
    }
  }
  // After the add-on flags, so it wins at position 1.
  out.flags.emplace_back(1, chosen("lBalance") ? '1' : '0');
  return out;
}

void Lens::saveComponents(const std::string& side, orv::order::Order_Header& o, orv::order::Order_Side& s) {
  const SideComponents c = sideComponents(side, &o);
  // An option whose type an index hid is not one the catalogue lacks.
  if (cSaveError.empty()) cSaveError = c.cut;
  // The list grows past its 20 places rather than lose an entry; the
  // entry checks refuse such a side before any save.
  const size_t places = std::max<size_t>(orv::order::Order_Side::kSlots, c.entries.size());
  s.aCode = std::make_shared<platform::Array>(places);
  std::copy(c.entries.begin(), c.entries.end(), s.aCode->begin());
  if (c.tint) {
    if (lTintAbso) {
      s.nAbsoTop = numberOf(lens::sideControl<ui::XG_DesignSLE>(this, "AbsoTop", side));
      s.nAbsoBottom = numberOf(lens::sideControl<ui::XG_DesignSLE>(this, "AbsoBot", side));
    }
    s.cAbsoEdge = cAbsoEdge;
  }
  // lCTO and lFictiv are only raised here, never reset, so they rely on the side having been
  // cleared beforehand.
  if (c.cto) s.lCTO = true;
  // Flags are set in list order, so of two for the same position the later one stays.
  for (const auto& [pos, flag] : c.flags) lens::rules::setFlag(s.cControl, pos, flag);
  if (c.fictive) s.lFictiv = true;
  if (c.consumerArea) {
    // With 12 on the right and 13 on the left cConsumerArea becomes "12#13"; the "#" parts the two
    // sides.
    const std::string text = textOf(lens::sideControl<ui::XG_DesignSLE>(this, "BaseCur", side));
    if (side == "R")
      o.cConsumerArea = text + "#";
    else
      o.cConsumerArea += text;
    // The number goes into the individual record of the order passed and into that of the order
    // window. Either is skipped when it does not exist.
    const double cvd = platform::leadingNumber(text);
    if (auto* ind = individualSide(o.oIndividual, side)) ind->nCVD = cvd;
    if (oOrderDlg)
      if (auto* ind = individualSide(oOrderDlg->individualRecord(), side)) ind->nCVD = cvd;
  }
}

// ---- centration, decentration, individual values ----------------------------

void Lens::saveCentration(const std::string& side, orv::order::Order_Header& o, orv::order::Order_Side& s,
                          bool add2Deg) {
  const auto field = [&](std::string_view base) {
    return lens::sideControl<ui::XG_DesignSLE>(this, base, side);
  };
  const bool left = side == "L";
  const catalogue::LensProduct& product = sideProduct(side);
  const bool shape = o.oForm && o.oForm->lForm;
  const bool sqlCase =
      !shape && config::storageFor(config::StoragePurpose::Installation) == config::StorageMode::Sql;
  // With "INTL" the left value is stored negated; nDM2 grows by twice the
  // entered value on both sides then.
  if (lCenterDec) {
    lens::rules::RefractionFields f;
    f.decX = textOf(field("DecX"));
    f.decY = textOf(field("DecY"));
    // "INTL" is also the default, so the left value is negated unless the setting says otherwise.
    lens::rules::saveDecentration(
        f, left, left && config::lensSettings().text("SHAPE", "DECENTTYPE", "INTL") == "INTL", s);
  }
  // In the SQL case without a shape, PD and height are stored even when decentration was saved
  // above. With decentration and no SQL case they are left out.
  if (sqlCase || !lCenterDec) {
    s.nPD = numberOf(field("PD"));
    s.nDH = numberOf(field("Height"));
  }
  // An entered height of 18 is stored as 20 in nHeightNull.
  if (!sqlCase && !lCenterDec && product.cIndType == "KY2")
    if (auto* ind = individualSide(o.oIndividual, side)) ind->nHeightNull = numberOf(field("Height")) + 2;
  if (!add2Deg || !platform::containsText(product.cIndType, "ZUW", EmptyNeedle::NotContained)) return;
  const config::Settings indIni = config::individualSettings();
  const double minus = indIni.number(product.cIndType, "ADD2DEG", 0);
  // A missing or zero ADD2DEG switches the derivation off for this product type.
  if (!product.lDegressiv || minus == 0 || !oOrderDlg || !oOrderDlg->individualRecord()) return;
  orv::individual::Individual_Header& ind = *oOrderDlg->individualRecord();
  orv::individual::Individual_Side* is = individualSide(oOrderDlg->individualRecord(), side);
  if (!is) return;
  ind.cType = product.cIndType;
  // With ADD2DEG at -0.50 and the default limits, an addition of 2.00 gives 1.50, 1.00 gives 0.50
  // and is raised to 0.75, and 3.00 gives 2.50 and is lowered to 2.25. The typed field is read
  // here, not s.nAddition, so a product's fixed addition does not count.
  is->nDegression = numberOf(field("Addition")) + minus;
  const double low = indIni.number(product.cIndType, "DEGMIN", 0.75);
  if (low > is->nDegression) is->nDegression = low;
  const double high = indIni.number(product.cIndType, "DEGMAX", 2.25);
  if (high < is->nDegression) is->nDegression = high;
  // Called last, so that it meets the type and the limited degression already in place.
  is->setParameter();
}

}  // namespace orv::windows::order
