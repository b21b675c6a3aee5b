// The refraction entry checks: a refraction field that loses the focus gets
// its canonical text, and a changed sphere, cylinder, addition or prism
// refreshes that side's lens-type list, clearing a chosen type that is no
// longer orderable. The fine-step box switches the lens search between the
// page's fine step and the quarter grid.
#include <exception>
#include <string>

#include "catalogue/LensProduct.h"
#include "catalogue/selection/Order_Info.h"
#include "config/Settings.h"
#include "order/RefractionText.h"
#include "platform/Pub.h"
#include "ui/Actions.h"
#include "ui/MessageBoxes.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensFieldEditions.h"
#include "windows/order/lens/LensSelectionView.h"
namespace orv::windows::order {

using catalogue::selection::Order_Info_Side;
using orv::order::RefractionField;

namespace {

// The stored value of the side's selection information that a field is
// compared with; none for axis and base.
enum class Stored { None, Sphere, Cylinder, Addition, Prism1, Prism2 };

// Ties an entry field to its kind, its side and the stored value it is compared with. Both prisms
// of a side share a kind, so only the stored value tells them apart.
struct RefractionEntry {
  ui::XG_DesignSLE* field;
  RefractionField kind;
  bool right;
  Stored stored;
};

// The table is built anew at each call from the page's present pointers. A field may be null here;
// checkRefraction passes over such entries.
std::vector<RefractionEntry> refractionEntries(Lens& p) {
  using F = RefractionField;
  return {
      {p.SphereR, F::Sphere, true, Stored::Sphere},
      {p.CylinderR, F::Cylinder, true, Stored::Cylinder},
      {p.AdditionR, F::Addition, true, Stored::Addition},
      {p.AxisR, F::Axis, true, Stored::None},
      {p.Prism1R, F::Prism, true, Stored::Prism1},
      {p.Prism2R, F::Prism, true, Stored::Prism2},
      {p.Base1R, F::Base, true, Stored::None},
      {p.Base2R, F::Base, true, Stored::None},
      {p.SphereL, F::Sphere, false, Stored::Sphere},
      {p.CylinderL, F::Cylinder, false, Stored::Cylinder},
      {p.AdditionL, F::Addition, false, Stored::Addition},
      {p.AxisL, F::Axis, false, Stored::None},
      {p.Prism1L, F::Prism, false, Stored::Prism1},
      {p.Prism2L, F::Prism, false, Stored::Prism2},
      {p.Base1L, F::Base, false, Stored::None},
      {p.Base2L, F::Base, false, Stored::None},
  };
}

double storedValue(const Order_Info_Side& side, Stored s) {
  switch (s) {
    case Stored::Sphere:
      return side.nSphere;
    case Stored::Cylinder:
      return side.nCylinder;
    case Stored::Addition:
      return side.nAddition;
    case Stored::Prism1:
      return side.nPrism1;
    case Stored::Prism2:
      return side.nPrism2;
    case Stored::None:
      break;
  }
  return 0;
}

// Picks the kinds whose rewritten text sets lUpdate; a rewritten axis, prism or base does not.
bool dioptre(RefractionField kind) {
  return kind == RefractionField::Sphere || kind == RefractionField::Cylinder ||
         kind == RefractionField::Addition;
}

// Rebuilds the lens list of one side, then settles the chosen type in one of three ways: no lenses
// clears the product, no earlier choice just fills the list, and an earlier choice is looked up
// again by its key.
void refreshSide(Lens& p, const RefractionEntry& e, double typed, bool force) {
  if (!p.oOrderDlg || !p.oOrderDlg->selectionInfo()) return;
  catalogue::selection::Order_Info& info = *p.oOrderDlg->selectionInfo();
  Order_Info_Side& side = e.right ? *info.oSideR : *info.oSideL;
  // An unchanged number ends here and spares the search. Force is for callers that changed the
  // search itself, such as its step, while the numbers stayed the same.
  if (typed == storedValue(side, e.stored) && !force) return;
  const std::string letter = e.right ? "R" : "L";
  ui::XG_DesignComboBox* list = e.right ? p.LensTypeR : p.LensTypeL;
  ui::XG_DesignCheckBox* otherOrdered = e.right ? p.lLeft : p.lRight;
  ui::XG_DesignComboBox* otherList = e.right ? p.LensTypeL : p.LensTypeR;

  const lens::LensSelectionView view(p);
  side.getRefraction(&view, nullptr);
  std::string key;
  // The other side's lens type goes into the search only if that side is ordered as well;
  // otherwise the key stays empty.
  if ((lens::refractionReadsOtherEyeType(p.edition()) || p.lFillDiam) && otherOrdered->getData())
    key = lens::keyText(otherList);
  try {
    side.getLensRef(key, p.lFillDiam);
  } catch (const std::exception& ex) {
    ui::logLine(std::string("LENS: getLensRef failed: ") + ex.what());
    side.aLensRef.clear();
  }
  // The list is left empty: its lenses could not all be checked.
  p.saysListCut("getLensRef", side.cListError);

  // A failed search arrives here too, as its list was cleared above. The box then holds a single
  // blank entry.
  if (side.aLensRef.empty()) {
    list->Fill({platform::Value("")}, {""});
    p.clearProduct(letter);
    return;
  }
  const platform::Value entries = catalogue::selection::lensListValue(side.aLensRef);
  // Index 0 is the blank first entry and -1 means no selection, so there is no choice to preserve.
  if (list->currentIndex() <= 0) {
    list->FillArray(entries, true);
    return;
  }
  list->UpdateArray(entries, true, list->getKey());
  // The old key is not in the new list, so the product chosen with it must go as well. If it is
  // still there, the diameters are filled again with keep set.
  if (list->currentIndex() <= 0) {
    p.clearProduct(letter);
    const auto& product = e.right ? p.oOrderDlg->lensProduct(true) : p.oOrderDlg->lensProduct(false);
    if (product) product->clear();
  } else {
    p.fillDiameter(letter, true);
  }
}

}  // namespace

// Handles the one entry whose field lost the focus and then returns; a widget that is not in the
// table has no effect. lForce matters only for the lens list, not for the text.
void Lens::checkRefraction(QWidget* oEntry, bool lForce) {
  for (const RefractionEntry& e : refractionEntries(*this)) {
    if (e.field != oEntry || !e.field) continue;
    const std::string typed = e.field->getData();
    const orv::order::RefractionSteps steps{lAchtel->getData(), cProductCheck,
                                            config::lensSettings().logical("PRODUCT", "125DPT", false)};
    const std::string canonical = orv::order::refractionText(e.kind, typed, steps);
    // An empty canonical text leaves the entry as typed and skips the price refresh. With a
    // canonical text, a prism or base refreshes the prices even if nothing was rewritten.
    if (!canonical.empty()) {
      if (canonical != typed) {
        e.field->setData(canonical);
        // Only a rewritten entry is an unsaved change: tabbing through a
        // loaded order leaves the page clean.
        if (dioptre(e.kind)) lUpdate = true;
      }
      if ((e.kind == RefractionField::Base || e.kind == RefractionField::Prism) &&
          edition().showsComponentPrices())
        showCompPrice("LO");
    }
    // Repeated calls do not add up, because the shift starts from the remembered values: a right
    // PD kept as 31.0 with a horizontal component of 2 gives 31.5 each time.
    if ((e.kind == RefractionField::Base || e.kind == RefractionField::Prism) && lPMZ) handlePMZ();
    if (e.stored != Stored::None) refreshSide(*this, e, orv::order::typedValue(typed), lForce);
    return;
  }
}

// The step type is set or cleared first, then both sides search their lenses anew, and last the
// two lists are refreshed. In the other order the lists would come from the previous step type.
void Lens::checkDioptrie() {
  catalogue::selection::Order_Info* info = oOrderDlg ? oOrderDlg->selectionInfo().get() : nullptr;
  if (lAchtel->getData()) {
    if (info) info->cTypeRefr = info->oSideR->cTypeRefr = info->oSideL->cTypeRefr = cTypeRefr;
  } else {
    using F = RefractionField;
    const std::pair<ui::XG_DesignSLE*, F> fields[] = {{SphereR, F::Sphere},     {CylinderR, F::Cylinder},
                                                      {AdditionR, F::Addition}, {SphereL, F::Sphere},
                                                      {CylinderL, F::Cylinder}, {AdditionL, F::Addition}};
    for (const auto& [field, kind] : fields) {
      const std::string text = orv::order::quarterStepText(kind, field->getData());
      // An empty result leaves the field's text alone.
      if (!text.empty()) field->setData(text);
    }
    if (info) {
      info->cTypeRefr.clear();
      info->oSideL->cTypeRefr.clear();
      info->oSideR->cTypeRefr.clear();
    }
  }
  if (info) {
    // Said once for both sides; a side's list left empty stays so below.
    std::string words;
    // A search that throws is only logged, so the other side still gets its turn. The right side's
    // message wins if both have one.
    for (Order_Info_Side* side : {info->oSideR.get(), info->oSideL.get()}) {
      try {
        side->getLensMTB();
      } catch (const std::exception& e) {
        ui::logLine(std::string("LENS: getLensMTB failed: ") + e.what());
      }
      if (words.empty()) words = side->cListError;
    }
    saysListCut("getLensMTB", words);
  }
  // Forced, because the sphere may equal its stored value although the step has changed. One field
  // per side is enough, since the refresh covers the whole side.
  checkRefraction(SphereR, true);
  checkRefraction(SphereL, true);
}

// Logs and shows the words and tells whether there were any; empty words stay silent.
bool Lens::saysListCut(const char* what, const std::string& words) {
  if (words.empty()) return false;
  ui::logLine(std::string("LENS: ") + what + ": " + words);
  ui::VQ_MSGBOX(words);
  return true;
}

// ---- the diameter lists and fills that the checks call -----------------------------

void Lens::fillDiameter(const std::string& side, bool keep) {
  // Any text other than "R" means the left side.
  const bool right = side == "R";
  catalogue::selection::Order_Info_Side* info = nullptr;
  if (oOrderDlg && oOrderDlg->selectionInfo())
    info = (right ? oOrderDlg->selectionInfo()->oSideR : oOrderDlg->selectionInfo()->oSideL).get();
  // Without an order dialog both info and product are null and are passed on as such.
  catalogue::LensProduct* product =
      oOrderDlg ? (right ? oOrderDlg->lensProduct(true) : oOrderDlg->lensProduct(false)).get() : nullptr;
  fillDiameter(info, right ? DiamR : DiamL, right ? lEllipticR : lEllipticL, right ? LensTypeR : LensTypeL,
               product, keep, right ? lCTOR : lCTOL);
}

}  // namespace orv::windows::order
