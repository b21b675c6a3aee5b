#pragma once
// The statements this process prepares and executes through the ODBC
// driver manager, counted on their way to it: a program linking this file
// counts every SQLPrepare and SQLExecute, each a round trip to the server.
#include <string_view>

namespace orv::test {

// The prepares so far of statements whose text begins with start (all of them for an empty one).
long driverPrepares(std::string_view start = {});
// The executions so far of prepared statements whose text begins with start.
long driverExecutes(std::string_view start = {});

}  // namespace orv::test
