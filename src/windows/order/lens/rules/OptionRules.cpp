/*
 * Turns a product's option flags and the edition's switches into one rule per box, without
 * touching a control.
 */
#include "windows/order/lens/rules/OptionRules.h"

#include "catalogue/LensProduct.h"

namespace orv::windows::order::lens::rules {

namespace {

BoxRule offerOrWithdraw(bool available) { return {available ? BoxSet::Offer : BoxSet::Withdraw}; }

// An option the tint or coating cannot change shows what they hold.
BoxRule chosenOption(bool fixed, bool choosable, bool set) {
  // Fixed wins over choosable; an option that is choosable but already set falls through to Show,
  // disabled and ticked.
  if (fixed) return {BoxSet::Preset};
  if (choosable && !set) return {BoxSet::OfferUnticked};
  return {BoxSet::Show, set};
}

}  // namespace

SideOptions sideOptions(const catalogue::LensProduct& p, const OptionEdition& e) {
  SideOptions out;
  out.hard = chosenOption(p.lHard, p.lHardChk, p.lHardSet);
  out.clean = chosenOption(false, p.lCleanChk, p.lCleanSet);
  out.uv = chosenOption(p.lUV, p.lUVChk, p.lUVSet);
  if (p.lCTO && e.ctoOffered) {
    out.cto = {BoxSet::Offer};
  } else {
    out.cto = {BoxSet::Withdraw};
    // Clearing the centre implies clearing the edge, even with noCtoClearsEdge false.
    out.clearEdgeThickness = e.noCtoClearsEdge || e.noCtoClearsCentre;
    out.clearCentreThickness = e.noCtoClearsCentre;
  }
  if (e.knifeEdge) out.knifeEdge = offerOrWithdraw(p.lKnifeEdge);
  out.addOn1 = offerOrWithdraw(p.lAddOn1);
  out.addOn2 = offerOrWithdraw(p.lAddOn2);
  out.addOn3 = offerOrWithdraw(p.lAddOn3);
  // Comes after the rules above because it replaces their results.
  if (e.includedLocked) {
    if (p.lHardIncl) out.hard = {BoxSet::LockTicked};
    if (p.lUVIncl) out.uv = {BoxSet::LockTicked};
    if (p.lCleanIncl) out.clean = {BoxSet::LockTicked};
  }
  // The fourth column decides; shorter rows are skipped, and one true row is enough.
  if (p.aOther)
    for (const platform::Value& row : *p.aOther)
      if (row.isArray() && row.array()->size() >= 4 && (*row.array())[3].logical()) out.furtherOptions = true;
  return out;
}

}  // namespace orv::windows::order::lens::rules
