#pragma once
// The lens page's own decisions by edition: how the page is set up, reset
// and filled for the installation. Each takes the edition it decides on:
// the page's (Lens::edition(), its CONFIGURATION TYPE and PRODUCT CHECK) or,
// for a design decision, the settings' (config::edition(), MEROVANT TYPE).
// "Any part of" keeps the rule of the old "#"-lists: a piece of a listed
// code counts too, the empty code never.
#include <span>
#include <string_view>
#include <vector>

#include "config/Edition.h"

namespace orv::windows::order::lens {

// ---- init ---------------------------------------------------------------------------------------
// A free-entry order number takes 12 characters, not the installation's
// order number length (CONFIGURATION TYPE).
bool longFreeOrderNumbers(const config::Edition&);
// With TINTPERC the colour types are "SOLID" and "GRADIENT" (PRODUCT CHECK
// or CONFIGURATION TYPE).
bool solidAndGradientTints(const config::Edition&);
// Stock and prescription lenses are never mixed in one order, whatever
// PRODUCT MIXSTOCKRX says (CONFIGURATION TYPE, any part of the list).
bool neverMixesStockAndRx(const config::Edition&);
// With TINTPERC the tint lists get the filter and percent boxes (PRODUCT
// CHECK or CONFIGURATION TYPE, any part of the list).
bool tintPercentBoxes(const config::Edition&);

// ---- the page's fields ----------------------------------------------------------------------------
// The page orders as the web shop does: no material frame, no deviating
// diameters, CTO, PD or heights to open, its own entry chain (CONFIGURATION
// TYPE).
bool ordersAsWebshop(const config::Edition&);
// A ticked CTO box keeps the elliptic box closed on a product reset
// (PRODUCT CHECK).
bool ctoKeepsEllipticClosed(const config::Edition&);
// A product reset opens the edge thickness (CONFIGURATION TYPE, any part).
bool resetOpensEdgeThickness(const config::Edition&);
// A product reset leaves edge and centre thickness as they are (PRODUCT
// CHECK, any part, or CONFIGURATION TYPE).
bool resetKeepsThickness(const config::Edition&);
// The edge thickness is never entered and the left side's boxes follow the
// right ones (PRODUCT CHECK).
bool closesEdgeThickness(const config::Edition&);
// Edge and centre thickness are never entered and the left side's boxes
// follow the right ones (CONFIGURATION TYPE).
bool closesThickness(const config::Edition&);
// A product reset captions the addition as language text 3 (PRODUCT CHECK,
// any part of the list keeps its caption).
bool resetsAdditionCaption(const config::Edition&);
// The boxes that, when none is ticked, leave the addition open on a product
// reset (PRODUCT CHECK); empty when the panel decides.
std::span<const std::string_view> additionClosingBoxes(const config::Edition&);

// ---- the refraction step switch (PRODUCT CHECK, any part of each list) -----------------------
// The switch is shown whatever 100DPT and 125DPT say.
bool alwaysShowsStepSwitch(const config::Edition&);
// The switch is shown when 100DPT or 125DPT is on.
bool showsStepSwitchForFineSteps(const config::Edition&);
// The switch is the eighths switch.
bool eighthsSwitch(const config::Edition&);
// The switch is the eighths switch when 100DPT is on.
bool eighthsSwitchWithHundredths(const config::Edition&);
// Switching eighths fills the lens lists again.
bool eighthsRefillLenses(const config::Edition&);
// The switch offers hundredths or eighths as 100DPT or 125DPT say.
bool fineStepsSwitch(const config::Edition&);
// A page reset opens the switch while no lens is chosen.
bool resetOpensStepSwitch(const config::Edition&);

// ---- the design's start choices (MEROVANT TYPE) --------------------------------------------------
// The component prices are shown on a page reset.
bool designShowsComponentPrices(const config::Edition&);
// The design's own brand boxes are ticked by a reset of its own panel; it
// has the brand frames that move with the order kind frame.
bool designHasOwnBrandBoxes(const config::Edition&);
// A reset ticks the Kembra box and closes the base curves and add-on 1.
bool designTicksKembra(const config::Edition&);
// A reset ticks the brand and net boxes.
bool designTicksBrandAndNet(const config::Edition&);
// A reset and the start tick the progressive box.
bool designTicksProgressive(const config::Edition&);
// The documentation button follows the chosen lenses' base curve documents.
bool designOffersBaseCurveDocuments(const config::Edition&);
// How the order kind boxes are placed in the panel.
enum class OrderKindLayout { Panel, Stacked, StackedWithGlazing, FittedToOffers };
OrderKindLayout orderKindLayout(const config::Edition&);

// ---- the panel's start choices ------------------------------------------------------------------
// A reset clears the add-ons and the photo box (CONFIGURATION TYPE).
bool clearsAddOnsAndPhoto(const config::Edition&);
// The brand box is the web shop box: alone, unticked, its net box hidden
// (PRODUCT CHECK).
bool brandBoxIsWebshop(const config::Edition&);
// A page reset ticks the progressive box (CONFIGURATION TYPE, any part of
// the list, or exactly the one code).
bool resetTicksProgressive(const config::Edition&);
// The start ticks the progressive box (CONFIGURATION TYPE).
bool startTicksProgressive(const config::Edition&);
// The order kind boxes say "frame comes" and "complete spectacles"
// (CONFIGURATION TYPE).
bool framedOrderCaptions(const config::Edition&);
// The panel has no sales type boxes (CONFIGURATION TYPE, any part).
bool withoutSalesTypeBoxes(const config::Edition&);
// The brand box is one of its group (PRODUCT CHECK, any part).
bool groupsBrandBox(const config::Edition&);
// The specific box is one of its group (PRODUCT CHECK, any part).
bool groupsSpecificBox(const config::Edition&);
// Only remote edging is ordered: its box ticked, the standard box gone
// (CONFIGURATION TYPE).
bool remoteEdgingOnly(const config::Edition&);
// Brand and net stand alone, both ticked (PRODUCT CHECK).
bool separateBrandAndNet(const config::Edition&);
// The panel has the private label box (PRODUCT CHECK, any part).
bool hasPrivateLabelBox(const config::Edition&);
// The boxes a right click takes as the second group, beside the common ones
// (PRODUCT CHECK).
std::vector<std::string_view> secondGroupBoxes(const config::Edition&);
// With SECONDGROUP the brand and net boxes are hidden (PRODUCT CHECK).
bool secondGroupHidesBrandAndNet(const config::Edition&);
// The material boxes beside glass, plastic and polycarbonate that fill the
// lens lists again (PRODUCT CHECK).
std::vector<std::string_view> materialRefillBoxes(const config::Edition&);
// The group boxes beside the common ones that start the lens lists again
// without the second group (PRODUCT CHECK).
std::vector<std::string_view> groupRefillBoxes(const config::Edition&);
// A balance box looks the lens up before the refraction check
// (CONFIGURATION TYPE).
bool balanceLooksUpLens(const config::Edition&);

// ---- the panel set from a product (PRODUCT CHECK) -------------------------------------------------
// The rows that map a product's group to its box.
enum class GroupRows {
  Plain,               // single, multi, progressive, degressive by group
  Sport,               // sport first, then by group
  Generic,             // degressive only where genericDegressiveBox holds
  IndividualSecond,    // individual types first, "0" and "4" single
  IndividualMain,      // individual types first, "4" other single vision
  ByGroupDigits,       // progressive for "3" and "4"
  FreeFormOther,       // free form, individual, multifocal; "3" other
  FreeFormProgressive  // as FreeFormOther; "3" progressive
};
GroupRows mainGroupRows(const config::Edition&);
GroupRows secondGroupRows(const config::Edition&);
// The generic rows tick degressive for group "4" (any part of the list).
bool genericDegressiveBox(const config::Edition&);
// Materials are only glass ("1") or plastic ("2", "3").
bool glassOrPlasticOnly(const config::Edition&);
// Polycarbonate ("3") ticks plastic too (any part).
bool polycarbonateTicksPlastic(const config::Edition&);
// Material "4" is Trivex (any part).
bool materialFourIsTrivex(const config::Edition&);
// Material "4" is polycarbonate.
bool materialFourIsPolycarbonate(const config::Edition&);
// Colours "1" and "2" tick polycarbonate (any part).
bool colourTicksPolycarbonate(const config::Edition&);
// Material "4" is the 1.5 to 1.56 box.
bool materialFourIs15to156(const config::Edition&);
// A photochromic product ticks the photo box (any part, or exactly the one
// code).
bool ticksPhotoBox(const config::Edition&);
// The boxes a second group may not be taken from.
std::span<const std::string_view> subGroupBoxes(const config::Edition&);

// ---- the page's create ----------------------------------------------------------------------------
// The width of the CTO captions, 0 to keep it (PRODUCT CHECK, any part, or
// CONFIGURATION TYPE, any part).
int ctoCaptionWidth(const config::Edition&);
// Orders may be stored as drafts and the stock captions say express; no
// deviating diameters (CONFIGURATION TYPE, any part).
bool offersDraftAndExpress(const config::Edition&);
// The price group block with its prism and cylinder groups (CONFIGURATION
// TYPE, any part).
bool showsPriceGroups(const config::Edition&);
// No deviating diameters (CONFIGURATION TYPE).
bool hidesDeviatingDiameters(const config::Edition&);
// Orders may be stored as drafts on DBF storage (PRODUCT CHECK, any part).
bool storesAsDraft(const config::Edition&);
// The second pair is an option product: offered when it exists, and its box
// couples add-on 1 (CONFIGURATION TYPE).
bool secondPairIsOption(const config::Edition&);
// The base curve fields show the vertex distance (PRODUCT CHECK, any part).
bool baseCurveFieldsShowVertexDistance(const config::Edition&);

// ---- the lens lists -------------------------------------------------------------------------------
// Multifocals open the stock boxes (CONFIGURATION TYPE).
bool multifocalsOpenStock(const config::Edition&);
// The maker is picked by the panel's maker boxes (PRODUCT CHECK).
bool picksMakerByBox(const config::Edition&);
// A side's lens list is read with the other side's chosen lens (PRODUCT
// CHECK).
bool listsLensesOfOtherSide(const config::Edition&);
// The second pair box follows the panel's lens kind (CONFIGURATION TYPE).
bool secondPairByLensKind(const config::Edition&);

}  // namespace orv::windows::order::lens
