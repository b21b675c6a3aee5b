// The update packages and what the maker's server sends.
#include "LinkRaceRoads.h"

namespace orv::test {

std::vector<RaceRoad> updateRaceRoads() { return {}; }

}  // namespace orv::test
