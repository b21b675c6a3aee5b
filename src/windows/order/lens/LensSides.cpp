// The two sides of the page: switching a side on or off, copying one side's
// product settings to the other, and the left fields that follow the right.
#include "catalogue/LensProduct.h"
#include "catalogue/selection/Order_Info.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/MessageBoxes.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensFieldEditions.h"

namespace orv::windows::order {

using lens::codeIs;
using lens::codeIsIn;

namespace {

// Only text keys count here. A numeric key reads as empty, which setSide treats like a source
// without a lens type.
std::string keyText(const platform::Value& key) { return key.isText() ? key.text() : std::string(); }
bool blank(const std::string& text) { return platform::allTrim(text).empty(); }

}  // namespace

// ---- side switches ---------------------------------------------------------------

void Lens::setRightLeft(const std::string& side, bool lTakeOver) {
  // At least one side stays on.
  if ((side == "R" || side == "L") && !lRight->getData() && !lLeft->getData()) {
    (side == "R" ? lRight : lLeft)->setData(true);
    // The side just switched off is on again, and returning here keeps its entries from being
    // cleared below.
    return;
  }
  if (side == "R" || side == "L") {
    const bool right = side == "R";
    const bool on = (right ? lRight : lLeft)->getData();
    const std::vector<ui::XG_DesignSLE*>& entries = right ? *aEntryR : *aEntryL;
    const std::vector<ui::XG_DesignSLE*>& others = right ? *aEntryL : *aEntryR;
    ui::XG_DesignSLE* pd = right ? PDR : PDL;
    ui::XG_DesignSLE* height = right ? HeightR : HeightL;
    // An order with a shape keeps control of PD and height: they aren't enabled when the side goes
    // on, nor emptied when it goes off.
    const bool hasShape = oOrderDlg && oOrderDlg->orderHasShape();
    ui::XG_DesignSLE* addOn = right ? AddOnMultR : AddOnMultL;
    QWidget* addOnButton = right ? PBaddOnMultR : PBaddOnMultL;
    if (on) {
      for (ui::XG_DesignSLE* f : entries) {
        const bool decentration = f == DecXR || f == DecYR || f == DecXL || f == DecYL;
        // PD with height and the decentration fields exclude each other: lCenterDec opens the
        // decentration fields, and without it PD and height open, unless a shape or the edition
        // prevents that.
        if (f == pd || f == height) {
          if (!hasShape && !lCenterDec && !lens::plainLensEntry(edition())) f->enable();
        } else if (decentration) {
          if (lCenterDec) f->enable();
        } else {
          f->enable();
        }
      }
      for (ui::XG_DesignComboBox* c : right ? aComboR : aComboL) lens::enable(c);
      for (ui::XG_DesignCheckBox* c : right ? aChbR : aChbL) c->enable();
      for (ui::XG_DesignRadioButton* r : right ? aRBR : aRBL) r->enable();
      if (lTakeOver)
        for (std::size_t i = 0; i < entries.size() && i < others.size(); ++i) {
          // Entries are paired by index, so both lists must name the same fields in the same
          // order. PD and height keep a value they already have: with PDR "32" and PDL "31" the
          // right stays "32", while an empty PDR becomes "31". Other entries are overwritten.
          if ((entries[i] == pd || entries[i] == height) && !blank(entries[i]->getData())) continue;
          entries[i]->setData(others[i]->getData());
        }
      if (lAddOnMulti) {
        lens::enable(addOn);
        if (lAddOnMultiButton) lens::enable(addOnButton);
      }
      fillLensInfo(side);
      // This needs the side's own box to be on, as it is here. The product settings are copied
      // whatever lTakeOver says; as lMsg it only decides whether a failed type match is reported.
      setSide(side, lTakeOver);
    } else {
      for (ui::XG_DesignSLE* f : entries)
        if (!(hasShape && (f == pd || f == height))) f->setData("");
      for (ui::XG_DesignComboBox* c : right ? aComboR : aComboL) lens::disable(c);
      // A side that is switched off goes back to choosing the diameter from the list, so a
      // deviating diameter isn't the active choice when it returns.
      ui::XG_DesignRadioButton* list = right ? RBDMListR : RBDMListL;
      list->setData(true);
      setDMListDev(list);
      (right ? LensTypeR : LensTypeL)->setData(1);
      if (lPrismCB)
        for (ui::XG_DesignComboBox* c :
             right ? std::vector{CBBase1R, CBBase2R} : std::vector{CBBase1L, CBBase2L})
          c->setData(1);
      clearProduct(side);
      (right ? lDMSetR : lDMSetL) = false;
      for (ui::XG_DesignSLE* f : entries) f->disable();
      for (ui::XG_DesignRadioButton* r : right ? aRBR : aRBL) r->disable();
      for (ui::XG_DesignCheckBox* c : right ? aChbR : aChbL) {
        c->disable();
        c->setData(false);
      }
      if (lAddOnMulti) {
        lens::disable(addOn);
        if (lAddOnMultiButton) lens::disable(addOnButton);
      }
      (right ? aAddOnProdR : aAddOnProdL) = platform::Value::newArray({});
    }
  }
  if (edition().showsComponentPrices()) showCompPrice("LO");
}

// ---- copying one side to the other -------------------------------------------------

void Lens::setSide(const std::string& side, bool lMsg) {
  // Here side names the target, and the other side is the source. Nothing happens unless the
  // target is on, and the source's own box isn't checked.
  const bool right = side == "R";
  if (!((right && lRight->getData()) || (side == "L" && lLeft->getData()))) return;
  // t: target, s: source.
  const auto pick = [right](auto r, auto l) { return right ? r : l; };
  // The mirror of pick: for side "R", pick gives the right control and from gives the left one.
  const auto from = [right](auto r, auto l) { return right ? l : r; };
  ui::XG_DesignComboBox* tType = pick(LensTypeR, LensTypeL);
  ui::XG_DesignComboBox* sType = from(LensTypeR, LensTypeL);
  const auto copyState = [](ui::XG_DesignCheckBox* t, const ui::XG_DesignCheckBox* s) {
    t->setData(s->getData());
  };
  // The text, key and selection helpers skip a pair when either control is missing; copyState
  // needs both boxes to exist.
  const auto copyText = [](ui::XG_DesignSLE* t, const ui::XG_DesignSLE* s) {
    if (t && s) t->setData(s->getData());
  };
  const auto copyKey = [](ui::XG_DesignComboBox* t, const ui::XG_DesignComboBox* s) {
    if (t && s) t->setKey(s->getKey());
  };
  const auto copySelection = [](ui::XG_DesignComboBox* t, const ui::XG_DesignComboBox* s) {
    // setData counts positions from 1 and currentIndex() from 0, so the first entry, index 0, is
    // passed on as 1.
    if (t && s) t->setData(s->currentIndex() + 1);
  };
  const std::string sourceKey = keyText(sType->getKey());
  // Equal, non-blank types skip this block, so the target's type is left alone and only the
  // settings below are copied.
  if (keyText(tType->getKey()) != sourceKey || blank(sourceKey)) {
    copyState(pick(lStockR, lStockL), from(lStockR, lStockL));
    copyState(pick(lStockRXR, lStockRXL), from(lStockRXR, lStockRXL));
    copyState(pick(lRXR, lRXL), from(lRXR, lRXL));
    fillLensInfo(side);
    if (blank(sourceKey))
      tType->setData(1);
    else
      tType->setKey(sType->getKey());
    // The key is read back because the target list may not have taken it. On a mismatch the copy
    // ends here: the stock and RX boxes are already copied, but tint, coat, diameter and the rest
    // stay as they were. With a blank source, the first entry must read blank too.
    if (keyText(tType->getKey()) != sourceKey) {
      if (lMsg && pub().oLang) ui::VQ_MSGBOX(pub().oLang->getText(8006));
      return;
    }
    // A right target never hands its type back on to the left source.
    if (right)
      setLensType(tType, side, std::nullopt, false);
    else
      setLensType(tType, side);
  }
  // Without a source type, tint and coat are left alone, but the add-ons, boxes, diameter,
  // thicknesses and base curve are still copied.
  if (!blank(sourceKey)) {
    const bool percent = lens::tintsByPercentVariant(edition()) && lTintPerc;
    // Read from the source before tint and coat are set, and written back to both sides after the
    // setTintCoat calls, so the source's percentage has the last word on either side.
    platform::Value percentKey;
    if (percent) {
      copySelection(pick(TintFiltR, TintFiltL), from(TintFiltR, TintFiltL));
      setTintFilter(side, false);
      checkTintFilter();
      if (ui::XG_DesignComboBox* s = from(TintPercR, TintPercL)) percentKey = s->getKey();
    }
    if (lTintAbso) {
      copySelection(pick(TintFiltR, TintFiltL), from(TintFiltR, TintFiltL));
      setTintFilter(side, false);
      checkTintFilter();
    }
    copyKey(pick(TintR, TintL), from(TintR, TintL));
    copyKey(pick(CoatR, CoatL), from(CoatR, CoatL));
    setTintCoat(side, "T");
    setTintCoat(side, "C");
    if (percent)
      for (ui::XG_DesignComboBox* c : {TintPercR, TintPercL})
        if (c) c->setKey(percentKey);
    if (lTintAbso) {
      copyText(pick(AbsoTopR, AbsoTopL), from(AbsoTopR, AbsoTopL));
      copyText(pick(AbsoBotR, AbsoBotL), from(AbsoBotR, AbsoBotL));
    }
  }
  // An independent copy of the add-on products.
  if (lAddOnMulti) {
    copyText(pick(AddOnMultR, AddOnMultL), from(AddOnMultR, AddOnMultL));
    const platform::Value& source = right ? aAddOnProdL : aAddOnProdR;
    // A source that isn't an array, or has none, gives an empty one, so the target holds an array
    // in either case.
    platform::Value copy = source.isArray() && source.array() ? platform::Value::newArray(*source.array())
                                                              : platform::Value::newArray({});
    (right ? aAddOnProdR : aAddOnProdL) = copy;
  }
  copyState(pick(lHardR, lHardL), from(lHardR, lHardL));
  copyState(pick(lUVR, lUVL), from(lUVR, lUVL));
  copyState(pick(lCleanR, lCleanL), from(lCleanR, lCleanL));
  copyState(pick(lCTOR, lCTOL), from(lCTOR, lCTOL));
  copyState(pick(lEllipticR, lEllipticL), from(lEllipticR, lEllipticL));
  // Stays null when there is no order dialog or it has no selection information; fillDiameter is
  // then called with null.
  catalogue::selection::Order_Info_Side* info = nullptr;
  if (oOrderDlg && oOrderDlg->selectionInfo())
    info = (right ? oOrderDlg->selectionInfo()->oSideR : oOrderDlg->selectionInfo()->oSideL).get();
  // Comes after the elliptic and CTO boxes are copied, since it is given the target's boxes, and
  // before the diameter key is set further down.
  fillDiameter(info, pick(DiamR, DiamL), pick(lEllipticR, lEllipticL), tType,
               oOrderDlg ? pick(oOrderDlg->lensProduct(true), oOrderDlg->lensProduct(false)).get() : nullptr,
               false, pick(lCTOR, lCTOL));
  ui::XG_DesignRadioButton* tDev = pick(RBDMDevR, RBDMDevL);
  ui::XG_DesignRadioButton* tList = pick(RBDMListR, RBDMListL);
  // The source decides between deviating diameter and list. The target's mode is switched first,
  // and only if it differs, then the values belonging to that mode are copied.
  if (from(RBDMDevR, RBDMDevL)->getData()) {
    if (!tDev->getData()) {
      tDev->setData(true);
      setDMListDev(tDev, false);
    }
    (right ? aDevDMR : aDevDML) = right ? aDevDML : aDevDMR;
    copyText(pick(DMGR, DMGL), from(DMGR, DMGL));
    copyText(pick(DM1R, DM1L), from(DM1R, DM1L));
  } else {
    if (!tList->getData()) {
      tList->setData(true);
      setDMListDev(tList);
    }
    copyKey(pick(DiamR, DiamL), from(DiamR, DiamL));
  }
  (right ? lDMSetR : lDMSetL) = right ? lDMSetL : lDMSetR;
  copyText(pick(MidThR, MidThL), from(MidThR, MidThL));
  copyText(pick(EdgeThR, EdgeThL), from(EdgeThR, EdgeThL));
  setCTO(side);
  // A free base curve is copied as text. Otherwise the list position is copied, which matches only
  // if both lists have the same order, and a BASECURVE setting of "NO" leaves it out.
  if (lBaseFree)
    copyText(pick(BaseCurR, BaseCurL), from(BaseCurR, BaseCurL));
  else if (config::lensSettings().text("CONFIGURATION", "BASECURVE") != "NO")
    copySelection(pick(CBBaseCurveR, CBBaseCurveL), from(CBBaseCurveR, CBBaseCurveL));
}

// ---- left-side follow-up ---------------------------------------------------------------

void Lens::setThickL(QWidget* oObj) {
  // The left follows only while it is on and its own field is blank: MidThR "2.0" fills an empty
  // MidThL, but a left "1.8" stays. For some editions the thicknesses also need the left CTO box.
  if (!lLeft->getData()) return;
  const auto emptyLeft = [](const ui::XG_DesignSLE* f) { return blank(f->getData()); };
  if (oObj == MidThR) {
    if (emptyLeft(MidThL) && (!lens::copiesCentreThicknessWithCtoOnly(edition()) || lCTOL->getData()))
      MidThL->setData(MidThR->getData());
  } else if (oObj == EdgeThR) {
    if (emptyLeft(EdgeThL) && (!lens::copiesEdgeThicknessWithCtoOnly(edition()) || lCTOL->getData()))
      EdgeThL->setData(EdgeThR->getData());
  } else if (oObj == BaseCurR) {
    // The base curve follows only if the field isn't used for the vertex distance and lForceOPC is
    // off.
    if (emptyLeft(BaseCurL) && !edition().showsVertexDistanceAsBaseCurve() && !lForceOPC)
      BaseCurL->setData(BaseCurR->getData());
  }
}

// Same rule for the two absorption fields: a left value already entered is kept, and a change in
// any other control does nothing.
void Lens::setAbsoL(QWidget* oObj) {
  if (!lLeft->getData()) return;
  if (oObj == AbsoTopR && blank(AbsoTopL->getData()))
    AbsoTopL->setData(AbsoTopR->getData());
  else if (oObj == AbsoBotR && blank(AbsoBotL->getData()))
    AbsoBotL->setData(AbsoBotR->getData());
}

}  // namespace orv::windows::order
