#pragma once
// The calculation window's own decisions by edition, one named rule each,
// so that the rules read and test apart from the window.
#include "config/Edition.h"

namespace orv::windows::calculation {

// A reading lens (lens type 4 "R") of the comparison is looked up without
// addition (CONFIGURATION TYPE).
bool comparesReadingLensWithoutAddition(const config::Edition& edition);
// The crib of a side's request also names its second diameter, "/70"
// (CONFIGURATION TYPE).
bool cribNamesSecondDiameter(const config::Edition& edition);
// The calculation window has no shape page (CONFIGURATION TYPE).
bool hidesShapePage(const config::Edition& edition);
// The order's component codes are the extended ones unless CONFIGURATION
// COMPCODE=STD (CONFIGURATION TYPE).
bool extendedComponentCodes(const config::Edition& edition);
// The design details' reference marks are drawn the edition's own way; a
// code that begins with one of the listed counts (MEROVANT TYPE).
bool ownReferenceMarks(const config::Edition& edition);

}  // namespace orv::windows::calculation
