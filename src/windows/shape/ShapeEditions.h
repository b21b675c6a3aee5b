#pragma once
// The shape page's own decisions by edition, and those of its modification
// window and the drill page. Each says which key it reads; "the page's
// code" is CONFIGURATION TYPE, or MEROVANT TYPE when that key is missing
// (configurationOrTypeIfMissing). A decision other areas make too is a
// predicate of config::Edition.
#include "config/Edition.h"

namespace orv::windows::shape {

// ---- checks and set-up (CONFIGURATION TYPE in any letter case) ------------------------------
// The page takes the bridge and the edge type alone: its check asks no
// more, and setting up the tracer runs no frame rules ("KIWNO", "KAZ" in the code).
bool shapeTakesBridgeOnly(const config::Edition& edition);
// The check keeps PD, height and correction within their ranges (not with
// "ZAK", "UWA", "QAY", "VAZ" or "ZYP" in the code).
bool checksCentringRanges(const config::Edition& edition);
// The frame material list begins with an empty entry when FRAME MATERIAL
// DEFAULT is empty.
bool frameMaterialListStartsEmpty(const config::Edition& edition);

// ---- create and clear (CONFIGURATION TYPE) --------------------------------------------------
// Pin bevel boxes are hidden on a DBF installation.
bool hidesPinBevel(const config::Edition& edition);
// The minimum thickness is hidden.
bool hidesMinimumThickness(const config::Edition& edition);
// The edge rules run when the page is created (MEROVANT TYPE).
bool runsEdgeRulesOnCreate(const config::Edition& edition);
// A cleared page leaves the frame material empty instead of its default
// (the page's code).
bool clearsFrameMaterial(const config::Edition& edition);
// A cleared page keeps the polish box (the page's code).
bool keepsPolishOnClear(const config::Edition& edition);
// The shape of another order or frame taken over keeps the polish box (the
// page's code).
bool keepsPolishOnChoose(const config::Edition& edition);

// ---- centring and drawing --------------------------------------------------------------------
// Oval shapes may be drawn and ordered (PRODUCT CHECK, any part of "QOD#XUH").
bool ovalShapesAllowed(const config::Edition& edition);
// A single vision lens without a height gets half the box height, without
// the offset.
bool halvesSingleVisionBox(const config::Edition& edition);
// The progression correction is drawn from the lens's own length (the
// page's code).
bool correctsFromProgressionLength(const config::Edition& edition);

// ---- buttons and tracing ---------------------------------------------------------------------
// A shape taken keeps the order optimised (MEROVANT TYPE).
bool keepsOptimizedOnShape(const config::Edition& edition);
// The get-shape button is only in use with a tracer.
bool shapeButtonNeedsTracer(const config::Edition& edition);
// A frame loaded with the modification locks the modification button (the
// page's code).
bool loadedFrameLocksModification(const config::Edition& edition);

// ---- the edge rules --------------------------------------------------------------------------
// The pin bevel values are carried into the record.
bool carriesPinBevel(const config::Edition& edition);
// The PD is captioned by text 88.
bool captionsPdByText88(const config::Edition& edition);
// A lens of material 1 turns the polish box off and locks it.
bool polishFollowsLensMaterial(const config::Edition& edition);
// A grooved or drilled frame ticks the polish box (MEROVANT TYPE).
bool polishesAutomatically(const config::Edition& edition);
// The lens page's add-on boxes say drilled and grooved (MEROVANT TYPE).
bool addOnsFollowEdgeType(const config::Edition& edition);
// Choosing the edge type turns the order's optimisation off (MEROVANT TYPE).
bool edgeTypeClearsOptimized(const config::Edition& edition);
// Groove width and depth come from the material even when entered.
bool grooveFromMaterial(const config::Edition& edition);
// The correction fields are open only for frame type 5 (MEROVANT TYPE).
bool correctionOnlyForFrame5(const config::Edition& edition);
// The groove fields follow the bevel type of a grooved frame (the page's code).
bool grooveFollowsBevel(const config::Edition& edition);
// The polish box stays open when the frame fields are locked (the page's code).
bool polishStaysWithoutFrame(const config::Edition& edition);

// ---- the modification window (CONFIGURATION TYPE) ------------------------------------------
// The shape can always be rotated, whatever FORMMOD ROTATION says.
bool alwaysRotatesShape(const config::Edition& edition);
// Without FORMMOD ROUNDING the values round to one decimal instead of two.
bool roundsModificationToOneDecimal(const config::Edition& edition);

// ---- the drill page --------------------------------------------------------------------------
// The depth fields stay locked whatever DRILL EDITDEPTH says (MEROVANT TYPE,
// or CONFIGURATION TYPE when that key is missing).
bool locksDrillDepth(const config::Edition& edition);

}  // namespace orv::windows::shape
