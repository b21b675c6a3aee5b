// The send runs: the outbox, the send files and the documents an order goes out in.
#include "LinkRaceRoads.h"

namespace orv::test {

std::vector<RaceRoad> sendRaceRoads() { return {}; }

}  // namespace orv::test
