#pragma once
// The private-label values of one order side (engraving mask, ink mask,
// envelope, delivery mark, engraving and cliché texts), written into the
// label record a caller passes in.
#include <string>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::catalogue {

// PRIVATE_LABEL of CONFIGURATION picks the source: "ORDER"/"VCA" the masks
// that came with the order (its special memo), "TABLE" the customer's
// definition in the sales tables (a LensProduct's get_PrivateLabel), else
// none. label: element 1 an array whose position 1 receives the engraving
// mask and position 7 the tagged memo text. log: an object with write(text,
// level), or NIL. Always true.
bool GETTECHPRIVATELABEL(const platform::Value& log, const std::string& prefix, const platform::Value& header,
                         const std::string& side, const platform::Value& connection,
                         const platform::Value& lens, const platform::Value& label);

void registerPrivateLabelFunctions(platform::FunctionRegistry& r);

}  // namespace orv::catalogue
