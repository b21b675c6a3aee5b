#pragma once
// What an import over folders does by edition, each decision named once.
#include "config/Edition.h"

namespace orv::formats::exchange {

// A base curve the catalogue has no list for is taken off the imported
// side and written into the remark (PRODUCT CHECK).
bool movesUnlistedBaseCurveToRemark(const config::Edition& edition);
// An imported refraction off the quarter-dioptre steps sets the order's
// tenth control flag (CONFIGURATION TYPE).
bool flagsOffStepRefraction(const config::Edition& edition);
// A VCA job asking for edging kind GLS or NYL gets a generated shape with
// drill holes (CONFIGURATION TYPE).
bool generatesEdgingKindShapes(const config::Edition& edition);

}  // namespace orv::formats::exchange
