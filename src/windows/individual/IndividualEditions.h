#pragma once
// The individual window's own decisions by edition. The pages' tables take
// the edition as its CONFIGURATION TYPE code; a decision other areas make
// too is a predicate of config::Edition (individualTypesOnKwvPage ...).
#include <string_view>

#include "config/Edition.h"

namespace orv::windows::individual {

// The edition the pages' tables are given: its CONFIGURATION TYPE code.
config::Edition byConfiguration(std::string_view configuration);

// The QE2 group opens its own design (_INDIVIDUALQE2, 705x512, with the info
// texts and the QE4 handedness row); the others open the WUB design with its
// bold captions.
bool opensOwnQe2Design(const config::Edition& edition);
// On the QE2 page the object distance and the insets exclude each other.
bool qe2ObjectDistanceExcludesInsets(const config::Edition& edition);
// A height error of a KWV type goes to the null height fields.
bool kwvHeightErrorOnNullHeight(const config::Edition& edition);
// A save keeps the right side's design code on both sides.
bool keepsDesignCodeOnSave(const config::Edition& edition);
// The missing frame tilt is named "Pantoscopic tilt" (text 127): PRODUCT
// CHECK, any part of "KWE KIW".
bool namesMissingTiltPantoscopic(const config::Edition& edition);
// The sport page has the two edition lines at its foot and is 320 high
// (MEROVANT TYPE).
bool sportPageHasFootLines(const config::Edition& edition);
// The sport page's design is laid out 670 high.
bool sportPageLaidOutTall(const config::Edition& edition);
// The QOD group's unit beside the object distance takes the language's
// text 7196 (MEROVANT TYPE).
bool qodUnitFromLanguage(const config::Edition& edition);

}  // namespace orv::windows::individual
