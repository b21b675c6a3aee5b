#pragma once
// A refused save's reason in the user's language, naming what the user
// knows: the field as the order window labels it, the file, another
// workstation. The storage's own words go to the log.
#include <string>
#include <string_view>

#include "order/RefusalCause.h"

namespace orv::order::flow {

// The line that says why, or empty when the cause is of kind None.
std::string refusalText(const orv::order::RefusalCause& cause);
// The caption of the order window's field that fills a store's field, as
// the cause names it ("the field PRODPLAN", "the second reference"), on the
// given side ("R", "L", none); empty for a field the window shows no
// caption of.
std::string windowLabel(std::string_view field, std::string_view side = {});

}  // namespace orv::order::flow
