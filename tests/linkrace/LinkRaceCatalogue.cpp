// The catalogue, price and import roads, on DBF and SQL.
#include "LinkRaceRoads.h"

namespace orv::test {

std::vector<RaceRoad> catalogueRaceRoads() { return {}; }

}  // namespace orv::test
