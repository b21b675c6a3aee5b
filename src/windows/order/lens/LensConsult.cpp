// The hand-over to a consulting program or measuring device: the link
// gets the order, its answer becomes the order window's order and the page
// shows it. Nothing on the window or the page changes until the answer is
// read.
#include <memory>
#include <string>

#include "catalogue/LensProduct.h"
#include "config/SplitText.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "transfer/ConsultInterface.h"
#include "ui/AppFocus.h"
#include "ui/WindowValue.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensFields.h"
#include "windows/order/lens/LensPanelBoxes.h"
#include "windows/selection/SelectionVAR.h"

namespace orv::windows::order {

using lens::numberOf;
using lens::textOf;
using transfer::ConsultInterface;

namespace {

// The lens code is the first element of the first row in aCode. A missing array, an empty row or a
// value that is not text gives an empty string, as does a code of blanks.
std::string lensCodeOf(const orv::order::Order_Side& s) {
  if (!s.aCode || s.aCode->empty()) return {};
  const platform::Value& first = (*s.aCode)[0];
  if (!first.isArray() || first.array()->empty()) return {};
  const platform::Value& code = (*first.array())[0];
  return code.isText() ? platform::allTrim(code.text()) : std::string();
}

// Reads the fields as they stand on the page, as text and without conversion, so entries not yet
// stored in the order are handed over too.
transfer::RefractionSide refractionOf(const Lens& p, bool right) {
  const std::string e = right ? "R" : "L";
  const auto text = [&](const char* base) {
    return textOf(lens::sideControl<ui::XG_DesignSLE>(&p, base, e));
  };
  transfer::RefractionSide s;
  s.ordered = lens::ticked(right ? p.lRight : p.lLeft);
  s.sphere = text("Sphere");
  s.cylinder = text("Cylinder");
  s.axis = text("Axis");
  s.addition = text("Addition");
  s.prism1 = text("Prism1");
  s.base1 = text("Base1");
  s.prism2 = text("Prism2");
  s.base2 = text("Base2");
  return s;
}

// The answer in the first way the link's settings name; false
// stops the hand-over with window and page unchanged.
bool fetchAnswer(ConsultInterface& link, Lens& page) {
  // Export comes before the file dialog, and that before the web service; a link with none of
  // these imports directly. In the export chain each step runs only if the one before it
  // succeeded.
  if (link.lExport) {
    if (!link.ExportConsumer()) return false;
    // An export that could not be written starts no program: it would
    // answer an order it never saw.
    const bool got = link.getRefraction({refractionOf(page, true), refractionOf(page, false)}) &&
                     link.exportOrder() && link.startConsult() && link.importOrder();
    // The focus comes back to the page whether or not the chain succeeded.
    ui::SETAPPFOCUS(&page);
    return got;
  }
  if (link.lFileDlg) return link.selectImportFile() && link.importOrder();
  if (link.cTransfer == "WEBSERVICE") return link.call_WebService();
  return link.importOrder();
}

}  // namespace

// Returns a reference to one shared function, so assigning to it replaces the way links are made
// for every lens page.
Lens::ConsultMaker& Lens::consultMaker() {
  static ConsultMaker make = [](int mode) { return ConsultInterface::create(mode); };
  return make;
}

// Fetches the answer first and then works in a fixed order: carry over data from the old order,
// swap the orders, load the page, and finally adjust fields and the shape record to what the page
// shows.
void Lens::callInterface(int nMode) {
  if (!oOrderDlg) return;
  const std::shared_ptr<ConsultInterface> link = consultMaker()(nMode);
  if (!link) return;
  if (auto* window = dynamic_cast<QWidget*>(oOrderDlg)) {
    static const platform::ClassInfo orderClass = ui::WindowClass<QWidget>("Order").build();
    link->oOrderDlg = ui::windowValue(window, orderClass);
  }
  if (!fetchAnswer(*link, *this) || !link->oOrder) return;
  const std::shared_ptr<orv::order::Order_Header> answer = link->oOrder;
  // A reference to the window's own pointer: assigning to it below exchanges the window's order,
  // not a local copy.
  std::shared_ptr<orv::order::Order_Header>& current = oOrderDlg->orderTree();
  const bool fresh = link->cInsertType == "NEW";
  // 3, 4
  if (current) {
    // The order number survives in each case, even for "NEW". The old order's data must be handed
    // over before the swap, because afterwards current is the answer itself.
    answer->cOrdNumb = current->cOrdNumb;
    if (!fresh) link->setOrderData(*current, link->cInsertType == "OVERWRITE");
  }
  current = answer;
  oOrderDlg->individualRecord() = answer->oIndividual;
  // An answer that orders neither eye is taken as an order for both. This precedes the code check,
  // which looks at ordered eyes: with a code on the right alone, the left now counts and products
  // becomes false.
  if (!answer->oSideR->lOrder && !answer->oSideL->lOrder)
    answer->oSideR->lOrder = answer->oSideL->lOrder = true;
  bool products = true;
  for (const auto& s : {answer->oSideR, answer->oSideL})
    if (s->lOrder && lensCodeOf(*s).empty()) products = false;
  answer->cSupplier = oOrderDlg->supplierCode();
  LoadData(products, fresh, link->cInsertType);
  // Runs after LoadData because the values are read back from the page's fields.
  if (answer->oForm) {
    if (answer->oForm->oSideR) {
      answer->oForm->oSideR->nPD = numberOf(PDR);
      answer->oForm->oSideR->nHeight = numberOf(HeightR);
    }
    if (answer->oForm->oSideL) {
      answer->oForm->oSideL->nPD = numberOf(PDL);
      answer->oForm->oSideL->nHeight = numberOf(HeightL);
    }
  }
  for (const bool right : {true, false}) {
    ui::XG_DesignSLE* addition = right ? AdditionR : AdditionL;
    const orv::order::Order_Side& s = right ? *answer->oSideR : *answer->oSideL;
    // A positive addition needs an open field. If it is still disabled, the field is opened and
    // the selection panel is set to match.
    if (s.nAddition <= 0 || lens::isEnabled(addition)) continue;
    lens::enable(addition);
    if (cSelection == "VAR") {
      if (selection::SelectionVAR* panel = varPanel())
        panel->setData("2", 0, false, false, false, "3", "", false);
    } else {
      lens::tick(lens::panelMember(*this, "lProgressiv"));
    }
  }
  const bool aberlux = link->cInterface == "ABERLUX";
  if (!products && !aberlux) {
    // Index 0 is the list's empty entry, so a lens counts as chosen from index 1 on.
    const bool chosenR = LensTypeR->currentIndex() > 0;
    const bool chosenL = LensTypeL->currentIndex() > 0;
    if (chosenR || chosenL) {
      if (lRight->getData() && chosenR) checkRefraction(SphereR, true);
      if (lLeft->getData() && chosenL) checkRefraction(SphereL, true);
    } else {
      fillLensInfo();
    }
  }
  // The shape record is replaced before the shape page loads, so that the page shows the new one.
  if (answer->oForm) oOrderDlg->replaceShapeRecord(answer->oForm);
  oOrderDlg->callPage(HostPage::Shape, PageOperation::LoadData);
  if (!aberlux) return;
  const std::vector<std::string> reference = config::SPLITTEXT(answer->cConsumerRef, "#", true);
  const bool keepsBaseCurve =
      codeIsIn(answer->oIndividual ? answer->oIndividual->cType : "", "QO2 QO3 QO4 QO5");
  for (const bool right : {true, false}) {
    const catalogue::LensProduct& product = productOf(right);
    // Positions count from 0: with the reference "A#B#T#F" the right eye reads "T" and counts as
    // marked, the left reads "F" and does not. A shorter reference marks neither missing position.
    const size_t field = right ? 2 : 3;
    const bool measured = (product.lAddOn1 || platform::allTrim(product.cLensCode).empty()) &&
                          !answer->cAberlux.empty() && reference.size() > field && reference[field] == "T";
    ui::XG_DesignCheckBox* addOn = right ? lAddOn1R : lAddOn1L;
    ui::XG_DesignSLE* baseCurve = right ? BaseCurR : BaseCurL;
    if (measured) {
      lens::enable(addOn);
      addOn->setData(true);
      lens::enable(baseCurve);
      continue;
    }
    lens::disable(addOn);
    addOn->setData(false);
    lens::disable(baseCurve);
    // For the listed types the base curve keeps its value although its field is locked. Otherwise
    // the field and the individual record's nCVD are cleared together, so they cannot disagree.
    if (keepsBaseCurve) continue;
    baseCurve->setData("");
    if (answer->oIndividual) {
      const auto& side = right ? answer->oIndividual->oSideR : answer->oIndividual->oSideL;
      if (side) side->nCVD = 0;
    }
  }
}

}  // namespace orv::windows::order
