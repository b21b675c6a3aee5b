// The diameters of the two sides: the diameter lists of the lens types, the
// list and deviating modes, the deviating diameter entry with its triple and
// summary, and the choice from the shape's minimum diameter.
#include <QApplication>
#include <cmath>

#include "catalogue/LensProduct.h"
#include "catalogue/selection/Order_Info.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/Text.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensFieldEditions.h"

namespace orv::windows::order {

using catalogue::LensProduct;
using catalogue::selection::DiamList;
using catalogue::selection::DiamLists;
using catalogue::selection::Order_Info_Side;
using lens::codeIs;
using platform::Value;

namespace {

// Read afresh from the lens settings at each call and off when the entry is absent. When on, the
// elliptic diameter has an entry field of its own (DM2R, DM2L); when off, it is worked out from
// the first diameter with nOvalDiff.
bool ellipticDM() { return config::lensSettings().logical("CONFIGURATION", "ELLIPTICDM", false); }

// The selected position, 1 for the first entry; a list without a selection
// counts as standing on its first entry.
int position(const ui::XG_DesignComboBox* list) {
  // Qt counts entries from 0 and gives -1 for no selection, so entry 0, -1 and a null list come
  // out as 1. Callers can therefore read "position > 1" as "something was chosen", because entry 1
  // is the empty one.
  return list && list->currentIndex() >= 0 ? list->currentIndex() + 1 : 1;
}

std::string keyText(const Value& key) { return key.isText() ? key.text() : std::string(); }

// The number an entry field's text begins with, 0 when none.
double valueOf(const ui::XG_DesignSLE* field) {
  return field ? platform::leadingNumber(field->getData()) : 0;
}

// A diameter as the fields show it: whole, right-aligned in two characters;
// 100 mm or more is written whole rather than cut.
std::string diamText(double n) {
  const double whole = platform::roundHalfAway(n, 0);
  if (whole >= 0 && whole < 100) return platform::numberToText(whole, 2, 0);
  return platform::allTrim(platform::numberToText(whole));
}

// The diameter of a row: the number in the first two characters of its key.
double rowDiameter(const catalogue::selection::DiamEntry& row) {
  return platform::leadingNumber(row.cKey.substr(0, 2));
}

// Where the range result keeps the rows of the lens type chosen in the list:
// at the lens's own entry, since a lookup given a lens code may have left
// out lenses the list still shows (the DBF lookup keeps only the lenses that
// pair with it); by list position after the empty first entry when the
// result names no lenses; -1 when the lens is not in it.
int rowsIndex(const Order_Info_Side& info, const ui::XG_DesignComboBox* lensType, int p) {
  // The first lens stands at position 2, behind the empty entry, and its rows at index 0. Position
  // 1 gives -1, which rowsAt turns into an empty list.
  if (info.aLensRef.empty()) return p - 2;
  const Value key = lensType->getKey();
  const std::string code = platform::allTrim(key.isText() ? key.text() : std::string());
  // Both codes are trimmed, so padding on either side does not prevent a match. Entries without a
  // lens are skipped but still counted, which keeps the index in step with aDiamRef and
  // aDiamRefEll.
  for (std::size_t i = 0; i < info.aLensRef.size(); ++i)
    if (info.aLensRef[i] && platform::allTrim(info.aLensRef[i]->cCode) == code) return static_cast<int>(i);
  return -1;
}

// The rows at that index; none when out of range or not looked up.
DiamList rowsAt(const DiamLists& lists, int index) {
  // The caller gets its own copy of the rows. Clearing that copy does not touch the looked-up
  // result, which is why fillDiameter empties the stored rows separately.
  if (index < 0 || index >= static_cast<int>(lists.size()) || !lists[index]) return {};
  return *lists[index];
}

// Packs each row as a pair of key and text, the key first, which is also the column order
// fillCombo reads.
Value rowsValue(const DiamList& rows) {
  platform::Array out;
  for (const catalogue::selection::DiamEntry& r : rows)
    out.push_back(Value::newArray({Value(r.cKey), Value(r.cText)}));
  return Value::newArray(std::move(out));
}

}  // namespace

// ---- diameter lists ------------------------------------------------------------

Lens& Lens::fillDiameter(Order_Info_Side* oInfoSide, ui::XG_DesignComboBox* oDiamList,
                         ui::XG_DesignCheckBox* oElliptic, ui::XG_DesignComboBox* oLensTypeList,
                         LensProduct* oProduct, bool lUpdate, ui::XG_DesignCheckBox* oCTOBox) {
  // Fills one side's diameter list in stages: refresh the lookup if wanted, fetch the circular and
  // elliptic rows of the chosen lens, settle the elliptic box, then update the list in place or
  // refill it. The side is told from the lens type list passed in, so oDiamList, oElliptic and
  // oProduct have to belong to that same side.
  if (!oDiamList || !oElliptic || !oLensTypeList) return *this;
  const bool right = oLensTypeList == LensTypeR;
  // While the CTO box hides the diameters, the elliptic box must not be opened again; both places
  // below that would enable it ask this first.
  const bool ctoLocked = lens::ctoHidesDiameters(edition()) && oCTOBox && oCTOBox->getData();
  const int typePos = position(oLensTypeList);
  // Entry 1 is no lens, so there are no rows to offer. The diameter list is left as it stands and
  // the elliptic box is opened again for the next choice.
  if (typePos <= 1) {
    if (!ctoLocked) oElliptic->enable();
    return *this;
  }
  if (lFillDiam && oInfoSide) {
    oInfoSide->getLensRef(keyText(oLensTypeList->getKey()), true);
    // No rows are left then: the list below keeps only its empty entry.
    saysListCut("diameter lookup", oInfoSide->cListError);
  }
  // The index is taken after the lookup above, since it is searched in the lens list of the
  // current result.
  const int index = oInfoSide ? rowsIndex(*oInfoSide, oLensTypeList, typePos) : -1;
  DiamList circular = oInfoSide ? rowsAt(oInfoSide->aDiamRef, index) : DiamList{};
  DiamList elliptic = oInfoSide ? rowsAt(oInfoSide->aDiamRefEll, index) : DiamList{};
  // The emptied rows stay so until the selection is looked up again.
  if (lens::ellipticRowsOnlyForEllipticLenses(edition()) && !(oProduct && oProduct->lElliptic)) {
    // The local copy and the stored rows are emptied together. setMinDM and checkMinDM read the
    // stored rows, so they would otherwise compare against elliptic diameters the list does not
    // offer.
    elliptic.clear();
    if (oInfoSide && index >= 0 && index < static_cast<int>(oInfoSide->aDiamRefEll.size()) &&
        oInfoSide->aDiamRefEll[index])
      oInfoSide->aDiamRefEll[index] = DiamList{};
  }
  // The box is a real choice only when both kinds have rows. With one kind or none it is closed
  // here, and a refill further down also sets it to the state that fits.
  if (!circular.empty() && !elliptic.empty()) {
    if (!ctoLocked) oElliptic->enable();
  } else {
    oElliptic->disable();
  }
  const bool meansRound = edition().ellipticBoxMeansRound();
  // Whether elliptic rows are wanted, whichever way the edition reads the box: a ticked box gives
  // false where it means round and true elsewhere.
  const bool wanted = meansRound ? !oElliptic->getData() : oElliptic->getData();
  if (lUpdate) {
    // The chosen key is taken before the rows are replaced, so that the update can be given it.
    // Returning from here also keeps a deviating diameter, the lDMSet mark and the shape page as
    // they are.
    const Value chosen = oDiamList->getKey();
    if (wanted && !elliptic.empty()) {
      oDiamList->UpdateArray(rowsValue(elliptic), true, chosen);
      return *this;
    }
    if (wanted && !circular.empty()) {
      oDiamList->UpdateArray(rowsValue(circular), true, chosen);
      return *this;
    }
  } else if (oElliptic == lEllipticR) {
    // A refill starts in list mode, so a deviating diameter of this side is given up first.
    // setDMListDev zeroes the triple and empties the summary but leaves the text of DM2R. It is
    // cleared here because SetDevDiameter proposes a second diameter only into an empty field.
    if (RBDMDevR->getData()) {
      RBDMListR->setData(true);
      setDMListDev(RBDMListR);
      DM2R->setData("");
    }
  } else if (RBDMDevL->getData()) {
    RBDMListL->setData(true);
    setDMListDev(RBDMListL);
    DM2L->setData("");
  }
  // Used when one kind of rows is missing: the box is shut and set to the value that matches the
  // rows shown, so later readers of the box pick the same kind.
  const auto fixBox = [oElliptic](bool on) {
    oElliptic->disable();
    oElliptic->setData(on);
  };
  // Points at one of the two local lists and is set on every path below. With both kinds empty it
  // points at an empty list and the box is left unticked.
  const DiamList* rows = nullptr;
  if (meansRound) {
    if (circular.empty()) {
      fixBox(false);
      rows = &elliptic;
    } else if (elliptic.empty()) {
      fixBox(true);
      rows = &circular;
    } else {
      rows = oElliptic->getData() ? &circular : &elliptic;
    }
  } else if (elliptic.empty()) {
    fixBox(false);
    rows = &circular;
  } else if (circular.empty()) {
    fixBox(true);
    rows = &elliptic;
  } else {
    rows = oElliptic->getData() ? &elliptic : &circular;
  }
  oDiamList->FillArray(rowsValue(*rows), true);
  (right ? lDMSetR : lDMSetL) = false;
  // Two entries are the empty one and a single diameter, so there is nothing to choose and entry 2
  // is taken. setDiameter is called here for the side, after the list has been filled and its
  // lDMSet mark reset.
  if (lens::takesSingleDiameter(edition()) && oDiamList->count() == 2) {
    oDiamList->setData(2);
    if (right)
      setDiameter(DiamR, "R");
    else
      setDiameter(DiamL, "L");
  }
  // The shape page redraws the shape.
  if (oOrderDlg && oOrderDlg->orderHasShape())
    oOrderDlg->callPage(HostPage::Shape, PageOperation::FillObjects);
  return *this;
}

// Turns rows of key and text into two parallel lists and hands them to the combo box and to the
// optional outputs. Unless lNoEmpty is set, both begin with an empty entry, so two rows give three
// entries. A null combo box is allowed when just the lists are wanted.
Lens& Lens::fillCombo(ui::XG_DesignComboBox* oCombo, const Value& aRows, bool lNoEmpty,
                      std::vector<std::string>* aTexts, std::vector<Value>* aKeys) {
  std::vector<std::string> texts;
  std::vector<Value> keys;
  if (!lNoEmpty) {
    texts.emplace_back();
    keys.emplace_back(std::string());
  }
  if (aRows.isArray() && aRows.array())
    for (const Value& row : *aRows.array()) {
      // A row that is no array or has no columns is left out of both lists, which keeps keys and
      // texts at the same index. A missing or non-text second column becomes an empty text, and
      // the row stays.
      if (!row.isArray() || !row.array() || row.array()->empty()) continue;
      const platform::Array& cols = *row.array();
      keys.push_back(cols[0]);
      texts.push_back(cols.size() > 1 && cols[1].isText() ? cols[1].text() : std::string());
    }
  if (oCombo) oCombo->Fill(keys, texts);
  if (aTexts) *aTexts = texts;
  if (aKeys) *aKeys = keys;
  return *this;
}

// ---- list and deviating mode ---------------------------------------------------

Lens& Lens::setDMListDev(QWidget* oButton, bool lOpenEntry, bool lCarryOver) {
  // Switches a side between choosing from the list and entering a deviating diameter, by the radio
  // button passed in. A press on the right may take the left side along if lCarryOver allows it; a
  // press on the left never changes the right. The summary is built from the triple held in
  // aDevDMR or aDevDML: first diameter, second diameter, elliptic diameter.
  const bool twoField = ellipticDM();
  const std::string suffix = edition().marksEllipticDiameters() ? " E" : "";
  const auto summary = [&](const std::vector<double>& dm) {
    std::string t;
    if (twoField) {
      t = diamText(dm[0]);
      if (dm[1] > 0) t += diamText(dm[1]);
      if (dm[2] > 0) t += " / " + diamText(dm[2]);
    } else {
      // For {70, 75, 65} in an edition that marks elliptic diameters this builds "70 / 75 E",
      // returned with a leading blank. The third value just decides whether the mark is added.
      t = diamText(dm[0]);
      if (dm[1] > 0) t += " / " + diamText(dm[1]);
      if (dm[2] > 0) t += suffix;
    }
    return t.empty() ? std::string() : " " + t;
  };
  const auto toDeviating = [&](bool right) {
    const std::vector<double>& dm = right ? aDevDMR : aDevDML;
    ui::XG_DesignSLE* dm1 = right ? DM1R : DM1L;
    ui::XG_DesignSLE* dm2 = right ? DM2R : DM2L;
    ui::XG_DesignSLE* dmg = right ? DMGR : DMGL;
    ui::XG_DesignComboBox* diam = right ? DiamR : DiamL;
    // A stored diameter is put back into the fields. With a zero first value nothing is written,
    // so the fields keep what they show.
    if (dm[0] != 0) {
      dm1->setData(diamText(dm[0]));
      if (twoField && dm[2] > 0) dm2->setData(diamText(dm[2]));
      dmg->setData(summary(dm));
    }
    dmg->show();
    dmg->enable();
    lens::hide(diam);
    // The hidden list goes back to its empty entry, so it no longer holds a diameter beside the
    // deviating one. The mark set next tells setMinDM that this side is already settled.
    diam->setData(1);
    (right ? lDMSetR : lDMSetL) = true;
    if (lOpenEntry) EnterDevDiameter(dmg);
  };
  // Undoes the deviating mode: summary and entry fields are closed, the list is shown again, and
  // both the triple and the lDMSet mark are reset. The texts in DM1 and DM2 stay, because just the
  // summary is emptied.
  const auto toList = [&](bool right) {
    ui::XG_DesignSLE* dmg = right ? DMGR : DMGL;
    dmg->hide();
    dmg->disable();
    dmg->setData("");
    for (ui::XG_DesignSLE* f : {right ? DM1R : DM1L, right ? DM2R : DM2L}) {
      f->hide();
      f->disable();
    }
    lens::hide(right ? cStrichR : cStrichL);
    lens::show(right ? DiamR : DiamL);
    (right ? aDevDMR : aDevDML) = {0, 0, 0};
    (right ? lDMSetR : lDMSetL) = false;
  };
  if (!oButton) return *this;
  if (oButton == RBDMDevR) {
    const LensProduct* left = oOrderDlg ? oOrderDlg->lensProduct(false).get() : nullptr;
    // The left side follows into deviating mode if it is not there yet, has a lens type, has no
    // diameter chosen and is not a stock lens. It gets an empty, open summary but no entry fields,
    // since the entry begins on the right.
    if (!RBDMDevL->getData() && position(LensTypeL) > 1 && position(DiamL) == 1 && !(left && left->lStock) &&
        lCarryOver) {
      RBDMDevL->setData(true);
      DMGL->show();
      DMGL->enable();
      lens::hide(DiamL);
      DiamL->setData(1);
      lDMSetL = true;
    }
    toDeviating(true);
  } else if (oButton == RBDMDevL) {
    toDeviating(false);
  } else if (oButton == RBDMListR) {
    // The left side follows back to the list if it has a lens type but neither a deviating summary
    // nor a list choice, so nothing entered there is lost.
    if (!RBDMListL->getData() && position(LensTypeL) > 1 && platform::allTrim(DMGL->getData()).empty() &&
        position(DiamL) == 1 && lCarryOver) {
      RBDMListL->setData(true);
      toList(false);
    }
    toList(true);
  } else if (oButton == RBDMListL) {
    toList(false);
  }
  return *this;
}

// Swaps the summary for the entry fields and fills them from the stored triple, with values of 0
// shown as empty. SetDevDiameter is the way back: it reads the fields, stores the triple and shows
// the summary again. Any field other than DMGR is taken as the left side.
Lens& Lens::EnterDevDiameter(QWidget* oField) {
  const bool right = oField == DMGR;
  const std::vector<double>& dm = right ? aDevDMR : aDevDML;
  ui::XG_DesignSLE* dm1 = right ? DM1R : DM1L;
  ui::XG_DesignSLE* dm2 = right ? DM2R : DM2L;
  const bool box = (right ? lEllipticR : lEllipticL)->getData();
  dm1->show();
  dm1->enable();
  dm1->setData(dm[0] > 0 ? diamText(dm[0]) : std::string());
  const config::Edition pageEdition = edition();
  // The conditional splits the whole test: where the box means round, an unticked box is enough;
  // elsewhere it must be ticked and the edition must not keep the elliptic entry in one field.
  const bool ellipticRule =
      pageEdition.ellipticBoxMeansRound() ? !box : box && !lens::deviatingEllipticInOneField(pageEdition);
  if (ellipticRule && ellipticDM()) {
    dm2->show();
    dm2->enable();
    dm2->setData(dm[2] > 0 ? diamText(dm[2]) : std::string());
    lens::show(right ? cStrichR : cStrichL);
  }
  // The focus moves first: a hidden focused summary would hand it on
  // along the chain, to a field whose own action would then run.
  dm1->setFocus();
  (right ? DMGR : DMGL)->hide();
  // The whole text is selected so that typing replaces the old diameter instead of adding to it.
  dm1->setSelection(0, static_cast<int>(dm1->text().size()));
  return *this;
}

// ---- deviating diameter values -------------------------------------------------

Lens& Lens::SetDevDiameter(QWidget* oField, std::optional<QWidget*> receiver) {
  // Runs when an entry field is left: checks the first diameter, proposes the elliptic one, and
  // closes the entry once the focus leaves both fields of the side. Closing stores the triple and
  // writes the summary.
  const bool right = oField == DM1R || oField == DM2R;
  if (!right && oField != DM1L && oField != DM2L) return *this;
  // An omitted receiver means "ask Qt who has the focus now". A receiver given as null is
  // different: it counts as no field, so the entry is closed.
  QWidget* const to = receiver ? *receiver : QApplication::focusWidget();
  const config::Edition pageEdition = edition();
  const bool meansRound = pageEdition.ellipticBoxMeansRound();
  const bool ellR = meansRound ? !lEllipticR->getData() : lEllipticR->getData();
  const bool ellL = meansRound ? !lEllipticL->getData() : lEllipticL->getData();
  const bool ell = right ? ellR : ellL;
  const std::string separator = config::lensSettings().text("PRODUCT", "SEPARATORDM");
  const std::string suffix = pageEdition.marksEllipticDiameters() ? " E" : "";
  const bool twoField = ellipticDM();
  LensProduct* product =
      oOrderDlg ? (right ? oOrderDlg->lensProduct(true) : oOrderDlg->lensProduct(false)).get() : nullptr;
  const double minDM = product ? product->nMinDM : 0;
  const double maxDM = product ? product->nMaxDM : 0;
  const double vorDez = product ? product->nVorDez : 0;
  ui::XG_DesignSLE* dm1 = right ? DM1R : DM1L;
  ui::XG_DesignSLE* dm2 = right ? DM2R : DM2L;
  ui::XG_DesignSLE* dmg = right ? DMGR : DMGL;
  const std::string side = right ? "R" : "L";
  if (oField == dm1) {
    const double v = valueOf(dm1);
    // Without a product there is no range to check against.
    if (v > 0 && pub().oLang && product) {
      const std::string tag = config::text(9);
      const std::string unit = " " + config::text(7022);
      // A value outside the range brings a message but is neither changed nor refused; it still
      // reaches the triple below.
      if (config::lensSettings().logical("PLAUSIBILITY", "CHECKDIAMETER", true) && (v < minDM || v > maxDM))
        ui::VQ_MSGBOX(pub().oLang->getPlausiText(tag, side, unit, {minDM, maxDM}, 1));
      // With one field the elliptic diameter is the entered one less nOvalDiff, so the lower limit
      // rises by as much. With a minimum of 60 and a difference of 5, an entry of 62 would give 57
      // and is reported; 65 is the first that fits.
      if (ell && !twoField && v < minDM + nOvalDiff)
        ui::VQ_MSGBOX(pub().oLang->getPlausiText(tag, side, unit, {minDM + nOvalDiff, maxDM}, 1));
    }
    // Proposes the elliptic diameter, for instance 65 for an entry of 70 and a difference of 5. A
    // value already in the second field is left alone, even when the first one changes.
    if (v > 0 && twoField && ell && dm2->getData().empty()) dm2->setData(diamText(v - nOvalDiff));
  }
  // Still editing this side.
  if (to && (to == dm1 || to == dm2)) return *this;
  dmg->show();
  dm1->hide();
  dm2->hide();
  dm1->disable();
  dm2->disable();
  lens::hide(right ? cStrichR : cStrichL);
  const double d1 = valueOf(dm1);
  // The product's nVorDez is added to the entry, so 70 with 5 gives 75. Without a product, or with
  // nothing entered, it stays 0 and is left out of the summary.
  const double d2 = vorDez > 0 && d1 > 0 ? d1 + vorDez : 0;
  std::vector<double>& dm = right ? aDevDMR : aDevDML;
  std::string base, full;
  if (twoField) {
    dm = {d1, d2, ell ? valueOf(dm2) : 0};
    if (dm[0] != 0) {
      base = diamText(dm[0]);
      if (dm[1] > 0) base += separator + diamText(dm[1]);
    }
    // base stops before the elliptic diameter and full goes on with it: {70, 75, 65} with "/" as
    // separator gives "70/75" and "70/75 / 65". Both are kept because the left side below may take
    // over base alone.
    full = base;
    if (dm[2] > 0) full += " / " + diamText(dm[2]);
  } else {
    // An elliptic diameter is derived only for entries above 10; smaller ones, and an empty field,
    // store 0.
    dm = {d1, d2, d1 > 10 && ell ? d1 - nOvalDiff : 0};
    if (dm[0] != 0) {
      base = diamText(dm[0]);
      if (dm[1] > 0) base += " / " + diamText(dm[1]);
    }
    if (ell && !base.empty()) base += suffix;
    full = base;
  }
  dmg->setData(full.empty() ? std::string() : " " + full);
  // The left side takes over the right one's values if it is in deviating mode with an empty
  // summary and has the same lens type and the same box state. A summary already there is not
  // overwritten.
  if (right && RBDMDevL->getData() && platform::allTrim(DMGL->getData()).empty() &&
      keyText(LensTypeL->getKey()) == keyText(LensTypeR->getKey()) &&
      lEllipticL->getData() == lEllipticR->getData()) {
    if (lens::leftDeviatingTakesBase(edition())) DMGL->setData(base);
    aDevDML = aDevDMR;
  }
  return *this;
}

// ---- minimum diameter ------------------------------------------------------------

namespace {

// Gives null without an order or a selection result. The pointer is borrowed from that result and
// must not be kept beyond it.
const Order_Info_Side* infoSide(LensOrderHost* order, bool right) {
  if (!order || !order->selectionInfo()) return nullptr;
  return (right ? order->selectionInfo()->oSideR : order->selectionInfo()->oSideL).get();
}

// The minimum plus 0.49, halves rounded up: any fraction goes up a millimetre.
double roundedMinimum(double minimum) { return platform::roundHalfAway(minimum + 0.49, 0); }

}  // namespace

// Chooses the diameter for the shape's minimum. True also covers a side with nothing to do, being
// not ordered or without a lens type; false means that no row is large enough. The last row is
// taken as the largest, so the rows have to be in ascending order.
bool Lens::setMinDM(const std::string& cSide, double nMin) {
  const bool right = cSide == "R";
  ui::XG_DesignCheckBox* ordered = right ? lRight : lLeft;
  ui::XG_DesignComboBox* lensType = right ? LensTypeR : LensTypeL;
  ui::XG_DesignCheckBox* elliptic = right ? lEllipticR : lEllipticL;
  const int typePos = position(lensType);
  if (!ordered->getData() || typePos <= 1) return true;
  const Order_Info_Side* info = infoSide(oOrderDlg, right);
  const bool effective = edition().ellipticBoxMeansRound() ? !elliptic->getData() : elliptic->getData();
  const DiamList rows =
      info ? rowsAt(effective ? info->aDiamRefEll : info->aDiamRef, rowsIndex(*info, lensType, typePos))
           : DiamList{};
  if (rows.empty() || nMin > rowDiameter(rows.back())) return false;
  const double second = elliptic->getData() && ellipticDM() ? valueOf(right ? DM2R : DM2L) : 0;
  ui::XG_DesignRadioButton* deviating = right ? RBDMDevR : RBDMDevL;
  ui::XG_DesignComboBox* diam = right ? DiamR : DiamL;
  LensProduct* product =
      oOrderDlg ? (right ? oOrderDlg->lensProduct(true) : oOrderDlg->lensProduct(false)).get() : nullptr;
  // A diameter already settled, by deviating entry or by the lDMSet mark, is left untouched.
  if (!deviating->getData() && !(right ? lDMSetR : lDMSetL)) {
    // For stock lenses, CTO, or with lDiamRXMM off, the first row that reaches the minimum is
    // taken. Otherwise the diameter must match to the millimetre, and one that is not listed
    // becomes a deviating entry.
    if ((product && product->lStock) || (right ? lCTOR : lCTOL)->getData() || !lDiamRXMM) {
      for (std::size_t i = 0; i < rows.size(); ++i)
        if (rowDiameter(rows[i]) >= nMin) {
          // Rows count from 0 and list positions from 1 behind the empty entry, so row 0 is
          // position 2.
          diam->setData(static_cast<int>(i) + 2);
          break;
        }
    } else {
      // For 63.2 this is 63.69, rounded to 64; a plain 63 becomes 63.49 and stays 63.
      const double rounded = roundedMinimum(nMin);
      // The row count stands for "not found", and it also ends the loop at the first match.
      std::size_t found = rows.size();
      for (std::size_t i = 0; i < rows.size() && found == rows.size(); ++i)
        if (rowDiameter(rows[i]) == rounded) found = i;
      if (found < rows.size()) {
        diam->setData(static_cast<int>(found) + 2);
      } else {
        deviating->setData(true);
        std::vector<double> triple = product ? product->setDiameter(rounded, 0, second, elliptic->getData())
                                             : std::vector<double>{rounded, 0, 0};
        // Code here and in the entry methods reads three values by index, so a shorter result is
        // filled up with zeros.
        triple.resize(3, 0);
        (right ? aDevDMR : aDevDML) = triple;
        // The triple has to be stored before this call, which builds the summary from it. The two
        // false arguments keep the entry fields closed and the other side as it is.
        setDMListDev(deviating, false, false);
      }
    }
  }
  return true;
}

// Collects one warning line for each ordered side whose diameter is too small for the shape. True
// means there is something to report, the opposite sense of setMinDM.
bool Lens::checkMinDM(std::string& cMsg) {
  cMsg.clear();
  QWidget* shape = oOrderDlg ? oOrderDlg->neighbourPage(HostPage::Shape) : nullptr;
  for (const bool right : {true, false}) {
    if (!(right ? lRight : lLeft)->getData()) continue;
    // A side without a lens type has no rows to compare; the entry check
    // refuses such a side anyway.
    const int typePos = position(right ? LensTypeR : LensTypeL);
    if (typePos <= 1) continue;
    QWidget* display = shape ? ui::findControl(shape, right ? "oDiaR" : "oDiaL") : nullptr;
    // The minimum is read from the text the shape page displays. Without that page or control it
    // is 0, so a side is then reported only if it has no rows.
    const double m = roundedMinimum(display ? platform::leadingNumber(ui::caption(display)) : 0);
    const Order_Info_Side* info = infoSide(oOrderDlg, right);
    ui::XG_DesignCheckBox* elliptic = right ? lEllipticR : lEllipticL;
    const bool effective = edition().ellipticBoxMeansRound() ? !elliptic->getData() : elliptic->getData();
    const DiamList rows = info ? rowsAt(effective ? info->aDiamRefEll : info->aDiamRef,
                                        rowsIndex(*info, right ? LensTypeR : LensTypeL, typePos))
                               : DiamList{};
    // The tests run from general to particular: no row is large enough, then the deviating
    // diameter, then the one chosen in the list. A side in list mode with nothing chosen gets no
    // warning from the last two.
    long warning = 0;
    ui::XG_DesignComboBox* diam = right ? DiamR : DiamL;
    if (rows.empty() || rowDiameter(rows.back()) < m)
      warning = 8003;
    else if ((right ? RBDMDevR : RBDMDevL)->getData())
      warning = (right ? aDevDMR : aDevDML)[0] < m ? 8004 : 0;
    else if (position(diam) > 1)
      warning = platform::leadingNumber(keyText(diam->getKey()).substr(0, 2)) < m ? 8005 : 0;
    if (!warning) continue;
    if (!cMsg.empty()) cMsg += "\r\n";
    cMsg += config::text(right ? 7002 : 7003) + ": " + config::text(warning);
  }
  return !cMsg.empty();
}

}  // namespace orv::windows::order
