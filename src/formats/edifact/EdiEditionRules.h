#pragma once
// What the EDIFACT order file does by edition, each decision named once.
#include "config/Edition.h"

namespace orv::formats::edifact {

// The remarks of a side carry its individual line at fixed places
// (CONFIGURATION TYPE).
bool individualLineInRemarks(const config::Edition& edition);
// The ZOR individual line holds the face-form angle and the PDs at the
// places of the older layout (MEROVANT TYPE).
bool olderZorIndividualLine(const config::Edition& edition);

}  // namespace orv::formats::edifact
