// The centration mode of the page (PD and height, or decentration), the PD
// and height fields beside the shape page, and their hand-over to the shape
// page and the order's records.
#include <QVariant>

#include "catalogue/LensProduct.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensFieldEditions.h"
#include "windows/order/lens/LensPanelBoxes.h"
#include "windows/selection/FilterPanel.h"
#include "windows/selection/SelectionVAR.h"

namespace orv::windows::order {

using catalogue::LensProduct;
using lens::codeIs;
using lens::codeIsIn;

namespace {

bool has(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

}  // namespace

// ---- the configurable panel ------------------------------------------------------

selection::SelectionVAR* Lens::varPanel() const {
  // Null both without a panel and with a panel of another class, so callers test the result
  // instead of cSelection.
  return qobject_cast<selection::SelectionVAR*>(oSelection.data());
}

// Gives the first element of the panel's main or second filter, or an empty text without a panel.
std::string Lens::panelFilter(bool second) const {
  if (!oSelection) return {};
  // A panel that answers filters is asked, as the refresh asks it.
  if (const auto* panel = dynamic_cast<const selection::FilterPanel*>(oSelection.data()))
    return (second ? panel->getSecondFilter() : panel->getFilter())[0];
  // Other panels publish the filter as a Qt property. A property that isn't there gives an invalid
  // QVariant, whose text is empty.
  return oSelection->property(second ? "cSecondFilter" : "cFilter").toString().toStdString();
}

// ---- centration mode ---------------------------------------------------------------

Lens& Lens::setCentering(LensProduct* oSideProduct, bool lSwitch, bool lCaptionCheck, bool lStopWait) {
  // Without a product the code comes from the list, as for an empty one.
  const LensProduct empty;
  // The reference stands in for the pointer from here on, so the rest needs no null test. The
  // empty product lives until the end of the call.
  const LensProduct& product = oSideProduct ? *oSideProduct : empty;
  std::string code = oSideProduct ? product.cCentering : std::string();
  const config::Settings ini = config::lensSettings();
  const std::vector<std::string> codes = config::SPLITTEXT(ini.text("SHAPE", "CENTERING"), ";");
  // Has to be read before the captions are set further down; the warning compares it with the new
  // caption.
  const std::string heightBefore = ui::caption(cHoehe);
  const bool var = cSelection == "VAR";
  const bool singleVisionOnly = lens::decentresSingleVisionOnly(edition());
  const std::string filter = var ? panelFilter(false) : std::string();
  const std::string secondFilter = var ? panelFilter(true) : std::string();
  const bool hasShape = oOrderDlg && oOrderDlg->orderHasShape();
  // Only the way into decentration can be refused. The first reason found wins, in the order
  // shape, stock, multifocal group, aspheric single vision.
  if (lSwitch && !lCenterDec) {
    long refusal = 0;
    if (hasShape)
      refusal = 10286;
    else if (lStockR->getData() || lStockL->getData())
      refusal = 7008;
    else if (singleVisionOnly &&
             (codeIsIn(product.cGroup, "1#2") || (var ? has(filter, '1') || has(filter, '2')
                                                      : lens::isTicked(lens::panelMember(*this, "lMulti")))))
      refusal = 185;
    else if (singleVisionOnly && product.cGroup == "0" && product.cAsphere != "0")
      refusal = 165;
    // Leaves before any field, tab or flag has changed, so the page stays in centration entry.
    if (refusal) {
      ui::VQ_MSGBOX(config::text(refusal) + ". " + config::text(10287));
      return *this;
    }
  }
  QWidget* formTab = oOrderDlg ? oOrderDlg->pageTab(HostPage::Shape) : nullptr;
  QWidget* drillTab =
      oOrderDlg && oOrderDlg->offers(HostOffer::DrillPage) ? oOrderDlg->pageTab(HostPage::Drill) : nullptr;
  QWidget* frameTab = oOrderDlg ? oOrderDlg->pageTab(HostPage::Frame) : nullptr;
  // Back to centration entry. lCenterDec names the mode being left and is turned only at the end
  // of each branch.
  if (lSwitch && lCenterDec) {
    for (ui::XG_DesignSLE* f : {PDR, PDL, HeightR, HeightL}) f->show();
    // All four fields are shown, but one is opened only if its side is ordered and the order has
    // no shape.
    if (lRight->getData() && !hasShape) {
      PDR->enable();
      HeightR->enable();
    }
    if (lLeft->getData() && !hasShape) {
      PDL->enable();
      HeightL->enable();
    }
    for (ui::XG_DesignSLE* f : {DecXR, DecXL, DecYR, DecYL}) {
      f->hide();
      f->disable();
    }
    // The second group counts like a ticked box, since oSecond is marked without being ticked.
    const auto singleVision = [&](std::string_view name) {
      QWidget* box = lens::panelMember(*this, name);
      return box && (lens::isTicked(box) || oSecond == box);
    };
    // The filter must be exactly "0"; one that holds further digits doesn't count as single
    // vision.
    const bool single = var ? filter == "0" || secondFilter == "0" : singleVision("lSingle");
    const bool conv = lens::conventionalSingleVisionOffersStock(edition()) && !var && singleVision("lConvSI");
    if (single || conv) {
      if (lRight->getData()) lStockR->enable();
      if (lLeft->getData()) lStockL->enable();
    }
    // A side that isn't ordered doesn't hold the tabs back. With the right type at index 2 and the
    // left side not ordered the result is true; with the left side ordered and still at index 0 it
    // is false.
    const bool typesChosen = (LensTypeR->currentIndex() > 0 || !lRight->getData()) &&
                             (LensTypeL->currentIndex() > 0 || !lLeft->getData());
    if (typesChosen) {
      lens::enable(formTab);
      QWidget* shapePage = oOrderDlg ? oOrderDlg->neighbourPage(HostPage::Shape) : nullptr;
      auto* edge = shapePage ? ui::findControl<ui::XG_DesignComboBox>(shapePage, "oEFTyp") : nullptr;
      const std::string edgeKey = edge && edge->getKey().isText() ? edge->getKey().text() : std::string();
      const bool loadFrame = shapePage && shapePage->property("lLoadFrame").toBool();
      // The drill page needs more than the shape page: a shape in the order, one of the listed
      // edge keys, no frame being loaded, and a window that offers the page at all.
      if (hasShape && codeIsIn(edgeKey, "3;2 3;33") && !loadFrame && drillTab) lens::enable(drillTab);
    }
    lens::enable(frameTab);
    ui::setCaption(cZentrierung, config::text(34) + " >>");
    lCenterDec = false;
  } else if (lSwitch) {
    for (ui::XG_DesignSLE* f : {PDR, PDL, HeightR, HeightL}) f->hide();
    PDR->disable();
    PDL->disable();
    // Stock lenses and decentration exclude each other; checkEntryData refuses the pair as well.
    lStockR->disable();
    lStockL->disable();
    lStockR->setData(false);
    lStockL->setData(false);
    HeightR->disable();
    HeightL->disable();
    for (ui::XG_DesignSLE* f : {DecXR, DecXL, DecYR, DecYL}) f->show();
    if (lRight->getData()) {
      DecXR->enable();
      DecYR->enable();
    }
    if (lLeft->getData()) {
      DecXL->enable();
      DecYL->enable();
    }
    // An order with a shape can't be decentred, so the pages that lead to one are closed until the
    // mode is switched back.
    lens::disable(formTab);
    lens::disable(drillTab);
    lens::disable(frameTab);
    ui::setCaption(cZentrierung, "<< " + config::text(34));
    lCenterDec = true;
  }
  // In decentration the captions are fixed and cCentering is left alone, so the last code is still
  // there to compare with once centration returns.
  if (lCenterDec) {
    ui::setCaption(cPD, config::text(40) + " X");
    ui::setCaption(cHoehe, config::text(40) + " Y");
    return *this;
  }
  // A cleared product holds a blank code.
  if (platform::allTrimView(product.cLensCode).empty()) {
    // Positions count from 1: 2 for a multifocal choice, 3 for a progressive one, 1 for everything
    // else. Multifocal is tested first, so a filter "13" gives 2.
    std::size_t position = 1;
    if (var) {
      const std::string main = panelFilter(false);
      position = has(main, '1') || has(main, '2') ? 2 : has(main, '3') || has(main, '4') ? 3 : 1;
    } else {
      position = lens::isTicked(lens::panelMember(*this, "lMulti"))        ? 2
                 : lens::isTicked(lens::panelMember(*this, "lProgressiv")) ? 3
                                                                           : 1;
    }
    // With a list of two codes and lProgressiv ticked, position 3 lies past the end; the code is
    // empty and becomes "py" below.
    code = position <= codes.size() ? codes[position - 1] : std::string();
  }
  // A short list or a short code stands for the start code.
  if (code.size() < 2) code = "py";
  const config::Edition installed = config::edition(ini);
  // The first letter picks the PD caption and the second the height caption, so "ph" gives text 27
  // or 88 for the PD and 63 for the height. Both letters exist, because shorter codes were
  // replaced just before.
  ui::setCaption(cPD, config::text(code[0] == 'q' ? 64 : lens::captionsFarPd(installed) ? 88 : 27));
  ui::setCaption(cHoehe, config::text(code[1] == 'h' ? 63 : 20));
  if (lens::warnsCentringChange(installed)) {
    const auto entered = [](const ui::XG_DesignSLE* a, const ui::XG_DesignSLE* b) {
      return platform::leadingNumber(a->getData()) > 0 || platform::leadingNumber(b->getData()) > 0;
    };
    const bool pd = entered(PDR, PDL);
    const bool height = entered(HeightR, HeightL);
    // A page without a code yet counts as "py", so a first product with another code can already
    // bring up the warning.
    const std::string old = cCentering.size() < 2 ? "py" : cCentering;
    const bool first = code[0] != old[0];
    const bool second = code[1] != old[1];
    const std::string heightNow = ui::caption(cHoehe);
    const std::string marked = config::text(10246);
    // The height caption changed to or from text 10246 while a height is entered. It counts only
    // if the caller asks for it with lCaptionCheck.
    const bool captionCase = ((heightBefore == marked) != (heightNow == marked)) && height && lCaptionCheck;
    // Warns only if an entered value changes its meaning. From "py" to "ph" with a height entered
    // it warns; from "py" to "qy" with only a height entered it doesn't, as the PD is the part
    // that changed.
    if ((first && second && (pd || height)) || (first && pd) || (second && height) || captionCase) {
      if (lStopWait) showWait(false);
      ui::VQ_MSGBOX(config::text(10180) + "\r\n" + config::text(10181), config::text(191));
    }
  }
  // Stored last, because the comparison above needs the old code.
  cCentering = code;
  return *this;
}

// ---- centration fields -------------------------------------------------------------

Lens& Lens::CentEndis(bool lEnable) {
  // Locking takes all four fields, whichever sides are ordered; opening goes by side.
  if (!lEnable) {
    for (ui::XG_DesignSLE* f : {PDR, HeightR, PDL, HeightL}) f->disable();
    if (lens::addOnsSharedOnRight(edition())) {
      lAddOn1R->disable();
      lAddOn2R->disable();
    }
    return *this;
  }
  const auto side = [this](ui::XG_DesignCheckBox* ordered, ui::XG_DesignSLE* pd, ui::XG_DesignSLE* height,
                           ui::XG_DesignCheckBox* addOn2) {
    // A side that isn't ordered is passed over, not locked, so a field left open before stays
    // open.
    if (!ordered->getData()) return;
    pd->enable();
    height->enable();
    if (edition().addOn2OrdersFictiveLens()) {
      // Set on each pass, so clearing the second add-on brings the background back to 0 at the
      // next call.
      const long colour = addOn2->getData() ? nColFic : 0;
      pd->setColorBG(colour);
      height->setColorBG(colour);
    }
  };
  side(lRight, PDR, HeightR, lAddOn2R);
  side(lLeft, PDL, HeightL, lAddOn2L);
  if (lens::addOnsSharedOnRight(edition())) {
    const LensProduct* r = oOrderDlg ? oOrderDlg->lensProduct(true).get() : nullptr;
    const LensProduct* l = oOrderDlg ? oOrderDlg->lensProduct(false).get() : nullptr;
    // True as soon as one ordered side isn't taken from stock. The right boxes serve both sides
    // here: with the right lens from stock, the left one not, and lAddOn1 set on the left product,
    // lAddOn1R is opened.
    const bool rxSide =
        (lRight->getData() && !lStockR->getData()) || (lLeft->getData() && !lStockL->getData());
    if (rxSide && ((r && r->lAddOn1) || (l && l->lAddOn1))) lAddOn1R->enable();
    if (rxSide && ((r && r->lAddOn2) || (l && l->lAddOn2))) lAddOn2R->enable();
  }
  return *this;
}

// Hands one edited field on, found by comparing pointers. A PD or height goes to the control of
// the shape page and to the shape record, each only if it exists. A field that matches nothing is
// ignored.
void Lens::setFormCenter(QWidget* oField) {
  if (!oOrderDlg || !oField) return;
  const auto toShape = [this](const char* name, const std::string& value) {
    if (oOrderDlg->neighbourPage(HostPage::Shape))
      if (QWidget* f = ui::findControl(oOrderDlg->neighbourPage(HostPage::Shape), name))
        ui::setCaption(f, value);
  };
  orv::shape::records::Form_Header* form = oOrderDlg->shapeRecord().get();
  const auto shapeSide = [form](bool right) -> orv::shape::records::Form_Side* {
    return form ? (right ? form->oSideR : form->oSideL).get() : nullptr;
  };
  // This cast checks nothing. The pointer is read only further down, after oField has proved to be
  // BaseCurR or BaseCurL.
  const auto* field = static_cast<ui::XG_DesignSLE*>(oField);
  struct Target {
    ui::XG_DesignSLE* field;
    const char* shapeField;
    bool right;
    bool pd;
  };
  for (const Target& t :
       {Target{PDR, "oPDR", true, true}, Target{PDL, "oPDL", false, true},
        Target{HeightR, "oHeightR", true, false}, Target{HeightL, "oHeightL", false, false}})
    if (oField == t.field) {
      const std::string value = t.field->getData();
      // The page gets the text as typed, the record gets its leading number.
      toShape(t.shapeField, value);
      if (orv::shape::records::Form_Side* s = shapeSide(t.right))
        (t.pd ? s->nPD : s->nHeight) = platform::leadingNumber(value);
      return;
    }
  // In these editions the base curve field holds the vertex distance, so its value belongs to the
  // individual record of that side and not to the shape.
  if (edition().showsVertexDistanceAsBaseCurve() && (oField == BaseCurR || oField == BaseCurL)) {
    const bool right = oField == BaseCurR;
    const auto order = oOrderDlg->orderTree();
    if (order && order->oIndividual)
      if (const auto& side = right ? order->oIndividual->oSideR : order->oIndividual->oSideL) {
        side->nCVD = platform::leadingNumber(field->getData());
        // Has to follow the assignment, so that it runs with the new nCVD.
        side->setParameter();
      }
  }
}

}  // namespace orv::windows::order
