#pragma once
// The statements this process prepares through the ODBC driver manager,
// counted on their way to it: a program linking this file counts every
// SQLPrepare, each a round trip to the server.
#include <string_view>

namespace orv::test {

// The prepares so far of statements whose text begins with start (all of them for an empty one).
long driverPrepares(std::string_view start = {});

}  // namespace orv::test
