#pragma once
// The information window's own decisions by edition, one named rule each,
// so that the rules read and test apart from the window. Each says the key
// it goes by; "a part counts" keeps the old list search, in which an empty
// code is part of no list.
#include <string_view>

#include "config/Edition.h"

namespace orv::windows::information {

// ---- the window and its pages ----
// The frame suppliers are the FRAME.INI collections (CONFIGURATION TYPE).
bool framesListedByCollection(const config::Edition& edition);
// The language text the individual page's button is captioned by, 0 for the
// layout's own (PRODUCT CHECK, then CONFIGURATION TYPE).
int individualButtonText(const config::Edition& edition);
// The price switch is narrower and further right. A part of "KIWCH" counts
// (MEROVANT TYPE).
bool narrowPriceSwitch(const config::Edition& edition);
// The shape page has no pin bevel and no edge break. A part of "UWA#QAY"
// counts (CONFIGURATION TYPE).
bool shapePageWithoutPinBevel(const config::Edition& edition);
// The shape page describes the frame with its special shape, "Form / Größe"
// (CONFIGURATION TYPE).
bool framesWithSpecialShape(const config::Edition& edition);
// The shape is drawn oval. A part of "QOD XUH" counts (PRODUCT CHECK).
bool showsOvalShape(const config::Edition& edition);

// ---- the QE2 individual page (CONFIGURATION TYPE) ----
// The frame tilt is captioned "Pantoscopic tilt" (language text 127).
bool qe2CaptionsPantoscopicTilt(const config::Edition& edition);
// The body height is captioned in cm and the vertex distance in mm.
bool qe2CaptionsUnits(const config::Edition& edition);
// The page's texts are shown in lower case.
bool qe2TextsInLowerCase(const config::Edition& edition);

// ---- the main page's texts ----
// A diameter without a third one is said to be round (language text 114;
// PRODUCT CHECK).
bool diameterSaysRound(const config::Edition& edition);
// The product line names the coatings before the tint (PRODUCT CHECK).
bool coatingsBeforeTint(const config::Edition& edition);
// A keyed remark names the first order's delivery note (CONFIGURATION TYPE).
bool remarkNamesFirstDelivery(const config::Edition& edition);
// The remark is captioned "Rabatt (%)" (CONFIGURATION TYPE).
bool remarkCaptionedDiscount(const config::Edition& edition);
// The notes show the Aberlux profiler line in place of the remark (PRODUCT
// CHECK).
bool notesShowProfiler(const config::Edition& edition);
// The PD is captioned by language text 88 (MEROVANT TYPE, as given).
bool ownPdCaption(std::string_view type);

// ---- prices (MEROVANT TYPE) ----
// The price column shown is at least the second. A part of "KIWCH#QOD" counts.
bool priceColumnFromSecond(const config::Edition& edition);
// The prices start at the second level, without level headings. A part of
// "KIWCH" counts.
bool pricesWithoutHeadings(const config::Edition& edition);

}  // namespace orv::windows::information
