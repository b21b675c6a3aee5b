#pragma once
// The lens page's own decisions by edition, for its fields, boxes and rows.
// Each takes the page's edition (Lens::edition(): CONFIGURATION TYPE as the
// page keeps it, with MEROVANT TYPE where it is missing, and PRODUCT CHECK);
// a decision on MEROVANT TYPE says so and takes config::edition(ini).
// "Within" a list keeps the old substring rule: a piece of a listed code
// counts too, an empty code does not.
#include "config/Edition.h"

namespace orv::windows::order::lens {

// ---- the order kind and the centration -----------------------------------------------------
// The lens page takes plain lenses: no CTO, prisms, RX or further options, no
// deviating diameter, PD and height from the shape only, and a frame text
// in place of the thickness rows (CONFIGURATION TYPE).
bool plainLensEntry(const config::Edition& e);
// The PD is captioned "PD (far)" (text 88). CONFIGURATION TYPE within the
// list, read without MEROVANT TYPE: take config::edition(ini).
bool captionsFarPd(const config::Edition& e);
// A changed centring code with PD or height entered is told (text 10180)
// (MEROVANT TYPE).
bool warnsCentringChange(const config::Edition& e);
// Multifocal and aspheric single-vision lenses cannot be decentred
// (CONFIGURATION TYPE).
bool decentresSingleVisionOnly(const config::Edition& e);
// Under decentration a conventional single-vision choice of the panel
// opens the stock boxes (PRODUCT CHECK).
bool conventionalSingleVisionOffersStock(const config::Edition& e);
// An RX lens with a shape and an edge thickness asks to go on (text 10307)
// (CONFIGURATION TYPE).
bool asksEdgeThicknessWithShape(const config::Edition& e);

// ---- the add-ons -----------------------------------------------------------------------------
// Add-ons 1 and 2 are one box each, on the right, for both eyes; the add-ons
// row says so (CONFIGURATION TYPE).
bool addOnsSharedOnRight(const config::Edition& e);
// The add-on boxes choose the frame/edge type of the shape page
// (CONFIGURATION TYPE).
bool addOnsSetEdgeType(const config::Edition& e);
// The add-on 1 box stands alone up in the order header (CONFIGURATION TYPE).
bool addOn1InOrderHeader(const config::Edition& e);
// A loaded second pair locks the add-on 1 box (CONFIGURATION TYPE).
bool loadedSecondPairLocksAddOn1(const config::Edition& e);
// The left add-on 1 is ordered when the right box is ticked: one box for
// both eyes (CONFIGURATION TYPE).
bool addOn1OneBoxForBothEyes(const config::Edition& e);
// The add-on 1 boxes ask the UV, hard and clean boxes instead of excluding
// the other add-ons (PRODUCT CHECK within the list).
bool addOn1CombinesWithOthers(const config::Edition& e);
// The add-ons of one eye may be combined: ticking one leaves the others,
// and add-on 2 asks the UV, hard and clean boxes on the right (PRODUCT CHECK).
bool addOnsCombine(const config::Edition& e);
// Add-on 1 is the measurement that goes with the vertex distance in the
// base-curve field: offered by the consumer reference, kept in the
// consumer area (PRODUCT CHECK).
bool addOn1IsMeasurement(const config::Edition& e);
// The fields of several add-ons per eye are narrower (CONFIGURATION TYPE).
bool narrowAddOnFields(const config::Edition& e);

// ---- CTO, thicknesses and diameters -----------------------------------------------------------
// CTO opens the edge thickness (1.0 by default); without it the edge
// thickness is cleared (PRODUCT CHECK).
bool ctoOpensEdgeThickness(const config::Edition& e);
// CTO opens both thicknesses; without it they are cleared (CONFIGURATION TYPE).
bool ctoOpensThicknesses(const config::Edition& e);
// CTO unticks and locks the elliptic box (CONFIGURATION TYPE).
bool ctoLocksEllipticBox(const config::Edition& e);
// CTO hides the diameter group, which keeps the elliptic box locked
// (CONFIGURATION TYPE).
bool ctoHidesDiameters(const config::Edition& e);
// The right centre thickness is copied to the left only with the left CTO
// (CONFIGURATION TYPE within the list).
bool copiesCentreThicknessWithCtoOnly(const config::Edition& e);
// The right edge thickness is copied to the left only with the left CTO
// (PRODUCT CHECK within the list and CONFIGURATION TYPE).
bool copiesEdgeThicknessWithCtoOnly(const config::Edition& e);
// A stock lens keeps the right edge thickness open (PRODUCT CHECK).
bool stockKeepsRightEdgeThickness(const config::Edition& e);
// An RX lens opens the edge thickness: the right side by CONFIGURATION
// TYPE, the left by PRODUCT CHECK, each within the list.
bool rxOpensEdgeThickness(const config::Edition& e, bool right);
// An RX lens opens both shown thicknesses (PRODUCT CHECK within the list
// and CONFIGURATION TYPE).
bool rxOpensThicknesses(const config::Edition& e);
// The centre thickness row is hidden (PRODUCT CHECK or CONFIGURATION TYPE).
bool hidesCentreThickness(const config::Edition& e);
// A product that is not elliptic has no elliptic diameters (PRODUCT CHECK).
bool ellipticRowsOnlyForEllipticLenses(const config::Edition& e);
// The deviating elliptic diameter never opens its second field (PRODUCT CHECK).
bool deviatingEllipticInOneField(const config::Edition& e);
// A deviating diameter always needs its second value, whatever the
// elliptic box says (PRODUCT CHECK).
bool deviatingNeedsSecondDiameter(const config::Edition& e);
// The left deviating diameter summary takes the right one's base (PRODUCT CHECK).
bool leftDeviatingTakesBase(const config::Edition& e);
// A diameter list with a single diameter takes it (CONFIGURATION TYPE).
bool takesSingleDiameter(const config::Edition& e);
// A new lens starts with the elliptic box ticked (PRODUCT CHECK).
bool startsElliptic(const config::Edition& e);
// A lens of the named designs (SKY, PREMIUM ...) without CTO is elliptic
// (CONFIGURATION TYPE).
bool namedDesignsElliptic(const config::Edition& e);
// The shape's minimum diameters follow the elliptic box (PRODUCT CHECK).
bool shapeFollowsEllipticBox(const config::Edition& e);

// ---- stock -----------------------------------------------------------------------------------
// The left stock box ticks the right one at the first lens choice
// (PRODUCT CHECK).
bool stockTicksOtherEyeAtFirstChoice(const config::Edition& e);
// The left stock box never ticks the right one (PRODUCT CHECK).
bool stockLeavesOtherEye(const config::Edition& e);
// The right stock box unticks the left one (CONFIGURATION TYPE).
bool rightStockUnticksLeft(const config::Edition& e);

// ---- the eyes together -----------------------------------------------------------------------
// The eyes may not differ: an option, tint or coating chosen on one is
// taken by the other (PRODUCT CHECK).
bool eyesMayNotDiffer(const config::Edition& e);
// The refraction check reads the lens type of the other eye when it is
// ordered (PRODUCT CHECK).
bool refractionReadsOtherEyeType(const config::Edition& e);
// Included options are locked (PRODUCT CHECK).
bool includedOptionsLocked(const config::Edition& e);

// ---- field rows --------------------------------------------------------------------------------
// The stock row reads RX, stock, stock-RX per eye, with a knife-edge box and
// no centre thickness or balance (PRODUCT CHECK).
bool stockRowPerEye(const config::Edition& e);
// The RX and further-option boxes are hidden (PRODUCT CHECK).
bool hidesRxAndOtherBoxes(const config::Edition& e);
// The internal remark gives way to the structured remark list
// (CONFIGURATION TYPE).
bool hidesInternalRemark(const config::Edition& e);
// The structured remark list has a remark text caption (CONFIGURATION TYPE).
bool remarkListHasTextCaption(const config::Edition& e);
// The structured remark list is the discount reason, the remark the first
// order's delivery note, both checked (CONFIGURATION TYPE).
bool remarkListIsDiscount(const config::Edition& e);
// The structured remark list is the extra action, which needs the remark
// (CONFIGURATION TYPE).
bool remarkListIsExtraAction(const config::Edition& e);
// The structured remark list is the routing interface (CONFIGURATION TYPE
// within the list).
bool remarkListIsRouting(const config::Edition& e);
// The internal remark stays in use beside the list (CONFIGURATION TYPE
// within the list).
bool keepsInternalRemarkBesideList(const config::Edition& e);
// The second reference takes 16 characters (CONFIGURATION TYPE within the list).
bool shortSecondReference(const config::Edition& e);
// Base curves are given in index 1.53, and the UV, hard, clean and elliptic
// rows go (CONFIGURATION TYPE within the list).
bool baseCurvesInIndex153(const config::Edition& e);
// The UV, hard and clean row goes; the elliptic controls stay
// (CONFIGURATION TYPE within the list).
bool hidesUvHardCleanRow(const config::Edition& e);
// The base curves are captioned with their index (CONFIGURATION TYPE within
// the list).
bool baseCurvesCaptionedIndex(const config::Edition& e);
// Making room for the lens-code search moves the thickness rows less and
// leaves the remark rows in place (CONFIGURATION TYPE).
bool searchRowLeavesRemarks(const config::Edition& e);
// The tint type and tint status texts are on the page (MEROVANT TYPE).
bool hasTintTypeTexts(const config::Edition& e);
// A loaded order shows its status and entry date (CONFIGURATION TYPE).
bool showsLoadedOrderStatus(const config::Edition& e);

// ---- the panel's boxes (PRODUCT CHECK) -------------------------------------------------------
// The panel has the standard price list box (within the list).
bool panelHasStandardPriceList(const config::Edition& e);
// The panel has the CR39 and Trivex boxes (within the list).
bool panelHasCr39AndTrivex(const config::Edition& e);
// The panel has the photochromic and high-index boxes (within the list).
bool panelHasPhotoAndHiIndex(const config::Edition& e);
// The panel has the photochromic, 1.5 to 1.56 and high-index boxes.
bool panelHasPhotoAndIndexRange(const config::Edition& e);
// The sales type boxes are not enabled with the panel (CONFIGURATION TYPE
// within the list).
bool keepsSalesTypeLocked(const config::Edition& e);
// The supplier's brand box is ticked on load (PRODUCT CHECK).
bool brandBoxBySupplier(const config::Edition& e);
// The brand box means a frame order: order type "W", else "R" with the
// frame text (PRODUCT CHECK).
bool brandBoxMeansFrameOrder(const config::Edition& e);

// ---- tints -----------------------------------------------------------------------------------
// The tint has percentage variants in a list of their own (PRODUCT CHECK or
// CONFIGURATION TYPE, within the list).
bool tintsByPercentVariant(const config::Edition& e);
// A tint code is read as a colour code (PRODUCT CHECK or CONFIGURATION TYPE).
bool tintCodesAreColours(const config::Edition& e);
// A loaded tint's variant is found by its code padded to three (PRODUCT
// CHECK or CONFIGURATION TYPE within the code) ...
bool tintVariantByPaddedCode(const config::Edition& e);
// ... or by its code as it is.
bool tintVariantByCode(const config::Edition& e);

// ---- the lens choice and the steps -------------------------------------------------------------
// A sports lens has no base curve (PRODUCT CHECK or CONFIGURATION TYPE).
bool sportLensesHaveNoBaseCurve(const config::Edition& e);
// A lens of type 3 "W" has no base curve and no calculation (CONFIGURATION
// TYPE; the calculation by PRODUCT CHECK too).
bool typeWHasNoBaseCurve(const config::Edition& e);
bool typeWHasNoCalculation(const config::Edition& e);
// The addition of an individual lens of the ZUWIN types is captioned so
// (PRODUCT CHECK).
bool captionsIndividualAddition(const config::Edition& e);
// The addition caption waits for a lens to be chosen (PRODUCT CHECK within
// the list).
bool additionCaptionAwaitsLens(const config::Edition& e);
// The eighth-step box is kept only for lenses ordered in hundredths
// (PRODUCT CHECK within the lists; PRODUCT 100DPT given).
bool checksHundredthSteps(const config::Edition& e, bool hundredthDioptres);
// A lens choice sets the optimized boxes (CONFIGURATION TYPE).
bool setsOptimizedOnLensChoice(const config::Edition& e);
// A sport frame with a lens that is no sports lens is told (CONFIGURATION TYPE).
bool warnsSportFrameWithoutSportLens(const config::Edition& e);

// ---- the order kind's frame buttons (CONFIGURATION TYPE) -----------------------------------
// Glazing opens frame button 04 and locks 03 (within the list).
bool glazingOpensFrameButton04(const config::Edition& e);
// Frame button 04 is open unless a spectacle is ordered.
bool spectacleLocksFrameButton04(const config::Edition& e);
// The remaining-edge kind opens frame button 03.
bool remainingEdgeOpensFrameButton03(const config::Edition& e);
// The base-curve documents are offered by button 08 (MEROVANT TYPE).
bool offersBaseCurveDocuments(const config::Edition& e);

// ---- the save ----------------------------------------------------------------------------------
// Degressive individual lenses take the degression from the addition, as
// PRODUCT ADD2DEG does (CONFIGURATION TYPE within the list).
bool degressionFromAddition(const config::Edition& e);
// "#SAMPLE#" in the reference or remark orders a sample; an empty code too
// (CONFIGURATION TYPE within the list).
bool marksSampleOrders(const config::Edition& e);
// A freely entered order number is joined to the user's branch
// (CONFIGURATION TYPE).
bool joinsBranchToOrderNumber(const config::Edition& e);
// The eighth-step box is kept in place 1 of the control string
// (PRODUCT CHECK).
bool eighthStepFirstInControl(const config::Edition& e);
// The price view orders add-on 2 as the fictive lens (CONFIGURATION TYPE).
bool priceOrdersAddOn2AsFictive(const config::Edition& e);
// The customer search finds a part of the name or number (CONFIGURATION TYPE).
bool customerSearchByPart(const config::Edition& e);

}  // namespace orv::windows::order::lens
