// The windows' own roads.
#include "LinkRaceRoads.h"

namespace orv::test {

std::vector<RaceRoad> windowRaceRoads() { return {}; }

}  // namespace orv::test
