#pragma once
// Servers a row's road reaches, kept in a process of the row's own: they
// outlive the race, so the road's last round after it still reaches them,
// and end with the row's process.
#include <functional>
#include <string>

namespace orv::test {

// serve runs in the keeper: it starts its servers and calls told with what
// the row needs to reach them (empty where they did not start); told
// returns once the row's process ended. What serve told, empty for none.
using Told = std::function<void(const std::string& said)>;
std::string keptForTheRow(const std::function<void(const Told& told)>& serve);

}  // namespace orv::test
