// The lens-kind boxes (stock, stock prescription, prescription) of the two
// sides and the centre-thickness optimisation switches.
#include "catalogue/LensProduct.h"
#include "catalogue/selection/Order_Info.h"
#include "platform/Number.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensFieldEditions.h"
#include "windows/order/lens/LensPanelBoxes.h"
#include "windows/selection/SelectionVAR.h"

namespace orv::windows::order {

using lens::codeIs;

namespace {
// A missing list counts as being on its first entry, and so does one with nothing selected, where
// currentIndex() is -1.
bool onFirstEntry(const ui::XG_DesignComboBox* list) { return !list || list->currentIndex() <= 0; }
}  // namespace

// Reacts to a change of one of the six lens-kind boxes: clears the other two of its side, may
// carry the choice to the other eye, and refills the lens data of the sides concerned. The state
// the box has on entry tells ticking from unticking. A widget that is none of the six changes
// nothing.
Lens& Lens::checkStock(QWidget* oObj) {
  using Box = ui::XG_DesignCheckBox;
  Box* const boxes[] = {lStockR, lStockL, lStockRXR, lStockRXL, lRXR, lRXL};
  Box* box = nullptr;
  for (Box* b : boxes)
    if (b == oObj) box = b;
  if (!box) return *this;
  const bool rightBox = box == lStockR || box == lStockRXR || box == lRXR;
  // Ticks the range filter and locks it when stock is carried to the other eye. The VAR panel has
  // its own call for this; on other panels the lRange box is touched only while lRangeFilter is
  // set.
  const auto lockRange = [this] {
    if (cSelection == "VAR") {
      if (auto* panel = varPanel()) panel->setRangeFilter(true, true);
    } else if (lRangeFilter) {
      QWidget* range = lens::panelMember(*this, "lRange");
      lens::tick(range, true);
      lens::enableBox(range, false);
    }
  };
  if (box->getData()) {
    // The three boxes of a side exclude each other; a choice may carry over.
    const auto set = [](Box* stock, Box* stockRX, Box* rx, bool s, bool srx, bool r) {
      stock->setData(s);
      stockRX->setData(srx);
      rx->setData(r);
    };
    if (box == lStockR) {
      lRXR->setData(false);
      lStockRXR->setData(false);
      // Stock goes over only if lLeft is ticked and that eye is not on stock yet. With mixing
      // allowed (lMixStockRX) its type list must also still be on the first entry, so a lens
      // already picked there is kept; without mixing the choice goes over whatever is picked.
      if (!lStockL->getData() && lLeft->getData() && (onFirstEntry(LensTypeL) || !lMixStockRX)) {
        set(lStockL, lStockRXL, lRXL, true, false, false);
        lockRange();
        fillLensInfo("L");
      }
    } else if (box == lStockL) {
      lStockRXL->setData(false);
      lRXL->setData(false);
      // From left to right the edition has a say too: it can rule the carry-over out altogether,
      // and with mixing allowed it must permit it at the first entry.
      if (!lStockR->getData() && lRight->getData() &&
          ((onFirstEntry(LensTypeR) && lens::stockTicksOtherEyeAtFirstChoice(edition())) || !lMixStockRX) &&
          !lens::stockLeavesOtherEye(edition())) {
        set(lStockR, lStockRXR, lRXR, true, false, false);
        lockRange();
        fillLensInfo("R");
      }
    } else if (box == lStockRXR) {
      lRXR->setData(false);
      lStockR->setData(false);
      // Unlike stock, this choice goes over without a look at lLeft or lMixStockRX; a type list on
      // its first entry is enough. The left boxes lStockRXL and lRXL pass nothing to the right.
      if (!lStockRXL->getData() && onFirstEntry(LensTypeL)) {
        set(lStockL, lStockRXL, lRXL, false, true, false);
        fillLensInfo("L");
      }
    } else if (box == lStockRXL) {
      lStockL->setData(false);
      lRXL->setData(false);
    } else if (box == lRXR) {
      lStockR->setData(false);
      lStockRXR->setData(false);
      if (!lStockL->getData() && onFirstEntry(LensTypeL)) {
        set(lStockL, lStockRXL, lRXL, false, false, true);
        fillLensInfo("L");
      }
    } else {
      lStockL->setData(false);
      lStockRXL->setData(false);
    }
  } else {
    // Release the range filter, locked or not.
    if (cSelection == "VAR") {
      if (auto* panel = varPanel()) panel->setRangeFilter();
    } else if (lRangeFilter) {
      QWidget* range = lens::panelMember(*this, "lRange");
      // Only a disabled box is reset, since lockRange leaves it so. It returns to lSetRange, the
      // value setRangeFilter starts it with; an enabled box keeps its present tick.
      if (range && !lens::isBoxEnabled(range)) {
        lens::tick(range, lSetRange);
        lens::enableBox(range, true);
      }
    }
    const bool rightUnticksLeft = lens::rightStockUnticksLeft(edition());
    // Without mixing both eyes leave stock together. lStockL is then already clear when the
    // edition's own rule is tested further down, so the left side is not refilled twice.
    if (!lMixStockRX && box == lStockR && lStockL->getData()) {
      lStockL->setData(false);
      fillLensInfo("L");
    } else if (!lMixStockRX && box == lStockL && lStockR->getData()) {
      lStockR->setData(false);
      fillLensInfo("R");
    }
    if (rightUnticksLeft && box == lStockR && lStockL->getData()) {
      lStockL->setData(false);
      fillLensInfo("L");
    }
  }
  // The side of the changed box is filled last, when the boxes of both eyes are settled.
  fillLensInfo(rightBox ? "R" : "L");
  return *this;
}

// cSide names the sides by letter: "RL" treats both, right first, and a text with neither letter
// changes nothing. Each side follows the present state of its own CTO box, so the method can be
// called again after that box changes.
Lens& Lens::setCTO(const std::string& cSide) {
  bool refresh = false;
  const auto side = [&](bool right) {
    ui::XG_DesignCheckBox* cto = right ? lCTOR : lCTOL;
    ui::XG_DesignSLE* edge = right ? EdgeThR : EdgeThL;
    ui::XG_DesignSLE* mid = right ? MidThR : MidThL;
    ui::XG_DesignRadioButton* list = right ? RBDMListR : RBDMListL;
    ui::XG_DesignRadioButton* dev = right ? RBDMDevR : RBDMDevL;
    ui::XG_DesignComboBox* diam = right ? DiamR : DiamL;
    ui::XG_DesignCheckBox* elliptic = right ? lEllipticR : lEllipticL;
    QWidget* group = right ? DiamGrR : DiamGrL;
    catalogue::LensProduct* product =
        oOrderDlg ? (right ? oOrderDlg->lensProduct(true) : oOrderDlg->lensProduct(false)).get() : nullptr;
    if (cto->getData()) {
      if (lens::ctoOpensEdgeThickness(edition())) {
        edge->enable();
        // Only an edge thickness that reads as zero gets the default: "0" becomes "1.0", while
        // "2.5" stays.
        if (platform::leadingNumber(edge->getData()) == 0) edge->setData("1.0");
      }
      if (lens::ctoOpensThicknesses(edition())) {
        edge->enable();
        mid->enable();
      }
      list->setData(true);
      setDMListDev(list);
      (right ? lDMSetR : lDMSetL) = false;
      lens::disable(diam);
      dev->disable();
      if (lens::ctoLocksEllipticBox(edition())) {
        // The tick goes before fillDiameter runs, because that call is handed the box and the
        // diameters are to be listed without the elliptic choice. info stays null when the dialog
        // or its selection info is missing.
        if (elliptic->getData()) {
          elliptic->setData(false);
          catalogue::selection::Order_Info_Side* info =
              oOrderDlg && oOrderDlg->selectionInfo()
                  ? (right ? oOrderDlg->selectionInfo()->oSideR : oOrderDlg->selectionInfo()->oSideL).get()
                  : nullptr;
          fillDiameter(info, diam, elliptic, right ? LensTypeR : LensTypeL, product, false, cto);
        }
        elliptic->disable();
        if (lens::ctoHidesDiameters(edition())) lens::hide(group);
      }
      refresh = true;
    } else {
      if (lens::ctoOpensEdgeThickness(edition())) {
        edge->disable();
        edge->setData("");
      }
      if (lens::ctoOpensThicknesses(edition())) {
        edge->disable();
        mid->disable();
        edge->setData("");
        mid->setData("");
      }
      // Diameter entry opens again only for an eye that is ticked. Without an order dialog product
      // is null, which leaves dev disabled and the elliptic box as it is.
      if ((right ? lRight : lLeft)->getData()) {
        lens::enable(diam);
        if (product && product->lDevDM && !lens::plainLensEntry(edition()))
          dev->enable();
        else
          dev->disable();
        if (lens::ctoHidesDiameters(edition()) && product && product->lElliptic) elliptic->enable();
        if (lens::ctoHidesDiameters(edition())) lens::show(group);
      }
    }
  };
  // A side that ends with CTO on asks for the shape page's refresh.
  if (cSide.find('R') != std::string::npos) side(true);
  if (cSide.find('L') != std::string::npos) side(false);
  // One call serves both sides, made after both have been set.
  if (oOrderDlg && oOrderDlg->orderHasShape() && refresh)
    oOrderDlg->callPage(HostPage::Shape, PageOperation::FillObjects);
  return *this;
}

}  // namespace orv::windows::order
