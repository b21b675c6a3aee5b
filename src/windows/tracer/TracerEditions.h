#pragma once
// The tracer settings' and the digitiser window's own decisions by edition,
// one named rule each. Each takes the code its window compares: the tracer
// page's (CONFIGURATION TYPE, then the older sections) or the digitiser
// window's (CONFIGURATION TYPE, MEROVANT TYPE where it is missing).
#include <string_view>

#include "config/Edition.h"

namespace orv::windows::tracer {

// The QAMTES tracer reads no OMA data.
bool qamtesWithoutOma(std::string_view edition);
// A tableau (TBL) tracer is given a port, the native tableau (TBLNAT) its
// tableau mode in its place.
bool tableauOnPort(std::string_view edition);
// The digitiser window has no side choice and two smoothing steps, its
// frames placed for the tableau modes.
bool tableauWithoutSides(std::string_view edition);
// The digitiser window's options stay hidden. A part of "KWE#YOB" counts, as
// the list was searched.
bool hidesTableauOptions(std::string_view edition);
// The digitiser window offers the drawing modes. A part of "XAF#VQR" counts,
// as the list was searched.
bool offersTableauModes(std::string_view edition);
// The digitiser window's size fields are captioned by their own texts
// (CONFIGURATION TYPE).
bool ownTableauSizeCaptions(const config::Edition& edition);

}  // namespace orv::windows::tracer
