#pragma once
// What the edition changes in the plausibility check of an order, each
// decision by the key it reads: CONFIGURATION TYPE (the check's cProgType)
// or PRODUCT CHECK (cProdCheck).
namespace orv::config {
class Edition;
}

namespace orv::order::check {

// ---- the whole order -------------------------------------------------------------------------
// An edged order needs no shape, whatever PLAUSIBILITY CHECKSHAPE says
// (CONFIGURATION TYPE).
bool edgedOrdersNeedNoShape(const config::Edition& edition);
// An edged order refuses the individual type QO1 and lenses described
// "TAVU" (CONFIGURATION TYPE).
bool edgingRefusesTavu(const config::Edition& edition);
// An edged order refuses the individual type ZOR and lenses described
// "DRAVELON" (CONFIGURATION TYPE).
bool edgingRefusesDravelon(const config::Edition& edition);
// An edged rimless frame refuses a mineral lens (CONFIGURATION TYPE).
bool edgingRefusesMineralRimless(const config::Edition& edition);
// An edged order refuses mineral lenses (CONFIGURATION TYPE, any part of
// the old list counts).
bool edgingRefusesMineral(const config::Edition& edition);
// A glazed order refuses the shape of a Tableau tracer (CONFIGURATION
// TYPE, any part of the old list counts).
bool glazingRefusesTableauShape(const config::Edition& edition);
// A glazed order refuses mineral lenses (CONFIGURATION TYPE).
bool glazingRefusesMineral(const config::Edition& edition);
// A shaped order needs a frame type (PRODUCT CHECK or CONFIGURATION TYPE).
bool shapedOrdersNeedFrameType(const config::Edition& edition);
// A frame of a "SPORT" category takes only lenses of individual type ZOR
// (PRODUCT CHECK).
bool sportFramesNeedZor(const config::Edition& edition);

// The rules the special check applies to the pair (PRODUCT CHECK).
enum class PairRules {
  None,
  SameLensAndOptions,       // one lens and the same options on both eyes, fictive lenses in pairs
  CutToOrderAndHundredths,  // a shaped order needs cut-to-order lenses; 1/100 dpt as marked
  SameStock,                // both eyes stock lenses or neither
  Hundredths,               // 1/100 dpt only where the product allows it
};
PairRules pairRules(const config::Edition& edition);
// A rimless order is warned about stock lenses and made-to-order lenses
// (PRODUCT CHECK).
bool warnsAboutRimlessLenses(const config::Edition& edition);
// A glazed order without a shape ends the warnings with a refusal
// (CONFIGURATION TYPE).
bool glazingWithoutShapeRefused(const config::Edition& edition);

// ---- one side --------------------------------------------------------------------------------
// The refraction is not checked against the product's ranges (CONFIGURATION
// TYPE).
bool skipsRefractionCheck(const config::Edition& edition);
// A product's own addition passes the addition range (PRODUCT CHECK).
bool productAdditionPasses(const config::Edition& edition);
// The individual type WU2 needs the PD and the fitting height (CONFIGURATION
// TYPE).
bool wu2NeedsCentringData(const config::Edition& edition);
// A mineral lens in a shape needs bevel 7 (CONFIGURATION TYPE).
bool mineralShapesNeedBevel7(const config::Edition& edition);
// A minimum edge thickness orders a cut-to-order lens and is checked with
// it (PRODUCT CHECK).
bool minimumEdgeNeedsCutToOrder(const config::Edition& edition);
// A base curve must be one of the product's (PRODUCT CHECK).
bool baseCurveFromProductList(const config::Edition& edition);
// Polarised lenses, the base curve and the groove are checked against the
// frame (CONFIGURATION TYPE).
bool checksFrameForPolarAndGroove(const config::Edition& edition);
// The minimum diameter of an oval lens is found for the oval (PRODUCT CHECK).
bool ovalMinimumDiameter(const config::Edition& edition);
// Elliptic diameters are checked whatever PRODUCT CHECKELLH says
// (CONFIGURATION TYPE).
bool alwaysChecksEllipticDiameters(const config::Edition& edition);
// A segment lens of type 4 needs bevel 5 or 7 (CONFIGURATION TYPE).
bool segmentLensesNeedBevel(const config::Edition& edition);
// A special coating is refused without a tint (CONFIGURATION TYPE).
bool specialCoatingNeedsTint(const config::Edition& edition);

}  // namespace orv::order::check
