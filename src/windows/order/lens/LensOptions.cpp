// The option boxes of the lens page: setOptions derives a side's hard,
// clean, UV, CTO, knife-edge and add-on boxes from its product and the
// installation's codes; setUVHardCleanL keeps the right and left boxes of
// one option consistent after one of them changed, keeps exclusive options
// apart and asks before the order's Ocumark values go.
#include <string>

#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/Settings.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignTextButton.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensFieldEditions.h"
#include "windows/order/lens/LensSelectionView.h"
#include "windows/order/lens/rules/OptionRules.h"

namespace orv::windows::order {

using ui::XG_DesignCheckBox;

namespace {

// A cleared product built once, on the first call, and shared as a const reference. It lets
// productOf return a reference even when a side has no product, so callers read its fields without
// a null test.
const catalogue::LensProduct& noProduct() {
  static const catalogue::LensProduct empty = [] {
    catalogue::LensProduct p;
    p.clear();
    return p;
  }();
  return empty;
}

// A code of blanks counts as no product chosen, just like an empty one.
bool hasCode(const std::string& code) { return !platform::allTrimView(code).empty(); }

// The five ways a box is set.
void offer(XG_DesignCheckBox* b) {
  // The tick stays as it is, whether or not the box was open before.
  if (!b->isenabled()) b->enable();
}
// The tick is cleared only on the change from locked to open. A box that is already open keeps the
// user's choice when the options are derived again.
void offerUnticked(XG_DesignCheckBox* b) {
  if (!b->isenabled()) {
    b->enable();
    b->setData(false);
  }
}
void withdraw(XG_DesignCheckBox* b) {
  b->disable();
  b->setData(false);
}
// The tick is set on every call, so a choice the user cleared comes back the next time this rule
// is applied.
void preset(XG_DesignCheckBox* b) {
  if (!b->isenabled()) b->enable();
  b->setData(true);
}
void lockTicked(XG_DesignCheckBox* b) {
  if (b->isenabled()) b->disable();
  b->setData(true);
}
// Carries out the rule that sideOptions worked out for one box. Show is the one case that reads
// rule.ticked; the other cases fix the tick themselves or leave it alone.
void apply(XG_DesignCheckBox* b, const lens::rules::BoxRule& rule) {
  using lens::rules::BoxSet;
  switch (rule.set) {
    case BoxSet::Offer:
      offer(b);
      break;
    case BoxSet::OfferUnticked:
      offerUnticked(b);
      break;
    case BoxSet::Withdraw:
      withdraw(b);
      break;
    case BoxSet::Preset:
      preset(b);
      break;
    case BoxSet::LockTicked:
      lockTicked(b);
      break;
    case BoxSet::Show:
      b->disable();
      b->setData(rule.ticked);
      break;
  }
}

void emptyField(ui::XG_DesignSLE* f) {
  f->disable();
  f->setData("");
}

bool ocumarkRules(const Lens& p) { return p.edition().addOn1IsOcumark(); }

// Null without an order window, so callers test the pointer before they read the order.
std::shared_ptr<orv::order::Order_Header> orderHeader(const Lens& p) {
  return p.oOrderDlg ? p.oOrderDlg->orderTree() : nullptr;
}

}  // namespace

// ---- the order window's neighbours ------------------------------------------------

const catalogue::LensProduct& Lens::productOf(bool right) const {
  // A missing window and a missing product both end in the cleared product. Its blank code is what
  // hasCode tests to tell that nothing is chosen.
  if (!oOrderDlg) return noProduct();
  const auto& p = right ? oOrderDlg->lensProduct(true) : oOrderDlg->lensProduct(false);
  return p ? *p : noProduct();
}

void Lens::callShapePage(PageOperation operation) {
  if (oOrderDlg) oOrderDlg->callPage(HostPage::Shape, operation);
}

// ---- option coupling --------------------------------------------------------------

void Lens::setUVHardCleanL(QWidget* oBoxR, QWidget* oBoxL, const std::string& side) {
  // An empty side means the right one, and any text other than "R" takes the left path. The boxes
  // come as a pair whichever side changed, so side alone tells which one leads.
  const std::string cBoxSide = side.empty() ? "R" : side;
  const bool right = cBoxSide == "R";
  auto* boxR = qobject_cast<XG_DesignCheckBox*>(oBoxR);
  auto* boxL = qobject_cast<XG_DesignCheckBox*>(oBoxL);
  // Both must be check boxes; a null or another kind of widget ends the call before anything is
  // changed.
  if (!boxR || !boxL) return;
  // The add-on 1 pair as it stood when the method was reached.
  const bool addOn1R = lAddOn1R->getData(), addOn1L = lAddOn1L->getData();
  const auto refill = [this](bool r) { fillDiameter(r ? "R" : "L", false); };
  const auto untick = [](XG_DesignCheckBox* b) { b->setData(false); };

  // In these editions the changed eye leads and the other takes over its tick, then the options
  // that exclude each other are cleared.
  if (lens::eyesMayNotDiffer(edition())) {
    if (right) {
      // A locked box keeps its own value. Add-on 2 is not copied because the two eyes exclude each
      // other there: ticking one unticks the other further down.
      if (boxL->isenabled() && oBoxL != lAddOn2L) boxL->setData(boxR->getData());
    } else if (boxR->isenabled() && oBoxL != lCTOL && oBoxL != lOtherL && oBoxL != lAddOn2L) {
      // From left to right the CTO and knife-edge boxes are not copied either, so a change on the
      // left leaves the right eye's choice standing.
      boxR->setData(boxL->getData());
    }
    // The diameters are refilled only for an eye whose elliptic box really was ticked.
    const auto noElliptic = [&] {
      if (lEllipticR->getData()) {
        untick(lEllipticR);
        refill(true);
      }
      if (lEllipticL->getData()) {
        untick(lEllipticL);
        refill(false);
      }
    };
    // Both boxes are cleared before setCTO runs, so one call covers the two eyes.
    const auto noCto = [&] {
      untick(lCTOR);
      untick(lCTOL);
      setCTO("RL");
    };
    if (right) {
      if (oBoxR == lCTOR && !lCTOR->getData()) {
        setCTO("RL");
      } else if (oBoxR == lCTOR) {
        // A ticked CTO pushes out the elliptic and knife-edge choices of both eyes; a cleared one,
        // handled above, leaves them alone.
        noElliptic();
        if (lOtherR->getData() || lOtherL->getData()) {
          untick(lOtherR);
          untick(lOtherL);
        }
        setCTO("RL");
      } else if (oBoxR == lEllipticR) {
        // The tick may just have been copied to the left box, so the left diameters are refilled
        // here. The left branch does the same for the right eye.
        refill(false);
        if (lEllipticR->getData()) {
          noCto();
          emptyField(EdgeThR);
          emptyField(EdgeThL);
        }
      } else if (oBoxR == lOtherR && lOtherR->getData()) {
        // Knife edge excludes CTO, and the edge thicknesses of both eyes are emptied and locked
        // with it.
        noCto();
        emptyField(EdgeThR);
        emptyField(EdgeThL);
      } else if (oBoxR == lAddOn2R && lAddOn2R->getData()) {
        untick(lAddOn2L);
      }
    } else {
      if (oBoxL == lCTOL && !lCTOL->getData()) {
        // Only the left side is passed, because the left CTO tick was not copied to the right eye.
        setCTO("L");
      } else if (oBoxL == lCTOL) {
        noElliptic();
        if (lOtherL->getData()) untick(lOtherL);
        setCTO("L");
      } else if (oBoxL == lEllipticL) {
        refill(true);
        if (lEllipticL->getData()) noCto();
      } else if (oBoxL == lOtherL && lOtherL->getData()) {
        // Unlike the right branch, this clears the CTO of the left eye alone and leaves the edge
        // thickness fields untouched.
        untick(lCTOL);
        setCTO("L");
      } else if (oBoxL == lAddOn2L && lAddOn2L->getData()) {
        untick(lAddOn2R);
      }
    }
  } else {
    // Where the eyes may differ, a tick on the right is carried over only if both sides show the
    // same lens type and one is really selected (index above 0). Clearing a box on the right is
    // not carried over here.
    if (right && lens::keyText(LensTypeR) == lens::keyText(LensTypeL) && LensTypeR->currentIndex() > 0 &&
        boxR->getData()) {
      if (boxL->isenabled() && !boxL->getData()) boxL->setData(true);
      if (oBoxL == lEllipticL) refill(false);
      // Where add-ons exclude each other, the carried tick must displace the left eye's other two,
      // for example add-on 2 clears add-ons 1 and 3.
      if (!lens::addOnsCombine(edition())) {
        if (oBoxL == lAddOn1L) {
          untick(lAddOn2L);
          untick(lAddOn3L);
        } else if (oBoxL == lAddOn2L) {
          untick(lAddOn1L);
          untick(lAddOn3L);
        } else if (oBoxL == lAddOn3L) {
          untick(lAddOn1L);
          untick(lAddOn2L);
        }
      }
    }
    // CTO follows from right to left in both directions, ticked or cleared, and without comparing
    // the lens types.
    if (right && oBoxR == lCTOR) {
      if (boxL->isenabled()) boxL->setData(boxR->getData());
      setCTO("RL");
    } else if (!right && oBoxL == lCTOL) {
      setCTO("L");
    }
  }

  // The shape's minimum diameters follow the elliptic choice.
  if (((oBoxR == lEllipticR && right) || (oBoxL == lEllipticL && !right)) && oOrderDlg &&
      oOrderDlg->orderHasShape() && lens::shapeFollowsEllipticBox(edition()))
    callShapePage(PageOperation::FillObjects);

  // The measurement add-on goes with the base-curve field.
  if (lens::addOn1IsMeasurement(edition())) {
    // The field is open while the box is ticked. On clearing, its text goes only when a product is
    // chosen that has no add-on 1; with no product, or with one that has the add-on, the value is
    // kept.
    const auto baseCurve = [this](XG_DesignCheckBox* box, ui::XG_DesignSLE* field, bool r) {
      if (box->getData()) {
        field->enable();
        return;
      }
      field->disable();
      const catalogue::LensProduct& product = productOf(r);
      if (!product.lAddOn1 && hasCode(product.cLensCode)) field->setData("");
    };
    if (oBoxR == lAddOn1R) baseCurve(lAddOn1R, BaseCurR, true);
    if (oBoxL == lAddOn1L) baseCurve(lAddOn1L, BaseCurL, false);
  }

  // Ocumark and fictive colours.
  if (ocumarkRules(*this)) {
    // The right box speaks for both eyes here, so the left one takes its state before anything
    // else is decided.
    if (oBoxR == lAddOn1R) {
      lAddOn1L->setData(lAddOn1R->getData());
      const auto header = orderHeader(*this);
      // Only the eyes that exist are collected, which spares the loops below a null test.
      std::vector<orv::individual::Individual_Side*> eyes;
      if (header && header->oIndividual)
        for (const auto& s : {header->oIndividual->oSideR, header->oIndividual->oSideL})
          if (s) eyes.push_back(s.get());
      bool values = false;
      // One eye with a cap mark or an nDERC above 0 is enough. With lCap false and nDERC 0 on both
      // eyes nothing would be lost, and the add-on goes without a question.
      for (const orv::individual::Individual_Side* e : eyes) values = values || e->lCap || e->nDERC > 0;
      if (lAddOn1R->getData()) {
        lOcumark = true;
      } else if (values) {
        const int answer = ui::VQ_CONFIRMBOX(nullptr, ui::langText(10212) + "\r\n" + ui::langText(10005),
                                             "Ocumark", ui::kMbYesNo, ui::kMbIconExclamation, 0);
        if (answer == ui::kIdYes) {
          lOcumark = false;
          // These include the two fields tested above, so clearing the add-on again later does not
          // bring the question back.
          for (orv::individual::Individual_Side* e : eyes) {
            e->nDERC = 0;
            e->lCap = false;
            e->lRotmark = false;
          }
        } else {
          // Both boxes as before the click, so no eye loses the add-on.
          lAddOn1R->setData(right ? !addOn1R : addOn1R);
          // The state on entry already holds the click, so the clicked side is inverted and the
          // other taken as it was. If the right box was just unticked, addOn1R is false and the
          // right box becomes true again, while the left gets addOn1L.
          lAddOn1L->setData(right ? addOn1L : !addOn1L);
        }
      } else {
        lOcumark = false;
      }
      lIndCheck = false;
    }
    if (oBoxR == lAddOn2R) {
      // The flag is the opposite of the tick: an eye with add-on 2 ticked passes false.
      setFictivColor("R", !boxR->getData());
      setFictivColor("L", !boxL->getData());
    }
  }

  // The frame/edge type the add-ons ask for.
  if (lens::addOnsSetEdgeType(edition())) {
    // Found by name on the shape page. Without a window or that page the pointer stays null and
    // edge does nothing.
    auto* edgeType =
        oOrderDlg && oOrderDlg->neighbourPage(HostPage::Shape)
            ? ui::findControl<ui::XG_DesignComboBox>(oOrderDlg->neighbourPage(HostPage::Shape), "oEFTyp")
            : nullptr;
    const auto edge = [&](const char* wanted) {
      if (!edgeType) return;
      const std::string key = lens::keyText(edgeType);
      // A type that is already right, or "3;33", is left alone, so the shape page's handling runs
      // only after a real change.
      if (key == wanted || key == "3;33") return;
      edgeType->setKey(platform::Value(wanted));
      callShapePage(PageOperation::HandleEFTyp);
    };
    // Ticking sets the edge type, while clearing leaves the type as it is and unticks the left box
    // too.
    if (oBoxR == lAddOn1R) lAddOn1R->getData() ? edge("3;2") : untick(lAddOn1L);
    if (oBoxR == lAddOn2R) lAddOn2R->getData() ? edge("3;3") : untick(lAddOn2L);
  }

  // Add-on 1 and the second pair.
  if (edition().addOn1GivesWayToSecondPair()) {
    if (oBoxR == lAddOn1R && !lAddOn1R->getData()) untick(boxL);
    // The second-pair box arrives as the right box of its pair. While it is ticked, add-on 1 is
    // locked and cleared; once it is cleared, add-on 1 opens again if either eye's product has it.
    if (oBoxR == lSecond) {
      if (lSecond->getData()) {
        RefFirst->enable();
        lAddOn1R->disable();
        untick(lAddOn1R);
        untick(lAddOn1L);
      } else {
        RefFirst->disable();
        RefFirst->setData("");
        if (productOf(true).lAddOn1 || productOf(false).lAddOn1) lAddOn1R->enable();
      }
    }
  }

  // Runs last, when the boxes above have reached their final state.
  if (edition().showsComponentPrices()) showCompPrice("LO");
}

// ---- option switches ------------------------------------------------------------------

void Lens::setOptions(const std::string& side) {
  // An empty side counts as left here, unlike in setUVHardCleanL, so callers must pass "R" for the
  // right eye.
  const bool right = side == "R";
  // P is the side being set. PR and PL are both needed because some editions use one add-on box
  // for both eyes.
  const catalogue::LensProduct& P = productOf(right);
  const catalogue::LensProduct& PR = productOf(true);
  const catalogue::LensProduct& PL = productOf(false);
  XG_DesignCheckBox* hard = right ? lHardR : lHardL;
  XG_DesignCheckBox* clean = right ? lCleanR : lCleanL;
  XG_DesignCheckBox* uv = right ? lUVR : lUVL;

  // The edition's and installation's answers are gathered first, so that sideOptions can decide
  // from the product and these flags.
  lens::rules::OptionEdition codes;
  codes.ctoOffered = !lens::plainLensEntry(edition());
  codes.knifeEdge = edition().alwaysOffersKnifeEdge() ||
                    config::lensSettings().logical("CONFIGURATION", "KNIFEEDGE", false);
  codes.noCtoClearsEdge = lens::ctoOpensEdgeThickness(edition());
  codes.noCtoClearsCentre = lens::ctoOpensThicknesses(edition());
  codes.includedLocked = lens::includedOptionsLocked(edition());
  const lens::rules::SideOptions rules = lens::rules::sideOptions(P, codes);

  // Hard, clean, UV; CTO, without which the thicknesses may go; knife edge.
  apply(hard, rules.hard);
  apply(clean, rules.clean);
  apply(uv, rules.uv);
  apply(right ? lCTOR : lCTOL, rules.cto);
  // Called after the box is withdrawn, so that setCTO runs with the tick already gone.
  if (rules.cto.set == lens::rules::BoxSet::Withdraw) setCTO(right ? "R" : "L");
  if (rules.clearEdgeThickness) emptyField(right ? EdgeThR : EdgeThL);
  if (rules.clearCentreThickness) emptyField(right ? MidThR : MidThL);
  // The rule is optional; without one the knife-edge box stays as it was.
  if (rules.knifeEdge) apply(right ? lOtherR : lOtherL, *rules.knifeEdge);

  const bool anyAddOn1 = PR.lAddOn1 || PL.lAddOn1;
  // A shared box of both eyes, offered while one eye can have it.
  const auto sharedWithStock = [&](XG_DesignCheckBox* box, bool offered) {
    // One eye is enough: at least one product must not be a stock lens, and at least one ordered
    // eye must not have its stock box ticked. A right eye from stock does not block the box if the
    // left eye is ordered and not from stock.
    const bool available =
        offered && (!PR.lStock || !PL.lStock) &&
        ((!lStockR->getData() && lRight->getData()) || (!lStockL->getData() && lLeft->getData()));
    if (!available) {
      withdraw(box);
    } else if (!box->isenabled() && !(oOrderDlg && oOrderDlg->orderHasShape())) {
      // An order with a shape keeps a closed box closed, but a box that is already open is not
      // shut for that reason.
      box->enable();
    }
  };

  // Add-on 1
  if (lens::addOn1IsMeasurement(edition())) {
    const auto header = orderHeader(*this);
    const std::vector<std::string> fields =
        header ? config::SPLITTEXT(header->cConsumerRef, "#", true) : std::vector<std::string>{};
    // A reference with fewer fields has no values for that eye.
    const std::size_t eye = right ? 2 : 3;
    // Index 2 belongs to the right eye and 3 to the left. If the reference splits into a, b, T and
    // F, the right eye is measured and the left is not.
    const bool measured = eye < fields.size() && fields[eye] == "T";
    const bool available =
        (P.lAddOn1 || !hasCode(P.cLensCode)) && header && !header->cAberlux.empty() && measured;
    XG_DesignCheckBox* box = right ? lAddOn1R : lAddOn1L;
    ui::XG_DesignSLE* baseCurve = right ? BaseCurR : BaseCurL;
    if (available) {
      // Only the change from locked to open touches the base-curve field. Afterwards
      // setUVHardCleanL opens and closes it with the tick, and a repeated call must not undo that.
      if (!box->isenabled()) {
        box->enable();
        baseCurve->enable();
      }
    } else {
      withdraw(box);
      baseCurve->disable();
      if (!P.lAddOn1 && hasCode(P.cLensCode)) baseCurve->setData("");
    }
  } else if (ocumarkRules(*this)) {
    // Only the right box is opened; the left takes its tick from it in setUVHardCleanL.
    if (anyAddOn1) {
      offer(lAddOn1R);
    } else {
      withdraw(lAddOn1R);
      lOcumark = false;
      if (!right) lAddOn1L->setData(false);
    }
  } else if (lens::addOnsSharedOnRight(edition())) {
    sharedWithStock(lAddOn1R, anyAddOn1);
  } else if (edition().addOn1GivesWayToSecondPair()) {
    if (anyAddOn1 && !lSecond->getData()) {
      offer(lAddOn1R);
    } else {
      withdraw(lAddOn1R);
      lAddOn1L->setData(false);
    }
  } else {
    apply(right ? lAddOn1R : lAddOn1L, rules.addOn1);
  }

  // The Ocumark add-on is part of the KI3 and ZUWX4D types.
  const auto ocumarkType = [&] {
    // One matching product on either side ticks both eyes and locks the right box. It must run
    // after the add-on 1 rules above, which could otherwise open or withdraw the box again.
    if (!ocumarkRules(*this)) return;
    for (const catalogue::LensProduct* p : {&PR, &PL})
      if (p->cIndType == "KI3" || p->cIndType == "ZUWX4D") {
        lAddOn1R->setData(true);
        lAddOn1L->setData(true);
        lAddOn1R->disable();
        lOcumark = true;
        return;
      }
  };

  // Add-on 2
  if (lens::addOnsSharedOnRight(edition())) {
    sharedWithStock(lAddOn2R, PR.lAddOn2 || PL.lAddOn2);
  } else if ((right && edition().addOn2OrdersFictiveLens()) || (!right && ocumarkRules(*this))) {
    // The right side gets this step near the end of the method instead.
    if (!right) ocumarkType();
    // A fictive lens on either side opens add-on 2 for both eyes and locks the eye boxes, so
    // neither eye can be switched off.
    if (PR.lFictiv || PL.lFictiv) {
      offer(lAddOn2R);
      offer(lAddOn2L);
      lRight->disable();
      lLeft->disable();
      // A fictive lens is ordered for both eyes: each side switched on is told once.
      const auto orderSide = [this](XG_DesignCheckBox* sideBox, const char* letter, XG_DesignCheckBox* addOn,
                                    ui::XG_DesignSLE* sphere) {
        // An eye that is already on is left alone, so no message appears for it. Otherwise the eye
        // is switched on first, then its add-on, and setUVHardCleanL runs the coupling as it would
        // after a click.
        if (sideBox->getData()) return;
        sideBox->setData(true);
        setRightLeft(letter, false);
        addOn->setData(true);
        setUVHardCleanL(lAddOn2R, lAddOn2L, letter);
        ui::VQ_MSGBOX(ui::langText(10306));
        sphere->setFocus();
      };
      orderSide(lRight, "R", lAddOn2R, SphereR);
      orderSide(lLeft, "L", lAddOn2L, SphereL);
    } else {
      withdraw(lAddOn2R);
      withdraw(lAddOn2L);
      // Only an eye that is ticked and locked is opened again; one that is unticked and locked
      // stays locked.
      for (XG_DesignCheckBox* b : {lRight, lLeft})
        if (b->getData() && !b->isenabled()) b->enable();
    }
  } else {
    apply(right ? lAddOn2R : lAddOn2L, rules.addOn2);
  }

  apply(right ? lAddOn3R : lAddOn3L, rules.addOn3);

  if (right) ocumarkType();

  // Further options
  if (lAddOnMulti) {
    // The multi add-on field exists only for some pages, and its button is switched separately
    // because it has a flag of its own.
    const bool further = rules.furtherOptions;
    QWidget* field = right ? static_cast<QWidget*>(AddOnMultR) : static_cast<QWidget*>(AddOnMultL);
    QWidget* button = right ? PBaddOnMultR : PBaddOnMultL;
    further ? lens::enable(field) : lens::disable(field);
    if (lAddOnMultiButton) further ? lens::enable(button) : lens::disable(button);
  }

  // The right tint brings its absorption fields along.
  if (right && lTintAbso) setTintCoat("R", "T", true, false);
}

}  // namespace orv::windows::order
