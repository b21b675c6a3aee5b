// The entry modes of the lens page: setFields enables the ordered sides and
// the selection panel while an order is entered, copied or edited and
// disables them in every other mode; setFields_OXU switches the refraction
// area between a plano lens and a prescription lens.
#include "config/Settings.h"
#include "platform/Pub.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensFieldEditions.h"
#include "windows/order/lens/LensPanelActions.h"
#include "windows/selection/SelectionVAR.h"
namespace orv::windows::order {

using lens::applyToGroup;
using lens::codeIs;
using lens::codeIsIn;
using lens::GroupAction;

// Without an order window the mode is empty text, which matches none of the three names, so a page
// standing alone counts as not editable.
bool Lens::editingMode() const {
  const std::string mode = oOrderDlg ? oOrderDlg->windowType() : std::string();
  return mode == "ENTRY" || mode == "COPY" || mode == "EDIT";
}

// Works by control name because the set of members differs by panel and edition; each step passes
// only the names that apply. The same choice of names serves enabling and disabling, so a member
// added here is switched both ways.
void Lens::setPanelFields(bool enable) {
  const GroupAction action = enable ? GroupAction::Enable : GroupAction::Disable;
  const auto apply = [&](std::initializer_list<const char*> names) {
    for (const char* n : names) {
      // A name resolves to its frame if the panel has one for it, otherwise to the box itself. The
      // cast gives both branches of the conditional one type.
      QWidget* c = panelHas(n) ? panelFrame(n) : static_cast<QWidget*>(panelBox(n));
      applyToGroup({c}, action);
    }
  };
  // List panels take two lists where the others have separate boxes; the same test picks the
  // order-type control at the end.
  const bool vqiOrUwa = listPanel();
  if (vqiOrUwa) {
    apply({"cType", "cOrder"});
  } else {
    apply({"lMarke", "lNetto"});
    if (lens::panelHasStandardPriceList(edition())) apply({"lStandardPL"});
    apply({"lStandard", "lRemEdge"});
  }
  if (cSelection == "UWA") {
    apply({"cMaterial"});
  } else {
    apply({"lGlass", "lPlastic", "lPolyCarb"});
    if (lens::panelHasCr39AndTrivex(edition())) apply({"lCR39", "lTrivex"});
    if (lens::panelHasPhotoAndHiIndex(edition())) apply({"lPhoto", "lHiIndex"});
    if (lens::panelHasPhotoAndIndexRange(edition())) apply({"lPhoto", "l15to156", "lHiIndex"});
  }
  apply({"lSingle", "lMulti", "lProgressiv", "lOther", "lDegressiv", "lIndividual"});
  // A view takes no input in any edition: the edition test counts
  // only when enabling.
  const std::string salesType = config::lensSettings().text("ORDER", "SALESTYPE");
  if (lSqlStorage && salesType != "NO" && (!enable || !lens::keepsSalesTypeLocked(edition()))) {
    if (vqiOrUwa)
      apply({"cOrderType"});
    else
      apply({"lRegular", "lComplaint", "lSpecial"});
  }
}

// The parameter is unnamed and has no effect: the state follows from editingMode(), so the
// window's mode has to be set before the call. Within the editing branch the broad enabling comes
// first and the locks after it, because a later enable would undo them.
void Lens::setFields(bool) {
  auto* var = qobject_cast<selection::SelectionVAR*>(oSelection.data());
  const bool anyPanel = nPanelRow != 0;
  if (editingMode()) {
    // Only the ordered sides; the other side keeps its state.
    const auto side = [](const std::shared_ptr<std::vector<ui::XG_DesignSLE*>>& entries, const auto& rb,
                         const auto& combos, const auto& checks) {
      // The entry list is held by a shared pointer that may be null; the other three are plain
      // containers, which may simply be empty.
      if (entries)
        for (QWidget* c : *entries) lens::enable(c);
      for (QWidget* c : rb) lens::enable(c);
      for (QWidget* c : combos) lens::enable(c);
      for (QWidget* c : checks) lens::enable(c);
    };
    if (lRight->getData()) side(aEntryR, aRBR, aComboR, aChbR);
    if (lLeft->getData()) side(aEntryL, aRBL, aComboL, aChbL);
    // A shaped order takes its centring from the shape.
    if (oOrderDlg && oOrderDlg->orderHasShape())
      for (QWidget* c : {PDR, PDL, HeightR, HeightL}) lens::disable(c);
    // Both side boxes are enabled, even that of a side not ordered, so that a side can still be
    // added or dropped.
    applyToGroup({lRight, lLeft}, GroupAction::Enable);
    if (cSelection == "VAR") {
      if (var) var->enableFields();
    } else if (anyPanel) {
      setPanelFields(true);
      // With single vision ticked the additions are locked. This has to follow the enabling of the
      // sides above.
      if (panelBox("lSingle")->getData()) {
        lens::disable(AdditionR);
        lens::disable(AdditionL);
      }
    }
    lens::enable(PBCustList);
    setCTO("RL");
    setOptions("R");
    setOptions("L");
  } else {
    // Unlike the enabling, this takes both sides whether ordered or not: aEntry is one list for
    // the page, and the other controls are walked in right and left pairs.
    if (aEntry)
      for (QWidget* c : *aEntry) lens::disable(c);
    for (const auto* list : {&aComboR, &aComboL})
      for (QWidget* c : *list) lens::disable(c);
    for (const auto* list : {&aChbR, &aChbL})
      for (QWidget* c : *list) lens::disable(c);
    for (const auto* list : {&aRBR, &aRBL})
      for (QWidget* c : *list) lens::disable(c);
    applyToGroup({lRight, lLeft}, GroupAction::Disable);
    if (cSelection == "VAR") {
      if (var) var->disableFields();
    } else if (anyPanel) {
      setPanelFields(false);
    }
    lens::disable(PBCustList);
  }
}

// The two control sets are exclusive: showing one hides the other, and entries are emptied as they
// are hidden so that an old cylinder, axis or centre thickness does not stay behind unseen.
void Lens::setFields_OXU(bool plano) {
  QWidget* const thickness[] = {cMittendicke1, MidThR, MidThL, cBasiskurve1, CBBaseCurveR, CBBaseCurveL};
  QWidget* const prescription[] = {cZylinder, CylinderR,  CylinderL, cAchse,   AxisR,
                                   AxisL,     cAddtition, AdditionR, AdditionL};
  if (plano) {
    for (QWidget* c : thickness) lens::show(c);
    // The casts give the braced list one element type, as the thickness fields and base curve
    // lists are of different classes.
    for (QWidget* c : {static_cast<QWidget*>(MidThR), static_cast<QWidget*>(MidThL),
                       static_cast<QWidget*>(CBBaseCurveR), static_cast<QWidget*>(CBBaseCurveL)})
      lens::enable(c);
    for (QWidget* c : prescription) lens::hide(c);
    for (ui::XG_DesignSLE* f : {CylinderR, CylinderL, AxisR, AxisL}) f->setData("");
  } else {
    for (QWidget* c : thickness) lens::hide(c);
    for (QWidget* c : prescription) lens::show(c);
    MidThR->setData("");
    MidThL->setData("");
  }
}

}  // namespace orv::windows::order
