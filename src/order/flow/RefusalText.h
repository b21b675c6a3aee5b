#pragma once
// A refused save's reason in the user's language, naming what the user
// knows: the field as the order window labels it, the file, another
// workstation. The storage's own words go to the log.
#include <string>

#include "order/OrderStorage.h"
#include "order/RefusalCause.h"

namespace orv::order::flow {

// The line that says why, or empty when the cause is of kind None.
std::string refusalText(const orv::order::RefusalCause& cause);
// The box of a refused save, as the order window's save and the stored-order
// edit show it: the heading (none when empty), why (`instead` where the
// caller names it, else the cause's line, else the refused status event's
// line, else that the log names it), what became of the stored copy, and
// the refused event after a cause that said why.
std::string refusedSaveBox(const std::string& heading, const orv::order::RefusalCause& cause,
                           orv::order::SaveRefusal refusal, const std::string& eventLine,
                           const std::string& instead = {});

}  // namespace orv::order::flow
