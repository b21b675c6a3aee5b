#pragma once
// The online update and the price-list and frame downloads, as start-up calls
// them. None reaches the maker's server yet: each does nothing and answers
// false, so start-up goes on as after a check that found nothing.
#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::transfer::update {

// The update reminder without server contact; true when it showed one.
bool CHECKPRICELISTINFO();
// The server version check; a downloaded program update would set lPubProgUpdate.
bool GETPRICELISTINFO();
// The catalogue and the frame data from the maker's server.
bool IMPORTPRICELISTONLINE(const platform::Value& first, const platform::Value& second,
                           const platform::Value& third, bool flag);
bool IMPORTFRAMEONLINE(const platform::Value& first, const platform::Value& second,
                       const platform::Value& third, bool flag);
// Merges the sales frame update file into the sales frame table.
bool UPDATESALESFRAME();

void registerUpdateFunctions(platform::FunctionRegistry& r);

}  // namespace orv::transfer::update
