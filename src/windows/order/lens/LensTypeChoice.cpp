// setLensType: a lens type becomes the choice of one eye. The side's product
// is read and its elliptic box, diameters, addition, tint and coating lists,
// options, thickness, centring and base curve follow; the choice is copied to
// the other eye where the installation allows; then the page-wide state
// (addition caption, calculate buttons, shape and drill pages, frame list,
// individual parameters, fine step, optimisation, prices) is brought up to date.
#include <QVariant>
#include <algorithm>
#include <string>

#include "catalogue/LensProduct.h"
#include "catalogue/selection/Order_Info.h"
#include "config/Settings.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Actions.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensFieldEditions.h"
#include "windows/order/lens/LensSelectionView.h"
namespace orv::windows::order {

using platform::Value;

namespace {

// Leaves one blank row instead of no rows, so the list has a first entry that chosenType reads as
// nothing chosen. A control the page lacks is passed over.
void fillEmpty(ui::XG_DesignComboBox* list) {
  if (list) list->Fill({Value("")}, {""});
}

// Counts n from 1, so n = 7 reads index 6 of the row. A row that is too short, a value that is no
// row, and an element that is no text all give the empty string, so callers can't tell these cases
// apart.
std::string element(const Value& row, std::size_t n) {
  if (!row.isArray() || row.array()->size() < n) return {};
  const Value& v = (*row.array())[n - 1];
  return v.isText() ? v.text() : std::string();
}

// Treats a missing array like one without rows; callers test this before they take front() or walk
// the rows.
bool empty(const platform::ArrayPtr& a) { return !a || a->empty(); }

// The calculate buttons of the lens, shape and drill bars (a bar that is not
// configured has none).
void calculateButtons(bool on) {
  // Each name is tried first as a design button and then as a plain widget, because the two are
  // switched by different calls. A name found as neither is skipped.
  for (const char* name : {"oB_Lens04", "oB_Form06", "oB_Drill03"}) {
    if (auto* b = ui::publicControl<ui::XG_DesignButton>(name))
      on ? b->enable() : b->disable();
    else if (QWidget* w = ui::publicControl<QWidget>(name))
      on ? lens::enable(w) : lens::disable(w);
  }
}

// Index 0 is the blank first row and a negative index means no selection, so both count as not
// chosen. The list itself must exist.
bool chosenType(const ui::XG_DesignComboBox* list) { return list->currentIndex() > 0; }

// A chosen entry (after the empty first one) the list offers.
bool offers(const ui::XG_DesignComboBox* list, const Value& key) {
  // Blank keys are refused before the search: the blank first row would otherwise match an empty
  // key, and an empty entry would be restored as if it were a choice.
  if (!list || key.isNil() || (key.isText() && platform::allTrimView(key.text()).empty())) return false;
  return std::any_of(list->aKey.begin(), list->aKey.end(), [&](const Value& k) { return k.identical(key); });
}

}  // namespace

// ---- neighbours not landed yet, reached by name -------------------------------------

bool Lens::neighbourFlag(QWidget* target, const char* member) const {
  // Reads the flag as a Qt property looked up by name. A null target or a property that is not set
  // gives false, so callers need not check first whether the page exists.
  return target && target->property(member).toBool();
}

// ---- the lens type choice -----------------------------------------------------------

void Lens::setLensType(QWidget* box, const std::string& cRL, std::optional<bool> setElliptic,
                       std::optional<bool> copySide, std::optional<bool> readProduct) {
  // The cast gives null for a null pointer as well as for another kind of widget; in both cases
  // the page stays as it was.
  auto* oLensType = qobject_cast<ui::XG_DesignComboBox*>(box);
  if (!oLensType) return;
  const bool lCalcStock = config::lensSettings().logical("CALCULATION", "STOCK", true);
  // An argument left out, or passed as nullopt, means true. The nested calls below rely on this to
  // skip one argument and set the next.
  const bool lSetElliptic = setElliptic.value_or(true);
  const bool lCopySide = copySide.value_or(true);
  const bool lReadProduct = readProduct.value_or(true);
  if (lLensSearch && ErrorSearch) ui::setCaption(ErrorSearch, "");

  const bool right = cRL == "R";
  const std::string side = right ? "R" : "L";
  LensOrderHost* order = oOrderDlg;

  // Shared by the two ways of ending without a lens: the blank row and a code that can't be read.
  // Both call clearProduct first, so the options and prices here are worked out on the cleared
  // product, and both return before pageSteps, which is why the shape and drill pages are closed
  // here.
  const auto emptyChoice = [&] {
    setOptions(side);
    if (order) {
      lens::disable(order->pageTab(HostPage::Shape));
      if (order->offers(HostOffer::DrillPage)) lens::disable(order->pageTab(HostPage::Drill));
    }
    if (order) order->setIndividualDialog();
    if (edition().rechecksOtherEyeOnLensChoice()) checkRefraction(right ? SphereL : SphereR, true);
    if (edition().showsComponentPrices()) showCompPrice("LO");
  };
  if (!chosenType(oLensType)) {
    clearProduct(side);
    emptyChoice();
    return;
  }

  catalogue::LensProduct* product = nullptr;
  if (order) product = (right ? order->lensProduct(true) : order->lensProduct(false)).get();
  // Stands in when there is no order dialog or it has no product for this side, so the rest of the
  // method can use P without null checks. It lives only for this call, and what is read into it is
  // gone afterwards.
  catalogue::LensProduct fallback;
  if (!product) {
    fallback.clear();
    product = &fallback;
  }
  catalogue::LensProduct& P = *product;
  ui::XG_DesignCheckBox* elliptic = right ? lEllipticR : lEllipticL;
  ui::XG_DesignCheckBox* cto = right ? lCTOR : lCTOL;

  // The edition's preset comes first; the product's default form or its name may overrule it
  // further down, once the product has been read.
  if (lSetElliptic) elliptic->setData(lens::startsElliptic(edition()));
  // With reading switched off, P is used as the order already holds it. The nested calls for the
  // other eye leave reading on.
  if (lReadProduct) {
    const std::string code = lens::keyText(oLensType);
    const bool found =
        P.read_Product(order ? order->supplierCode() : std::string(), code, "A", cCustList, lTintPerc);
    if (!found) {
      // The previous lens must not be offered and saved under the new code.
      if (!saysListCut("lens read", P.cReadError))
        ui::logLine("LENS: lens " + code + " not in the catalogue; side " + side + " cleared");
      // The product is cleared before the list goes back to row 1, the blank one. After that
      // chosenType is false, which tells a caller that was copying this lens to the other eye not
      // to restore anything.
      clearProduct(side);
      oLensType->setData(1);
      emptyChoice();
      return;
    }
  }
  // The first row that holds decides; none keeps the state before.
  if (lSetElliptic) {
    // Upper case lets the design names match however the catalogue spells them. They count only
    // when the product names neither R nor O as its form.
    const std::string descr = platform::upper(P.cDescr);
    bool words = false;
    for (const char* w : {"SKY", "PREMIUM", "OFFICE", "FIRST", "TWICE"})
      words = words || descr.find(w) != std::string::npos;
    // The product's default form, as the box means it.
    const bool meansRound = edition().ellipticBoxMeansRound();
    // Where the box means round, R ticks it and O clears it; where it means elliptic, R clears it
    // and O ticks it.
    if (P.cFormDef == "R")
      elliptic->setData(meansRound);
    else if (P.cFormDef == "O")
      elliptic->setData(!meansRound);
    else if (words && !cto->getData() && lens::namedDesignsElliptic(edition()))
      elliptic->setData(true);
  }
  // Open only when the product allows a deviating diameter, the CTO box is off and the edition has
  // no plain lens entry.
  ui::XG_DesignRadioButton* deviating = right ? RBDMDevR : RBDMDevL;
  (P.lDevDM && !cto->getData() && !lens::plainLensEntry(edition())) ? lens::enable(deviating)
                                                                    : lens::disable(deviating);
  // Comes after the elliptic box has its final state, because the diameters listed depend on it;
  // restoreEntries refills the list for the same reason when it changes the box.
  fillDiameter(side, false);
  // An order that already has a shape keeps its diameter mode; otherwise the side returns to
  // choosing from the list.
  if (!(order && order->orderHasShape())) {
    ui::XG_DesignRadioButton* list = right ? RBDMListR : RBDMListL;
    list->setData(true);
    setDMListDev(list);
  }
  ui::XG_DesignSLE* addition = right ? AdditionR : AdditionL;
  if (P.lAddition) {
    addition->enable();
  } else {
    // Emptied as well as closed, so that the addition of the previous lens does not stay behind in
    // a field the user can no longer edit.
    addition->disable();
    addition->setData("");
  }
  // An empty list gives the empty code.
  if (P.lTint)
    P.checkCombi("T", empty(P.aTint) ? std::string() : element(P.aTint->front(), 7), "");
  else if (P.lCoat)
    P.checkCombi("C", "", empty(P.aCoat) ? std::string() : element(P.aCoat->front(), 1));
  else
    P.checkCombi("T", "", "");
  // Tints
  ui::XG_DesignComboBox* filter = right ? TintFiltR : TintFiltL;
  ui::XG_DesignComboBox* tint = right ? TintR : TintL;
  ui::XG_DesignComboBox* percent = right ? TintPercR : TintPercL;
  // Offers the colour types only when the product has tints to filter; otherwise the list gets
  // just its blank row. Either way it ends on row 1, so no colour type is carried over from the
  // previous lens.
  const auto fillFilter = [&] {
    if (!filter) return;
    if (!empty(P.aTintChk)) {
      filter->clear();
      platform::Array rows;
      for (const auto& [key, text] : aColType) rows.push_back(Value::newArray({Value(key), Value(text)}));
      filter->FillArray(Value::newArray(std::move(rows)), true);
    } else {
      fillEmpty(filter);
    }
    filter->setData(1);
  };
  // In this mode and the absorption mode the tint list stays blank until a colour type is picked;
  // setTintFilter then fills it.
  if (lens::tintsByPercentVariant(edition()) && lTintPerc) {
    fillFilter();
    fillEmpty(tint);
    fillEmpty(percent);
  } else if (lTintAbso) {
    fillFilter();
    fillEmpty(tint);
  } else if (!empty(P.aTintChk)) {
    // Element 7 of a tint row becomes the key and element 2 the text. When lTintChk is false the
    // list gets a leading blank row, which setTintCoat allows for: entry 3 is then the second
    // tint, while with lTintChk set it is the third.
    platform::Array rows;
    for (const Value& row : *P.aTintChk)
      rows.push_back(Value::newArray({Value(element(row, 7)), Value(element(row, 2))}));
    tint->FillArray(Value::newArray(std::move(rows)), !P.lTintChk);
  } else {
    fillEmpty(tint);
  }
  // Coatings
  ui::XG_DesignComboBox* coat = right ? CoatR : CoatL;
  if (!empty(P.aCoatChk))
    coat->FillArray(Value::newArray(platform::Array(P.aCoatChk->begin(), P.aCoatChk->end())), !P.lCoatChk);
  else
    fillEmpty(coat);
  // Runs after the tint and coating lists are rebuilt, as it does in setTintCoat after the
  // coatings are narrowed.
  setOptions(side);
  if (lAddOnMulti) {
    // The field and the side's product list are reset together, so the add-ons of the previous
    // lens don't outlive their entry.
    if (ui::XG_DesignSLE* multi = right ? AddOnMultR : AddOnMultL) multi->setData("");
    (right ? aAddOnProdR : aAddOnProdL) = Value::newArray({});
  }
  // Thickness
  ui::XG_DesignSLE* edge = right ? EdgeThR : EdgeThL;
  ui::XG_DesignSLE* middle = right ? MidThR : MidThL;
  // Stock lenses have no thickness to order, so the fields are closed and emptied, except the
  // right edge field where the edition keeps it. If none of the branches holds, the fields stay as
  // they are.
  if (P.lStock || P.lStockRX) {
    if (!right || !lens::stockKeepsRightEdgeThickness(edition())) {
      edge->disable();
      edge->setData("");
    }
    middle->disable();
    middle->setData("");
  } else if (lens::rxOpensEdgeThickness(edition(), right)) {
    edge->enable();
  } else if (lens::rxOpensThicknesses(edition())) {
    // A field the page doesn't show is left alone.
    if (lens::isShown(edge)) edge->enable();
    if (lens::isShown(middle)) middle->enable();
  }
  setCentering(product, std::nullopt, lReadProduct, false);
  if (!lBaseFree) {
    setBaseCurve(product, right ? CBBaseCurveR : CBBaseCurveL, right ? BaseCurR : BaseCurL,
                 right ? cBasiskurve1 : cBasiskurve2);
  } else {
    ui::XG_DesignSLE* baseCurve = right ? BaseCurR : BaseCurL;
    // Here the curve is typed freely instead of chosen from a list. Three cases close and empty
    // the field: a stock lens, a sports lens, and type W, the last two only in the editions that
    // say so.
    if (P.lStock || (P.lSport && lens::sportLensesHaveNoBaseCurve(edition())) ||
        (lens::typeWHasNoBaseCurve(edition()) && P.cType3 == "W")) {
      baseCurve->setData("");
      baseCurve->disable();
    } else {
      baseCurve->enable();
    }
  }

  const auto oxuPlano = [&](const catalogue::LensProduct& p) {
    if (lens::plainLensEntry(edition()) && cDataAccess == "SQL")
      setFields_OXU(platform::upper(p.cDescr).find("PLANO") != std::string::npos);
  };
  if (right) {
    if (edition().rechecksOtherEyeOnLensChoice()) checkRefraction(SphereL, true);
    oxuPlano(P);
    if (lLensSearch && LensSearch) {
      ui::setCaption(LensSearch, platform::allTrim(lens::keyText(LensTypeR)));
      if (edition().showsComponentPrices()) showCompPrice("LO");
    }
    // The nested left call keeps copying switched on. Where lenses may not be mixed it therefore
    // calls the right side once more, with copying off, and the chain ends there: right, left,
    // right.
    if (lLeft->getData() && lCopySide) {
      // As the right eye does when it follows the left one.
      const HeldEntries held = heldEntries(false);
      // Must follow the line that holds the entries, since setLensType rebuilds the lists and
      // resets the elliptic box they came from.
      LensTypeL->setKey(LensTypeR->getKey());
      setLensType(LensTypeL, "L");
      // The nested call puts the list back on its blank row when the lens can't be read; there is
      // then nothing to restore to.
      if (chosenType(LensTypeL)) restoreEntries(false, held);
    }
  } else {
    // The search caption normally shows the right lens; the left one appears there only while the
    // right eye has none.
    if (lLensSearch && LensSearch && !chosenType(LensTypeR)) {
      ui::setCaption(LensSearch, platform::allTrim(lens::keyText(LensTypeL)));
      if (edition().showsComponentPrices()) showCompPrice("LO");
    }
    if (lLensSearchL && LensSearchL) ui::setCaption(LensSearchL, platform::allTrim(lens::keyText(LensTypeL)));
    // MIXLENSES defaults to true, so a left choice moves to the right eye only where the setting
    // is switched off.
    if (lRight->getData() && lCopySide && !config::lensSettings().logical("PRODUCT", "MIXLENSES", true)) {
      // The right eye follows; what was entered for it stays where it still fits.
      const HeldEntries held = heldEntries(true);
      LensTypeR->setKey(LensTypeL->getKey());
      // nullopt keeps the elliptic default, and false for copying stops the right eye from calling
      // back to the left.
      setLensType(LensTypeR, "R", std::nullopt, false);
      if (chosenType(LensTypeR)) restoreEntries(true, held);
    }
    if (edition().addOn2OrdersFictiveLens() && (productOf(true).lFictiv || productOf(false).lFictiv) &&
        (lAddOn2R->getData() || lAddOn2L->getData())) {
      setFictivColor("R", !lAddOn2R->getData());
      setFictivColor("L", !lAddOn2L->getData());
    }
    // Comes after the right eye's nested call. setFields_OXU takes no side, so when both eyes have
    // run it the left product has the last word.
    oxuPlano(P);
  }
  pageSteps(right, lCopySide, lCalcStock);
}

// Must be called before setLensType runs for that eye. The tint control may be missing, and
// held.tint then keeps its default value, which offers() has to refuse on restoring.
Lens::HeldEntries Lens::heldEntries(bool right) const {
  HeldEntries held;
  held.elliptic = (right ? lEllipticR : lEllipticL)->getData();
  held.deviating = (right ? RBDMDevR : RBDMDevL)->getData();
  held.devDM = right ? aDevDMR : aDevDML;
  held.diam = (right ? DiamR : DiamL)->getKey();
  if (ui::XG_DesignComboBox* tint = right ? TintR : TintL) held.tint = tint->getKey();
  held.coat = (right ? CoatR : CoatL)->getKey();
  return held;
}

// The order matters: the elliptic box decides which diameters are listed, and the tint narrows the
// coatings, so each is restored before what depends on it. An entry the new lens doesn't offer is
// dropped, and the choice setLensType made stays.
void Lens::restoreEntries(bool right, const HeldEntries& held) {
  const std::string side = right ? "R" : "L";
  ui::XG_DesignCheckBox* elliptic = right ? lEllipticR : lEllipticL;
  // The diameters of the kind chosen, when the lens offers both.
  if (elliptic->getData() != held.elliptic && elliptic->isenabled()) {
    elliptic->setData(held.elliptic);
    fillDiameter(side, false);
  }
  ui::XG_DesignRadioButton* deviating = right ? RBDMDevR : RBDMDevL;
  ui::XG_DesignComboBox* diam = right ? DiamR : DiamL;
  ui::XG_DesignCheckBox* cto = right ? lCTOR : lCTOL;
  // A deviating diameter is restored only when all three of its values are there, the first is not
  // zero and the new lens left the button enabled. The values are put back before setDMListDev
  // runs.
  if (held.deviating && held.devDM.size() == 3 && held.devDM[0] != 0 && deviating->isEnabled()) {
    (right ? aDevDMR : aDevDML) = held.devDM;
    deviating->setData(true);
    setDMListDev(deviating, false, false);
  } else if (!held.deviating && offers(diam, held.diam)) {
    // Not as a choice: the other eye keeps its own diameter.
    diam->setKey(held.diam);
    (right ? lDMSetR : lDMSetL) = !cto->getData();
  }
  ui::XG_DesignComboBox* tint = right ? TintR : TintL;
  // A tint chosen through its colour type comes with that type's list.
  const bool tintByType = (lens::tintsByPercentVariant(edition()) && lTintPerc) || lTintAbso;
  // Passing true for lKeepOther keeps setTintCoat from carrying the restored tint over to the
  // other eye.
  if (!tintByType && offers(tint, held.tint)) {
    tint->setKey(held.tint);
    setTintCoat(side, "T", true);
  }
  // Checked against the list as the tint has just left it: a coating that can't go with the
  // restored tint is no longer among the keys and is not set.
  if (ui::XG_DesignComboBox* coat = right ? CoatR : CoatL; offers(coat, held.coat)) {
    coat->setKey(held.coat);
    setTintCoat(side, "C", true);
  }
  if (edition().showsComponentPrices()) showCompPrice("LO");
}

// Works on both eyes' products, whichever eye was chosen. In a copied choice the nested call runs
// these steps first and the outer call runs them again, so they set states outright instead of
// toggling them.
void Lens::pageSteps(bool right, bool lCopySide, bool lCalcStock) {
  LensOrderHost* order = oOrderDlg;
  const catalogue::LensProduct& PR = productOf(true);
  const catalogue::LensProduct& PL = productOf(false);
  // P1 The addition caption of the first ordered side.
  const auto caption = [&](const catalogue::LensProduct& p, const ui::XG_DesignComboBox* list) {
    if (lens::captionsIndividualAddition(edition()) && !p.cIndType.empty() &&
        codeIsIn(p.cIndType, "ZUWIND#ZUWINO#ZUWINR")) {
      ui::setCaption(cAddtition, ui::langText(3));
    } else if (!(lens::additionCaptionAwaitsLens(edition()) && !chosenType(list))) {
      // Where the edition waits for a lens and none is chosen, the caption keeps its present text.
      // A degressive product gets text 139, others text 3.
      ui::setCaption(cAddtition, ui::langText(p.lDegressiv ? 139 : 3));
    }
  };
  if (lRight->getData())
    caption(PR, LensTypeR);
  else if (lLeft->getData())
    caption(PL, LensTypeL);
  else
    ui::setCaption(cAddtition, ui::langText(3));
  // P2-P3 P3 decides last.
  if (!lCalcStock) calculateButtons(!((lRight->getData() && PR.lStock) || (lLeft->getData() && PL.lStock)));
  if (lens::typeWHasNoCalculation(edition()))
    calculateButtons(!((lRight->getData() && PR.cType3 == "W") || (lLeft->getData() && PL.cType3 == "W")));
  // P4 The shape and drill pages open once every ordered side has a lens.
  if (order) {
    // A side that is not ordered counts as complete. With only the left eye ordered, a left lens
    // is enough, even if the right list is on its blank row.
    const bool complete =
        (chosenType(LensTypeR) || !lRight->getData()) && (chosenType(LensTypeL) || !lLeft->getData());
    if (complete) {
      if (!lCenterDec) lens::enable(order->pageTab(HostPage::Shape));
      auto* edgeType =
          order->neighbourPage(HostPage::Shape)
              ? ui::findControl<ui::XG_DesignComboBox>(order->neighbourPage(HostPage::Shape), "oEFTyp")
              : nullptr;
      // Without the shape page or its edge type the key is empty, and the drill page is not opened
      // here.
      const std::string key = edgeType ? lens::keyText(edgeType) : std::string();
      if (order->orderHasShape() && !key.empty() && codeIsIn(key, "3;2 3;33") &&
          !neighbourFlag(order->neighbourPage(HostPage::Shape), "lLoadFrame") && !lCenterDec &&
          order->offers(HostOffer::DrillPage))
        lens::enable(order->pageTab(HostPage::Drill));
    } else {
      lens::disable(order->pageTab(HostPage::Shape));
      if (order->offers(HostOffer::DrillPage)) lens::disable(order->pageTab(HostPage::Drill));
    }
    // P5
    if (order->offers(HostOffer::FramePage) &&
        config::lensSettings().logical("PRODUCT", "CHECKFRAMECOMBI", false) &&
        neighbourFlag(order->neighbourPage(HostPage::Frame), "lFilter"))
      order->callPage(HostPage::Frame, PageOperation::FillBrowser);
  }
  // P6-P7
  if (order) {
    order->setIndividualDialog();
    order->shapeTakesProducts();
  }
  // P8 The fine step only for products ordered in hundredths.
  if (lens::checksHundredthSteps(edition(), config::lensSettings().logical("PRODUCT", "100DPT", false)) &&
      ((right && (!lCopySide || !lLeft->getData())) || !right)) {
    // A right choice that was copied to an ordered left eye does not reach this point; the nested
    // left call has made the check, so the message doesn't come twice. An eye without a lens never
    // counts as coarse.
    const bool coarseR = PR.nRefrEntry != 100 && chosenType(LensTypeR);
    const bool coarseL = PL.nRefrEntry != 100 && chosenType(LensTypeL);
    // The message concerns the eye just chosen; a coarse lens on the other eye only disables the
    // box. After the message the steps below are skipped.
    if (lAchtel->getData() && (right ? coarseR : coarseL)) {
      ui::VQ_MSGBOX("Achtung. Das Produkt ist nicht in 1/100 dpt bestellbar");
      return;
    }
    (coarseR || coarseL) ? lAchtel->disable() : lAchtel->enable();
  }
  // P9
  if (lens::setsOptimizedOnLensChoice(edition())) {
    if (order) order->setOptimized();
  }
  // P10 A sport frame with a lens that is no sports lens.
  if (lens::warnsSportFrameWithoutSportLens(edition()) && right && !lCopySide) {
    // An eye without a lens code is not counted as lacking a sports lens, so an empty side raises
    // no warning.
    const auto notSport = [](const catalogue::LensProduct& p) {
      return p.cIndType.find("ZOR") == std::string::npos && !platform::allTrimView(p.cLensCode).empty();
    };
    if ((notSport(PR) || notSport(PL)) && order &&
        neighbourFlag(order->neighbourPage(HostPage::Shape), "lLoadFrame") &&
        order->offers(HostOffer::FramePage) && order->neighbourPage(HostPage::Frame) &&
        platform::upper(order->neighbourPage(HostPage::Frame)->property("framecat").toString().toStdString())
                .find("SPORT") != std::string::npos)
      ui::VQ_MSGBOX(ui::langText(10312));
    showCompPrice("LO");
  }
}

}  // namespace orv::windows::order
