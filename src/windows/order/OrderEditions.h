#pragma once
// The order window's own decisions by edition: its lens page buttons and
// its registers. Each says which key it reads; the window's edition is
// config::edition().
#include "config/Edition.h"

namespace orv::windows::order {

// Lens button 07 enters the end customer (MEROVANT TYPE within the list).
bool consumerOnButton07(const config::Edition& e);
// Lens buttons 07, 08 and 10 put the remark codes APLC2 to APLC4 in the
// remark and button 09 shows the address (CONFIGURATION TYPE).
bool remarkCodeButtons(const config::Edition& e);
// Lens button 08 calls the second consulting interface (MEROVANT TYPE).
bool secondConsultingOnButton08(const config::Edition& e);
// Lens button 08 enters the end customer (CONFIGURATION TYPE).
bool consumerOnButton08(const config::Edition& e);
// The frame register is captioned "Frame catalogue" (text 10304)
// (CONFIGURATION TYPE, MEROVANT TYPE where it is missing).
bool captionsFrameCatalogue(const config::Edition& e);
// A shape of form type variant 1 counts as none for the optimized boxes
// (CONFIGURATION TYPE, MEROVANT TYPE where it is missing).
bool formVariantOneHasNoShape(const config::Edition& e);
// Coming to the frame page with a replacement order ticked locks frame
// button 04 (CONFIGURATION TYPE, MEROVANT TYPE where it is missing).
bool replacementLocksFrameButton04(const config::Edition& e);

}  // namespace orv::windows::order
